// The chart's activity tab as the nurse uses it: what became of Castro's requests (2612006), the withdrawal of a
// pending one, and a list enlarged over the tab.
#include "ChartFixture.h"
#include "DataFolderFault.h"
#include "Golden.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmRemarks.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportViewer.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <functional>

namespace {

const QString kCastro = QStringLiteral("2612006");

class ActivityTabTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The lists' widths are measured as the station's texts are laid out once its main window exists (a test
        // that made one before would otherwise change them for this one).
        ui::ShapeOnlyWhatNeedsIt();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }

    frmFinal* Open(const QString& IdNum = kCastro) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        if (chart) chart->tabSSTab1->setCurrentIndex(1);
        return chart;
    }

    // The row of a grid whose last column holds the request key, or whose column holds the text; 0 when none.
    static int RowWith(ui::FlexGrid* grid, int col, const QString& text) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text) return r;
        return 0;
    }
    static int PendingRow(frmFinal* chart, const QString& key) {
        ui::FlexGrid* grid = chart->mshflexProcessed[1];
        return RowWith(grid, grid->Cols() - 1, key);
    }
    static QStringList Row(ui::FlexGrid* grid, int row) {
        QStringList cells;
        for (int c = 1; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }

    // The nurse double-clicks the pending request.
    static void DoubleClickPending(frmFinal* chart, const QString& key) {
        const int row = PendingRow(chart, key);
        ASSERT_GT(row, 0) << key.toStdString();
        chart->mshflexProcessed[1]->SetRow(row);
        chart->mshflexProcessed_DblClick(1);
    }

    QString Status(const QString& key) {
        return Scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                      {key})
            .toString();
    }
};

// ---- the grids -----------------------------------------------------------------------------------------------

TEST_F(ActivityTabTest, EachGridShowsTheRequestsOfItsKindWithWhoDidWhat) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    struct Case {
        int grid;
        const char* description;
        QStringList cells; // QTY, DEPT, Code, REQUESTED BY, PROCESSED BY, RESULT BY, REMARKS
    };
    const Case cases[] = {
        {1, "Whole Abdomen Ultrasound", {"1", "US", "WABD", "Dela Cruz, Maria", "", "", "R/O PERINEPHRIC COLLECTION"}},
        {1, "12-Lead ECG", {"1", "HS", "ECG1", "Reyes, Jose", "", "", "HR 130, IRREGULAR"}},
        {0,
         "Troponin I",
         {"1", "LB", "TROP", "Dela Cruz, Maria", "Villanueva, Carmen", "",
          "SAMPLE HEMOLYZED, REDRAWN WITH THE MORNING LABS"}},
        // Requests whose log-book rows have gone on to billing take their names from the catalogues.
        {2, "Arterial Blood Gas", {"", "LB", "ABG1", "Reyes, Jose", "LAB01", "MT Reyes", ""}},
        {2, "Chest X-ray Portable", {"", "XR", "CXR1", "Dela Cruz, Maria", "XRAY01", "Dr. Uy", ""}},
    };
    for (const Case& c : cases) {
        ui::FlexGrid* grid = chart->mshflexProcessed[c.grid];
        const int row = RowWith(grid, 1, QString::fromLatin1(c.description));
        ASSERT_GT(row, 0) << c.description << " in grid " << c.grid;
        const QStringList cells = Row(grid, row);
        EXPECT_EQ((QStringList{cells[1], cells[2], cells[4], cells[5], cells[7], cells[9], cells[10]}), c.cells)
            << c.description;
        EXPECT_TRUE(grid->isEnabled()) << c.grid;
    }
    // Each grid holds its own kind only: the withdrawn troponin is neither pending nor processed.
    EXPECT_EQ(RowWith(chart->mshflexProcessed[1], 1, QStringLiteral("Troponin I")), 0);
    EXPECT_EQ(RowWith(chart->mshflexProcessed[2], 1, QStringLiteral("Troponin I")), 0);
    EXPECT_EQ(RowWith(chart->mshflexProcessed[0], 1, QStringLiteral("Arterial Blood Gas")), 0);

    // Dates as the station writes them; the process date of a withdrawn request is when it was withdrawn.
    const int troponin = RowWith(chart->mshflexProcessed[0], 1, QStringLiteral("Troponin I"));
    EXPECT_EQ(chart->mshflexProcessed[0]->TextMatrix(troponin, 4), QStringLiteral("12/11/2026 03:30:00 AM"));
    EXPECT_EQ(chart->mshflexProcessed[0]->TextMatrix(troponin, 7), QStringLiteral("12/11/2026 04:30:00 AM"));

    // The pending grid keeps the request's key last and hides the process and result columns.
    ui::FlexGrid* pending = chart->mshflexProcessed[1];
    EXPECT_EQ(pending->Cols(), 13);
    EXPECT_GT(PendingRow(chart, QStringLiteral("RQ-26-AC0004")), 0);
    for (int c = 7; c <= 10; ++c)
        EXPECT_EQ(pending->ColWidth(c), 0) << c;
    EXPECT_TRUE(pending->isEnabled());

    // The assessment not yet paid, without the amount while amounts are not shown.
    const int assessment = RowWith(chart->mshflexList, 3, QStringLiteral("CA-0000330"));
    ASSERT_GT(assessment, 0);
    EXPECT_EQ(chart->mshflexList->TextMatrix(assessment, 11), QStringLiteral("Unpaid"));
    EXPECT_EQ(chart->mshflexList->ColWidth(5), modGlobals::ShowAmounts ? 3000 : 0);
    EXPECT_TRUE(chart->txtMessage->isHidden());
    EXPECT_EQ(chart->mshflexList->Row(), 1);
    // The meter ends full after the processed requests.
    EXPECT_EQ(chart->ProgressBarMeter->value(), 100);
}

