// The sound module: Qt Multimedia and the sound libraries it brings are opened with the first alert.
#include "platform/module/Module.h"
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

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
    static void Release() { delete Current().data(); }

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
