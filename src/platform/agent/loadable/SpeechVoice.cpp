// The speech module: Qt's text to speech and its engines are opened with the first words an agent character says.
#include "platform/agent/Voice.h"
#include "platform/module/Module.h"

#include <QLocale>
#include <QTextToSpeech>
#include <type_traits>

namespace {

// One engine for the process, made with the first words and kept as long as the process runs: two engines speaking
// at once on their own threads corrupt each other (flite keeps its state in globals), and an engine taken apart while
// it speaks frees its sound output under itself.
class Engine {
public:
    static Engine* Open(QString* why) {
        static Engine* engine = nullptr;
        if (!engine) {
            auto* speech = new QTextToSpeech();
            if (speech->state() == QTextToSpeech::Error) {
                *why = speech->errorString();
                delete speech; // it never spoke
                return nullptr;
            }
            engine = new Engine(speech);
        }
        return engine;
    }

    void Say(const QString& text, bool unitedStatesEnglish) {
        unitedStatesEnglish_ = unitedStatesEnglish;
        utterances_.Say(text);
    }
    void Drop() { utterances_.Drop(); }

private:
    explicit Engine(QTextToSpeech* speech) : speech_(speech), utterances_([this](const QString& text) { Speak(text); }) {
        QObject::connect(speech_, &QTextToSpeech::stateChanged, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) utterances_.Finished();
        });
    }

    void Speak(const QString& text) {
        // Set only when it changes, and only while quiet: the announcements of a whole shift leave the engine's voice
        // as it is.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        if (unitedStatesEnglish_ && speech_->locale() != english) speech_->setLocale(english);
        speech_->say(text);
    }

    QTextToSpeech* speech_;
    agent::Utterances utterances_;
    bool unitedStatesEnglish_ = false;
};

// A station's characters' voice, on the process's one engine.
class EngineVoice : public agent::Voice {
public:
    explicit EngineVoice(Engine& engine) : engine_(engine) {}
    // The words of a station gone are not said; those being said end by themselves.
    ~EngineVoice() override { engine_.Drop(); }
    void Say(const QString& text, bool unitedStatesEnglish) override { engine_.Say(text, unitedStatesEnglish); }
    void Stop() override { engine_.Drop(); }

private:
    Engine& engine_;
};

} // namespace

QUELLMAR_MODULE_FUNCTION agent::Voice* quellmar_open_voice(QString* why) {
    static_assert(std::is_same_v<decltype(quellmar_open_voice), agent::OpenVoiceFunction>);
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    Engine* engine = Engine::Open(why);
    return engine ? new EngineVoice(*engine) : nullptr;
}
