// Every window the station opens by name and the patient list, worked by keyboard
// alone: each command the nurse can press has its own Alt key, and no two shown together share one.
#include "CommandKeys.h"
#include "EveryWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

// The main window's menus as the nurse meets them with the chart open, every item each site or switch can show shown.
TEST_F(KeysOfEachCommand, TheMainWindowsMenus) {
    const std::function<void(const QList<QAction*>&)> showAll = [&](const QList<QAction*>& items) {
        for (QAction* item : items) {
            item->setVisible(true);
            if (item->menu()) showAll(item->menu()->actions());
        }
    };
    showAll(menu->menuBar()->actions());
    ExpectEachMenuHasItsOwnKey(*menu->menuBar(), QStringLiteral("main window"));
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
