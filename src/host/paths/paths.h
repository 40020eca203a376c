#pragma once
// The application's identity and its per-user folder. The folder is named after the identifier and
// lives in the user's data folder ($XDG_DATA_HOME, by default ~/.local/share), not in Qt's
// application-data location (which would add organisation and application folders). Nothing here
// creates anything on disk.

#include <QString>

namespace qb::host {

inline constexpr const char* kProductName = "Quillbench";
inline constexpr const char* kIdentifier = "com.wendmark.quillbench";
inline constexpr const char* kVersion = "0.1.0";
inline constexpr const char* kDescription = "Quillbench local-first developer toolbox";

// Absolute path of the per-user folder (it may not exist yet).
QString dataFolder();

}  // namespace qb::host
