/*
 * Drives the chart's request save from ticked exams to the rows it leaves in the station, billing
 * and laboratory tables, and checks what remains when it fails or is refused. A test places its
 * orders, queues the dialog answers, clicks Save and then verifies that the queue is used up; the
 * answers have to be queued before the click. Log-book checks count only rows above the rowid
 * noted just before ordering, so rows already on file do not disturb them. The direct-charging
 * flags, the supervisor's approval and the schedule date are globals that the save reads, so tests
 * set them beforehand. A parameterised group at the end covers the conditions that stop a save
 * before it writes.
 */
#include "ChartCommandsFixture.h"
#include "OrderingScript.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"

#include <QListWidget>
#include <QPlainTextEdit>

using namespace modGlobals;

namespace {

// Shares the ordering and counting helpers and keeps the global charging flags from leaking
// between tests. The helpers are public, and so is the prompter through the using-declaration.
class RequestSaveTest : public ChartCommandsTest {
public:
    using QuellmarTest::prompter;
    void SetUp() override {
        ChartCommandsTest::SetUp();
        // Taken after the base set-up, so these are the values a test really starts with. The
        // order laboratory, X-ray, ultrasound must match the indexes used in TearDown.
        saved_ = {LBDirectCharging, XRDirectCharging, USDirectCharging};
    }
    void TearDown() override {
        LBDirectCharging = saved_[0];
        XRDirectCharging = saved_[1];
        USDirectCharging = saved_[2];
        ChartCommandsTest::TearDown();
    }
    frmFinal* Open(const QString& IdNum = QStringLiteral("2612001")) { return OpenChart(OpenList(), IdNum); }
    // Passes on to the shared ordering script with its fifth argument fixed at false. Set repeat
    // when the same exam was already processed for the patient, since ordering then takes a
    // different course.
    void Order(QListWidget* list, const QString& code, const QString& remarks = QString(), bool repeat = false) {
        OrderExam(prompter(), list, code, remarks, false, repeat);
    }
    // Two laboratory exams and one X-ray, the first with an apostrophe in its remark. The marks
    // are taken before the first tick, so a test that compares against before_ or
    // stationLogsBefore_ must place its orders through this method.
    void OrderMixed(frmFinal* c, bool repeat = false) {
        // IFNULL turns the null maximum of an empty table into 0, so that "rowid > 0" then covers
        // the whole table.
        before_ = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseLogBook"));
        stationLogsBefore_ = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"));
        Order(c->lstListLaboratory, QStringLiteral("LIVP"), QStringLiteral("PATIENT'S FASTING"), repeat);
        Order(c->lstListLaboratory, QStringLiteral("RENP"), QString(), repeat);
        Order(c->lstListXray, QStringLiteral("ABD1"), QString(), repeat);
    }
    // Only queues the answers to the save's questions; nothing is validated until Save is clicked.
    void Validate() { AnswerSaveQuestions(prompter()); }
    // The mixed orders saved with the laboratory and x-ray charged at once.
    frmFinal* SaveMixedChargedAtOnce() {
        frmFinal* c = Open();
        // Ultrasound is left as it was, because the mixed orders contain none.
        LBDirectCharging = XRDirectCharging = true;
        OrderMixed(c);
        Validate();
        c->cmdSave->click();
        prompter().VerifyDone();
        return c;
    }
    // Returns the first column of the first row as a whole number, so the query must yield one
    // numeric value. Besides counts it also serves the highest rowid.
    static int Count(const QString& sql, const db::Params& params = {}) {
        return modGlobals::Db().Inspect(sql, params).Fields(0).Double();
    }
    static int GridRows(frmFinal* c) {
        int n = 0;
        // Row 0 holds the headings. A row counts only if column 1 is filled, so an emptied grid
        // that still keeps a blank row gives 0.
        for (int r = 1; r < c->mshflexOrders->Rows(); ++r) n += !c->mshflexOrders->TextMatrix(r, 1).isEmpty();
        return n;
    }
    std::array<bool, 3> saved_{};
    // Stays 0 until OrderMixed runs, and a comparison with it would then take in old rows as well.
    int before_ = 0;
    int stationLogsBefore_ = 0;
};

TEST_F(RequestSaveTest, AMixedGridBecomesRequestsStatRowsChargesAndLogRows) {
    frmFinal* c = SaveMixedChargedAtOnce();

    // The inner join drops a log row whose request number is not in the communication file, so
    // three result rows prove that both tables were written with the same numbers.
    db::Recordset rs = Db().Inspect(QStringLiteral(
        "SELECT l.RevenueID, l.ItemID, l.UserID, l.DoctorID, l.Remarks, l.PatientType, l.RequestNum, "
        "f.RequestNum AS Communicated FROM STATION..tbNurseLogBook l JOIN STATION..tbNurseCommunicationFile f "
        "ON f.RequestNum = l.RequestNum WHERE l.rowid > ? ORDER BY l.rowid"), {before_});
    QStringList rows, numbers;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Builds department, exam, doctor and patient type into one text, for example
        // "LB:LIVP:109:I", so that one list comparison checks all four and the order of saving.
        rows << rs.Fields(0).Text() + QLatin1Char(':') + rs.Fields(1).Text() + QLatin1Char(':') + rs.Fields(3).Text() +
                    QLatin1Char(':') + rs.Fields(5).Text();
        numbers << rs.Fields(6).Text();
    }
    EXPECT_EQ(rows, (QStringList{"LB:LIVP:109:I", "LB:RENP:109:I", "XR:ABD1:109:I"}));
    // A set drops duplicates, so a size of 3 means that no two orders share a request number.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3);
    // The apostrophe of a remark is kept as typed: the values are bound.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Remarks = ?"),
                    {QStringLiteral("PATIENT'S FASTING")}),
              1);
    // Two and not three: the laboratory orders get a STAT row, the X-ray does not.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE UserID = 'N1001'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging c JOIN STATION..tbNurseLogBook l "
                          "ON l.RequestNum = c.RequestNum WHERE c.RevenueID = 'LB' AND l.rowid > ?"), {before_}),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging c JOIN STATION..tbNurseLogBook l "
                          "ON l.RequestNum = c.RequestNum WHERE c.RevenueID = 'XR' AND l.rowid > ?"), {before_}),
              1);
    // The requests are in the nurse log book; the hospital's station log gets no row of them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), stationLogsBefore_);
    // The note for a supervisor is written only when an approval was given, and here there was
    // none.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), 0);
    EXPECT_FALSE(c->LabRequestNum.isEmpty());
    // The reference number is the department's code put before the request number, so RQ-26-000402
    // would give LBRQ-26-000402.
    EXPECT_EQ(c->LabRequestReferenceNum, QStringLiteral("LB") + c->LabRequestNum);
    // A successful save empties the grid but leaves the button on for the next orders.
    EXPECT_EQ(GridRows(c), 0);
    EXPECT_TRUE(c->cmdSave->isEnabled());
}

