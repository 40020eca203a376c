// Must NOT compile: names a key that the en-US catalogue does not have (see key_constants tests).
#include "common/keys.h"
const char* misspelt = qb::keys::tools::json_format::sortKeyz.path;
