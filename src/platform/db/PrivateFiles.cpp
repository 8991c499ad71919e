#include "platform/db/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace db {

namespace {
constexpr QFileDevice::Permissions kFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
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
    if (missing.contains(absolute)) return true;
    KeepPrivate(absolute);
    return true;
}

void KeepPrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    // Only the group's and others' rights are taken: what the owner chose for herself (a folder or file she made
    // read-only) stays as she left it.
    const mode_t mode = st.st_mode & 07777;
    if (mode & 077) ::chmod(name.constData(), mode & ~mode_t(077));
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