TEST_F(RequestSaveTest, ASavedRequestIsInTheNurseLogUnderSendRequest) {
    frmFinal* c = Open();
    OrderMixed(c);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    report::SetLayoutFolder(TestsPath("/../Reports"));
    // The head nurse prints the day's log for one kind of transaction at a time.
    auto logOf = [](const char* code) {
        auto r = report::Report::Open(QStringLiteral("NurseLogs.RPT"));
        // The values are matched to the report's parameters by position, so their order here must
        // be kept. The two dates are the first and last day of the log, here the same day.
        const QVariantList values = {QStringLiteral("Quellmar General Hospital"), QStringLiteral("1 Rizal Avenue"),
                                     QString::fromLatin1(code), QDate(2026, 12, 12), QDate(2026, 12, 12),
                                     QString(), QString()};
        for (int i = 0; i < values.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values[i]);
        return r->PrintedLines().join(u'\n');
    };
    const QString send = logOf("F");
    // The layout folder is a global, so it is cleared as soon as the printout has been made.
    report::SetLayoutFolder(QString());
    // Each request of the save, from the nurse log book, by its number, department and exam.
    QStringList saved;
    // Builds the text as the log prints it, request number, department and exam, for the rows this
    // save added.
    for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT 'Request ' || RequestNum || ' ' || RevenueID || ' ' || "
                                                        "ItemID FROM STATION..tbNurseLogBook WHERE rowid > ?"),
                                         {before_});
         !rs.Eof(); rs.MoveNext())
        saved << rs.Fields(0).Text();
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_EQ(saved.size(), 3);
    // Exactly one hit each: a missing request gives 0 and a request printed twice gives 2.
    for (const QString& request : saved)
        EXPECT_EQ(send.count(request), 1) << request.toStdString();
    EXPECT_TRUE(send.contains(QStringLiteral("LB LIVP"))) << send.toStdString();
    for (const char* other : {"A", "B", "C", "D", "E"}) {
        report::SetLayoutFolder(TestsPath("/../Reports"));
        const QString text = logOf(other);
        report::SetLayoutFolder(QString());
        // Looks for the wording of a request line rather than for an empty report, as the other
        // kinds may have entries of their own that day.
        EXPECT_FALSE(text.contains(QStringLiteral("Request RQ-"))) << other;
    }
}

