// The sound module: Qt Multimedia and the sound libraries it brings are opened with the first alert.
#include "platform/module/Module.h"
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {
// One effect per file, kept so that a sound still playing is not cut off by the next request.
QHash<QString, std::shared_ptr<QSoundEffect>>& Effects() {
    static QHash<QString, std::shared_ptr<QSoundEffect>> effects;
    return effects;
}
} // namespace

QUELLMAR_MODULE_FUNCTION void quellmar_sound_play(const QString& path) {
    static_assert(std::is_same_v<decltype(quellmar_sound_play), sound::PlayFunction>);
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    std::shared_ptr<QSoundEffect>& effect = Effects()[path];
    if (!effect) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (!effect->isPlaying()) effect->play();
}