TEST_F(ActivityTabTest, StoredTimesAndPeopleAsTheListShowsThem) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kCastro});
    // A name kept with spaces around it is shown trimmed.
    Db().Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = '  Villanueva ', "
                                "FirstName = ' Carmen  ' WHERE EmployeeID = 'HN2001'"));
    struct Case {
        const char* code;
        const char* requested;
        const char* by;
        const char* revoked; // when and by whom it was withdrawn
        const char* revokedBy;
        QStringList shown; // REQUEST DATE/TIME, REQUESTED BY, PROCESS DATE/TIME, PROCESSED BY
    };
    const Case cases[] = {
        {"D1", "2026-12-11 03:30:00.000", "N1001", "2026-12-11 15:05:09", "N1002",
         {"12/11/2026 03:30:00 AM", "Dela Cruz, Maria", "12/11/2026 03:05:09 PM", "Reyes, Jose"}},
        {"D2", "2026-12-10", "N1002", " 2026-12-10 12:00:00 ", "HN2001",
         {"12/10/2026 12:00:00 AM", "Reyes, Jose", "12/10/2026 12:00:00 PM", "Villanueva, Carmen"}},
        // Another form of time goes the long way; someone the staff file does not know is shown by ID.
        {"D3", "2026-12-09T23:59:58", "LAB77", nullptr, "N1001",
         {"12/09/2026 11:59:58 PM", "LAB77", "", "Dela Cruz, Maria"}},
        {"D4", "2026-12-08 00:00:00", "HN2001", "2026-12-08 12:00:00.500", "N1001",
         {"12/08/2026 12:00:00 AM", "Villanueva, Carmen", "12/08/2026 12:00:00 PM", "Dela Cruz, Maria"}},
        {"D5", "2026-12-07 23:00:00", "N1002", "2026-12-08 00:00:01", "N1002",
         {"12/07/2026 11:00:00 PM", "Reyes, Jose", "12/08/2026 12:00:01 AM", "Reyes, Jose"}},
    };
    int n = 0;
    for (const Case& c : cases)
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                           "StationID, RecordStatus, RequestDate, RequestBy, RevokeBy, RevokeDate) VALUES "
                           "(?, ?, 'LB', ?, 'ICU', 'R', ?, ?, ?, ?)"),
            {QStringLiteral("RQ-26-DT%1").arg(++n), kCastro, QString::fromLatin1(c.code),
             QString::fromLatin1(c.requested), QString::fromLatin1(c.by), QString::fromLatin1(c.revokedBy),
             c.revoked ? QVariant(QString::fromLatin1(c.revoked)) : db::Null<QDateTime>()});
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    ui::FlexGrid* cancelled = chart->mshflexProcessed[0];
    ASSERT_EQ(cancelled->Rows() - 1, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        const int row = RowWith(cancelled, 5, QString::fromLatin1(c.code));
        ASSERT_GT(row, 0) << c.code;
        const QStringList cells = Row(cancelled, row);
        EXPECT_EQ((QStringList{cells[3], cells[5], cells[6], cells[7]}), c.shown) << c.code;
    }
}

