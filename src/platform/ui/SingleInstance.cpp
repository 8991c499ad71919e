#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace ui {

namespace {
QString& OverridePath() {
    static QString path;
    return path;
}
} // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

void SingleInstance::SetLockPath(const QString& path) { OverridePath() = path; }

QString SingleInstance::LockPath() {
    if (!OverridePath().isEmpty()) return OverridePath();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("quellmar.lock"));
    // The temp folder is shared by the workstation's users: each keeps a lock of their own.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("quellmar-%1.lock").arg(getuid()));
}

bool SingleInstance::Acquire() {
    if (Held()) return true;
    auto lock = std::make_unique<QLockFile>(LockPath());
    // Age says nothing about a station left open all night; only a dead holder makes a lock stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::Release() { lock_.reset(); }

bool SingleInstance::Held() const { return lock_ && lock_->isLocked(); }

} // namespace ui
