// The sound module: Qt Multimedia and the sound libraries it brings are opened with the first alert.
#include "platform/module/Module.h"
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <algorithm>

namespace {

// One effect per file, kept so that a sound still playing is not cut off by the next request. The effects belong to
// the application and go before it does: an effect taken apart after it posts to an application that is gone and
// corrupts the heap of a station leaving with a sound server. They go when the application leaves its event loop,
// which then still takes what their going posts, and at the latest when the application's own end begins.
class Effects : public QObject {
public:
    static Effects* Instance() {
        QPointer<Effects>& effects = Current();
        if (!effects && QCoreApplication::instance()) {
            effects = new Effects(QCoreApplication::instance());
            static const bool once = [] {
                qAddPostRoutine([] { Release(); });
                return true;
            }();
            Q_UNUSED(once);
        }
        return effects;
    }

    QSoundEffect* For(const QString& path) {
        QPointer<QSoundEffect>& effect = byFile_[path];
        if (!effect) {
            effect = new QSoundEffect(this);
            effect->setSource(QUrl::fromLocalFile(path));
        }
        return effect;
    }

private:
    explicit Effects(QObject* application) : QObject(application) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [] { Release(); });
    }

    static QPointer<Effects>& Current() {
        static QPointer<Effects> effects;
        return effects;
    }
    // A sound asked for later (a window closing after the event loop ended) makes them afresh, for the
    // application's end to take.
    static void Release() {
        Effects* effects = Current().data();
        if (!effects) return;
        effects->UntilFilesAreRead();
        delete effects;
    }

    // Qt Multimedia reads a sound's file on a thread of its own, and the process's end waits for that thread while
    // holding the lock the thread takes to finish a file: a station leaving while an alert's file was still being read
    // hung on its way out for good. The effects go once their files are read; a file that never finishes is given up
    // after a bound, so the end is never held longer.
    void UntilFilesAreRead() {
        const QDeadlineTimer bound(kLongestRead);
        const auto reading = [this] {
            return std::any_of(byFile_.cbegin(), byFile_.cend(), [](const QPointer<QSoundEffect>& effect) {
                return effect && effect->status() == QSoundEffect::Loading;
            });
        };
        while (reading() && !bound.hasExpired()) {
            // The file's end is told to the effect by a queued call: taken here, without the event loop, which has
            // ended (or never ran) by now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (reading()) QThread::msleep(2);
        }
    }
    static constexpr int kLongestRead = 10000;

    QHash<QString, QPointer<QSoundEffect>> byFile_;
};

} // namespace

QUELLMAR_MODULE_FUNCTION void quellmar_sound_play(const QString& path) {
    static_assert(std::is_same_v<decltype(quellmar_sound_play), sound::PlayFunction>);
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    Effects* effects = Effects::Instance();
    if (!effects) return; // no application: nothing to play in
    QSoundEffect* effect = effects->For(path);
    if (!effect->isPlaying()) effect->play();
}
