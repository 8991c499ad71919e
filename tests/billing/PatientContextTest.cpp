// A window keeps the patient it was opened for: while the chart moves on to another patient, the charge window's
// slip and reprint, the cash assessment's package price and slip, and the late-charge reprint still name the
// window's own patient. A requesting doctor belongs to the save that asked for one; a revocation records the room
// the patient is in when it is written; a revoked late charge keeps the package and dosage of the line it takes back.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "components/clsCodeSearch.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace modGlobals;
using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

// Patient A, the window's: charged to a company, a verified national-insurer member, a pay patient in a class D bed.
const QString kCompanyPatient = QStringLiteral("2612001");
// Patient B, the chart's afterwards: on her own account, an indigent member still to be verified, a service patient
// in a class E bed.
const QString kOtherPatient = QStringLiteral("2612007");
const QString kCompany = QStringLiteral("MAXICARE HEALTHCARE CORP.");
const QString kAssessConfirm = QStringLiteral("Please verify that the item(s) entered are true and correct.\n\rDo "
                                              "you want to proceed in saving these charge(s)?");

class PatientContextTestFixture : public PrintedChargeTest {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        billing::RegisterWindows();
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C-MAXI' WHERE IDNum = ?"),
                     {kCompanyPatient});
        Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'E' WHERE RoomID = 'ICU-07'"));
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCashAssessment"));
        ui::UnregisterWindow(QStringLiteral("frmRecievable"));
        PrintedChargeTest::TearDown();
    }

    // The chart of patient A, shown, and one of its command buttons clicked.
    template <class W> W* OpenFromChart(int command) {
        list_ = OpenList();
        frmFinal* chart = OpenChart(list_, kCompanyPatient);
        if (!chart) return nullptr;
        gesture::Show(chart);
        gesture::Click(chart->cmdNextPatient[command]);
        return ui::Forms::Find<W>();
    }
    // The nurse opens patient B's chart from the list; the windows opened for A stay open.
    void ChartMovesOn() {
        frmFinal* chart = OpenChart(list_ ? list_ : OpenList(), kOtherPatient);
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->txtId->text(), kOtherPatient);
        // What the chart's patient is now: every value the slips could wrongly take.
        ASSERT_EQ(CurrentCompanyName, QStringLiteral("PERSONAL"));
        ASSERT_EQ(PayPatientLabel, QStringLiteral("SERVICE PATIENT"));
        ASSERT_EQ(PatientMembership, QStringLiteral("Indigent"));
        ASSERT_EQ(CurrentRoomClass, QStringLiteral("E"));
        // Whatever the chart's opening left to do is done before the nurse turns to the other window.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static QStringList Values(report::Report* r) {
        QStringList out;
        if (!r) return out;
        for (const auto& p : r->ParameterFields())
            out << p.CurrentValue().toString();
        return out;
    }
    static report::Report* LastSlip() {
        const auto viewers = Viewers();
        return viewers.isEmpty() ? nullptr : viewers.last()->CRViewer1->ReportSource().get();
    }
    static void CloseViewers() {
        for (frmReportViewer* v : Viewers())
            ui::Forms::Unload(v);
    }
    // A ventilator day typed into the charge window and saved by Enter on the questions.
    void PostVentilator(frmCharge* w) {
        gesture::ClickCell(w->mshflexEntry, 1, 1);
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        EnterValue(QStringLiteral("1"));
        prompter().ExpectMessagePressing(kConfirm, Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
    }
    // The posted line of the item clicked, then the button.
    static void ClickPostedLine(ui::FlexGrid* list, const QString& item) {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 2) == item && !list->TextMatrix(r, 4).startsWith(u'-')) {
                gesture::ClickCell(list, r, 2);
                return;
            }
        ADD_FAILURE() << "no posted line of " << item.toStdString();
    }

    frmSearch* list_ = nullptr;
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class PatientContextTest : public server_road::OnEachRoad<PatientContextTestFixture> {};

