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

class RequestSaveTest : public ChartCommandsTest {
public:
    using QuellmarTest::prompter;
    void SetUp() override {
        ChartCommandsTest::SetUp();
        saved_ = {LBDirectCharging, XRDirectCharging, USDirectCharging};
    }
    void TearDown() override {
        LBDirectCharging = saved_[0];
        XRDirectCharging = saved_[1];
        USDirectCharging = saved_[2];
        ChartCommandsTest::TearDown();
    }
    frmFinal* Open(const QString& IdNum = QStringLiteral("2612001")) { return OpenChart(OpenList(), IdNum); }
    void Order(QListWidget* list, const QString& code, const QString& remarks = QString(), bool repeat = false) {
        OrderExam(prompter(), list, code, remarks, false, repeat);
    }
    void OrderMixed(frmFinal* c, bool repeat = false) {
        before_ = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseLogBook"));
        Order(c->lstListLaboratory, QStringLiteral("LIVP"), QStringLiteral("PATIENT'S FASTING"), repeat);
        Order(c->lstListLaboratory, QStringLiteral("RENP"), QString(), repeat);
        Order(c->lstListXray, QStringLiteral("ABD1"), QString(), repeat);
    }
    void Validate() { AnswerSaveQuestions(prompter()); }
    static int Count(const QString& sql, const db::Params& params = {}) {
        return modGlobals::Db().Open(sql, params).Fields(0).Double();
    }
    static int GridRows(frmFinal* c) {
        int n = 0;
        for (int r = 1; r < c->mshflexOrders->Rows(); ++r) n += !c->mshflexOrders->TextMatrix(r, 1).isEmpty();
        return n;
    }
    std::array<bool, 3> saved_{};
    int before_ = 0;
};

TEST_F(RequestSaveTest, AMixedGridBecomesRequestsStatRowsChargesAndLogRows) {
    frmFinal* c = Open();
    LBDirectCharging = XRDirectCharging = true;
    OrderMixed(c);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();

    db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT l.RevenueID, l.ItemID, l.UserID, l.DoctorID, l.Remarks, l.PatientType, l.RequestNum, "
        "f.RequestNum AS Communicated FROM STATION..tbNurseLogBook l JOIN STATION..tbNurseCommunicationFile f "
        "ON f.RequestNum = l.RequestNum WHERE l.rowid > ? ORDER BY l.rowid"), {before_});
    QStringList rows, numbers;
    for (; !rs.Eof(); rs.MoveNext()) {
        rows << rs.Fields(0).Text() + QLatin1Char(':') + rs.Fields(1).Text() + QLatin1Char(':') + rs.Fields(3).Text() +
                    QLatin1Char(':') + rs.Fields(5).Text();
        numbers << rs.Fields(6).Text();
    }
    EXPECT_EQ(rows, (QStringList{"LB:LIVP:109:I", "LB:RENP:109:I", "XR:ABD1:109:I"}));
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3);
    // The apostrophe of a remark is kept as typed: the values are bound.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Remarks = ?"),
                    {QStringLiteral("PATIENT'S FASTING")}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE UserID = 'N1001'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging c JOIN STATION..tbNurseLogBook l "
                          "ON l.RequestNum = c.RequestNum WHERE c.RevenueID = 'LB' AND l.rowid > ?"), {before_}),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging c JOIN STATION..tbNurseLogBook l "
                          "ON l.RequestNum = c.RequestNum WHERE c.RevenueID = 'XR' AND l.rowid > ?"), {before_}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Request RQ-%' "
                                   "AND UserID = 'N1001'")),
              3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), 0);
    EXPECT_FALSE(c->LabRequestNum.isEmpty());
    EXPECT_EQ(c->LabRequestReferenceNum, QStringLiteral("LB") + c->LabRequestNum);
    EXPECT_EQ(GridRows(c), 0);
    EXPECT_TRUE(c->cmdSave->isEnabled());
}

