#include "platform/sound/Sound.h"

#include <QFileInfo>
#include <QHash>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSet>
#include <QSoundEffect>
#include <QUrl>
#include <QtDebug>
#include <memory>

namespace sound {

namespace {
// One effect per file, kept so that a sound still playing is not cut off by the next request.
QHash<QString, std::shared_ptr<QSoundEffect>>& Effects() {
    static QHash<QString, std::shared_ptr<QSoundEffect>> effects;
    return effects;
}
QSet<QString>& ReportedMissing() {
    static QSet<QString> missing;
    return missing;
}
} // namespace

void PlayAsync(const QString& path) {
    if (!QFileInfo::exists(path)) {
        if (!ReportedMissing().contains(path)) {
            ReportedMissing().insert(path);
            qWarning().noquote() << "Alert sound file missing:" << path;
        }
        return;
    }
    ReportedMissing().remove(path);
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    std::shared_ptr<QSoundEffect>& effect = Effects()[path];
    if (!effect) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (!effect->isPlaying()) effect->play();
}

} // namespace sound