// The slip of a save and its reprint at a site with the sixteen-value slip: membership, company and admission type
// of the window's patient.
TEST_P(PatientContextTest, ChargeSlipAndReprintNameTheWindowsPatient) {
    auto* w = OpenFromChart<frmCharge>(5);
    ASSERT_TRUE(w);
    ChartMovesOn();
    PostVentilator(w);
    QStringList slip = Values(LastSlip());
    ASSERT_EQ(slip.size(), 16);
    EXPECT_EQ(slip[2], QStringLiteral("00100001"));
    EXPECT_EQ(slip[4], QStringLiteral("Member"));
    EXPECT_EQ(slip[5], kCompany);
    EXPECT_EQ(slip[11], QStringLiteral("PHIC - VERIFIED"));
    EXPECT_TRUE(LastSlip()->PageText().join(u'\n').contains(kCompany));
    CloseViewers();

    ClickPostedLine(w->mshflexList, QStringLiteral("MVEN"));
    gesture::Click(w->cmdOption[0]);
    prompter().VerifyDone();
    slip = Values(LastSlip());
    ASSERT_EQ(slip.size(), 16);
    EXPECT_EQ(slip[15], QStringLiteral("REPRINTED COPY"));
    EXPECT_EQ(slip[4], QStringLiteral("Member"));
    EXPECT_EQ(slip[5], kCompany);
    EXPECT_EQ(slip[11], QStringLiteral("PHIC - VERIFIED"));
}

// At the discount site the slip carries the pay label and the company, save and reprint alike.
TEST_P(PatientContextTest, DiscountSlipAndReprintNameTheWindowsPatient) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    auto* w = OpenFromChart<frmCharge>(5);
    ASSERT_TRUE(w);
    ChartMovesOn();
    PostVentilator(w);
    QStringList slip = Values(LastSlip());
    ASSERT_EQ(slip.size(), 13);
    EXPECT_EQ(slip[6], QStringLiteral("PAY PATIENT"));
    EXPECT_EQ(slip[12], kCompany);
    CloseViewers();

    ClickPostedLine(w->mshflexList, QStringLiteral("MVEN"));
    gesture::Click(w->cmdOption[0]);
    prompter().VerifyDone();
    slip = Values(LastSlip());
    ASSERT_EQ(slip.size(), 13);
    EXPECT_EQ(slip[6], QStringLiteral("PAY PATIENT"));
    EXPECT_EQ(slip[12], kCompany);
}

// The cash assessment prices a package by the class of its own patient's bed and prints her insurer and company.
TEST_P(PatientContextTest, CashAssessmentPricesAndPrintsForItsOwnPatient) {
    Switch(QStringLiteral("ICUEnableCashAssessmentForAll"), true);
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, Unit) VALUES ('CVCP', "
                                "'Central line insertion package', 'SET')"));
    Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStock (LocationID, ItemID, OnHand) VALUES ('CSR', 'CVCP', "
                                "10)"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbICUChargeSlip SET AssessNum = 880"));
    auto* w = OpenFromChart<frmCashAssessment>(7);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txtId->text(), kCompanyPatient);
    ChartMovesOn();
    gesture::ClickCell(w->mshflexEntry, 1, 1);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CVCP"));
    EnterValue(QStringLiteral("CVCP"));
    // Class D: the package's fourth rate, not the fifth of the chart's patient.
    EXPECT_EQ(text::Val(w->mshflexEntry->TextMatrix(1, AssessmentFrame::colUnitPrice)), 2250);
    prompter().ExpectMessagePressing(kAssessConfirm, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    const QStringList slip = Values(LastSlip());
    ASSERT_EQ(slip.size(), 17);
    EXPECT_EQ(slip[4], QStringLiteral("Member"));
    EXPECT_EQ(slip[5], kCompany);
    EXPECT_EQ(slip[11], QStringLiteral("PHIC - VERIFIED"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE IDNum = ? AND ItemID = 'CVCP' "
                                   "AND Amount = 2250"),
                    {kCompanyPatient}),
              1);
}

