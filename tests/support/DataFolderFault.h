#pragma once
// The data folder taken away or made read-only under a running station, as a failing share or a change by IT does.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <unistd.h>

namespace data_folder {

// The folder and its files are gone; the station's open connection still holds the files it had open.
inline void Remove(const QString& folder) {
    QDir(folder).removeRecursively();
}

inline bool TakesNewFiles(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".fault-probe-XXXXXX")));
    return probe.open();
}

// The folder takes no new files (the journals every save writes): by its permissions, or for root, who writes
// through them, by the file system's immutable flag. False when neither binds here; the caller then skips.
inline bool MakeReadOnly(const QString& folder) {
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    return !TakesNewFiles(folder);
}

// Undoes MakeReadOnly, so the test's folder can be removed.
inline void MakeWritable(const QString& folder) {
    if (geteuid() == 0) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace data_folder
