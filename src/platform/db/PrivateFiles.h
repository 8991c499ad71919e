#pragma once
#include <QString>

// Files about patients (the data folder and its databases, the print spool, the copies kept aside) are kept to the
// account that runs the station, whatever its umask: other accounts of a shared workstation must not read them.
namespace db {

// Makes the folder and any folder above it that it had to make, each readable by its owner only (0700), and gives
// the folder itself 0700 when it was there. False when it cannot be made.
bool MakePrivateFolder(const QString& path);

// A file readable and writable by its owner only (0600), a folder 0700.
void KeepPrivate(const QString& path);

// The folder and everything in it: folders 0700, files 0600 (a folder made by an earlier version of the program).
void KeepTreePrivate(const QString& folder);

// Whether an account other than the owner may read the file (its group or others have read rights).
bool ReadableByOthers(const QString& path);

} // namespace db