// A doctor named for an exam request goes with that request only: a later posting without ICU items sends none.
TEST_P(PatientContextTest, RequestingDoctorOfAnExamRequestIsNotSentWithALaterPosting) {
    auto* w = OpenFromChart<frmCharge>(5);
    ASSERT_TRUE(w);
    frmFinal* chart = Chart();
    // The nurse ticks an exam in the chart's laboratory list and sends it for doctor 109.
    QListWidget* lab = chart->lstListLaboratory;
    int row = -1;
    for (int i = 0; i < lab->count(); ++i)
        if (chart::ItemOf(lab->item(i)).code == QStringLiteral("LIVP")) row = i;
    ASSERT_GE(row, 0);
    gesture::ClickCell(lab, 0);
    gesture::Press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        gesture::Press(Qt::Key_Down);
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { gesture::Click(d.Command1); });
    gesture::Press(Qt::Key_Space);
    prompter().VerifyDone();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    gesture::Click(chart->cmdSave);
    prompter().VerifyDone();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = ? AND DoctorID = '109'"),
                    {kCompanyPatient}),
              1);
    CloseViewers();

    PostVentilator(w);
    ASSERT_EQ(w->SlipNumber, QStringLiteral("C0004521Q"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND "
                                   "ItemID = 'MVEN' AND ISNULL(DoctorID, '') = '' AND ISNULL(DoctorName, '') = ''")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE DoctorID = '109'")), 0);
}

// A revocation written after the patient moved records the bed she is in now, not the one the window showed.
// A save of the window's patient that asks for a requesting doctor proposes her attending doctor, not the one of the
// patient the chart shows now.
TEST_P(PatientContextTest, TheRequestingDoctorProposedIsTheWindowsPatients) {
    auto* w = OpenFromChart<frmCharge>(5);
    ASSERT_TRUE(w);
    ChartMovesOn();
    ASSERT_EQ(AttendingDoctorCode, QStringLiteral("105")); // patient B's
    gesture::Show(w);
    gesture::ClickCell(w->mshflexEntry, 1, 1);
    EnterValue(QStringLiteral("IC"));
    EnterValue(QStringLiteral("MVEN"));
    EnterValue(QStringLiteral("1"));
    prompter().ExpectMessagePressing(kConfirm, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AcceptProposedRequestingDoctor(prompter());
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = ? AND "
                                   "ItemID = 'MVEN' AND DoctorID = '101'"),
                    {w->SlipNumber}),
              1);
}

TEST_P(PatientContextTest, RevocationRecordsTheRoomThePatientIsInNow) {
    auto* w = OpenFromChart<frmCharge>(5);
    ASSERT_TRUE(w);
    PostVentilator(w);
    CloseViewers();
    // Another station moves the patient to bed 15 while the window stays open.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-15' WHERE IDNum = ?"),
                 {kCompanyPatient});
    ClickPostedLine(w->mshflexList, QStringLiteral("MVEN"));
    prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke Mechanical Ventilator per day?"),
                                     Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Not used"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    gesture::Click(w->cmdOption[1]);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = ? AND ItemID = 'MVEN' "
                                   "AND Quantity < 0 AND RoomID = 'ICU-15'"),
                    {kCompanyPatient}),
              1);
}

// ---- late charges ----

class LateChargeContextTest : public PatientContextTest {
protected:
    void SetUp() override {
        PatientContextTest::SetUp();
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargeSlip (ChargeSlip, IChargeslip) VALUES (7301, 1)"));
    }
    // The receivable window from the main menu, the patient found by admission number and double-clicked.
    frmRecievable* OpenFor(const QString& idNum) {
        ui::OpenWindow(QStringLiteral("frmRecievable"));
        auto* w = ui::Forms::Find<frmRecievable>();
        if (!w) return nullptr;
        gesture::Show(w);
        prompter().ExpectModal<frmSearchRecievable>([=](frmSearchRecievable& d) {
            d.optPatientType[0]->click();
            d.txtSearch[2]->setText(idNum);
            d.Command1->click();
            for (int r = 1; r < d.mshflexList->Rows(); ++r)
                if (d.mshflexList->TextMatrix(r, 2) == idNum) d.mshflexList->SetRow(r);
            d.mshflexList_DblClick();
            if (d.isVisible()) d.Command2->click();
        });
        gesture::Click(w->Command1[3]);
        prompter().VerifyDone();
        return w;
    }
    void PostLate(frmRecievable* w, const QString& dept, const QString& code) {
        gesture::Click(w->txtEntry);
        EnterValue(dept);
        EnterValue(code);
        EnterValue(QStringLiteral("1"));
        prompter().ExpectMessagePressing(
            QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the Department "
                           "Code and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving this "
                           "charge(s)?"),
            Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
    }
};