TEST_F(ActivityTabTest, RequestsSavedFromTheOrderingTabArePendingUntilADepartmentTakesThemUp) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(0);
    // The nurse ticks a liver panel with a remark and saves; the save reloads the activity grids itself.
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) {
        d.txtRemarks->setPlainText(QStringLiteral("JAUNDICE SINCE YESTERDAY"));
        d.Command1_Click();
    });
    QListWidgetItem* liverPanel = nullptr;
    for (int i = 0; i < chart->lstListLaboratory->count(); ++i)
        if (chart::ItemOf(chart->lstListLaboratory->item(i)).code == QStringLiteral("LIVP"))
            liverPanel = chart->lstListLaboratory->item(i);
    ASSERT_NE(liverPanel, nullptr);
    liverPanel->setCheckState(Qt::Checked);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    chart->cmdSave->click();
    prompter().VerifyDone();
    const QString key = Scalar(QStringLiteral("SELECT RequestNum FROM STATION..tbNurseLogBook WHERE IDNum = ? AND "
                                              "ItemID = 'LIVP'"),
                               {kCastro})
                            .toString();
    const int row = PendingRow(chart, key);
    ASSERT_GT(row, 0) << key.toStdString();
    const QStringList cells = Row(chart->mshflexProcessed[1], row);
    EXPECT_EQ(cells[2], QStringLiteral("LB"));
    EXPECT_EQ(cells[4], QStringLiteral("LIVP"));
    EXPECT_EQ(cells[5], QStringLiteral("Dela Cruz, Maria"));
    EXPECT_EQ(cells[10], QStringLiteral("JAUNDICE SINCE YESTERDAY"));

    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'LAB01', "
                                "ProcessDate = GETDATE() WHERE RequestNum = ?"),
                 {key});
    chart->cmdView[0]->click();
    EXPECT_EQ(PendingRow(chart, key), 0);
    EXPECT_GT(RowWith(chart->mshflexProcessed[2], 5, QStringLiteral("LIVP")), 0);
}

TEST_F(ActivityTabTest, AGridWithNothingToShowTakesItsEmptyFormAndIsUsableOnceRowsCome) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kCastro});
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kCastro});
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    for (int i : {0, 2}) {
        ui::FlexGrid* grid = chart->mshflexProcessed[i];
        EXPECT_EQ(grid->Cols(), 6) << i;
        EXPECT_EQ(grid->Rows(), 2) << i;
        EXPECT_EQ(text::Trim(grid->TextMatrix(0, 1)), QStringLiteral("ITEM DESCRIPTION"));
        EXPECT_EQ(text::Trim(grid->TextMatrix(0, 4)), QStringLiteral("DATE/TIME"));
        EXPECT_EQ(grid->TextMatrix(0, 5), QStringLiteral("Code"));
        EXPECT_FALSE(grid->isEnabled()) << i;
    }
    EXPECT_EQ(chart->mshflexProcessed[1]->Rows(), 2);
    EXPECT_TRUE(chart->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(chart->mshflexProcessed[1]->isEnabled());
    EXPECT_FALSE(chart->txtMessage->isHidden());

    // A request withdrawn elsewhere meanwhile: Refresh shows it in a grid the nurse can scroll again.
    Db().Execute(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                       "StationID, RecordStatus, RequestDate, RequestBy, RevokeBy, RevokeDate) VALUES "
                       "('RQ-26-AC0099', ?, 'LB', 'CBC1', 'ICU', 'R', GETDATE(), 'N1001', 'N1002', GETDATE())"),
        {kCastro});
    chart->cmdView[0]->click();
    EXPECT_EQ(chart->mshflexProcessed[0]->Cols(), 12);
    EXPECT_EQ(chart->mshflexProcessed[0]->TextMatrix(1, 5), QStringLiteral("CBC1"));
    EXPECT_TRUE(chart->mshflexProcessed[0]->isEnabled());
}

