#pragma once
// The data folder taken away or made read-only under a running station, as a failing share or a change by IT does.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <sqlite3.h>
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

// While it lives, the disk under `folder` is full once `room` bytes have been written there: the database library's
// writes to files below the folder fail as the system fails them on a full disk. Other files are written as usual.
class FullDisk {
public:
    FullDisk(const QString& folder, qint64 room) {
        State& s = Shared();
        s.prefix = QDir(folder).absolutePath().toUtf8() + '/';
        s.left = room;
        s.root = sqlite3_vfs_find(nullptr);
        s.vfs = *s.root;
        s.vfs.zName = "quellmar-full-disk";
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.root->szOsFile;
        s.vfs.pAppData = nullptr;
        s.vfs.xOpen = &Open;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~FullDisk() {
        State& s = Shared();
        sqlite3_vfs_unregister(&s.vfs);
        sqlite3_vfs_register(s.root, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct File {
        sqlite3_file base;
        bool watched;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    struct State {
        QByteArray prefix;
        qint64 left = 0;
        sqlite3_vfs* root = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
    };
    static State& Shared() {
        static State s;
        return s;
    }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        State& s = Shared();
        File* mine = Of(file);
        mine->watched = name && QByteArray(name).startsWith(s.prefix);
        const int rc = s.root->xOpen(s.root, name, mine->real(), flags, outFlags);
        if (rc != SQLITE_OK || !mine->real()->pMethods) {
            file->pMethods = nullptr;
            return rc;
        }
        // Version 1 of the methods: no shared memory and no memory map, each call handed to the real file.
        s.methods.iVersion = 1;
        s.methods.xClose = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); };
        s.methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Of(f)->real()->pMethods->xRead(Of(f)->real(), b, n, o);
        };
        s.methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (Of(f)->watched) {
                State& st = Shared();
                if (st.left < n) return SQLITE_FULL;
                st.left -= n;
            }
            return Of(f)->real()->pMethods->xWrite(Of(f)->real(), b, n, o);
        };
        s.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), n);
        };
        s.methods.xSync = [](sqlite3_file* f, int fl) { return Of(f)->real()->pMethods->xSync(Of(f)->real(), fl); };
        s.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), n);
        };
        s.methods.xLock = [](sqlite3_file* f, int l) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), l); };
        s.methods.xUnlock = [](sqlite3_file* f, int l) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), l); };
        s.methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), r);
        };
        s.methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, a);
        };
        s.methods.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
        s.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
        };
        file->pMethods = &s.methods;
        return SQLITE_OK;
    }
};

} // namespace data_folder