// At the discount site the reprinted late-charge slip fills the layout in its own order with the window's patient:
// her pay label and company, the room in the room's place, the doctor in the doctor's.
TEST_P(LateChargeContextTest, DiscountReprintFollowsTheLayoutWithTheWindowsPatient) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    // The chart's patient is another one.
    list_ = OpenList();
    ChartMovesOn();
    frmRecievable* w = OpenFor(QStringLiteral("2609142"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txtId->text(), QStringLiteral("2609142"));
    PostLate(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    CloseViewers();
    ClickPostedLine(w->mshflexList, QStringLiteral("MVEN"));
    gesture::Click(w->cmdOption[0]);
    prompter().VerifyDone();
    report::Report* r = LastSlip();
    ASSERT_TRUE(r);
    QStringList names;
    for (const auto& p : r->ParameterFields())
        names << p.Name();
    const QStringList values = Values(r);
    ASSERT_EQ(values.size(), 13);
    const auto value = [&](const char* name) { return values.value(names.indexOf(QLatin1String(name))); };
    EXPECT_EQ(value("PayPatient"), QStringLiteral("PAY PATIENT"));
    EXPECT_EQ(value("Company"), kCompany);
    EXPECT_EQ(value("Room"), w->txtRoom->text());
    EXPECT_EQ(value("Doctor"), w->txtDoctor1->text());
    EXPECT_FALSE(w->txtDoctor1->text().isEmpty());
    EXPECT_EQ(value("PostedOn"), value("SlipDate"));
}

// Revoking a late-charged supply or medicine of a package: the reversed stock-card line takes the package, not the
// name of the nurse who posted it, and a medicine's reversal the dosage it was posted with.
TEST_P(LateChargeContextTest, RevokedLineKeepsItsPackageAndDosage) {
    Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
    Switch(QStringLiteral("ICUShowDosagePostMedicines"), true);
    const struct {
        const char* dept;
        const char* code;
        const char* dosage; // picked from the dosage list as the line is typed; none for a supply
    } cases[] = {{"CS", "CSR02", nullptr}, {"PH", "MED02", "TID"}};
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        // The lettered code opens the list of items, then a medicine asks its dosage.
        billing_gesture::PickIfListed(prompter(), QString::fromLatin1(c.dept), code);
        if (c.dosage)
            prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
                for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                    if (list.lvwCandidates->item(r, 0)->text() == QLatin1String(c.dosage)) list.Pick(r);
            });
        PostLate(w, QString::fromLatin1(c.dept), code);
        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = 'CVCP' WHERE IdNum = '2608141' "
                                    "AND ItemID = ?"),
                     {code});
        gesture::Click(w->Command1[5]);
        ClickPostedLine(w->mshflexList, code);
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke this charge?"), Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Unopened"));
        AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
        gesture::Click(w->cmdOption[1]);
        prompter().VerifyDone();
        const db::Recordset reversal = Db().Inspect(
            QStringLiteral("SELECT PackageID, IFNULL(DosageID, '') AS DosageID FROM INVENTORY.tbInvStockCard WHERE "
                           "IdNum = '2608141' AND ItemID = ? AND Quantity < 0"),
            {code});
        ASSERT_FALSE(reversal.Eof()) << c.code;
        EXPECT_EQ(reversal.Fields(QStringLiteral("PackageID")).Text(), QStringLiteral("CVCP")) << c.code;
        EXPECT_EQ(reversal.Fields(QStringLiteral("DosageID")).Text(), QString::fromLatin1(c.dosage ? c.dosage : ""))
            << c.code;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IdNum = '2608141' AND "
                                   "PackageID <> 'CVCP' AND ISNULL(PackageID, '') <> ''")),
              0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PatientContextTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
INSTANTIATE_TEST_SUITE_P(Roads, LateChargeContextTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