TEST_F(ActivityTabTest, AFailingServiceIsReportedAndTheChartGoesOn) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    modGlobals::NurseRequestService.reset();
    prompter().ExpectMessageContaining(QStringLiteral("Fennomar.clsRequest"));
    chart->cmdView[0]->click();
    // The reload of the pending grid alone leaves the failure to its caller.
    EXPECT_ANY_THROW(chart->Reload_PendingRequests());
}

// Everything the nurse can see of a grid and everything the window reads back from it: its shape, the current cell
// and the selection, each column's width, and each cell's text, colours, flags and alignment.
QStringList GridSeen(const QString& name, ui::FlexGrid* grid) {
    QStringList seen;
    seen << QStringLiteral("%1: rows %2 cols %3 current %4,%5 enabled %6 visible %7")
                .arg(name)
                .arg(grid->rowCount())
                .arg(grid->columnCount())
                .arg(grid->currentRow())
                .arg(grid->currentColumn())
                .arg(grid->isEnabled())
                .arg(grid->isVisible());
    QStringList selected;
    for (const QItemSelectionRange& range : grid->selectionModel()->selection())
        selected << QStringLiteral("%1,%2-%3,%4").arg(range.top()).arg(range.left()).arg(range.bottom()).arg(
                        range.right());
    seen << QStringLiteral("selected ") + selected.join(u' ');
    QStringList widths;
    for (int c = 0; c < grid->columnCount(); ++c)
        widths << (grid->isColumnHidden(c) ? QStringLiteral("hidden") : QString::number(grid->columnWidth(c)));
    seen << QStringLiteral("widths ") + widths.join(u' ');
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* it = grid->item(r, c);
            cells << (it ? QStringLiteral("[%1] %2/%3 f%4 a%5")
                               .arg(it->text())
                               .arg(it->foreground().color().name())
                               .arg(it->background().color().name())
                               .arg(int(it->flags()))
                               .arg(it->data(Qt::TextAlignmentRole).toInt())
                         : QStringLiteral("none"));
        }
        seen << QStringLiteral("%1: ").arg(r) + cells.join(QStringLiteral(" | "));
    }
    return seen;
}

// The tab's lists as each load leaves them, one load after another: a patient with requests of every kind, the
// same patient with none, a cancelled request come meanwhile, the pending list reloaded alone, and a reload with the
// current rows moved down.
TEST_F(ActivityTabTest, EachLoadLeavesTheListsAsTheNurseSawThemBefore) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    QStringList seen;
    const auto look = [&](const QString& step) {
        seen << QStringLiteral("---- ") + step;
        for (int i = 0; i < 3; ++i)
            seen << GridSeen(QStringLiteral("requests %1").arg(i), chart->mshflexProcessed[i]);
        seen << GridSeen(QStringLiteral("assessments"), chart->mshflexList);
        seen << QStringLiteral("no assessment shown %1").arg(chart->txtMessage->isVisible());
    };
    look(QStringLiteral("opened"));
    for (int i = 0; i < 3; ++i) chart->mshflexProcessed[i]->SetRow(chart->mshflexProcessed[i]->Rows() - 1);
    chart->cmdView[0]->click();
    look(QStringLiteral("refreshed with the last rows current"));

    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kCastro});
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kCastro});
    chart->cmdView[0]->click();
    look(QStringLiteral("nothing to show"));

    Db().Execute(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                       "StationID, RecordStatus, RequestDate, RequestBy, RevokeBy, RevokeDate) VALUES "
                       "('RQ-26-AC0099', ?, 'LB', 'CBC1', 'ICU', 'R', '2026-12-12 08:00:00', 'N1001', 'N1002', "
                       "'2026-12-12 09:00:00'), "
                       "('RQ-26-AC0098', ?, 'XR', 'CXR1', 'ICU', 'P', '2026-12-12 08:30:00', 'N1001', NULL, NULL)"),
        {kCastro, kCastro});
    chart->cmdView[0]->click();
    look(QStringLiteral("a cancelled and a pending request come"));
    chart->Reload_PendingRequests();
    look(QStringLiteral("the pending list reloaded alone"));
    ExpectGolden(QStringLiteral("chart/golden/ActivityLists.txt"), seen);
}

