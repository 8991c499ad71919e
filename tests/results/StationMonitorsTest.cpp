/*
 * Drives the panic value and revoked request monitors as a nurse would and checks both the grid
 * she sees and the rows left in the STATION tables. A test that needs other rows than the demo
 * ones writes them first, because the lists show the tables as they stood when the window loaded.
 * Messages, validations and windows are queued on the scripted prompter before the click or call
 * that raises them. The shared LabResultViewer carries the picked result from the panic list to
 * the viewer, so the fixture makes a new one for each test. The parameterised suite at the end
 * changes a request over a second connection while its acknowledgement is being validated.
 */
#include <QRegularExpression>
#include "results/StationMonitors.h"
#include "Gestures.h"
#include "QuellmarTest.h"
#include "ServerRoad.h"
#include "ValidationScript.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace modGlobals;

namespace {

class StationMonitorsTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        // Created after the base SetUp and released before the base TearDown, so the shared viewer
        // lives wholly within the base fixture's environment.
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
    }
    void TearDown() override {
        LabResultViewer.reset();
        // Registration by name outlives the test body, so both names are dropped here whichever
        // test ran.
        ui::UnregisterWindow(QStringLiteral("frmPanicValues"));
        ui::UnregisterWindow(QStringLiteral("frmRevokedRequests"));
        QuellmarTest::TearDown();
    }
    // Emitting the signal by hand does not move the grid's current cell. Row and column are set
    // first, so that a handler reading the current row sees the same cell as the signal's
    // arguments.
    static void Click(ui::FlexGrid& grid, int row, int col = 2) {
        grid.SetRow(row);
        grid.SetCol(col);
        Q_EMIT grid.cellClicked(row, col);
    }
    // A panic result of the ICU's demo patient 2612002, a few minutes old.
    void AddPanic(const QString& requestNum, const QString& refNum, const QString& result) {
        // IsPanic is written as 1 directly; it is the flag that a later test clears to empty the
        // list. The dates count back from the database's own clock, so the result is five minutes
        // old whenever the test runs.
        Db().Execute(QStringLiteral(
                         "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, "
                         "RefNum, ExamID, ExamName, Result, Unit, PanicRange, IsPanic, ResultDate, VerifiedDate) "
                         "VALUES ('2612002', '00100002', 'ICU', 'LB', ?, ?, 'GLU', 'Blood glucose', ?, 'mmol/L', "
                         "'< 2.2 or > 25', 1, DATEADD(minute, -5, GETDATE()), DATEADD(minute, -5, GETDATE()))"),
                     {requestNum, refNum, result});
    }
};

// ---- panic values ----

