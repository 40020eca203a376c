#pragma once
// The content tables of the seven sheets, one file each.
#include "tools/docs/sheets.h"

namespace qb::docs::content {

const Sheet& sqlSheet();
const Sheet& gitSheet();
const Sheet& linuxSheet();
const Sheet& markdownSheet();
const Sheet& httpSheet();
const Sheet& regexSheet();
const Sheet& curlSheet();

}  // namespace qb::docs::content
