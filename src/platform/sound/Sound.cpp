#include "platform/sound/Sound.h"

#include "platform/module/Module.h"

#include <QFileInfo>
#include <QSet>
#include <QtDebug>
#include <cstdio>
#include <cstdlib>

namespace sound {

namespace {
bool played = false;

QSet<QString>& ReportedMissing() {
    static QSet<QString> missing;
    return missing;
}

// Said once in the log, then skipped quietly: the alert that called for the sound is shown all the same.
void ReportOnce(const QString& what, const QString& message) {
    if (ReportedMissing().contains(what)) return;
    ReportedMissing().insert(what);
    qWarning().noquote() << message;
}
} // namespace

void PlayAsync(const QString& path) {
    if (!QFileInfo::exists(path)) {
        ReportOnce(path, QStringLiteral("Alert sound file missing: ") + path);
        return;
    }
    ReportedMissing().remove(path);
    // The sound libraries are opened with the first alert, not at every start.
    try {
        const auto play =
            module::Function<PlayFunction>("sound", "quellmar_sound_play", QStringLiteral("the alert sounds"));
        played = true;
        play(path);
    } catch (const module::Missing& e) {
        ReportOnce(QString(), e.Description());
    }
}

int EndProcess(int status) {
    if (!played) return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace sound
