/*
 * Runs scripted sequences of calls against agent::Utterances and checks which texts reach the
 * engine callback. A local flag plays the engine: the callback raises it and a Finished step
 * lowers it, so being told to speak twice without a finish between fails inside the callback.
 * After the last step the spoken texts, the waiting text and the speaking state are compared with
 * the case.
 */
#include "platform/agent/Voice.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// What the engine is told and when, as the genie's announcements and the station's stops come: the engine is told
// to speak only when quiet, the newest words waiting go when it finishes, and nothing else reaches it.
struct SpeechStep {
    enum Kind { Say, Finished, Drop } kind;
    // Read for Say alone; the other kinds leave it at its empty default.
    const char* text = "";
};

struct UtterancesCase {
    const char* name;
    std::vector<SpeechStep> steps;
    QStringList spoken; // what the engine was told to say, in order
    // Still waiting after the last step; empty when nothing is.
    const char* waiting;
};

class UtterancesOrder : public ::testing::TestWithParam<UtterancesCase> {};

TEST_P(UtterancesOrder, TheEngineIsToldToSpeakOnlyWhenQuiet) {
    const UtterancesCase& c = GetParam();
    QStringList spoken;
    bool engineSpeaking = false;
    agent::Utterances utterances([&](const QString& text) {
        EXPECT_FALSE(engineSpeaking) << "told to speak while speaking: " << text.toStdString();
        engineSpeaking = true;
        spoken << text;
    });
    for (const SpeechStep& step : c.steps) {
        switch (step.kind) {
        case SpeechStep::Say: utterances.Say(QString::fromUtf8(step.text)); break;
        case SpeechStep::Finished:
            // The flag falls before Finished() is called, because that call may hand over the
            // waiting words at once and the callback expects a quiet engine.
            engineSpeaking = false;
            utterances.Finished();
            break;
        // The flag is left alone here: a stop does not cut off the words being spoken, which run
        // on to their own Finished step.
        case SpeechStep::Drop: utterances.Drop(); break;
        }
    }
    EXPECT_EQ(spoken, c.spoken);
    EXPECT_EQ(utterances.Waiting(), QString::fromUtf8(c.waiting));
    // Both must agree at the end. In WordsAskedAfterAStopStillWait "one" has not finished, so both
    // are true while "two" waits.
    EXPECT_EQ(utterances.Speaking(), engineSpeaking);
}

using S = SpeechStep;
INSTANTIATE_TEST_SUITE_P(
    Voice, UtterancesOrder,
    ::testing::Values(
        UtterancesCase{"QuietEngineSpeaksAtOnce", {{S::Say, "ready"}}, {"ready"}, ""},
        UtterancesCase{"WordsAskedWhileSpeakingWaitForTheEnd",
                       {{S::Say, "one"}, {S::Say, "two"}, {S::Finished}},
                       {"one", "two"},
                       ""},
        UtterancesCase{"OnlyTheNewestWordsWait",
                       {{S::Say, "one"}, {S::Say, "two"}, {S::Say, "three"}, {S::Finished}, {S::Finished}},
                       {"one", "three"},
                       ""},
        UtterancesCase{"AStopDropsTheWaitingWordsAndLetsTheSpokenEnd",
                       {{S::Say, "one"}, {S::Say, "two"}, {S::Drop}, {S::Finished}, {S::Say, "three"}},
                       {"one", "three"},
                       ""},
        UtterancesCase{"WordsAskedAfterAStopStillWait",
                       {{S::Say, "one"}, {S::Drop}, {S::Say, "two"}},
                       {"one"},
                       "two"},
        UtterancesCase{"NothingToSayTellsTheEngineNothing", {{S::Say, ""}, {S::Say, "one"}}, {"one"}, ""},
        UtterancesCase{"AFinishWithNothingWaitingLeavesItQuiet",
                       {{S::Say, "one"}, {S::Finished}, {S::Finished}, {S::Say, "two"}},
                       {"one", "two"},
                       ""}),
    [](const ::testing::TestParamInfo<UtterancesCase>& info) { return std::string(info.param.name); });

} // namespace
