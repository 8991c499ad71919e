// The speech module: Qt's text to speech and its engines are opened with the first words an agent character says.
#include "platform/agent/Voice.h"
#include "platform/module/Module.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTextToSpeech>
#include <type_traits>

namespace {

// One engine at a time, made with the first words: two engines speaking at once on their own threads corrupt each
// other (flite keeps its state in globals), and an engine taken apart while it speaks frees its sound output under
// itself. It belongs to the application and goes before it does: when the application leaves its event loop the
// words waiting are dropped, those being said are let end, and the engine goes quiet; none is made after that.
class Engine : public QObject {
public:
    static Engine* Open(QString* why) {
        QPointer<Engine>& engine = Current();
        if (!engine && QCoreApplication::instance() && !Leaving()) {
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
    explicit Engine(QTextToSpeech* speech)
        : QObject(QCoreApplication::instance()), speech_(speech),
          utterances_([this](const QString& text) { Speak(text); }) {
        speech_->setParent(this);
        connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) utterances_.Finished();
        });
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [] {
            Leaving() = true;
            if (Engine* engine = Current()) engine->EndQuietly(true);
        });
        static const bool once = [] {
            // An application ended without leaving its event loop: the engine goes with it when it is quiet, and is
            // otherwise left to the process's end, as taking it apart mid-word would end the program.
            qAddPostRoutine([] {
                if (Engine* engine = Current()) engine->EndQuietly(false);
            });
            return true;
        }();
        Q_UNUSED(once);
    }

    static QPointer<Engine>& Current() {
        static QPointer<Engine> engine;
        return engine;
    }
    static bool& Leaving() {
        static bool leaving = false;
        return leaving;
    }

    // The words waiting are dropped; the words being said end first (`waitForThem`), then the engine goes.
    void EndQuietly(bool waitForThem) {
        utterances_.Drop();
        if (utterances_.Speaking() && waitForThem) {
            QEventLoop untilQuiet;
            connect(speech_, &QTextToSpeech::stateChanged, &untilQuiet, [&](QTextToSpeech::State state) {
                if (state != QTextToSpeech::Speaking) untilQuiet.quit();
            });
            // A bound for an engine that never says it has finished: the station still leaves.
            QTimer::singleShot(kLongestWords, &untilQuiet, &QEventLoop::quit);
            if (speech_->state() == QTextToSpeech::Speaking) untilQuiet.exec();
        }
        if (speech_->state() == QTextToSpeech::Speaking) {
            speech_->setParent(nullptr); // left to the process's end rather than cut off mid-word
            speech_ = nullptr;
        }
        delete this;
    }

    static constexpr int kLongestWords = 30000;
    QTextToSpeech* speech_;
    agent::Utterances utterances_;
    bool unitedStatesEnglish_ = false;

    void Speak(const QString& text) {
        // Set only when it changes, and only while quiet: the announcements of a whole shift leave the engine's voice
        // as it is.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        if (unitedStatesEnglish_ && speech_->locale() != english) speech_->setLocale(english);
        speech_->say(text);
    }
};

// A station's characters' voice, on the application's one engine; silent once the engine has gone.
class EngineVoice : public agent::Voice {
public:
    explicit EngineVoice(Engine& engine) : engine_(&engine) {}
    // The words of a station gone are not said; those being said end by themselves.
    ~EngineVoice() override {
        if (engine_) engine_->Drop();
    }
    void Say(const QString& text, bool unitedStatesEnglish) override {
        if (engine_) engine_->Say(text, unitedStatesEnglish);
    }
    void Stop() override {
        if (engine_) engine_->Drop();
    }

private:
    QPointer<Engine> engine_;
};

} // namespace

QUELLMAR_MODULE_FUNCTION agent::Voice* quellmar_open_voice(QString* why) {
    static_assert(std::is_same_v<decltype(quellmar_open_voice), agent::OpenVoiceFunction>);
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    Engine* engine = Engine::Open(why);
    return engine ? new EngineVoice(*engine) : nullptr;
}
