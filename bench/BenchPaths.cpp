#include "BenchPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The benchmark program sits in the build's bench folder.
QString OwnFolder() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath(); }

QString SourceFolder() {
    // Written by the build's configuration beside the program: the sources' bench folder.
    static const QString folder = [] {
        QFile f(QDir(OwnFolder()).filePath(QStringLiteral("source-folder.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }();
    return folder;
}
}

namespace BenchPath {
QString Scale(const char* tail) { return SourceFolder() + QStringLiteral("/scale") + QString::fromUtf8(tail); }
QString Cache() { return QDir::cleanPath(OwnFolder() + QStringLiteral("/../bench-cache")); }
QString Program() { return QDir::cleanPath(OwnFolder() + QStringLiteral("/../quellmar")); }
QString MinimalDialog() { return QDir(OwnFolder()).filePath(QStringLiteral("quellmar_minimal_dialog")); }
}