TEST_F(StationMonitorsTest, DemoPanicValueIsListedWithItsResultInBoldRed) {
    results::frmPanicValues w;
    w.Form_Load();
    // Row 0 is the heading, so two rows mean exactly one result.
    ASSERT_EQ(w.mshPx->Rows(), 2);
    EXPECT_EQ(w.mshPx->TextMatrix(1, 1), QStringLiteral("00100001"));
    EXPECT_EQ(w.mshPx->TextMatrix(1, 2), QStringLiteral("2612001"));
    EXPECT_EQ(w.mshPx->TextMatrix(1, 6), QStringLiteral("CS-0008812"));
    EXPECT_EQ(w.mshPx->TextMatrix(1, 7), QStringLiteral("Serum potassium"));
    EXPECT_EQ(w.mshPx->TextMatrix(1, 9), QStringLiteral("6.9"));
    EXPECT_EQ(w.mshPx->TextMatrix(1, 12), QStringLiteral("RQ-26-000501"));
    // The request number sits in a column of zero width: the nurse does not see it, but it
    // identifies the row and the tests read it from there.
    EXPECT_EQ(w.mshPx->ColWidth(12), 0);
    EXPECT_TRUE(w.mshPx->item(1, 9)->font().bold());
    EXPECT_EQ(w.mshPx->item(1, 9)->foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(w.cmdViewResult->isEnabled());
}

TEST_F(StationMonitorsTest, PanicRowsAlternateWhiteAndLightBlue) {
    AddPanic(QStringLiteral("RQ-26-000601"), QStringLiteral("CS-0008901"), QStringLiteral("1.4"));
    AddPanic(QStringLiteral("RQ-26-000602"), QStringLiteral("CS-0008902"), QStringLiteral("31"));
    results::frmPanicValues w;
    w.Form_Load();
    // The heading, the demo result and the two added here make four rows.
    ASSERT_EQ(w.mshPx->Rows(), 4);
    const QColor white(255, 255, 255), lightBlue(0xC5, 0xE2, 0xFE);
    for (int row : {1, 2, 3}) {
        // Row 1 is white, row 2 light blue and row 3 white again. The row number is streamed so
        // that a failure inside the loop says which row it was.
        EXPECT_EQ(w.mshPx->item(row, 3)->background().color(), row == 2 ? lightBlue : white) << row;
        EXPECT_TRUE(w.mshPx->item(row, 9)->font().bold()) << row;
    }
}

// Every panic row is laid out in the list and can be clicked, not only the first.
TEST_F(StationMonitorsTest, EveryPanicRowIsShownInTheList) {
    // The loop gives requests RQ-26-000610 to RQ-26-000613 with results 1.0 to 1.3. With the
    // heading and the demo result that makes the six rows expected below.
    for (int i = 0; i < 4; ++i)
        AddPanic(QStringLiteral("RQ-26-00061%1").arg(i), QStringLiteral("CS-000891%1").arg(i), QStringLiteral("1.%1").arg(i));
    results::frmPanicValues w;
    w.Form_Load();
    ASSERT_EQ(w.mshPx->Rows(), 6);
    // The grid's own row count can be right while the view lays out fewer rows, so Qt's header is
    // asked as well.
    EXPECT_EQ(w.mshPx->verticalHeader()->count(), 6);
    for (int row = 1; row < 6; ++row) {
        // A hidden row has height 0 and no valid rectangle, so a row that is in the data but
        // cannot be clicked fails here.
        EXPECT_GT(w.mshPx->rowHeight(row), 0) << row;
        EXPECT_TRUE(w.mshPx->visualRect(w.mshPx->model()->index(row, 2)).isValid()) << row;
    }
}

TEST_F(StationMonitorsTest, ResultDatesReadAsTheStationWritesDates) {
    results::frmPanicValues w;
    w.Form_Load();
    int column = -1;
    // The column is found by its heading, so the test does not depend on its position. It stays -1
    // when no heading matches, which the assertion below turns into a clear failure rather than a
    // read of a wrong column.
    for (int c = 0; c < w.mshPx->Cols(); ++c)
        if (w.mshPx->TextMatrix(0, c).trimmed() == QLatin1String("Result Date")) column = c;
    ASSERT_GE(column, 0);
    ASSERT_GE(w.mshPx->Rows(), 2);
    // The pattern checks shape only: 03/09/2026 02:05:07 PM passes, while 2026-03-09 14:05:07 and
    // 3/9/2026 do not. It cannot tell month from day.
    const QRegularExpression shown(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"));
    for (int row = 1; row < w.mshPx->Rows(); ++row)
        EXPECT_TRUE(shown.match(w.mshPx->TextMatrix(row, column)).hasMatch()) << w.mshPx->TextMatrix(row, column).toStdString();
}

TEST_F(StationMonitorsTest, NoPanicValuesLeavesOneEmptyRowThatCannotBeViewed) {
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseStationResults SET IsPanic = 0"));
    results::frmPanicValues w;
    w.Form_Load();
    // An empty list still keeps one blank row under the heading. That row can be clicked like a
    // real one, so the click must not enable the button.
    EXPECT_EQ(w.mshPx->Rows(), 2);
    EXPECT_EQ(w.mshPx->TextMatrix(1, 1), QString());
    Click(*w.mshPx, 1);
    EXPECT_FALSE(w.cmdViewResult->isEnabled());
}

// One row has a blank request number, the other a blank reference. Both are filled with spaces
// rather than left empty, so a plain test for an empty string would let them through.
TEST_F(StationMonitorsTest, RowWithoutReferenceOrRequestCannotBeViewed) {
    AddPanic(QStringLiteral("  "), QStringLiteral("CS-0008903"), QStringLiteral("1.1"));
    AddPanic(QStringLiteral("RQ-26-000604"), QStringLiteral(" "), QStringLiteral("1.2"));
    results::frmPanicValues w;
    w.Form_Load();
    ASSERT_EQ(w.mshPx->Rows(), 4);
    for (int row = 1; row <= 3; ++row) {
        // The demo row has both numbers and may be viewed. It is skipped by its request number, so
        // the order of the three rows does not matter.
        if (w.mshPx->TextMatrix(row, 12) == QLatin1String("RQ-26-000501")) continue;
        Click(*w.mshPx, row);
        EXPECT_FALSE(w.cmdViewResult->isEnabled()) << row;
        // The double click is a second way to the viewer and does not pass through the button, so
        // a disabled button alone would not stop it. A null Window() shows that the viewer never
        // opened.
        w.mshPx_DblClick();
        EXPECT_EQ(LabResultViewer->Window(), nullptr) << row;
    }
}

TEST_F(StationMonitorsTest, ViewResultOpensTheViewerForTheEmergencyRoomThenReloads) {
    // The chart left its own patient and station in the shared viewer.
    LabResultViewer->StationID = QStringLiteral("ICU");
    LabResultViewer->RoomNumber = QStringLiteral("ICU-03");
    results::frmPanicValues w;
    w.Form_Load();
    Click(*w.mshPx, 1);
    ASSERT_TRUE(w.cmdViewResult->isEnabled());
    w.cmdViewResult->click();
    const components::Labresultviewer& v = *LabResultViewer;
    EXPECT_EQ(v.RequestNum, QStringLiteral("RQ-26-000501"));
    EXPECT_EQ(v.CSNumber, QStringLiteral("CS-0008812"));
    EXPECT_EQ(v.HospitalNumber, QStringLiteral("00100001"));
    EXPECT_EQ(v.IDNumber, QStringLiteral("2612001"));
    // ICU and ICU-03 were left in the viewer above. The monitor has to overwrite both: the station
    // becomes ER, while the room comes from the picked patient.
    EXPECT_EQ(v.StationID, QStringLiteral("ER"));
    EXPECT_TRUE(v.AutoPrint);
    EXPECT_EQ(v.ViewMode, 0);
    EXPECT_TRUE(v.ERPanicValuePrint);
    EXPECT_EQ(v.RoomNumber, QStringLiteral("ICU-01")); // the room of the result's own patient
    ASSERT_NE(v.Window(), nullptr);
    EXPECT_TRUE(v.Window()->isVisible());
    // The reload after viewing leaves no row picked, so the button is off until the next click.
    // The result itself stays listed, since viewing does not take it off.
    EXPECT_FALSE(w.cmdViewResult->isEnabled());
    EXPECT_TRUE(w.cmdRefresh->isEnabled());
    EXPECT_EQ(w.mshPx->TextMatrix(1, 12), QStringLiteral("RQ-26-000501"));
}

TEST_F(StationMonitorsTest, PanicButtonOpensTheMonitorByName) {
    results::RegisterMonitorWindows();
    ASSERT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmPanicValues")));
    ASSERT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmRevokedRequests")));
    QString shown;
    // The callback runs while OpenWindow is showing the window, so it has to be queued first and
    // has to close the window itself. The cell text is copied out for the check that follows.
    prompter().ExpectModal<results::frmPanicValues>([&](results::frmPanicValues& w) {
        shown = w.mshPx->TextMatrix(1, 7);
        w.cmdClose->click();
    });
    ui::OpenWindow(QStringLiteral("frmPanicValues"));
    EXPECT_EQ(shown, QStringLiteral("Serum potassium"));
}

// ---- revoked requests ----

class RevokedTest : public StationMonitorsTest {
protected:
    // ISNULL turns a request nobody acknowledged into an empty string, and an empty string
    // compares equal to QString(). A deleted request has no row and reads as empty too.
    QString Acknowledger(const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(RevAcknow_UserID, '') FROM STATION..tbNurseCommunicationFile "
                                     "WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    }
    // The search starts below the heading, so 0 can stand for not listed and callers test for a
    // row greater than 0. It compares column 1, which holds the request number and has zero width.
    int RowOf(const results::frmRevokedRequests& w, const QString& requestNum) {
        for (int r = 1; r < w.grdRevoked->Rows(); ++r)
            if (w.grdRevoked->TextMatrix(r, 1) == requestNum) return r;
        return 0;
    }
    const QString demo = QStringLiteral("RQ-26-000470");
};

TEST_F(RevokedTest, DemoRevokedRequestIsListedUnacknowledged) {
    results::frmRevokedRequests w;
    w.Form_Load();
    const int row = RowOf(w, demo);
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.grdRevoked->TextMatrix(row, 8), QStringLiteral("Duplicate request; sample already taken at the ER"));
    // Column 13, also of zero width, holds the acknowledgement mark; it reads "A" once a request
    // is acknowledged.
    EXPECT_NE(w.grdRevoked->TextMatrix(row, 13), QStringLiteral("A"));
    EXPECT_EQ(w.grdRevoked->ColWidth(1), 0);
    EXPECT_EQ(w.grdRevoked->ColWidth(13), 0);
    EXPECT_EQ(w.lblNote->text(), QString()); // the note setting is off
}

TEST_F(RevokedTest, AcknowledgeStampsTheValidatedUserAndColoursTheRowGreen) {
    results::frmRevokedRequests w;
    w.Form_Load();
    w.grdRevoked->SetRow(RowOf(w, demo));
    // The head nurse validates, not the signed-in nurse.
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    prompter().ExpectMessage(QStringLiteral("You have successfully acknowledged the revoked request."));
    w.cmdAcknowledge->click();
    EXPECT_EQ(Acknowledger(demo), QStringLiteral("HN2001"));
    // The row is looked up again because the list may have been rebuilt, and an old row number
    // could then point at another request.
    const int row = RowOf(w, demo);
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.grdRevoked->TextMatrix(row, 13), QStringLiteral("A"));
    EXPECT_EQ(w.grdRevoked->item(row, 2)->background().color(), QColor(0x80, 0xFF, 0x80));

    // Again on the same row: told, and no validation asked.
    w.grdRevoked->SetRow(row);
    prompter().ExpectMessage(QStringLiteral("This revoked request was previously acknowledged."));
    w.cmdAcknowledge->click();
    EXPECT_EQ(Acknowledger(demo), QStringLiteral("HN2001"));
}

// Both windows load before either acknowledges, so the second still shows the request as open and
// asks for validation. Only the write can discover the first stamp: N1001 must remain, HN2001 must
// not replace it, and the second list must then show the mark.
TEST_F(RevokedTest, SecondStationIsToldSomeoneElseAcknowledgedMeanwhile) {
    results::frmRevokedRequests first, second;
    first.Form_Load();
    second.Form_Load();
    first.grdRevoked->SetRow(RowOf(first, demo));
    second.grdRevoked->SetRow(RowOf(second, demo));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("You have successfully acknowledged the revoked request."));
    first.cmdAcknowledge->click();
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    prompter().ExpectMessage(QStringLiteral("This revoked request was already acknowledged by someone else meanwhile."));
    second.cmdAcknowledge->click();
    EXPECT_EQ(Acknowledger(demo), QStringLiteral("N1001"));
    EXPECT_EQ(second.grdRevoked->TextMatrix(RowOf(second, demo), 13), QStringLiteral("A"));
}

