// The speech module: Qt's text to speech and its engines are opened with the first words an agent character says.
#include "platform/agent/Voice.h"
#include "platform/module/Module.h"

#include <QLocale>
#include <QTextToSpeech>
#include <memory>
#include <type_traits>

namespace {

class EngineVoice : public agent::Voice {
public:
    explicit EngineVoice(std::unique_ptr<QTextToSpeech> speech) : speech_(std::move(speech)) {}
    void Say(const QString& text, bool unitedStatesEnglish) override {
        // Set only when it changes: the announcements of a whole shift leave the engine's voice as it is.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        if (unitedStatesEnglish && speech_->locale() != english) speech_->setLocale(english);
        speech_->say(text);
    }
    void Stop() override { speech_->stop(); }

private:
    std::unique_ptr<QTextToSpeech> speech_;
};

} // namespace

QUELLMAR_MODULE_FUNCTION agent::Voice* quellmar_open_voice(QString* why) {
    static_assert(std::is_same_v<decltype(quellmar_open_voice), agent::OpenVoiceFunction>);
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    auto speech = std::make_unique<QTextToSpeech>();
    if (speech->state() == QTextToSpeech::Error) {
        *why = speech->errorString();
        return nullptr;
    }
    return new EngineVoice(std::move(speech));
}
