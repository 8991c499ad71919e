#pragma once
#include <QString>

// Files about patients (the data folder and its databases, the print spool, the copies kept aside) are kept to the
// account that runs the station, whatever its umask: other accounts of a shared workstation must not read them.
namespace db {

// Makes the folder and any folder above it that it had to make, each readable by its owner only (0700), and keeps
// the folder itself private (KeepPrivate) when it was there. False when it cannot be made.
bool MakePrivateFolder(const QString& path);

// Takes every right of the group and of others from a file or folder; the owner's own rights stay as they are (a
// file she made read-only stays so).
void KeepPrivate(const QString& path);

// The folder and everything in it kept private (a folder made by an earlier version of the program).
void KeepTreePrivate(const QString& folder);

// Whether an account other than the owner may read the file (its group or others have read rights).
bool ReadableByOthers(const QString& path);

} // namespace db
