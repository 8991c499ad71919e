// Alt and a letter at the station, pressed as the nurse presses them in the main window: the window in front takes
// its own letters, the menu bar the others (and Alt alone, and F10 where the window has no use for it), the same
// thing at every press; and a letter nothing takes is never typed into the box she is writing in.
#include "ChartInMainWindowFixture.h"
#include "chart/frmRemarks.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

class AltKeys : public ChartInMainWindowTest {
protected:
    // The menu the key opened, or null; the menu is closed again as Escape closes it.
    static QMenu* MenuOpenedBy(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        gesture::Press(key, modifiers);
        auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) gesture::Escape();
        return opened;
    }
    static constexpr int kResultsTab = 2;
    static constexpr int kVitalSignsTab = 3;
    static constexpr int kNotesTab = 4;
};

TEST_F(AltKeys, AltXOpensTheExitMenuWhileNoChartIsOpen) {
    gesture::Click(list->mshflexList->viewport());
    EXPECT_EQ(MenuOpenedBy(Qt::Key_X), menu->mnuExit->menu());
    EXPECT_EQ(MenuOpenedBy(Qt::Key_X), menu->mnuExit->menu()) << "the same at the second press";
}

// The chart's results show an X-ray tab: Alt+X brings it up every time, and never the Exit menu.
TEST_F(AltKeys, WithTheChartInFrontItsOwnLetterDoesTheSameAtEveryPress) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, kResultsTab);
    QTabWidget* kinds = nullptr;
    for (QWidget* w = c->mshflexXray; w && w != c; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs != c->tabSSTab1) kinds = tabs;
    ASSERT_NE(kinds, nullptr);
    for (int press = 1; press <= 3; ++press) {
        ClickTab(kinds, 1);
        ASSERT_NE(kinds->currentIndex(), 0);
        EXPECT_EQ(MenuOpenedBy(Qt::Key_X), nullptr) << "press " << press;
        EXPECT_EQ(kinds->currentIndex(), 0) << "press " << press;
    }
}

// Letters only the menu bar shows open its menus with the chart in front, and Alt alone reaches the menu bar on any
// page, the one whose X is the chart's too, and every menu from there (the chart's Patient ProFile tab takes F on
// every page). F10 is the chart's own key there (the ICD check).
TEST_F(AltKeys, TheMenuBarTakesTheLettersTheChartLeavesAndAltAloneAlways) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, kVitalSignsTab);
    const std::pair<Qt::Key, QAction*> menus[] = {{Qt::Key_E, menu->mnuReports},
                                                  {Qt::Key_I, menu->mnuInquiry},
                                                  {Qt::Key_W, menu->mnuWindow},
                                                  {Qt::Key_X, menu->mnuExit}};
    for (const auto& [key, action] : menus)
        for (int press = 1; press <= 2; ++press)
            EXPECT_EQ(MenuOpenedBy(key), action->menu()) << action->text().toStdString() << ", press " << press;
    for (const int tab : {kVitalSignsTab, kResultsTab}) {
        ClickTab(c->tabSSTab1, tab);
        gesture::Press(Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(gesture::Focused(), menu->menuBar()) << "tab " << tab;
        EXPECT_EQ(menu->menuBar()->activeAction(), menu->mnuFile) << "tab " << tab;
        EXPECT_EQ(MenuOpenedBy(Qt::Key_Down, Qt::NoModifier), menu->mnuFile->menu()) << "tab " << tab;
        EXPECT_TRUE(c->isAncestorOf(gesture::Focused())) << "tab " << tab << ": the keyboard is the chart's again";
        EXPECT_EQ(c->tabSSTab1->currentIndex(), tab);
    }
    // Where the X-ray tab takes X, the Exit menu is reached along the bar.
    gesture::Press(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(gesture::Focused(), menu->menuBar());
    for (int step = 0; step < menu->menuBar()->actions().size() && menu->menuBar()->activeAction() != menu->mnuExit;
         ++step)
        gesture::Press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(MenuOpenedBy(Qt::Key_Down, Qt::NoModifier), menu->mnuExit->menu());
}

// F10 reaches the menu bar from the patient list, which has no use of its own for it.
TEST_F(AltKeys, F10ReachesTheMenuBarFromThePatientList) {
    gesture::Click(list->mshflexList->viewport());
    gesture::Press(Qt::Key_F10);
    EXPECT_EQ(gesture::Focused(), menu->menuBar());
    EXPECT_EQ(menu->menuBar()->activeAction(), menu->mnuFile);
    EXPECT_EQ(MenuOpenedBy(Qt::Key_Down, Qt::NoModifier), menu->mnuFile->menu());
    EXPECT_TRUE(list->isAncestorOf(gesture::Focused())) << "the keyboard is the list's again";
}

// The patient list stays behind the chart: its letters are not pressed from the chart.
TEST_F(AltKeys, ThePatientListBehindTheChartDoesNotAnswerItsLetters) {
    gesture::Click(list->optSearchType[1]);
    ASSERT_TRUE(list->optSearchType[1]->isChecked());
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, kVitalSignsTab);
    ASSERT_EQ(list->cmdRefresh->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
    QSignalSpy refreshed(list->cmdRefresh, &QAbstractButton::pressed);
    gesture::Press(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_TRUE(list->optSearchType[1]->isChecked());
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), FrameOf(c));
    EXPECT_TRUE(c->isAncestorOf(gesture::Focused()));
}

