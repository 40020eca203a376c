#pragma once
// Reading and writing the host's own files in the per-user folder, safely:
//   - the folder is created 0700 and new files 0600, since they hold the user's favourites and use
//     history, which other local users have no business reading;
//   - a file is read only if it is a regular file, opened without blocking, so a FIFO or device
//     put in its place cannot hang the start, and only up to a size cap;
//   - a file is replaced atomically (QSaveFile), and only when every byte was written and flushed:
//     on any failure (a full disk, a file-size limit) the write is cancelled and the old file stays.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::host {

// Creates `folder` (and missing parents) if needed; the folder itself gets mode 0700 when created.
bool ensurePrivateFolder(const QString& folder, QString* error = nullptr);

// Creates an empty file with mode 0600 if nothing exists at `path` yet (existing files are kept).
bool createPrivateFile(const QString& path, QString* error = nullptr);

// The whole of a regular file of at most `maxBytes`; nullopt if it is missing, not a regular file,
// larger than the cap, or unreadable.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

// Replaces `path` by `bytes` (mode 0600 for a new file); false, with the old file intact, when
// anything fails.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace qb::host
