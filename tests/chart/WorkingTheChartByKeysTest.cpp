// The chart worked by the keyboard alone, as shown in the main window: a page picked by its key takes the keyboard
// to its first entry, Tab goes through the page before the command bar and down the bar as the nurse sees it, and a
// past note is reached, corrected and saved without the mouse.
#include "ChartInMainWindowFixture.h"
#include "InSight.h"
#include "TabWalk.h"
#include "ValidationScript.h"
#include "app/StationWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

class ChartByKeys : public ChartInMainWindowTest {
protected:
    // One round of Tab from where the keyboard is: every widget that held it, in turn.
    static QList<QWidget*> TabRound() {
        QList<QWidget*> round;
        QWidget* start = gesture::Focused();
        round << start;
        for (int i = 0; i < 200; ++i) {
            gesture::Tab();
            QWidget* now = gesture::Focused();
            if (now == start) break;
            round << now;
        }
        return round;
    }
    QString NoteText(const QString& trans) {
        return Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                      {trans.toLongLong()})
            .toString();
    }
};

// The chart opens with the keyboard where the nurse types first: the first list of the requests page, where she
// ticks exams, never a box of the header she can only read.
TEST_F(ChartByKeys, TheChartOpensWithTheKeyboardWhereTheNurseTypesFirst) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 0);
    ASSERT_TRUE(c->lstListLaboratory->isEnabled());
    EXPECT_EQ(gesture::Focused(), c->lstListLaboratory) << NameOfBox(gesture::Focused()).toStdString();
}

// The chart with the results pages the station's start joins to it.
class ChartByKeysWithItsResults : public ChartByKeys {
protected:
    void SetUp() override {
        // Registered before the main window loads, as at the program's start; they go with the test, which the
        // common fixture's own record (taken after this) would not see to.
        stationWindows_.emplace();
        app::RegisterStationWindows();
        ChartByKeys::SetUp();
    }
    void TearDown() override {
        ChartByKeys::TearDown();
        stationWindows_.reset();
    }
    std::optional<ui::KeptWindowRegistrations> stationWindows_;
};

// Ctrl+Shift+L turns to the laboratory's results and puts the keyboard in their list, wherever it was in the
// chart.
TEST_F(ChartByKeysWithItsResults, CtrlShiftLReachesTheLaboratoryResults) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    gesture::Press(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 2);
    ASSERT_EQ(c->tabSSTab2->currentIndex(), 3);
    auto* list = c->findChild<ui::FlexGrid*>(QStringLiteral("mshflexLab"));
    ASSERT_NE(list, nullptr);
    // The list is made as its page is first shown, and takes the keyboard once it is on the screen.
    EXPECT_TRUE(QTest::qWaitFor([list] { return gesture::Focused() == list; }))
        << NameOfBox(gesture::Focused()).toStdString();
    EXPECT_FALSE(InSight(list, list->rect()).isEmpty()) << "the list is out of sight";
}

// Ctrl+PgDn and Ctrl+PgUp turn the pages of the tabs the keyboard is in (the chart's own where it is in none), from
// every box, list and button of every page: no box keeps the keys for itself.
TEST_F(ChartByKeysWithItsResults, CtrlPageKeysTurnThePagesFromEveryBoxOfTheChart) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    const auto tabsOf = [c](QWidget* w) {
        for (; w && w != c; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
        return c->tabSSTab1;
    };
    QStringList kept;
    int tried = 0;
    for (int page = 0; page < c->tabSSTab1->count(); ++page) {
        if (!c->tabSSTab1->isTabEnabled(page) || !c->tabSSTab1->isTabVisible(page)) continue;
        c->tabSSTab1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QList<QWidget*> boxes;
        for (QWidget* w : c->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                boxes << w;
        for (const QPointer<QWidget> w : boxes) {
            if (!w || !w->isVisible() || !w->isEnabled()) continue;
            for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
                if (!w || !w->isVisible() || !w->isEnabled()) break;
                QTabWidget* tabs = tabsOf(w);
                const int before = tabs->currentIndex();
                w->setFocus(Qt::TabFocusReason);
                if (gesture::Focused() != w) break;
                ++tried;
                gesture::Press(key, Qt::ControlModifier);
                if (tabs->currentIndex() == before)
                    kept << NameOfBox(w) + (key == Qt::Key_PageDown ? QStringLiteral(" (Ctrl+PgDn)")
                                                                    : QStringLiteral(" (Ctrl+PgUp)"));
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                tabs->setCurrentIndex(before);
                c->tabSSTab1->setCurrentIndex(page);
                QCoreApplication::processEvents();
            }
        }
    }
    EXPECT_GT(tried, 20);
    EXPECT_TRUE(kept.isEmpty()) << "kept the keys: " << kept.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ChartByKeys, APagePickedByItsKeyTakesTheKeyboardToItsFirstEntry) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 3);
    EXPECT_EQ(gesture::Focused(), c->cmbProfile);
    // On to the notes and back to the requests by their keys (the vital signs' own Save takes Alt+S there): the
    // keyboard follows to that page.
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    gesture::Press(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 0);
    QWidget* focused = gesture::Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(c->tabSSTab1->widget(0)->isAncestorOf(focused)) << focused->objectName().toStdString();
}

