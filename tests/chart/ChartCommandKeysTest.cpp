// The chart as the nurse has it in the main window on the station's 1366x768 screen, worked by keyboard alone: on
// each tab every command she can press has an Alt key of its own, apart from the side buttons' (shown with every
// tab), the tabs' own and the main window's menus.
#include "ChartCommandsFixture.h"
#include "app/StationWindows.h"
#include "ChartInMainWindowFixture.h"
#include "CommandKeys.h"

#include <QMenuBar>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <algorithm>

namespace {

// Takes a key's press away from the command it reaches and notes where it went: the command itself does not run.
class CaughtShortcuts : public QObject {
public:
    struct Caught {
        QObject* target;
        bool ambiguous;
    };
    std::vector<Caught> caught;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        caught.push_back({target, static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

class ChartCommandKeys : public ChartInMainWindowTest {
protected:
    // Every optional side button shown, as a hospital that has them all sees the bar.
    void ShowEverySideButton() {
        // Every window the bar opens is registered as the program's start registers it.
        app::RegisterStationWindows();
        Nursing(QStringLiteral("ShowPrecautions"), 1);
        Nursing(QStringLiteral("ShowDischargeInstructions"), 1);
        Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
        Switch(QStringLiteral("ICUShowHemoNotice"), true);
        Switch(QStringLiteral("ICUShowHistopathRequest"), true);
    }
    // The nurse presses each key the page's commands answer: it reaches that command and no other, the main
    // window's menus included.
    int PressEachKey(frmFinal* chart, const std::string& where) {
        int pressed = 0;
        CaughtShortcuts catcher;
        const QList<QAbstractButton*> buttons = chart->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons)
            b->installEventFilter(&catcher);
        menu->menuBar()->installEventFilter(&catcher);
        // How many pages deep a command stands: one nearer the page takes a letter it shares (the chart's table of
        // letters says where each goes).
        const auto depth = [chart](const QWidget* w) {
            int pages = 0;
            for (const QWidget* p = w->parentWidget(); p && p != chart; p = p->parentWidget())
                if (qobject_cast<const QStackedWidget*>(p)) ++pages;
            return pages;
        };
        const auto nearerShares = [&](const QAbstractButton* b) {
            return std::any_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* other) {
                return other != b && other->isVisibleTo(chart) && other->shortcut() == b->shortcut() &&
                       depth(other) > depth(b);
            });
        };
        for (QAbstractButton* b : buttons) {
            if (b->shortcut().isEmpty() || !b->isVisibleTo(chart) || !b->isEnabled() || nearerShares(b)) continue;
            const QKeyCombination key = b->shortcut()[0];
            catcher.caught.clear();
            ++pressed;
            gesture::Press(key.key(), key.keyboardModifiers());
            const std::string name = b->text().toStdString() + " (" + b->shortcut().toString().toStdString() + ")";
            EXPECT_EQ(catcher.caught.size(), 1u) << where << ": " << name;
            if (catcher.caught.empty()) continue;
            EXPECT_EQ(catcher.caught.front().target, b) << where << ": " << name;
            EXPECT_FALSE(catcher.caught.front().ambiguous) << where << ": " << name;
        }
        for (QAbstractButton* b : buttons)
            b->removeEventFilter(&catcher);
        menu->menuBar()->removeEventFilter(&catcher);
        return pressed;
    }
    // Each tab in turn by a click on it, and the tabs inside it: the check on every page the nurse can bring up.
    void ExpectOnEveryTab(frmFinal* chart, const QString& who, bool pressing = false) {
        const auto check = [&](const QString& where) {
            QCoreApplication::processEvents();
            // Greyed ones too: a button the chart enables as the nurse works keeps its own key.
            ExpectEachCommandHasItsOwnKey(*chart, who + QStringLiteral(", ") + where, {.greyedToo = true});
            // The side bar's dozen and the way back at the least.
            if (pressing) EXPECT_GE(PressEachKey(chart, (who + QStringLiteral(", ") + where).toStdString()), 13);
        };
        QTabWidget* tabs = chart->tabSSTab1;
        for (int i = 0; i < tabs->count(); ++i) {
            ClickTab(tabs, i);
            ASSERT_EQ(tabs->currentIndex(), i) << tabs->tabText(i).toStdString();
            const QString tab = QStringLiteral("tab \"%1\"").arg(tabs->tabText(i));
            check(tab);
            for (QTabWidget* inner : tabs->currentWidget()->findChildren<QTabWidget*>()) {
                if (!inner->isVisibleTo(chart)) continue;
                for (int j = 0; j < inner->count(); ++j) {
                    if (!inner->isTabVisible(j) || !inner->isTabEnabled(j) || j == inner->currentIndex()) continue;
                    ClickTab(inner, j);
                    check(tab + QStringLiteral(", \"%1\"").arg(inner->tabText(j)));
                }
            }
        }
    }
};

TEST_F(ChartCommandKeys, EachTabsCommandsHaveTheirOwnKeys) {
    ShowEverySideButton();
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    ExpectOnEveryTab(chart, QStringLiteral("nurse"), true);
}

// The profile's "&Edit" and "&Save" and the notes' "&Delete Selection" answer the letters their captions show. Alt+S
// on the profile reaches its Save, not the "&Send Requests" tab, which answers it on every other page; Alt+D on the
// notes reaches Delete Selection, not the side bar's "Change &Diet", which answers it where the page shows no D.
TEST_F(ChartCommandKeys, TheProfilesAndTheNotesCommandsAnswerTheLettersTheirCaptionsShow) {
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    const auto reached = [this, chart](Qt::Key key) -> QObject* {
        CaughtShortcuts catcher;
        QList<QObject*> watched{menu->menuBar()};
        for (QAbstractButton* b : chart->findChildren<QAbstractButton*>()) watched << b;
        for (QTabBar* bar : chart->findChildren<QTabBar*>()) watched << bar;
        for (QObject* o : watched) o->installEventFilter(&catcher);
        gesture::Press(key, Qt::AltModifier);
        for (QObject* o : watched) o->removeEventFilter(&catcher);
        if (catcher.caught.size() != 1 || catcher.caught.front().ambiguous) return nullptr;
        return catcher.caught.front().target;
    };
    QTabWidget* tabs = chart->tabSSTab1;
    ClickTab(tabs, 5);
    ASSERT_EQ(tabs->currentIndex(), 5);
    EXPECT_EQ(chart->cmdUpdate->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(chart->cmdSaveprofile->text(), QStringLiteral("&Save"));
    EXPECT_EQ(reached(Qt::Key_E), chart->cmdUpdate);
    gesture::Click(chart->cmdUpdate);
    ASSERT_TRUE(chart->cmdSaveprofile->isEnabled());
    EXPECT_EQ(reached(Qt::Key_S), chart->cmdSaveprofile);
    EXPECT_EQ(tabs->currentIndex(), 5);
    ClickTab(tabs, 4);
    ASSERT_EQ(tabs->currentIndex(), 4);
    EXPECT_EQ(chart->cmdDeleteNote->text(), QStringLiteral("&Delete Selection"));
    EXPECT_EQ(reached(Qt::Key_D), chart->cmdDeleteNote);
    // From the notes, Alt+S still brings up the requests.
    gesture::Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    ExpectEachCommandHasItsOwnKey(*chart, QStringLiteral("the requests"), {.greyedToo = true});
}

// The chart names the discharge order's button for a doctor, and for a nurse where doctors sign in too: either
// name keeps a key of its own.
class ChartCommandKeysRenamed : public ChartCommandKeys, public ::testing::WithParamInterface<bool> {};

TEST_P(ChartCommandKeysRenamed, TheDischargeOrdersButtonKeepsItsKey) {
    const bool doctor = GetParam();
    ShowEverySideButton();
    Switch(QStringLiteral("HBPSDoctorAccess"), true);
    Db().Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET DoctorID = ? WHERE EmployeeID = 'N1001'"),
                 {doctor ? QVariant(QStringLiteral("101")) : db::Null<QString>()});
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->cmdNextPatient[6]->text().remove(u'&'),
              doctor ? QStringLiteral("ICD/RVS") : QStringLiteral("Discharge Order"));
    ExpectOnEveryTab(chart, doctor ? QStringLiteral("doctor") : QStringLiteral("nurse with doctors signing in"));
}

INSTANTIATE_TEST_SUITE_P(SignedIn, ChartCommandKeysRenamed, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Doctor" : "Nurse");
                         });

} // namespace