// The tab's grids and the assessments' notice as the nurse reads them: each grid's texts, hidden columns, current
// row and whether it takes clicks.
QStringList ListsSeen(frmFinal* chart) {
    QStringList seen;
    std::vector<ui::FlexGrid*> grids(chart->mshflexProcessed.begin(), chart->mshflexProcessed.begin() + 3);
    grids.push_back(chart->mshflexList);
    for (ui::FlexGrid* grid : grids) {
        seen << QStringLiteral("%1: rows %2 cols %3 row %4 enabled %5")
                    .arg(grid->objectName())
                    .arg(grid->Rows())
                    .arg(grid->Cols())
                    .arg(grid->Row())
                    .arg(grid->isEnabled());
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << (grid->isColumnHidden(c) ? QStringLiteral("(hidden)") : grid->TextMatrix(r, c));
            seen << cells.join(QStringLiteral(" | "));
        }
    }
    seen << QStringLiteral("no assessment shown %1").arg(chart->txtMessage->isVisible());
    return seen;
}

void BringTabToFront(frmFinal* chart, int tab) {
    gesture::Click(chart->tabSSTab1->tabBar(), chart->tabSSTab1->tabBar()->tabRect(tab).center());
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), tab);
}

// The header reads the lists of a chart opened on another tab; the grids show them when the nurse brings the tab to
// the front: the patient opened's, as a Refresh shows them, never the patient's before, also when the lists read
// for that one were never looked at.
TEST_F(ActivityTabTest, ListsReadBehindAnotherTabShowTheOpenedPatientsWhenTheTabComesToTheFront) {
    frmSearch* list = OpenList();
    const std::pair<QString, bool> openings[] = {{kCastro, true},
                                                 {QStringLiteral("2612001"), true},
                                                 {kCastro, false},
                                                 {QStringLiteral("2612002"), true},
                                                 {kCastro, true}};
    for (const auto& [id, looked] : openings) {
        SCOPED_TRACE(id.toStdString());
        frmFinal* chart = OpenChart(list, id);
        ASSERT_NE(chart, nullptr);
        chart->window()->resize(1366, 740);
        chart->window()->show();
        ASSERT_EQ(chart->tabSSTab1->currentIndex(), 0);
        if (!looked) continue;
        BringTabToFront(chart, 1);
        const QString shown = ListsSeen(chart).join(u'\n');
        chart->cmdView[0]->click();
        EXPECT_EQ(shown.toStdString(), ListsSeen(chart).join(u'\n').toStdString());
        BringTabToFront(chart, 0);
    }
}

// Another window's reload of the pending list (the room transfer's check) while the lists the header read wait for
// the tab: the reload's answer is the one the tab shows, and the one the window was given.
TEST_F(ActivityTabTest, APendingListReloadedMeanwhileStaysWhenTheTabComesToTheFront) {
    frmFinal* chart = OpenChart(OpenList(), kCastro);
    ASSERT_NE(chart, nullptr);
    chart->window()->resize(1366, 740);
    chart->window()->show();
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), 0);
    // The departments take up every request still pending.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                                "WHERE IDNum = ? AND COALESCE(RecordStatus, '') NOT IN ('R', 'X')"),
                 {kCastro});
    EXPECT_FALSE(chart->HasPendingRequests(false));
    BringTabToFront(chart, 1);
    EXPECT_TRUE(chart->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(chart->mshflexProcessed[1]->isEnabled());
}

// ---- withdrawing a pending request ---------------------------------------------------------------------------

// The nurse signs and pastes the reason (a pasted reason keeps its apostrophes; typing drops them).
void AnswerWithPastedReason(ScriptedPrompter& prompter, const QString& reason, std::function<void()> meanwhile = {}) {
    prompter.ExpectModal<frmTransaction_UserValidation>([=](frmTransaction_UserValidation& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
        TypeKeys(d.txtAccessCode, QStringLiteral("nurse1"));
        d.txtRemarks->setPlainText(reason);
        if (meanwhile) meanwhile();
        d.cmdOK->click();
    });
}