// From the page's first entry Tab goes through the page, then down the command bar as it stands, then to the
// header's own commands and the tab bar; the header's read-only boxes are not stops.
TEST_F(ChartByKeys, TabGoesThroughThePageThenDownTheCommandBar) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(gesture::Focused(), c->cmbProfile);
    const QList<QWidget*> round = TabRound();
    QWidget* page = c->tabSSTab1->currentWidget();
    int inPage = 0;
    while (inPage < round.size() && page->isAncestorOf(round[inPage])) ++inPage;
    ASSERT_GT(inPage, 5);
    for (int i = inPage; i < round.size(); ++i)
        EXPECT_FALSE(page->isAncestorOf(round[i])) << "the page again after " << round[i - 1]->objectName().toStdString()
                                                   << ": " << round[i]->objectName().toStdString();
    ASSERT_LT(inPage, round.size());
    EXPECT_TRUE(c->frmCommand->isAncestorOf(round[inPage])) << round[inPage]->objectName().toStdString();
    int lastTop = -1;
    for (QWidget* w : round) {
        if (auto* box = qobject_cast<QLineEdit*>(w)) EXPECT_FALSE(box->isReadOnly()) << NameOfBox(w).toStdString();
        if (!c->frmCommand->isAncestorOf(w)) continue;
        const int top = w->mapTo(c->frmCommand, QPoint()).y();
        EXPECT_GT(top, lastTop) << "out of the bar's order: " << NameOfBox(w).toStdString();
        lastTop = top;
    }
    EXPECT_TRUE(round.contains(c->tabSSTab1->tabBar()));
    EXPECT_TRUE(round.contains(c->cmdExit));
}

// Alt+N, Ctrl+PgDn to Past Notes, her note picked by the space bar and Down, Ctrl+E and the validation, the correction typed
// and Ctrl+S: the correction is saved; Ctrl+PgUp goes back to the new note.
TEST_F(ChartByKeys, APastNoteIsCorrectedAndSavedByKeysAlone) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    ASSERT_EQ(c->SSNotebookNotes->currentIndex(), 0);
    gesture::Press(Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(c->SSNotebookNotes->currentIndex(), 1);
    ASSERT_EQ(gesture::Focused(), c->mshflexPrevNotes);
    gesture::Press(Qt::Key_Space);
    gesture::Press(Qt::Key_Down); // the second note is hers
    ASSERT_EQ(c->mshflexPrevNotes->Row(), 2);
    const QString trans = c->mshflexPrevNotes->TextMatrix(2, 5);
    const QString before = NoteText(trans);
    ASSERT_EQ(c->txtPrevNotes->toPlainText(), before);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Press(Qt::Key_E, Qt::ControlModifier);
    // The key presses Edit as a click does, the button seen going down and up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->txtPrevNotes->isReadOnly(); })) << "Edit never unlocked the note";
    prompter().VerifyDone();
    EXPECT_EQ(gesture::Focused(), c->txtPrevNotes);
    gesture::Type(QStringLiteral(" Turned at 2AM."));
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), before + QStringLiteral(" Turned at 2AM."));
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    gesture::Press(Qt::Key_S, Qt::ControlModifier);
    // Update, pressed by its key, is seen going down and up before it saves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter().Pending() == 0; })) << "Ctrl+S did not press Update";
    prompter().VerifyDone();
    EXPECT_EQ(NoteText(trans), before + QStringLiteral(" Turned at 2AM."));
    gesture::Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(c->SSNotebookNotes->currentIndex(), 0);
}

// On the notes' own tab bar Ctrl+PgDn and Ctrl+PgUp move between the notes' pages, not the chart's.
TEST_F(ChartByKeys, CtrlPageKeysMoveTheTabBarThatHoldsTheKeyboard) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), 4);
    for (int i = 0; i < 40 && gesture::Focused() != c->SSNotebookNotes->tabBar(); ++i)
        gesture::Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(gesture::Focused(), c->SSNotebookNotes->tabBar());
    gesture::Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(c->SSNotebookNotes->currentIndex(), 1);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 4);
    gesture::Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(c->SSNotebookNotes->currentIndex(), 0);
    EXPECT_EQ(c->tabSSTab1->currentIndex(), 4);
}

// A text box as the station's desktop gives it: under its keyboard scheme a box takes Ctrl+E (to the line's end) and
// Ctrl+D (delete) for its own editing before any shortcut, as the test platform's does not.
class BoxTakesEditingKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_E || key->key() == Qt::Key_D)) {
            event->accept();
            return true;
        }
        return false;
    }
};

// Alt+F puts the keyboard in the profile's first box; Ctrl+E (Edit) works from there as from anywhere on the page,
// though the box takes Ctrl+E for its own editing: the boxes open for typing and Save is enabled.
TEST_F(ChartByKeys, CtrlEEditsTheProfileFromTheTextBoxWhereAltFPutsTheKeyboard) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    gesture::Press(Qt::Key_F, Qt::AltModifier);
    QWidget* focused = gesture::Focused();
    ASSERT_NE(focused, nullptr);
    BoxTakesEditingKeys desktop;
    focused->installEventFilter(&desktop);
    ASSERT_TRUE(c->tabSSTab1->currentWidget()->isAncestorOf(focused));
    ASSERT_TRUE(c->tabSSTab1->currentWidget()->isAncestorOf(c->cmdUpdate));
    ASSERT_TRUE(qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused) ||
                qobject_cast<QTextEdit*>(focused))
        << NameOfBox(focused).toStdString();
    ASSERT_FALSE(c->cmdSaveprofile->isEnabled());
    gesture::Press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->cmdSaveprofile->isEnabled(); })) << "Ctrl+E did not edit the profile";
    EXPECT_FALSE(c->txtBriefHistory->isReadOnly());
}

} // namespace
