#pragma once
// The agent characters' spoken words, through a speech engine in the speech module (opened with the first words
// spoken, not at every start).
#include <QString>

namespace agent {

class Voice {
public:
    virtual ~Voice() = default;
    // Starts saying `text` and returns at once; `unitedStatesEnglish` asks for that voice.
    virtual void Say(const QString& text, bool unitedStatesEnglish) = 0;
    virtual void Stop() = 0;
};

// A voice of the workstation's speech engine; null without an engine, with `why` saying why when one failed to
// start.
using OpenVoiceFunction = Voice*(QString* why);

} // namespace agent