TEST_F(ActivityTabTest, WithdrawingAPendingRequest) {
    const QString ultrasound = QStringLiteral("RQ-26-AC0004");
    const QString question = QStringLiteral("Are you sure you want to cancel Whole Abdomen Ultrasound?");
    const QString retry =
        QStringLiteral("Request was not cancelled! \r\nAre you sure you want to cancel Whole Abdomen Ultrasound?");
    const QString reason = QStringLiteral("DUPLICATE ORDER");
    const std::function<void()> processedByLab = [&] {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', "
                                    "ProcessBy = 'LAB01', ProcessDate = GETDATE() WHERE RequestNum = ?"),
                     {ultrasound});
    };
    struct Case {
        const char* name;
        std::function<void()> before; // after the grids were loaded, before the double-click
        std::function<void()> script; // what the nurse answers
        const char* status;           // the request's status afterwards
        bool listedAsPending;         // after the reload
    };
    const Case cases[] = {
        {"confirmed and signed with the reason",
         {},
         [&] {
             prompter().ExpectMessage(question, ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), reason);
         },
         "R",
         false},
        {"processed by the department while the nurse signed",
         {},
         [&] {
             prompter().ExpectMessage(question, ui::Answer::Yes);
             AnswerWithPastedReason(prompter(), reason, processedByLab);
             prompter().ExpectMessageContaining(QStringLiteral("has been processed By: LAB01 at 12/12/2026"));
         },
         "X",
         false},
        {"processed before the double-click", processedByLab,
         [&] { prompter().ExpectMessageContaining(QStringLiteral("has been processed By: LAB01")); }, "X", false},
        {"validation refused, then given up",
         {},
         [&] {
             prompter().ExpectMessage(question, ui::Answer::Yes);
             EscapeUserValidation(prompter());
             prompter().ExpectMessage(retry, ui::Answer::No);
         },
         "P",
         true},
        {"validation refused, then signed on the second try",
         {},
         [&] {
             prompter().ExpectMessage(question, ui::Answer::Yes);
             RefuseUserValidation(prompter());
             prompter().ExpectMessage(retry, ui::Answer::Yes);
             AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), reason);
         },
         "R",
         false},
        {"the nurse answers No", {}, [&] { prompter().ExpectMessage(question, ui::Answer::No); }, "P", true},
    };
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->cmdView[0]->click();
        if (c.before) c.before();
        c.script();
        DoubleClickPending(chart, ultrasound);
        prompter().VerifyDone();
        EXPECT_EQ(Status(ultrasound), QString::fromLatin1(c.status));
        EXPECT_EQ(PendingRow(chart, ultrasound) > 0, c.listedAsPending);
        if (QString::fromLatin1(c.status) == QStringLiteral("R"))
            EXPECT_EQ(Scalar(QStringLiteral("SELECT RevokeRemarks FROM STATION..tbNurseCommunicationFile "
                                            "WHERE RequestNum = ?"),
                             {ultrasound})
                          .toString(),
                      reason);
        // The request is put back for the next case.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'P', RevokeBy = NULL, "
                                    "RevokeDate = NULL, RevokeRemarks = NULL, ProcessBy = NULL, ProcessDate = NULL "
                                    "WHERE RequestNum = ?"),
                     {ultrasound});
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = '' WHERE RequestNum = ?"),
                     {ultrasound});
    }
}

