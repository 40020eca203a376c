// Must compile: the same line with the key the catalogue has (the control for misspelt_key.cpp).
#include "common/keys.h"
const char* known = qb::keys::tools::json_format::sortKeys.path;
