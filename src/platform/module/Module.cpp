/*
 * Loads parts of the program from shared libraries when they are first needed and hands back the
 * address of a function in them. Resolve builds the file name, Open takes the library from those
 * already opened or looks through the search folders, and a failure at either step throws Missing
 * with a text for the user. The caller must cast the address to the function's true type, as
 * nothing here checks it.
 */
#include "platform/module/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace module {

namespace {

QStringList& GivenFolders() {
    static QStringList folders;
    return folders;
}

QStringList Folders() {
    if (!GivenFolders().isEmpty()) return GivenFolders();
    const QString here = QCoreApplication::applicationDirPath();
    return {here, QDir(here).filePath(QStringLiteral(".."))};
}

// Opened modules stay open for the run: their code may still be running (a sound playing) until the end.
QHash<QString, QLibrary*>& Opened() {
    static QHash<QString, QLibrary*> opened;
    return opened;
}

QLibrary& Open(const QString& file, const QString& purpose) {
    const QStringList folders = Folders();
    // The folders are part of the key, so after SetSearchFolders names others, a module opened
    // under the earlier ones is not handed out for them.
    const QString key = folders.join(u'\n') + u'\n' + file;
    if (QLibrary* library = Opened().value(key)) return *library;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) continue;
        auto* library = new QLibrary(path);
        // The first file found decides: one that exists but will not load throws without a try at
        // the next folder. Nothing is stored then, so a later call tries afresh.
        if (!library->load()) {
            const QString why = library->errorString();
            delete library;
            throw Missing(QStringLiteral("Quellmar cannot open %1 (%2), so %3 cannot be used: %4")
                              .arg(file, QDir::toNativeSeparators(path), purpose, why));
        }
        Opened().insert(key, library);
        return *library;
    }
    throw Missing(QStringLiteral("The part of Quellmar for %1 (%2) is missing beside the program (%3). Install the "
                                 "program again with all its files.")
                      .arg(purpose, file, QDir::toNativeSeparators(QDir::cleanPath(folders.value(0)))));
}

} // namespace

void* Resolve(const char* name, const char* symbol, const QString& purpose) {
    const QString file = QStringLiteral("libquellmar_%1.so").arg(QLatin1String(name));
    QLibrary& library = Open(file, purpose);
    void* function = reinterpret_cast<void*>(library.resolve(symbol));
    if (!function)
        throw Missing(QStringLiteral("The part of Quellmar for %1 (%2) is from another version of the program: it "
                                     "lacks %3. Install the program again with all its files.")
                          .arg(purpose, file, QLatin1String(symbol)));
    return function;
}

// An empty list brings back the program's own folder and its parent.
void SetSearchFolders(const QStringList& folders) { GivenFolders() = folders; }

} // namespace module