TEST_F(RequestSaveTest, WithoutDirectChargingNothingIsCharged) {
    frmFinal* c = Open();
    // All three flags are set, so the result does not depend on the hospital settings in the test
    // data.
    LBDirectCharging = XRDirectCharging = USDirectCharging = false;
    OrderMixed(c);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE rowid > ?"), {before_}), 3);
    // Charging is the only part left out: the log-book rows and the STAT rows are written as
    // usual.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging")), 0);
}

// The charging procedures read the saving nurse's department-charging rows as this save's charges: the save empties
// hers first, and another nurse's stay.
TEST_F(RequestSaveTest, TheSaveEmptiesTheNursesDepartmentChargingRowsFirst) {
    const auto chargeRows = [](const QString& user) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging WHERE UserID = ?"),
                     {user});
    };
    // One old row belongs to the saving nurse and one to another nurse on another stay. Neither is
    // given a ChargeDate, so the old row would show up in the null check below if it survived.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, "
                                "ReferenceNum, Amount, UserID) VALUES ('2612001', 'XR', 'RQ-26-000401', "
                                "'XRRQ-26-000401', 900, 'N1001'), ('2612002', 'LB', 'RQ-26-000402', "
                                "'LBRQ-26-000402', 300, 'N1002')"));
    SaveMixedChargedAtOnce();
    // Only what this save charged: its two laboratory requests and its x-ray (and the admission's earlier pending
    // laboratory request, which the laboratory's charging takes with them); the earlier save's row is gone.
    EXPECT_GE(chargeRows(QStringLiteral("N1001")), 3);
    // The rows this save produced must carry a charge date, so none of hers may be left without
    // one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging WHERE UserID = 'N1001' "
                                   "AND ChargeDate IS NULL")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging WHERE RequestNum = "
                                   "'RQ-26-000401'")),
              0);
    EXPECT_EQ(chargeRows(QStringLiteral("N1002")), 1);
}

TEST_F(RequestSaveTest, ASupervisorsApprovalNotesEveryOrder) {
    frmFinal* c = Open();
    OrderMixed(c);
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    // The note joins the supervisor's remark and a fixed sentence. The count of 3 shows one for
    // each order, the X-ray included.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE SupervisorID = 'S2001' AND "
                                   "Remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'")),
              3);
    // Cleared by hand as well, so that the approval cannot reach a later test whatever the save
    // did with it.
    SupervisorID.clear();
    ValidationRemarks.clear();
}

