#pragma once
// The agent characters' spoken words, through a speech engine in the speech module (opened with the first words
// spoken, not at every start).
#include <QString>
#include <functional>
#include <utility>

namespace agent {

class Voice {
public:
    virtual ~Voice() = default;
    // Starts saying `text` and returns at once; `unitedStatesEnglish` asks for that voice.
    virtual void Say(const QString& text, bool unitedStatesEnglish) = 0;
    // Drops the words not yet begun; the words being said end by themselves (see Utterances).
    virtual void Stop() = 0;
};

// A voice of the workstation's speech engine; null without an engine, with `why` saying why when one failed to
// start.
using OpenVoiceFunction = Voice*(QString* why);

// One utterance at a time. An engine told to speak, stop or go while it speaks may free its sound output under
// itself and end the program (Qt 6.4's flite engine does, within a few announcements of a station's genie), so the
// engine is only ever told to speak when it is quiet: words asked for meanwhile wait, only the newest of them, and go
// when the engine says it has finished. Header-only: the speech module uses it and links nothing of the program.
class Utterances {
public:
    explicit Utterances(std::function<void(const QString&)> speak) : speak_(std::move(speak)) {}

    // Says `text` now when the engine is quiet; otherwise it waits in place of any words waiting before.
    void Say(const QString& text) {
        if (text.isEmpty()) return; // the engine would never say it has finished
        if (speaking_) {
            next_ = text;
            return;
        }
        speaking_ = true;
        speak_(text);
    }
    // The engine has finished its words, or failed them: the waiting words go now.
    void Finished() {
        speaking_ = false;
        if (!next_.isEmpty()) Say(std::exchange(next_, QString()));
    }
    // The waiting words are dropped; those being said run to their end.
    void Drop() { next_.clear(); }

    bool Speaking() const { return speaking_; }
    const QString& Waiting() const { return next_; }

private:
    std::function<void(const QString&)> speak_;
    bool speaking_ = false;
    QString next_;
};

} // namespace agent
