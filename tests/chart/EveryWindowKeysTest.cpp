// Every window the station opens by name and the patient list, worked by keyboard
// alone: each command the nurse can press has its own Alt key, and no two shown together share one.
#include "CommandKeys.h"
#include "EveryWindowFixture.h"

namespace {

class KeysOfEachCommand : public EveryWindowTest {
protected:
    void ExpectOnEveryPage(QWidget& window, const QString& name, CommandKeyRules rules = {}) {
        ForEachPage(&window, name, [&](const QString& where) { ExpectEachCommandHasItsOwnKey(window, where, rules); });
    }
};

// Greyed ones too: the search and the chart's links come alive as the nurse types and picks a patient. The nurse
// picks which patients the list shows by keyboard as well.
TEST_F(KeysOfEachCommand, ThePatientList) {
    ExpectOnEveryPage(*OpenList(), QStringLiteral("frmSearch"), {.greyedToo = true, .boxesToo = true});
}

class EveryWindowsKeys : public KeysOfEachCommand, public ::testing::WithParamInterface<std::string> {};

// Check boxes and option buttons too: the nurse ticks and picks by keyboard as she presses commands.
TEST_P(EveryWindowsKeys, EachCommandHasItsOwn) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { ExpectOnEveryPage(window, name, {.boxesToo = true}); });
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsKeys, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