TEST_F(RequestSaveTest, AFailureMidwayRollsEverythingBack) {
    frmFinal* c = Open();
    LBDirectCharging = XRDirectCharging = true;
    OrderMixed(c);
    // A baseline and not 0, since the communication file may hold requests of its own before the
    // save.
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    // The first order's request and STAT row are written, then its bill-adjustment note fails.
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbBillAdjustInfo"));
    SupervisorID = QStringLiteral("S2001");
    Validate();
    // Queued after the validation answers because the failure comes up only once the nurse has
    // been validated and the writing has begun.
    prompter().ExpectRefusal(QStringLiteral("no such table"), QStringLiteral("The requests were not saved."),
                             QStringLiteral("Error While Saving Request  "));
    c->cmdSave->click();
    SupervisorID.clear();
    prompter().VerifyDone();
    // From here each table the save can write to is checked by itself, so that a write made
    // outside the transaction would show up as a leftover row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE rowid > ?"), {before_}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Request %'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum LIKE 'LB%'")), 0);
    // Nothing is lost: the orders wait in the grid, their exams still ticked, for another try.
    EXPECT_EQ(GridRows(c), 3);
    // Pairs each list with its exam code, because the ticks sit in two different lists. An exam
    // cleared too early would have to be found and ticked again by the nurse.
    for (const auto& [list, code] : {std::pair{c->lstListLaboratory, "LIVP"}, std::pair{c->lstListLaboratory, "RENP"},
                                     std::pair{c->lstListXray, "ABD1"}})
        EXPECT_EQ(ExamListItem(list, QString::fromLatin1(code))->checkState(), Qt::Checked) << code;
    EXPECT_TRUE(c->cmdSave->isEnabled());
}

TEST_F(RequestSaveTest, ASupervisorsApprovalCoversOneSaveOfOnePatient) {
    frmFinal* c = Open();
    // Given for this patient's STAT request: used by the save, then gone.
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    Order(c->lstListLaboratory, QStringLiteral("LIVP"));
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_TRUE(SupervisorID.isEmpty());
    EXPECT_TRUE(ValidationRemarks.isEmpty());
    // The second save runs without a new approval. The single note counted below therefore comes
    // from the first save alone; a leftover approval would make it 2.
    Order(c->lstListLaboratory, QStringLiteral("RENP"));
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), 1);
    // Given, then the nurse opens another patient: it does not follow her.
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    XrayTabPending = false;
    // Opening the other chart is the step under test, so its return value is not needed.
    OpenChart(OpenList(), QStringLiteral("2612002"));
    EXPECT_TRUE(SupervisorID.isEmpty());
    EXPECT_TRUE(ValidationRemarks.isEmpty());
}

TEST_F(RequestSaveTest, TheNursesWorkRowsAreHerLastSavesAndTheFormIsWrittenWithTheRequests) {
    // Direct charging for the laboratory comes from the hospital's settings here, not from the
    // global flag, and is set before the chart is opened.
    Hospital(QStringLiteral("IsLBDirectCharging"), 1);
    frmFinal* c = Open();
    // Rows left by the nurse's earlier save and by another nurse's.
    for (const char* user : {"N1001", "N1002"})
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ItemID, UserID, Stat, StationID) "
                                    "VALUES ('CBC1', ?, 'N', 'ICU')"), {QString::fromLatin1(user)});
    Db().Execute(QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (ExamID, UserID, CreatedAt) "
                                "VALUES ('CBC1', 'N1002', GETDATE())"));
    OrderMixed(c, false);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    // Her old row made way; the other nurse's rows stay.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE ItemID = 'CBC1'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE UserID = 'N1002'")), 1);
    // Each laboratory request has its STAT row and its form row, with its own request number.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest s JOIN STATION..tbNurseLogBook l "
                                   "ON l.RequestNum = s.RequestNum AND l.ItemID = s.ItemID WHERE s.UserID = 'N1001'")),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm f JOIN STATION..tbNurseLogBook l "
                                   "ON l.RequestNum = f.RequestNum AND l.ItemID = f.ExamID WHERE f.UserID = 'N1001'")),
              2);
}

TEST_F(RequestSaveTest, AFormThatCannotBeWrittenFailsTheWholeSave) {
    frmFinal* c = Open();
    // Taken before the table is dropped and the exams are ordered, so it holds the state the
    // failed save must return to.
    const int requests = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    // The laboratory's form table is gone, as from a damaged database: its rows cannot be written.
    Db().Inspect(QStringLiteral("DROP TABLE LABORATORY.tbLabRequestForm"));
    OrderMixed(c, false);
    Validate();
    prompter().ExpectRefusal(QStringLiteral("no such table"), QStringLiteral("The requests were not saved."),
                             QStringLiteral("Error While Saving Request  "));
    c->cmdSave->click();
    prompter().VerifyDone();
    // No request is saved without its form: nothing of the save stays.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), requests);
    // The STAT rows belong to the same transaction as the form rows, so they go with them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest")), 0);
}