TEST_F(ActivityTabTest, AWithdrawnRequestKeepsWhoWhenAndTheReasonAsTyped) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    const QString reason = QStringLiteral("PT'S FAMILY REFUSED'); DELETE FROM tbNurseLogBook; --");
    const qint64 logRows =
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = ?"), {kCastro});
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to cancel 12-Lead ECG?"), ui::Answer::Yes);
    AnswerWithPastedReason(prompter(), reason);
    DoubleClickPending(chart, QStringLiteral("RQ-26-AC0005"));
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT c.RevokeBy, c.RevokeDate, c.RevokeRemarks, l.RecordStatus AS LogStatus, "
                                 "(SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = ?) AS LogRows "
                                 "FROM STATION..tbNurseCommunicationFile c JOIN STATION..tbNurseLogBook l "
                                 "ON l.RequestNum = c.RequestNum WHERE c.RequestNum = 'RQ-26-AC0005'"),
                  {kCastro});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("RevokeBy")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(rs.Fields(QStringLiteral("RevokeDate")).DateTime(), FixedNow());
    EXPECT_EQ(rs.Fields(QStringLiteral("RevokeRemarks")).Text(), reason);
    // The charge no longer waits in the log book; the patient's other rows are untouched.
    EXPECT_EQ(rs.Fields(QStringLiteral("LogStatus")).Text(), QStringLiteral("R"));
    EXPECT_EQ(rs.Fields(QStringLiteral("LogRows")).Int(), logRows);
    // The withdrawn request moves to the cancelled grid with the reason as its remarks.
    const int row = RowWith(chart->mshflexProcessed[0], 1, QStringLiteral("12-Lead ECG"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(chart->mshflexProcessed[0]->TextMatrix(row, 11), reason);
    EXPECT_EQ(chart->mshflexProcessed[0]->TextMatrix(row, 8), QStringLiteral("Dela Cruz, Maria"));
}

// Another station changes the pending request while she signs its cancellation: the request she was asked about is no
// longer what the list showed, so nothing is cancelled, she is told so plainly, and the list shows it as it is now.
TEST_F(ActivityTabTest, ARequestChangedWhileSheSignsIsNotCancelled) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    const QString ecg = QStringLiteral("RQ-26-AC0005");
    const QString status = Status(ecg);
    std::unique_ptr<db::Connection> otherStation = db::Connection::OpenEmbedded(DataFolder());
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to cancel 12-Lead ECG?"), ui::Answer::Yes);
    AnswerWithPastedReason(prompter(), QStringLiteral("DUPLICATE ORDER"), [&] {
        otherStation->Execute(
            QStringLiteral("UPDATE STATION..tbNurseLogBook SET Remarks = 'STAT, BEFORE THE TRANSFUSION' WHERE "
                           "RequestNum = ?"),
            {ecg});
    });
    prompter().ExpectMessage(ui::ChangedBeforeItWentText(QStringLiteral("this request"), ui::Gone::Cancelled));
    DoubleClickPending(chart, ecg);
    prompter().VerifyDone();
    EXPECT_EQ(Status(ecg), status);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseLogBook WHERE RequestNum = ?"), {ecg})
                  .toString(),
              QString());
    const int row = PendingRow(chart, ecg);
    ASSERT_GT(row, 0) << "still pending";
    EXPECT_EQ(chart->mshflexProcessed[1]->TextMatrix(row, 11), QStringLiteral("STAT, BEFORE THE TRANSFUSION"));
}

// The data folder taken away before the withdrawal is written: the window's own words and why come first, then
// which request was not cancelled, and the request stays pending.
TEST_F(ActivityTabTest, AWithdrawalTheDatabaseCannotTakeSaysTheRequestWasNotCancelled) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to cancel 12-Lead ECG?"), ui::Answer::Yes);
    AnswerWithPastedReason(prompter(), QStringLiteral("DUPLICATE ORDER"),
                           [this] { data_folder::Remove(DataFolder()); });
    prompter().ExpectMessageContaining(
        QStringLiteral("Error while cancelling request. The hospital database cannot be reached"));
    DoubleClickPending(chart, QStringLiteral("RQ-26-AC0005"));
    prompter().VerifyDone();
    const QString said = prompter().Messages().back().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Error while cancelling request. "))) << said.toStdString();
    EXPECT_TRUE(said.contains(
        QStringLiteral("\n\nThe request 12-Lead ECG was not cancelled. Your entries are kept on the screen.")))
        << said.toStdString();
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Warning"));
    EXPECT_GT(PendingRow(chart, QStringLiteral("RQ-26-AC0005")), 0);
}

TEST_F(ActivityTabTest, WithdrawalRefusals) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {"laboratory cancellation disabled",
         [&] {
             Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                         "VALUES ('DisableLBCancellation', '1', '', '1')"));
             modGlobals::LoadHospitalSettings();
         },
         "RQ-26-AM0012",
         "Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\nPlease notify the "
         "laboratory department to do the cancellation instead."},
        {"no right to cancel",
         [&] {
             Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = "
                                         "REPLACE(EmployeeRights, '|2|', '|') WHERE EmployeeID = 'N1001'"));
         },
         "RQ-26-AC0004", "Sorry, you don't have access right to Cancel Requested Exams."},
    };
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        prompter().ExpectMessage(QString::fromLatin1(c.message));
        DoubleClickPending(chart, QString::fromLatin1(c.key));
        prompter().VerifyDone();
        EXPECT_EQ(Status(QString::fromLatin1(c.key)), QStringLiteral("P"));
    }
}

