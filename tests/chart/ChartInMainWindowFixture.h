#pragma once
// The station as the nurse meets it: the main window on the 1366x768 screen, the patient list in it, and the chart
// opened from the list by a double-click, maximised in the main window's work area.
#include "ChartFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class ChartInMainWindowTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // No pending room transfer stands between the list and the chart.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        report::SetLayoutFolder(TestsPath("/../Reports"));
        menu = LoadMainWindow();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // the whole work area less the title bar
        gesture::Show(menu);
        list = OpenList();
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        modGlobals::CurrentReport.reset();
        ChartTest::TearDown();
    }

    // The main window as the chart's tests take it: loaded bare. A test that needs the station as the program starts
    // it (signed in, its start run) starts it here.
    virtual mdiICUMenu* LoadMainWindow() { return ui::Forms::Load<mdiICUMenu>(); }

    // The nurse double-clicks the patient's row (the gesture's double-click event comes after its first click); the
    // chart's header loads once the double-click has ended.
    frmFinal* OpenByDoubleClick(const QString& IdNum) {
        const int row = RowOf(list, IdNum);
        EXPECT_GT(row, 0) << IdNum.toStdString();
        if (row <= 0) return nullptr;
        gesture::ClickCell(list->mshflexList, row, 2);
        gesture::DoubleClickCell(list->mshflexList, row, 2);
        frmFinal* chart = Chart();
        WaitForHeader(chart);
        return chart;
    }
    // However long the machine takes to get there: a header still to load would load in the middle of the test.
    static void WaitForHeader(frmFinal* chart) {
        if (!chart) return;
        // A bound far above any machine's pace: a header that never loads fails here.
        EXPECT_TRUE(QTest::qWaitFor([chart] { return !chart->Timer1->isActive(); }, 30000))
            << "the chart's header never finished loading";
        QCoreApplication::processEvents(); // what the load posted for its window is taken in
    }
    static QMdiSubWindow* FrameOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
    // A click on the tab's own place on its tab bar.
    static void ClickTab(QTabWidget* tabs, int index) { gesture::ClickTab(tabs, index); }
    // The chart's whole-window scroll area: what of the chart is in sight.
    static QScrollArea* ChartScroll(frmFinal* chart) {
        return chart->findChild<QScrollArea*>(QStringLiteral("scrContent"), Qt::FindDirectChildrenOnly);
    }

public:
    mdiICUMenu* menu = nullptr;
    frmSearch* list = nullptr;
};