// The log-book call carries 27 arguments, 28 with the schedule date; the one site sends six more (33, 34): each
// value lands where the hospital's procedure takes it.
TEST_F(RequestSaveTest, TheLogBookCallCarriesTheSitesArgumentsAndTheScheduleDate) {
    struct Case {
        const char* site;
        bool schedule;
        // What the log row must hold, with an empty text standing for null: the query turns nulls
        // into empty texts.
        const char* includePrevious;
        const char* scheduleDate;
    } cases[] = {{"", false, "", ""},
                 {"", true, "", "12/14/2026 08:00:00 AM"},
                 {"BRAV", false, "0", ""},
                 {"BRAV", true, "0", "12/14/2026 08:00:00 AM"}};
    frmFinal* c = Open();
    for (const auto& k : cases) {
        const std::string what = std::string(k.site) + (k.schedule ? " with the schedule date" : "");
        Hospital(QStringLiteral("ClientName"), QString::fromLatin1(k.site));
        Switch(QStringLiteral("ShowSchedExamReq"), k.schedule);
        // Makes sure that the switch has reached the shared parameters. Otherwise the round would
        // test the wrong number of arguments.
        ASSERT_EQ(clsParameters::Shared().ShowSchedExamReq(), k.schedule);
        // Compares addresses: false for the first case, true for the other three. From the second
        // round on the exam has been processed before, so ordering it takes the repeat course.
        Order(c->lstListXray, QStringLiteral("ABD1"), QString(), &k != cases); // processed before: a repeat
        // Set in all four rounds, also where no date is expected. The empty result in those rounds
        // shows that the switch decides, not whether a date is at hand.
        RequestScheduleDateTime = QStringLiteral("12/14/2026 08:00:00 AM");
        Validate();
        c->cmdSave->click();
        prompter().VerifyDone();
        // The newest row is the one just saved, as each round orders a single exam.
        const db::Recordset rs = Db().Inspect(QStringLiteral(
            "SELECT IFNULL(IncludePrevious, ''), IFNULL(ScheduleDate, ''), UserID FROM STATION..tbNurseLogBook "
            "ORDER BY rowid DESC LIMIT 1"));
        ASSERT_FALSE(rs.Eof()) << what;
        EXPECT_EQ(rs.Fields(0).Text(), QString::fromLatin1(k.includePrevious)) << what;
        EXPECT_EQ(rs.Fields(1).Text(), QString::fromLatin1(k.scheduleDate)) << what;
        // A check on position: if the extra arguments shifted the others, the user would land in
        // another column.
        EXPECT_EQ(rs.Fields(2).Text(), QStringLiteral("N1001")) << what;
        // The request departs: the same exam may be ordered again.
        Db().Inspect(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE ItemID = 'ABD1'"));
    }
}

// A supervisor's note names each order's own request, even when another station has just sent the same exam for the
// patient and the numbers have grown a digit past it.
TEST_F(RequestSaveTest, EachOrdersLogRowAndNoteNameItsOwnRequest) {
    frmFinal* c = Open();
    // Two below the point where the number gains a seventh digit.
    Db().Inspect(QStringLiteral("INSERT OR REPLACE INTO STATION..tbNurseRequestCounter (ID, LastNumber) VALUES (1, 999998)"));
    OrderMixed(c);
    // Between her ticks and her save, another station's request of the same exam, still pending.
    Db().Inspect(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                                "StationID, RecordStatus, RequestDate, RequestBy) VALUES ('RQ-26-999999', '2612001', "
                                "'LB', 'LIVP', 'ER', '', GETDATE(), 'N1002')"));
    // The counter moves past the other station's 999999, so this save's first number is 1000000.
    // As text "RQ-26-999999" sorts after "RQ-26-1000000", because 9 comes after 1, so a search for
    // the highest number by text would pick the other station's request.
    Db().Inspect(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET LastNumber = 999999 WHERE ID = 1"));
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    // The inner count finds the notes that carry both the number and the exam of the log row. It
    // must be 1 for each: 0 means that the note went to another request, 2 that it was written
    // twice.
    db::Recordset rs = Db().Inspect(
        QStringLiteral(
            "SELECT l.RequestNum, l.RevenueID, l.ItemID, (SELECT COUNT(*) FROM STATION..tbBillAdjustInfo b "
            "WHERE b.RequestNum = l.RequestNum AND b.ItemID = l.ItemID) FROM STATION..tbNurseLogBook l WHERE "
            "l.rowid > ? ORDER BY l.rowid"),
        {before_});
    QStringList orders;
    for (; !rs.Eof(); rs.MoveNext()) {
        orders << rs.Fields(0).Text() + QLatin1Char(' ') + rs.Fields(1).Text() + QLatin1Char(' ') + rs.Fields(2).Text();
        EXPECT_EQ(rs.Fields(3).Double(), 1) << orders.back().toStdString();
    }
    EXPECT_EQ(orders, (QStringList{"RQ-26-1000000 LB LIVP", "RQ-26-1000001 LB RENP", "RQ-26-1000002 XR ABD1"}));
    // The other station's request is for the same patient and exam, so a note found by those alone
    // could have landed on it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'RQ-26-999999'")),
              0);
    SupervisorID.clear();
    ValidationRemarks.clear();
}