TEST_F(ActivityTabTest, DoubleClickOnCancelledOrProcessedOnlyReloads) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = "
                                "'RQ-26-AC0004'"));
    chart->mshflexProcessed[2]->SetRow(1);
    chart->mshflexProcessed_DblClick(2);
    EXPECT_TRUE(prompter().Messages().empty());
    EXPECT_EQ(PendingRow(chart, QStringLiteral("RQ-26-AC0004")), 0);
    EXPECT_GT(RowWith(chart->mshflexProcessed[2], 1, QStringLiteral("Whole Abdomen Ultrasound")), 0);
}

// ---- the pending-requests report ------------------------------------------------------------------------------

TEST_F(ActivityTabTest, PendingRequestsOfThisStationOrOfAllStations) {
    report::SetLayoutFolder(TestsPath("/../Reports"));
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    struct Case {
        int index;
        const char* caption;
        const char* golden;
        bool otherStations;
    };
    const Case cases[] = {{0, "List of All Pending Requests By Station", "PendingRequestsThisStation", false},
                          {1, "List of All Pending Requests By All Station", "PendingRequestsAllStations", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_TRUE(chart->imgPendingRequest[c.index]->isEnabled());
        chart->imgPendingRequest[c.index]->click();
        ASSERT_TRUE(modGlobals::CurrentReport);
        QStringList page;
        for (const QString& line : modGlobals::CurrentReport->PageText()) {
            if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            page << line;
        }
        ExpectGolden(QStringLiteral("chart/golden/%1.txt").arg(QString::fromLatin1(c.golden)), page);
        // The emergency room's pending troponin of 2612009 shows only in the list of all stations.
        EXPECT_EQ(page.join(u'\n').contains(QStringLiteral("RQ-26-000460")), c.otherStations);
        EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("RQ-26-AC0004")));
        frmReportViewer* viewer = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) viewer = v;
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->windowTitle(), QString::fromLatin1(c.caption));
        ui::Forms::Unload(viewer);
    }
    EXPECT_TRUE(prompter().Messages().empty());
    report::SetLayoutFolder(QString());
}

// ---- enlarging -----------------------------------------------------------------------------------------------

TEST_F(ActivityTabTest, OneListEnlargedOverTheTabAndAnyClickRestores) {
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    chart->resize(1400, 900);
    chart->show();
    QWidget* page = chart->tabSSTab1->widget(1);
    const QRect pending = chart->mshflexProcessed[1]->geometry();
    const QRect cancelled = chart->mshflexProcessed[0]->geometry();
    // The two halves: the pending grid on the right, the cancelled grid on the left, side by side.
    EXPECT_GT(pending.left(), cancelled.right());

    chart->imgRequest[2]->click();
    EXPECT_TRUE(chart->ActivityGridEnlarged);
    EXPECT_EQ(chart->mshflexProcessed[1]->width(), ui::TwipsToPixels(ui::PixelsToTwips(page->width()) - 1300));
    EXPECT_EQ(chart->mshflexProcessed[1]->x(), ui::TwipsToPixels(90));
    EXPECT_TRUE(chart->mshflexProcessed[0]->isHidden());
    EXPECT_TRUE(chart->imgRequest[1]->isHidden());

    // The flag is shared: the frame's click restores instead of enlarging the frame.
    chart->fraList_Click();
    EXPECT_FALSE(chart->ActivityGridEnlarged);
    EXPECT_EQ(chart->mshflexProcessed[1]->geometry(), pending);
    EXPECT_FALSE(chart->mshflexProcessed[0]->isHidden());

    chart->fraList_Click();
    EXPECT_EQ(chart->fraList->y(), 0);
    EXPECT_TRUE(chart->mshflexProcessed[2]->isHidden());
    EXPECT_TRUE(chart->fraReports->isHidden());
    chart->fraList_Click();
    EXPECT_FALSE(chart->mshflexProcessed[2]->isHidden());
    EXPECT_EQ(chart->mshflexProcessed[0]->geometry(), cancelled);
    chart->hide();
}

} // namespace