TEST_F(RevokedTest, CancelledValidationWritesNothing) {
    results::frmRevokedRequests w;
    w.Form_Load();
    w.grdRevoked->SetRow(RowOf(w, demo));
    // No message is queued after the escape, because a cancelled validation ends the
    // acknowledgement without a word.
    EscapeUserValidation(prompter());
    w.cmdAcknowledge->click();
    EXPECT_EQ(Acknowledger(demo), QString());
}

TEST_F(RevokedTest, NothingListedAsksToSelectARequest) {
    // Status 'R' is what puts a request on this list, so moving those rows to another status
    // empties it. Row 1 is then the blank row, and selecting it must count as selecting nothing.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RecordStatus = 'R'"));
    results::frmRevokedRequests w;
    w.Form_Load();
    EXPECT_EQ(w.grdRevoked->Rows(), 2);
    w.grdRevoked->SetRow(1);
    prompter().ExpectMessage(QStringLiteral("Please select revoked request to acknowledge."));
    w.cmdAcknowledge->click();
}

// The laboratory withdraws or changes the revocation, or deletes the request, while the nurse validates her
// acknowledgement: nothing is stamped, she is told what happened, and the list shows the request as it is now. On each
// road.
class RevokedRequestAcknowledgeMeanwhile : public server_road::OnTheWire<RevokedTest>,
                                           public ::testing::WithParamInterface<server_road::Road> {
protected:
    void SetUp() override {
        RevokedTest::SetUp();
        results::RegisterMonitorWindows();
        // Started only after the fixture is set up, since the server works on the same data
        // folder.
        if (GetParam() == server_road::Road::Server) server = server_road::OnStation(DataFolder());
    }
    void TearDown() override {
        // RegisterMonitorWindows registers this window as well, and the inherited TearDown does
        // not name it.
        ui::UnregisterWindow(QStringLiteral("frmAutoPrint"));
        server_road::OnTheWire<RevokedTest>::TearDown();
    }
};

