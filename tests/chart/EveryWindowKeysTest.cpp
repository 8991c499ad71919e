// Every window the station opens by name and the patient list, worked by keyboard
// alone: each command the nurse can press has its own Alt key or is reached by Tab, no two shown together share one,
// the captions carry the letters their designs give and no others, and a greyed command answers none of its keys.
#include "CommandKeys.h"
#include "EveryWindowFixture.h"
#include "Gestures.h"

#include "components/clsCF4.h"
#include "shell/frmReportDate.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>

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

// Each caption of the window that carries a letter, and each that carries none, as the window's design gives them.
struct DesignedCaptions {
    const char* window;
    QStringList lettered;
    QStringList plain;
};

// The window's own captions (hidden pages too, not a dialog it holds): buttons, ticks and options, tabs, and labels
// that lead to a box.
QStringList CaptionsOf(QWidget& window, QList<QAbstractButton*>* buttons = nullptr) {
    const auto own = [&window](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (p->isWindow()) return false;
        return true;
    };
    QStringList captions;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (own(b) && !b->text().isEmpty() && !b->objectName().startsWith(u"qt_")) {
            captions << b->text();
            if (buttons) *buttons << b;
        }
    for (QTabBar* tabs : window.findChildren<QTabBar*>())
        if (own(tabs))
            for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    for (QLabel* label : window.findChildren<QLabel*>())
        if (own(label) && label->buddy()) captions << label->text();
    return captions;
}

void ExpectCaptionsAsDesigned(QWidget& window, const DesignedCaptions& design) {
    const std::string where = design.window;
    QList<QAbstractButton*> buttons;
    const QStringList captions = CaptionsOf(window, &buttons);
    for (const QString& caption : design.lettered + design.plain)
        EXPECT_TRUE(captions.contains(caption)) << where << ": no \"" << caption.toStdString() << "\" among \""
                                                << captions.join(QStringLiteral("\", \"")).toStdString() << '"';
    for (const QString& caption : captions)
        EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty() || design.lettered.contains(caption))
            << where << ": \"" << caption.toStdString() << "\" carries a letter its design does not give";
    // No key beside the letters: a button answers its caption's letter or nothing.
    for (const QAbstractButton* b : buttons) {
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        EXPECT_TRUE(b->shortcut().isEmpty() || b->shortcut() == letter)
            << where << ": \"" << b->text().toStdString() << "\" answers " << b->shortcut().toString().toStdString();
        EXPECT_TRUE(b->property("quellmarSecondKey").value<QKeySequence>().isEmpty())
            << where << ": \"" << b->text().toStdString() << "\" answers a second key";
    }
}

TEST_F(KeysOfEachCommand, CaptionsCarryTheLettersTheirDesignsGiveAndNoOthers) {
    const DesignedCaptions designs[] = {
        {"frmSearch",
         {"&Search", "&Refresh"},
         {"ICU Patients", "All Patients", "In Patient", "Out Patient", "Send Requests / Post charges",
          "View Clinical Results", "Clinical Summary"}},
        {"frmNotificationforHemodialysis",
         {"&Save && Send Notification to Hemo", "&Exit", "&List of Requests Entered"},
         {"A", "B", "C", "HD", "HDF", "SLED", "CRRT", "Cash", "Charge"}},
        {"frmReprintLabForm", {"&Reprint", "&Close"}, {}},
        {"frmReprintLabForm_BRAV", {}, {"Refresh", "Reprint", "Exit"}},
        {"frmListMSSReferrals", {"&Print", "&Revoke", "&Close"}, {"Refresh"}},
        {"frmDischargeMenu",
         {},
         {"Room-In", "Addition Beds", "Save New Room", "Close", "List of Notifications", "Room Transfer"}},
        {"frmDischargeComm", {}, {"Close", "Discharge"}},
        {"frmDCRInstructionMedicationSheet", {}, {"Refresh List"}},
    };
    for (const DesignedCaptions& design : designs) {
        const QString name = QString::fromLatin1(design.window);
        QPointer<QWidget> shown;
        WhileOpen(name, [&](QWidget& window) {
            shown = &window;
            ExpectCaptionsAsDesigned(window, design);
        });
        prompter().VerifyDone();
        // A window standing in the main window goes again before the next; the list stays.
        if (shown && shown->isVisible() && name != QLatin1String("frmSearch")) gesture::CloseBox(shown);
    }
    // The report's date, asked before a report is laid out.
    frmReportDate date;
    ExpectCaptionsAsDesigned(date, {"frmReportDate", {}, {"OK", "Cancel"}});
}

// Right after the list is read again nobody is picked: the patient's menus are greyed and answer no key, their
// letters, Down and Enter on the marked bar, and their items' letters included; no more does the list's greyed
// Search nor, with the chart in front, any greyed command of the chart or the main window.
TEST_F(KeysOfEachCommand, NoGreyedCommandOfTheMainWindowAnswersItsKeys) {
    frmSearch* list = OpenList();
    ASSERT_NE(list, nullptr);
    gesture::Click(list->cmdRefresh);
    ASSERT_FALSE(menu->mnuInquiry->isEnabled());
    ASSERT_TRUE(list->isAncestorOf(gesture::Focused()));
    ExpectNoGreyedCommandAnswersItsKeys(*list, QStringLiteral("the list, nobody picked"));
    ExpectNoGreyedCommandAnswersItsKeys(*menu, QStringLiteral("the main window, nobody picked"));
    EXPECT_EQ(ui::Forms::Find<components::frmCF4Entry>(), nullptr);
    prompter().VerifyDone();

    frmFinal* c = OpenChart(list, kSantos);
    ASSERT_NE(c, nullptr);
    ForEachPage(c, QStringLiteral("the chart"), [&](const QString& where) {
        ExpectNoGreyedCommandAnswersItsKeys(*c, where);
    });
    prompter().VerifyDone();
}

class EveryWindowsKeys : public KeysOfEachCommand, public ::testing::WithParamInterface<std::string> {};

// Check boxes and option buttons too: the nurse ticks and picks by keyboard as she presses commands.
TEST_P(EveryWindowsKeys, EachCommandHasItsOwn) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { ExpectOnEveryPage(window, name, {.boxesToo = true}); });
    prompter().VerifyDone();
}

// A greyed command of the window, on any of its pages, answers none of its keys.
TEST_P(EveryWindowsKeys, NoGreyedCommandAnswersItsKeys) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) {
        ForEachPage(&window, name, [&](const QString& where) { ExpectNoGreyedCommandAnswersItsKeys(window, where); });
    });
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsKeys, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