// Letters nothing on the page takes, with Shift too: the note keeps what the nurse wrote.
TEST_F(AltKeys, AnAltLetterNothingTakesIsNotTypedIntoTheNote) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ClickTab(c->tabSSTab1, kNotesTab);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Afebrile."));
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Q, Qt::KeyboardModifiers(Qt::AltModifier)},
                                         std::pair{Qt::Key_J, Qt::KeyboardModifiers(Qt::AltModifier)},
                                         std::pair{Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier},
                                         std::pair{Qt::Key_Space, Qt::KeyboardModifiers(Qt::AltModifier)}})
        gesture::Press(key, modifiers);
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Afebrile."));
    EXPECT_EQ(gesture::Focused(), c->txtNotesEntry);
    gesture::Type(QStringLiteral(" BP stable"));
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Afebrile. BP stable"));
    // The letter of the notes tab takes the key, and the note stays as it was.
    gesture::Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Afebrile. BP stable"));
}

// The remarks entry of a ticked exam, as it shows: letters it does not show are not typed into the remarks, and its
// Enter still answers Alt+E.
TEST_F(AltKeys, AnAltLetterNothingTakesIsNotTypedIntoTheRemarks) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    QListWidget* lab = c->lstListLaboratory;
    int row = -1;
    for (int i = 0; i < lab->count(); ++i)
        if (lab->item(i)->text().contains(QStringLiteral("LIVP"))) row = i;
    ASSERT_GE(row, 0);
    gesture::ClickCell(lab, 0);
    gesture::Press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        gesture::Press(Qt::Key_Down);
    QString typed;
    bool closed = false;
    prompter().ExpectModal<frmRemarks>([&](frmRemarks& d) {
        gesture::Click(d.txtRemarks);
        gesture::Type(QStringLiteral("Fasting"));
        // The dialog's "Enter" shows no letter: E is taken by nothing there either.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_J, Qt::Key_K, Qt::Key_Z, Qt::Key_E})
            gesture::Press(key, Qt::AltModifier);
        typed = d.txtRemarks->toPlainText();
        gesture::Click(d.Command1);
        closed = QTest::qWaitFor([&] { return !d.isVisible(); });
        if (!closed) d.QDialog::done(QDialog::Rejected);
    });
    gesture::Press(Qt::Key_Space);
    prompter().VerifyDone();
    EXPECT_EQ(typed, QStringLiteral("FASTING"));
    EXPECT_TRUE(closed) << "Enter took the remarks";
}

} // namespace