TEST_F(RequestSaveTest, ASavedRequestIsInTheNurseLogUnderSendRequest) {
    frmFinal* c = Open();
    OrderMixed(c);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_TESTS_DIR "/../Reports"));
    // The head nurse prints the day's log for one kind of transaction at a time.
    auto logOf = [](const char* code) {
        auto r = report::Report::Open(QStringLiteral("NurseLogs.RPT"));
        const QVariantList values = {QStringLiteral("Quellmar General Hospital"), QStringLiteral("1 Rizal Avenue"),
                                     QString::fromLatin1(code), QStringLiteral("12/12/2026"), QStringLiteral("12/12/2026"),
                                     QString(), QString()};
        for (int i = 0; i < values.size(); ++i)
            r->ParameterFields()[i].AddCurrentValue(values[i]);
        return r->PrintedLines().join(u'\n');
    };
    const QString send = logOf("F");
    report::SetLayoutFolder(QString());
    EXPECT_EQ(send.count(QStringLiteral("| Request RQ-")), 3) << send.toStdString();
    EXPECT_TRUE(send.contains(QStringLiteral("LB LIVP"))) << send.toStdString();
    for (const char* other : {"A", "B", "C", "D", "E"}) {
        report::SetLayoutFolder(QStringLiteral(QUELLMAR_TESTS_DIR "/../Reports"));
        const QString text = logOf(other);
        report::SetLayoutFolder(QString());
        EXPECT_FALSE(text.contains(QStringLiteral("Request RQ-"))) << other;
    }
}

TEST_F(RequestSaveTest, WithoutDirectChargingNothingIsCharged) {
    frmFinal* c = Open();
    LBDirectCharging = XRDirectCharging = USDirectCharging = false;
    OrderMixed(c);
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE rowid > ?"), {before_}), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging")), 0);
}

TEST_F(RequestSaveTest, ASupervisorsApprovalNotesEveryOrder) {
    frmFinal* c = Open();
    OrderMixed(c);
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE SupervisorID = 'S2001' AND "
                                   "Remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'")),
              3);
    SupervisorID.clear();
    ValidationRemarks.clear();
}

TEST_F(RequestSaveTest, AFailureMidwayRollsEverythingBack) {
    frmFinal* c = Open();
    LBDirectCharging = XRDirectCharging = true;
    OrderMixed(c);
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    // The first order's request and STAT row are written, then its bill-adjustment note fails.
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbBillAdjustInfo"));
    SupervisorID = QStringLiteral("S2001");
    Validate();
    prompter().ExpectMessageContaining(QStringLiteral("Error While Saving Request  "));
    c->cmdSave->click();
    SupervisorID.clear();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile")), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE rowid > ?"), {before_}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Request %'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum LIKE 'LB%'")), 0);
    // Nothing is lost: the orders wait in the grid, their exams still ticked, for another try.
    EXPECT_EQ(GridRows(c), 3);
    for (const auto& [list, code] : {std::pair{c->lstListLaboratory, "LIVP"}, std::pair{c->lstListLaboratory, "RENP"},
                                     std::pair{c->lstListXray, "ABD1"}})
        EXPECT_EQ(ExamListItem(list, QString::fromLatin1(code))->checkState(), Qt::Checked) << code;
    EXPECT_TRUE(c->cmdSave->isEnabled());
    EXPECT_TRUE(c->LastSaveKey.isEmpty());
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
    Order(c->lstListLaboratory, QStringLiteral("RENP"));
    Validate();
    c->cmdSave->click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), 1);
    // Given, then the nurse opens another patient: it does not follow her.
    SupervisorID = QStringLiteral("S2001");
    ValidationRemarks = QStringLiteral("Allowed");
    ResultsTabPending = false;
    OpenChart(OpenList(), QStringLiteral("2612002"));
    EXPECT_TRUE(SupervisorID.isEmpty());
    EXPECT_TRUE(ValidationRemarks.isEmpty());
}