TEST_F(RequestSaveTest, AJustSavedExamIsPendingAndNotOrderedTwice) {
    frmFinal* c = Open();
    Order(c->lstListLaboratory, QStringLiteral("RENP"));
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    // No department has taken it up yet: ticking it again warns that it is pending and orders nothing.
    prompter().ExpectMessageContaining(QStringLiteral("   and it is pending."));
    QListWidgetItem* item = ExamListItem(c->lstListLaboratory, QStringLiteral("RENP"));
    ASSERT_NE(item, nullptr);
    // Setting the state runs the same handler as a nurse's tick, and the warning comes up inside
    // this call. The handler then takes the tick back, as the last check shows.
    item->setCheckState(Qt::Checked);
    prompter().VerifyDone();
    EXPECT_EQ(GridRows(c), 0);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
}

TEST_F(RequestSaveTest, TheHeaderKeepsTheInsurerStatusAfterASave) {
    frmFinal* c = Open();
    const QString insurer = c->lblPhilhealth[1]->text();
    // Rules out a pass in which the label was blank both before and after the save.
    ASSERT_FALSE(insurer.trimmed().isEmpty());
    Order(c->lstListLaboratory, QStringLiteral("RENP"));
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(GridRows(c), 0);
    EXPECT_EQ(c->lblPhilhealth[1]->text(), insurer);
}

TEST_F(RequestSaveTest, EachVisitIsSentAsItsOwnPatientType) {
    const struct {
        const char* IdNum;
        const char* type;
    } cases[] = {{"2612001", "I"}, {"2612050B", "O"}};
    for (const auto& k : cases) {
        // The stay's number has to go with the right patient. Converting one side to std::string
        // makes this a comparison of the characters and not of two pointers.
        frmFinal::OpenPatient(k.IdNum == std::string("2612001") ? QStringLiteral("00100001") : QStringLiteral("00100013"),
                              QString::fromLatin1(k.IdNum), 0);
        frmFinal* c = Chart();
        ASSERT_NE(c, nullptr);
        // Runs the chart's pending timer step by hand, since the test does not wait for the event
        // loop to fire it.
        if (c->Timer1->isActive()) c->Timer1_Timer();
        // An out-patient's laboratory is cash basis: the order stands as a supervisor let it through the gate.
        c->mshflexOrders->AddDataRow({QString(), "LB", "PT1", "Prothrombin Time", "1", "450", "HE", "Y", "",
                                      "lstListLaboratory", "", "0", "PLS", "0", "0", "0", "", "", "", "", ""});
        // SaveRequests is called directly and not through the button, so no validation dialog
        // comes up and the user it would have set is given here.
        ValidatedUserID = QStringLiteral("N1001");
        ASSERT_TRUE(c->SaveRequests());
        prompter().VerifyDone();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT PatientType FROM STATION..tbNurseLogBook WHERE IDNum = ? AND ItemID = "
                                        "'PT1'"), {QString::fromLatin1(k.IdNum)}).toString(),
                  QString::fromLatin1(k.type));
        // Clears the chart before the next round, so that Chart() returns the next patient's form;
        // c is not to be used after this.
        ui::Forms::DestroyAll();
    }
}

