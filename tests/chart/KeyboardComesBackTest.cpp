// The keyboard comes back to the box the nurse was in whenever a window or viewer she opened from it closes: a report
// shown in the main window's work area put away by Escape, the station's exit answered No, as a dialog already does.
// And F10 reaches the menu bar from a box as Alt does.
#include "ChartInMainWindowFixture.h"
#include "shell/frmReportViewer.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class KeyboardComesBack : public ChartInMainWindowTest {
protected:
    static constexpr int kNotesTab = 4;

    // The chart of a patient with the keyboard in its Nurses Notes box.
    frmFinal* ChartWithTheKeyboardInTheNotes() {
        frmFinal* c = OpenByDoubleClick(kSantos);
        if (!c) return nullptr;
        ClickTab(c->tabSSTab1, kNotesTab);
        gesture::Click(c->txtNotesEntry);
        EXPECT_EQ(gesture::Focused(), c->txtNotesEntry);
        return c;
    }
    static frmReportViewer* Viewer() {
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) return v;
        return nullptr;
    }
    // Reports, then the item, by keys: Alt+E opens the menu, Down walks to the item, Enter runs it.
    void RunReportByKeys(QAction* item) {
        gesture::Press(Qt::Key_E, Qt::AltModifier);
        auto* reports = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(reports, nullptr) << "Alt+E opened no menu";
        ASSERT_EQ(reports, menu->mnuReports->menu());
        // The open drop-down holds the keyboard, as the window system gives it the keys.
        for (int i = 0; i < 80 && reports->activeAction() != item; ++i) {
            QTest::keyClick(reports, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(reports->activeAction(), item)
            << item->text().toStdString() << " was never marked; marked: "
            << (reports->activeAction() ? reports->activeAction()->text().toStdString() : "none") << ", popup "
            << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName().toStdString() : "none");
        QTest::keyClick(reports, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QString Named(const QWidget* w) {
        return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() : QStringLiteral("none");
    }
};

// Each report the nurse reaches from the chart by keys stands in the work area; Escape puts it away and she types on
// in her note.
TEST_F(KeyboardComesBack, EachReportViewerClosedByEscapeGivesTheKeyboardBackToTheNotes) {
    frmFinal* c = ChartWithTheKeyboardInTheNotes();
    ASSERT_NE(c, nullptr);
    for (const char* name : {"mnuDiet", "mnuPxByDoctor", "mnuProcedureSupplies", "mnuPriceList",
                             "mnuDischargeNoticeStatus", "mnuLedger"}) {
        SCOPED_TRACE(name);
        QAction* item = menu->Menu(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        // The price list is one site's item: shown here so that it is reached as there.
        item->setVisible(true);
        ASSERT_TRUE(item->isEnabled());
        ASSERT_NO_FATAL_FAILURE(RunReportByKeys(item));
        ASSERT_TRUE(QTest::qWaitFor([] { return Viewer() && Viewer()->isVisible(); }, 30000)) << "no viewer shown";
        QPointer<frmReportViewer> viewer = Viewer();
        ASSERT_TRUE(viewer->isAncestorOf(gesture::Focused())) << Named(gesture::Focused()).toStdString();
        gesture::Escape();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }, 30000)) << "Escape left it open";
        EXPECT_TRUE(QTest::qWaitFor([&] { return gesture::Focused() == c->txtNotesEntry; }, 30000))
            << "the keyboard is on " << Named(gesture::Focused()).toStdString();
        gesture::Type(QStringLiteral("A"));
        EXPECT_TRUE(c->txtNotesEntry->toPlainText().endsWith(u'A')) << c->txtNotesEntry->toPlainText().toStdString();
    }
}

// The toolbar's Exit Station reached by keys from the note and answered No: the nurse is back in her note.
TEST_F(KeyboardComesBack, ExitStationAnsweredNoGivesTheKeyboardBackToTheNotes) {
    frmFinal* c = ChartWithTheKeyboardInTheNotes();
    ASSERT_NE(c, nullptr);
    QToolButton* exit = menu->ToolbarButton(QStringLiteral("Exit"));
    ASSERT_NE(exit, nullptr);
    exit->setFocus(Qt::TabFocusReason); // as Tab brings it there
    ASSERT_EQ(gesture::Focused(), exit);
    prompter().ExpectMessagePressing(QStringLiteral("Do you really want to exit?"), ScriptedPrompter::Press::Escape);
    gesture::Press(Qt::Key_Space, Qt::NoModifier);
    prompter().VerifyDone();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gesture::Focused() == c->txtNotesEntry; }, 30000))
        << "the keyboard is on " << Named(gesture::Focused()).toStdString();
}

// Escape on a button of the toolbar gives the keyboard back to the box she came from, as on the notification strip.
TEST_F(KeyboardComesBack, EscapeOnTheToolbarGivesTheKeyboardBackToTheNotes) {
    frmFinal* c = ChartWithTheKeyboardInTheNotes();
    ASSERT_NE(c, nullptr);
    QToolButton* exit = menu->ToolbarButton(QStringLiteral("Exit"));
    ASSERT_NE(exit, nullptr);
    exit->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(gesture::Focused(), exit);
    gesture::Escape();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gesture::Focused() == c->txtNotesEntry; }, 30000))
        << "the keyboard is on " << Named(gesture::Focused()).toStdString();
    EXPECT_TRUE(menu->isVisible());
}

// F10 from the patient list's search box reaches the menu bar, and Escape gives the keyboard back to the box.
TEST_F(KeyboardComesBack, F10ReachesTheMenuBarFromABox) {
    QLineEdit* box = list->txtSearch[0];
    gesture::Click(box);
    ASSERT_EQ(gesture::Focused(), box);
    gesture::Press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(gesture::Focused(), menu->menuBar()) << Named(gesture::Focused()).toStdString();
    EXPECT_EQ(menu->menuBar()->activeAction(), menu->mnuFile);
    gesture::Escape();
    EXPECT_EQ(gesture::Focused(), box) << Named(gesture::Focused()).toStdString();
}

// In the chart Alt+X is the X-ray tab's and F10 the ICD check's: the exit is reached from the note by Alt alone and
// the arrows, and Escape gives the keyboard back to the note.
TEST_F(KeyboardComesBack, TheExitIsReachedFromTheNotesByAltAndTheArrows) {
    frmFinal* c = ChartWithTheKeyboardInTheNotes();
    ASSERT_NE(c, nullptr);
    QMenuBar* bar = menu->menuBar();
    gesture::Press(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(gesture::Focused(), bar) << Named(gesture::Focused()).toStdString();
    for (int i = 0; i < 20 && bar->activeAction() != menu->mnuExit; ++i)
        gesture::Press(Qt::Key_Right, Qt::NoModifier);
    ASSERT_EQ(bar->activeAction(), menu->mnuExit);
    gesture::Press(Qt::Key_Down, Qt::NoModifier);
    auto* exit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(exit, menu->mnuExit->menu());
    QTest::keyClick(exit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (gesture::Focused() == bar) gesture::Escape();
    EXPECT_EQ(gesture::Focused(), c->txtNotesEntry) << Named(gesture::Focused()).toStdString();
}

} // namespace
