// The whole way of another department's exam: the nurse ticks the department in the chart's list, the chart's
// checks open the department's real checklist, the nurse ticks an exam there and closes it, then saves.
#include "RequestsFixture.h"
#include "ServerRoad.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "requests/frmExamChecklist.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class OtherDepartmentOrderTest : public server_road::OnEachRoad<RequestsTest> {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    static QListWidgetItem* Department(frmFinal* chart, const QString& code) {
        for (int i = 0; i < chart->lstListOthers->count(); ++i)
            if (chart::ItemOf(chart->lstListOthers->item(i)).dept == code) return chart->lstListOthers->item(i);
        return nullptr;
    }
    static QListWidgetItem* Exam(QListWidget* list, const QString& code) {
        for (int i = 0; i < list->count(); ++i)
            if (chart::ItemOf(list->item(i)).code == code) return list->item(i);
        return nullptr;
    }
    static QStringList Orders(frmFinal* chart) {
        QStringList rows;
        const auto& g = *chart->mshflexOrders;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, chart::colDept).isEmpty())
                rows << g.TextMatrix(r, chart::colDept) + u':' + g.TextMatrix(r, chart::colCode);
        return rows;
    }
};

TEST_P(OtherDepartmentOrderTest, TheDepartmentsChecklistOrdersAndTheChartSaves) {
    frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    QListWidgetItem* ct = Department(chart, QStringLiteral("CT"));
    ASSERT_NE(ct, nullptr);

    int openings = 0;
    prompter().ExpectModal<requests::frmExamChecklist>([&](requests::frmExamChecklist& w) {
        ++openings;
        prompter().ExpectModal<frmRemarks>([](frmRemarks& d) {
            d.txtRemarks->setPlainText(QStringLiteral("COMPARE WITH OLD FILMS"));
            d.txtReason->setPlainText(QStringLiteral("R/O BLEED"));
            d.Command1_Click();
        });
        QListWidgetItem* exam = Exam(w.lstList, QStringLiteral("CTHP"));
        ASSERT_NE(exam, nullptr);
        exam->setCheckState(Qt::Checked);
        w.cmdExit_Click();
    });
    ct->setCheckState(Qt::Checked);
    prompter().VerifyDone();

    EXPECT_EQ(openings, 1);
    // The checklist's Close took the department's tick away; the exam waits in the orders grid.
    EXPECT_EQ(Department(chart, QStringLiteral("CT"))->checkState(), Qt::Unchecked);
    EXPECT_EQ(Orders(chart), QStringList{QStringLiteral("CT:CTHP")});

    const qint64 before = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseLogBook"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    chart->cmdSave->click();
    prompter().VerifyDone();
    const db::Recordset rs = Db().Inspect(QStringLiteral("SELECT RevenueID, ItemID, Remarks FROM STATION..tbNurseLogBook "
                                                      "WHERE IDNum = '2612001' AND rowid > ?"),
                                       {before});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Text(), QStringLiteral("CT"));
    EXPECT_EQ(rs.Fields(1).Text(), QStringLiteral("CTHP"));
    EXPECT_EQ(rs.Fields(2).Text(), QStringLiteral("COMPARE WITH OLD FILMS"));
    EXPECT_EQ(Orders(chart), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Roads, OtherDepartmentOrderTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