// One condition that must stop the save. The parts are used in this order: the exam is ordered if
// asked for, the condition is arranged, the dialogs are queued, Save is clicked.
struct RefusalCase {
    const char* name;
    // May be empty, in which case the step is skipped.
    std::function<void(RequestSaveTest&)> arrange;
    bool order;
    std::function<void(ScriptedPrompter&, frmFinal&)> script;
    // Orders still in the grid afterwards: 1 where the nurse can try again, 0 where nothing was
    // ordered or where the move to another room has emptied the grid.
    int rowsLeft;
};

// The base is already a complete test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Refusals : public RequestSaveTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, TheSaveStopsBeforeWritingAnything) {
    const RefusalCase& k = GetParam();
    frmFinal* c = Open();
    const int requests = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    // Ordered before the condition is arranged, so the obstacle arises between the tick and the
    // save and it is the save that has to notice it.
    if (k.order) Order(c->lstListLaboratory, QStringLiteral("LIVP"));
    if (k.arrange) k.arrange(*this);
    // Done here by name because arrange is given the fixture and not the chart. The room on the
    // form then differs from the one on file.
    if (k.name == std::string("MovedRoom")) c->txtRoom->setText(QStringLiteral("ICU-09"));
    k.script(prompter(), *c);
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), requests);
    EXPECT_EQ(GridRows(c), k.rowsLeft);
}

const RefusalCase kRefusals[] = {
    {"ClosedAccount",
     [](RequestSaveTest& t) { modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'")); },
     true, [](ScriptedPrompter& p, frmFinal&) { p.ExpectMessage(ChartCommandsTest::ClosedAccount()); }, 1},
    {"EmptyGrid", {}, false, [](ScriptedPrompter& p, frmFinal&) { p.ExpectMessage(QStringLiteral("No data to save.")); },
     0},
    {"CreditLine",
     [](RequestSaveTest& t) {
         modGlobals::Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                                     "('CheckCredLim', '1', '1')"));
         // The shared parameters are read again, so that the setup row just inserted takes effect.
         clsParameters::Shared().LoadParameters();
         // The balance is the credit line less the billed and the requested amounts: 100 - 80 - 15
         // = 5, the figure in the expected message. Old bill and log rows of the stay are deleted
         // first, since they would change the sum.
         modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET CreditLine = 100 WHERE IDNum = '2612001'"));
         modGlobals::Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = '2612001'"));
         modGlobals::Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Amount) VALUES ('2612001', 80)"));
         modGlobals::Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseLogBook WHERE IDNum = '2612001'"));
         modGlobals::Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, Amount) VALUES ('2612001', 15)"));
     },
     true,
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(QStringLiteral("Credit amount not enough. Remaining credit balance is 5."));
     },
     1},
    {"MovedRoom", {}, true,
     [](ScriptedPrompter& p, frmFinal&) { p.ExpectMessageContaining(QStringLiteral("Patient is transfered to room")); },
     0},
    {"RefusedValidation", {}, true,
     [](ScriptedPrompter& p, frmFinal&) {
         // The nurse backs out of the validation and then answers No to trying again. The save
         // ends there, with her order still in the grid.
         EscapeUserValidation(p);
         p.ExpectMessage(QStringLiteral("Requests were not saved. \r\n\r\nDo you want to try again?"), ui::Answer::No);
     },
     1},
};

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ from the others.
INSTANTIATE_TEST_SUITE_P(Save, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