TEST_P(RevokedRequestAcknowledgeMeanwhile, NothingIsAcknowledgedAndSheIsToldWhatHappened) {
    const QString changed =
        QStringLiteral("This revoked request was changed after you were asked; it was not "
                       "acknowledged. The list shows it as it is now: look at the change before you "
                       "acknowledge it.");
    // One change made behind the nurse's back: the statement in meanwhile takes the request number
    // as its only parameter, told is the exact message she must get, and listedAfter says whether
    // the request is still on the list.
    struct Case {
        const char* name;
        const char* meanwhile;
        QString told;
        bool listedAfter;
    };
    const Case cases[] = {
        {"the revocation withdrawn",
         "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?",
         QStringLiteral("The revocation of this request was withdrawn after you were asked: the request is no longer "
                        "revoked, and it was not acknowledged."),
         false},
        {"its remarks",
         "UPDATE STATION..tbNurseCommunicationFile SET RevokeRemarks = 'Wrong patient' WHERE RequestNum = ?", changed,
         true},
        {"who revoked it", "UPDATE STATION..tbNurseCommunicationFile SET RevokeBy = 'MT Reyes' WHERE RequestNum = ?",
         changed, true},
        {"when it was revoked",
         "UPDATE STATION..tbNurseCommunicationFile SET RevokeDate = DATEADD(minute, -30, RevokeDate) WHERE RequestNum "
         "= ?",
         changed, true},
        {"the request deleted", "DELETE FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?",
         QStringLiteral("This revoked request is no longer on file: it was deleted after you were asked, and nothing "
                        "was acknowledged."),
         false},
    };
    // A connection of its own, so the change reaches the database from outside the window, as
    // another workstation's would. It opens the data folder directly on either road.
    const auto other = db::Connection::OpenEmbedded(DataFolder());
    // Each case on a revoked request of its own, as the laboratory revokes one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter goes up before use, so the five cases take RQ-26-000981 to RQ-26-000985 and
        // no case sees what an earlier one changed.
        const QString requestNum = QStringLiteral("RQ-26-00098%1").arg(++n);
        other->Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, "
                           "ItemID, StationID, RecordStatus, RequestDate, RequestBy, RevokeBy, RevokeDate, "
                           "RevokeRemarks) VALUES (?, '2612001', 'LB', 'ELEC', 'ICU', 'R', DATEADD(hour, -2, "
                           "GETDATE()), 'N1002', 'HN2001', DATEADD(minute, -10, GETDATE()), 'Sample "
                           "haemolysed')"),
            {requestNum});
        QString remarksAfter;
        bool listedAfter = false;
        prompter().ExpectModal<results::frmRevokedRequests>([&](results::frmRevokedRequests& w) {
            const int row = RowOf(w, requestNum);
            ASSERT_GT(row, 0);
            gesture::ClickCell(w.grdRevoked, row, 2);
            // The last argument runs while the validation is being answered: after the window has
            // read the request and before it writes the stamp. Made earlier, the change would
            // already be in the list; made later, the stamp would already be written.
            AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QString(),
                                 [&] { other->Execute(QLatin1String(c.meanwhile), {requestNum}); });
            prompter().ExpectMessage(c.told);
            gesture::Click(w.cmdAcknowledge);
            // Searched again after the acknowledgement, because a withdrawn or deleted request
            // must have left the list; 0 then means it has.
            const int now = RowOf(w, requestNum);
            listedAfter = now > 0;
            if (now > 0) remarksAfter = w.grdRevoked->TextMatrix(now, 8);
            EXPECT_TRUE(gesture::CloseBox(&w));
        });
        ui::OpenWindow(QStringLiteral("frmRevokedRequests"));
        // Checked inside the loop, so a message that never came is reported under its own case and
        // does not run into the next one.
        prompter().VerifyDone();
        EXPECT_EQ(Acknowledger(requestNum), QString());
        EXPECT_EQ(listedAfter, c.listedAfter);
        // Comparing with the table shows that the grid was read afresh: in the remarks case it
        // must say 'Wrong patient', not the 'Sample haemolysed' it was loaded with.
        if (c.listedAfter)
            EXPECT_EQ(remarksAfter, Scalar(QStringLiteral("SELECT RevokeRemarks FROM STATION..tbNurseCommunicationFile "
                                                          "WHERE RequestNum = ?"),
                                           {requestNum})
                                        .toString());
    }
}

// Runs the whole set of cases once for each entry of kRoads, with RoadName supplying the test's
// suffix.
INSTANTIATE_TEST_SUITE_P(Roads, RevokedRequestAcknowledgeMeanwhile, ::testing::ValuesIn(server_road::kRoads),
                         server_road::RoadName);

} // namespace
