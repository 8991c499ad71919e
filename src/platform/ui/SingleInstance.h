#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace ui {

// One running copy of the station per user and workstation. The copy that holds the lock file runs; a lock whose
// program has ended without releasing it (a crash, a power cut) is taken over.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance(); // releases the lock
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this run now holds the lock (or already did); false while another live copy holds it.
    bool Acquire();
    void Release();
    bool Held() const;

    // The lock file: in the user's runtime folder (the temp folder when there is none). Tests point it elsewhere;
    // an empty path restores the default.
    static void SetLockPath(const QString& path);
    static QString LockPath();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace ui