TEST_F(RequestSaveTest, TheSameNursesOtherSavesKeepTheirWorkRows) {
    Hospital(QStringLiteral("IsLBDirectCharging"), 1);
    Hospital(QStringLiteral("IsXRDirectCharging"), 1);
    frmFinal* c = Open();
    // Rows of the nurse's save at another workstation, and of her earlier save here, before keys.
    for (const char* key : std::initializer_list<const char*>{"OTHER-WORKSTATION", nullptr}) {
        const QVariant k = key ? QVariant(QString::fromLatin1(key)) : QVariant();
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ItemID, UserID, Stat, StationID, SaveID) "
                                    "VALUES ('CBC1', 'N1001', 'N', 'ICU', ?)"), {k});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, "
                                    "UserID, SaveID) VALUES ('2612002', 'LB', 'RQ-26-990001', 'N1001', ?)"), {k});
    }
    Db().Execute(QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (FormKey, ExamID, UserID, CreatedAt) "
                                "VALUES ('OTHER-WORKSTATION', 'CBC1', 'N1001', GETDATE())"));
    for (int save = 0; save < 2; ++save) {
        const qint64 before = Count(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurseCommunicationFile"));
        OrderMixed(c, save > 0);
        Validate();
        c->cmdSave->click();
        prompter().VerifyDone();
        // The departments take the requests up; the same exams ordered again are repeats, no longer pending.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE rowid > ?"),
                     {before});
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE ItemID = 'CBC1'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging WHERE RequestNum = "
                                   "'RQ-26-990001'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE FormKey = "
                                   "'OTHER-WORKSTATION'")), 1);
    // The second save's own rows, under its key: its two STAT rows and the charges of its three requests.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE SaveID = ? AND RequestNum "
                                   "LIKE 'RQ-%'"), {c->LastSaveKey}), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_DepartmentCharging WHERE SaveID = ?"),
                    {c->LastSaveKey}), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE FormKey = ?"),
                    {c->LastSaveKey}), 2);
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
    item->setCheckState(Qt::Checked);
    prompter().VerifyDone();
    EXPECT_EQ(GridRows(c), 0);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
}

TEST_F(RequestSaveTest, TheHeaderKeepsTheInsurerStatusAfterASave) {
    frmFinal* c = Open();
    const QString insurer = c->lblPhilhealth[1]->text();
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
        frmFinal::OpenPatient(k.IdNum == std::string("2612001") ? QStringLiteral("00100001") : QStringLiteral("00100013"),
                              QString::fromLatin1(k.IdNum), 0);
        frmFinal* c = Chart();
        ASSERT_NE(c, nullptr);
        if (c->Timer1->isActive()) c->Timer1_Timer();
        // An out-patient's laboratory is cash basis: the order stands as a supervisor let it through the gate.
        c->mshflexOrders->AddDataRow({QString(), "LB", "PT1", "Prothrombin Time", "1", "450", "HE", "Y", "",
                                      "lstListLaboratory", "", "0", "PLS", "0", "0", "0", "", "", "", "", ""});
        ValidatedUserID = QStringLiteral("N1001");
        ASSERT_TRUE(c->SaveRequests());
        prompter().VerifyDone();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT PatientType FROM STATION..tbNurseLogBook WHERE IDNum = ? AND ItemID = "
                                        "'PT1'"), {QString::fromLatin1(k.IdNum)}).toString(),
                  QString::fromLatin1(k.type));
        ui::Forms::DestroyAll();
    }
}

struct RefusalCase {
    const char* name;
    std::function<void(RequestSaveTest&)> arrange;
    bool order;
    std::function<void(ScriptedPrompter&, frmFinal&)> script;
    int rowsLeft;
};

class Refusals : public RequestSaveTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, TheSaveStopsBeforeWritingAnything) {
    const RefusalCase& k = GetParam();
    frmFinal* c = Open();
    const int requests = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"));
    if (k.order) Order(c->lstListLaboratory, QStringLiteral("LIVP"));
    if (k.arrange) k.arrange(*this);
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
         clsParameters::Shared().LoadParameters();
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
         EscapeUserValidation(p);
         p.ExpectMessage(QStringLiteral("Requests were not saved. \r\n\r\nDo you want to try again?"), ui::Answer::No);
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Save, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
