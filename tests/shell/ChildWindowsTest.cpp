// The main window's child windows as the nurse moves between them: a closed window gives back the one she came
// from, and the station's exits close every window first, each asking as its own exit does.
#include "Gestures.h"
#include "MainWindowFixture.h"
#include "ScreenFit.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A work window that asks before it closes: `keep` is the nurse's answer to "stay?".
class WorkWindow : public QWidget {
public:
    explicit WorkWindow(const QString& name) { setObjectName(name); }
    bool keep = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++asked;
        if (keep)
            event->ignore();
        else
            event->accept();
    }
};

class ChildWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        menu = StartSignedIn();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0));
        gesture::Show(menu);
    }
    // Opened as the station opens its windows: maximised in the work area, in front.
    QMdiSubWindow* Open(WorkWindow* w) {
        QMdiSubWindow* frame = menu->mdiArea->addSubWindow(w);
        frame->showMaximized();
        menu->mdiArea->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        return frame;
    }
    mdiICUMenu* menu = nullptr;
};

// The list, then the chart, then a window opened from the chart: closing that one gives back the chart.
TEST_F(ChildWindows, ClosingAWindowGivesBackTheOneTheNurseCameFrom) {
    auto* list = new WorkWindow(QStringLiteral("list"));
    auto* chart = new WorkWindow(QStringLiteral("chart"));
    auto* work = new WorkWindow(QStringLiteral("work"));
    QMdiSubWindow* listFrame = Open(list);
    QMdiSubWindow* chartFrame = Open(chart);
    QMdiSubWindow* workFrame = Open(work);
    ASSERT_EQ(menu->mdiArea->activeSubWindow(), workFrame);
    EXPECT_TRUE(gesture::CloseBox(work));
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), chartFrame);
    EXPECT_TRUE(chartFrame->isMaximized());
    // The nurse went back to the list and then to the chart: closing the chart gives back the list.
    menu->mdiArea->setActiveSubWindow(listFrame);
    menu->mdiArea->setActiveSubWindow(chartFrame);
    EXPECT_TRUE(gesture::CloseBox(chart));
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), listFrame);
}

// Ctrl+Tab in a grid, or in the box standing over an entry grid's cell, leaves the grid for the window's next control
// and keeps the window in front: it never brings the workspace's next window forward.
TEST_F(ChildWindows, CtrlTabInAGridLeavesTheGridAndKeepsTheWindowInFront) {
    Open(new WorkWindow(QStringLiteral("list")));
    auto* chart = new WorkWindow(QStringLiteral("chart"));
    auto* layout = new QVBoxLayout(chart);
    auto* entry = new ui::EntryGrid(chart);
    ui::EntryGridConfig config;
    config.cols = 3;
    config.maxLength = {0, 10, 10};
    entry->Configure(config);
    auto* grid = new ui::FlexGrid(chart);
    grid->AddDataRow({QString(), QStringLiteral("PLT")});
    auto* save = new QPushButton(QStringLiteral("Save"), chart);
    layout->addWidget(entry);
    layout->addWidget(grid);
    layout->addWidget(save);
    QMdiSubWindow* chartFrame = Open(chart);
    entry->Load();
    const std::vector<std::pair<QWidget*, QWidget*>> leaves = {{entry->txtEntry, grid}, {grid, save}};
    for (const auto& [from, to] : leaves) {
        from->setFocus();
        ASSERT_EQ(gesture::Focused(), from);
        gesture::Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), chartFrame) << from->metaObject()->className();
        EXPECT_EQ(gesture::Focused(), to) << from->metaObject()->className();
    }
}

// Exit Station, Exit Application and the main window's close box each close the open windows first; a window the
// nurse keeps open keeps the station open and comes to the front.
TEST_F(ChildWindows, TheStationsExitsCloseEveryWindowFirstAndAWindowKeptOpenKeepsTheStation) {
    struct Way {
        const char* how;
        std::function<void(mdiICUMenu*)> exit;
    };
    const Way ways[] = {
        {"Exit Station", [](mdiICUMenu* m) { gesture::Click(m->ToolbarButton(QStringLiteral("Exit"))); }},
        {"Exit Application", [](mdiICUMenu* m) { m->mnuExitApps->trigger(); }},
        {"close box", [](mdiICUMenu* m) { EXPECT_FALSE(gesture::CloseBox(m)); }},
    };
    auto* kept = new WorkWindow(QStringLiteral("kept"));
    auto* other = new WorkWindow(QStringLiteral("other"));
    kept->keep = true;
    QMdiSubWindow* keptFrame = Open(kept);
    Open(other);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        const int asked = kept->asked;
        way.exit(menu);
        EXPECT_EQ(kept->asked, asked + 1);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(ui::Forms::Find<mdiICUMenu>(), menu);
        EXPECT_NE(modGlobals::CurrentUser, nullptr); // nothing was let go
        EXPECT_EQ(menu->mdiArea->activeSubWindow(), keptFrame);
    }
    // Once it lets go, the station closes.
    kept->keep = false;
    menu->mnuExitApps->trigger();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
}

} // namespace
