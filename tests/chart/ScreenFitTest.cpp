#include "ChartFixture.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabBar>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The patient list and the chart in the main window, maximized on a 1366x768 screen's work area.
class ScreenFit : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        menu = ui::Forms::Load<mdiICUMenu>();
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0)); // less the title bar
        menu->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        menu->hide();
        ChartTest::TearDown();
    }
    // The child window fills the main window's work area and no more.
    void ExpectInWorkArea(QWidget* window, const char* what) {
        QCoreApplication::processEvents();
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr) << what;
        const QRect area(QPoint(0, 0), menu->mdiArea->viewport()->size());
        EXPECT_TRUE(area.contains(frame->geometry())) << what << ": " << frame->width() << "x" << frame->height()
                                                      << " in " << area.width() << "x" << area.height();
    }
    mdiICUMenu* menu = nullptr;
};

TEST_F(ScreenFit, EveryControlOfThePatientListAndTheChartCanBeReached) {
    frmSearch* list = OpenList();
    ASSERT_NE(list, nullptr);
    ExpectInWorkArea(list, "frmSearch");
    ExpectEveryControlReachable(list, QStringLiteral("frmSearch"));

    frmFinal* chart = OpenChart(list, QStringLiteral("2612009"));
    ASSERT_NE(chart, nullptr);
    ExpectInWorkArea(chart, "frmFinal");
    ExpectEveryControlReachable(chart, QStringLiteral("frmFinal"));
}

// Each hospital number of the list shows whole, as does the chart's.
TEST_F(ScreenFit, HospitalNumbersShowInFull) {
    frmSearch* list = OpenList();
    QCoreApplication::processEvents();
    ui::FlexGrid* grid = list->mshflexList;
    const QFontMetrics fm(grid->font());
    ASSERT_GT(grid->DataRowCount(), 0);
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c : {1, 2})
            EXPECT_LE(fm.horizontalAdvance(grid->TextMatrix(r, c)) + 6, grid->columnWidth(c))
                << grid->TextMatrix(r, c).toStdString();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612009"));
    QCoreApplication::processEvents();
    EXPECT_LE(chart->txtPno->fontMetrics().horizontalAdvance(chart->txtPno->text()) + 8, chart->txtPno->width());
}

// However narrow the orders grid, its AMOUNT column stays in view.
TEST_F(ScreenFit, TheOrdersAmountStaysInView) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612009"));
    ASSERT_NE(chart, nullptr);
    ui::FlexGrid* orders = chart->mshflexOrders;
    for (const int width : {1366, 1280}) {
        menu->resize(width, menu->height());
        QCoreApplication::processEvents();
        ASSERT_GT(orders->columnWidth(5), 0) << "amounts shown on the demo unit";
        EXPECT_LE(orders->columnViewportPosition(5) + orders->columnWidth(5), orders->viewport()->width()) << width;
        EXPECT_GE(orders->columnWidth(3), 60) << width; // the description keeps a readable width
        EXPECT_LE(orders->fontMetrics().horizontalAdvance(QStringLiteral("AMOUNT")), orders->columnWidth(5));
    }
}

// On the station's smallest screen every exam of the four lists reads whole, over two lines where it is long.
TEST_F(ScreenFit, EveryExamNameReadsWholeInItsList) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612009"));
    ASSERT_NE(chart, nullptr);
    QCoreApplication::processEvents();
    for (QListWidget* list : {chart->lstListLaboratory, chart->lstListXray, chart->lstListUltra, chart->lstListOthers}) {
        ASSERT_GT(list->count(), 0) << list->objectName().toStdString();
        list->doItemsLayout(); // what the list does a moment after it takes its width
        const QFontMetrics fm(list->font());
        const int tick = list->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8; // the tick box and its spacing
        for (int i = 0; i < list->count(); ++i) {
            const QRect at = list->visualItemRect(list->item(i));
            // The code after the name stands out of sight, beyond a run of spaces.
            const QString name = list->item(i)->text().section(QStringLiteral("  "), 0, 0);
            EXPECT_LE(at.right(), list->viewport()->width()) << name.toStdString() << " runs past its list";
            const int textWidth = list->viewport()->width() - tick;
            const QRect needed = fm.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, name);
            EXPECT_LE(needed.height(), at.height()) << name.toStdString() << " is cut off: " << at.width() << "x"
                                                    << at.height() << " in " << list->viewport()->width();
            EXPECT_LE(needed.width(), textWidth) << name.toStdString() << " is cut off";
        }
    }
}

// A result's transaction number shows whole in the results list.
TEST_F(ScreenFit, AResultsTransactionNumberShowsWhole) {
    frmFinal* chart = OpenChart(OpenList(), kSantos);
    ASSERT_NE(chart, nullptr);
    gesture::Click(chart->tabSSTab1->tabBar(), chart->tabSSTab1->tabBar()->tabRect(2).center());
    gesture::Click(chart->tabSSTab2->tabBar(), chart->tabSSTab2->tabBar()->tabRect(0).center());
    ui::FlexGrid* list = chart->mshflexXray;
    ASSERT_GT(list->DataRowCount(), 0);
    const QFontMetrics fm(list->font());
    for (int r = 1; r < list->Rows(); ++r)
        EXPECT_LE(fm.horizontalAdvance(list->TextMatrix(r, 1)) + 6, list->columnWidth(1))
            << list->TextMatrix(r, 1).toStdString();
}

} // namespace
