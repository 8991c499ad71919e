#include "platform/db/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {
constexpr QFileDevice::Permissions kFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
} // namespace

bool MakePrivateFolder(const QString& path) {
    const QString absolute = QDir(path).absolutePath();
    // The folders it makes, from the top: each is private before anything is put in it.
    QStringList missing;
    for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (QFileInfo(p).path() == p) break;
    }
    for (const QString& p : missing) {
        if (!QDir().mkdir(p) && !QFileInfo(p).isDir()) return false;
        QFile::setPermissions(p, kFolder);
    }
    if (!QFileInfo(absolute).isDir()) return false;
    QFile::setPermissions(absolute, kFolder);
    return true;
}

void KeepPrivate(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink()) return;
    QFile::setPermissions(path, info.isDir() ? kFolder : kFile);
}

void KeepTreePrivate(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return;
    KeepPrivate(folder);
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        KeepPrivate(it.next());
}

bool ReadableByOthers(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

} // namespace db
