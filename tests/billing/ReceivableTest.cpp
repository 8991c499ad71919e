// Late charges: the patient search, the header of an in-patient and an out-patient, what entry does differently
// from the charge window, and the save, revocation and reprint with the rows they write.
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "BillingGestures.h"
#include "Golden.h"
#include "ScreenFit.h"
#include "billing/BillingWindows.h"
#include "billing/charges/frmPSIReading.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Validation.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/ScreenFit.h"
#include "shell/frmReportViewer.h"

#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QRegularExpression>

using text::Val;

namespace {

const QString kConfirm = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                        "Department Code and the Item Code of the Procedure/Item.\n\rDo you want to "
                                        "proceed in saving this charge(s)?");
const QString kInvoiced = QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n "
                                         "Please contact Accounts Receivable Section.");

class ReceivableTestFixture : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        billing::RegisterWindows();
        Switch(QStringLiteral("CheckPNF"), false);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargeSlip (ChargeSlip, IChargeslip) VALUES (7301, 1)"));
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ui::UnregisterWindow(QStringLiteral("frmRecievable"));
        ChartTest::TearDown();
    }

    static frmRecievable* Open() {
        ui::OpenWindow(QStringLiteral("frmRecievable"));
        return ui::Forms::Find<frmRecievable>();
    }
    // The nurse searches by one box and double-clicks the row of the admission.
    void Pick(frmRecievable* w, int box, const QString& criterion, const QString& idNum, bool outPatient = false,
              const QString& refusal = QString(), const std::function<void()>& then = {}) {
        prompter().ExpectModal<frmSearchRecievable>([=, this](frmSearchRecievable& d) {
            d.optPatientType[outPatient ? 1 : 0]->click();
            d.txtSearch[box]->setText(criterion);
            d.Command1->click();
            int row = -1;
            for (int r = 1; r < d.mshflexList->Rows(); ++r)
                if (d.mshflexList->TextMatrix(r, 2) == idNum) row = r;
            ASSERT_GT(row, 0) << idNum.toStdString();
            d.mshflexList->SetRow(row);
            if (!refusal.isEmpty()) prompter().ExpectMessage(refusal);
            d.mshflexList_DblClick();
            if (d.isVisible()) d.Command2->click();
        });
        if (then) then();
        w->Command1[3]->click();
    }
    frmRecievable* OpenFor(const QString& idNum, bool outPatient = false) {
        frmRecievable* w = Open();
        Pick(w, 2, idNum, idNum, outPatient);
        return w;
    }
    static void Type(frmRecievable* w, const QString& text) {
        w->txtEntry->setText(text);
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    // In a department that keeps stock a code with letters first is picked from the list of items.
    void Item(frmRecievable* w, const QString& dept, const QString& code, const QString& qty) {
        Type(w, dept);
        billing_gesture::PickIfListed(prompter(), dept, code);
        Type(w, code);
        if (!qty.isEmpty()) Type(w, qty);
    }
    static QString Cell(frmRecievable* w, int row, int col) { return w->mshflexEntry->TextMatrix(row, col); }
    void AnswerSave(const QString& user = QStringLiteral("N1001"), const QString& code = QStringLiteral("nurse1")) {
        prompter().ExpectMessage(kConfirm, ui::Answer::Yes);
        AnswerUserValidation(prompter(), user, code);
    }
    qint64 Counter() { return Count(QStringLiteral("SELECT ChargeSlip FROM STATION..tbICUChargeSlip")); }
    static int ListRow(frmRecievable* w, const QString& item) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 2) == item && !w->mshflexList->TextMatrix(r, 4).startsWith(u'-'))
                return r;
        return -1;
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ReceivableTest : public server_road::OnEachRoad<ReceivableTestFixture> {};

// The list: billed patients blue, cash-basis patients red, nothing found a blank disabled row; the last-name box
// takes no digits and upper-cases letters.
TEST_P(ReceivableTest, SearchColoursAndBoxes) {
    const auto record = components::CreateAs<components::clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
    QString server;
    record->InitConnection(&Db(), server);
    frmSearchRecievable d(*record, nullptr);
    int key = 'm';
    d.txtSearch_KeyPress(0, key);
    EXPECT_EQ(key, int('M'));
    key = '7';
    d.txtSearch_KeyPress(0, key);
    EXPECT_EQ(key, 0);
    key = '7';
    d.txtSearch_KeyPress(1, key);
    EXPECT_EQ(key, int('7'));

    const struct {
        const char* name;
        const char* idNum;
        QColor colour;
    } cases[] = {{"MERCADO", "2608141", Qt::blue}, {"PASCUAL", "2609142", Qt::red}, {"DIZON", "2610101", Qt::blue}};
    for (const auto& c : cases) {
        d.txtSearch[0]->setText(QString::fromLatin1(c.name));
        d.SearchPatients();
        ASSERT_GE(d.mshflexList->Rows(), 2);
        EXPECT_EQ(d.mshflexList->TextMatrix(1, 2), QString::fromLatin1(c.idNum)) << c.name;
        EXPECT_EQ(d.mshflexList->item(1, 3)->foreground().color(), c.colour) << c.name;
        // Dates as the station writes them.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"))
                        .match(d.mshflexList->TextMatrix(1, 5))
                        .hasMatch())
            << d.mshflexList->TextMatrix(1, 5).toStdString();
        EXPECT_TRUE(d.mshflexList->isEnabled());
        EXPECT_FALSE(d.ProgressBar1->isVisible());
    }
    d.txtSearch[0]->setText(QStringLiteral("NOBODYHERE"));
    d.SearchPatients();
    EXPECT_EQ(d.mshflexList->Rows(), 2);
    EXPECT_TRUE(d.mshflexList->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(d.mshflexList->isEnabled());
    // Another patient type empties the list.
    d.txtSearch[0]->setText(QStringLiteral("MERCADO"));
    d.SearchPatients();
    d.optPatientType[1]->click();
    EXPECT_TRUE(d.mshflexList->TextMatrix(1, 1).isEmpty());
    prompter().VerifyDone();
}

// An invoiced account is refused: nobody is loaded and Save stays greyed.
TEST_P(ReceivableTest, InvoicedAccountRefused) {
    frmRecievable* w = Open();
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    Pick(w, 1, QStringLiteral("00100031"), QStringLiteral("2610101"), false, kInvoiced);
    prompter().VerifyDone();
    EXPECT_TRUE(w->txtId->text().isEmpty());
    EXPECT_TRUE(w->ReceivableIdNum.isEmpty());
    EXPECT_FALSE(w->Command1[0]->isEnabled());
}

// The header of a billed in-patient and of an out-patient visit; the chart's patient record stays as it was, and the
// unit's current patient, which the main window's reports follow during the session, comes back after it.
TEST_P(ReceivableTest, HeaderOfInAndOutPatientLeavesTheUnitPatientAlone) {
    modGlobals::CurrentIdNum = QStringLiteral("2612001");
    modGlobals::CurrentHospNum = QStringLiteral("00100001");
    ASSERT_TRUE(modGlobals::PatientRecord().ValidateAdmission(QStringLiteral("2612001")));
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    prompter().VerifyDone();
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("Mercado, Ernesto Lualhati"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("00100041"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ICU-06"));
    EXPECT_EQ(w->txtBloodType->text(), QStringLiteral("O+"));
    EXPECT_EQ(w->txtDiagnosis->text(), QStringLiteral("Acute exacerbation of COPD"));
    EXPECT_FALSE(w->txtDateDischarged->text().isEmpty());
    EXPECT_EQ(w->ReceivableMembership, QStringLiteral("Senior citizen"));
    EXPECT_EQ(w->ReceivableCompany, QStringLiteral("PERSONAL"));
    EXPECT_EQ(w->ReceivablePatientType, QStringLiteral("I"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());

    Pick(w, 0, QStringLiteral("MERCADO"), QStringLiteral("2612143B"), true);
    prompter().VerifyDone();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612143B"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->ReceivablePatientType, QStringLiteral("O"));
    EXPECT_EQ(w->RoomClass, QStringLiteral("A"));
    EXPECT_EQ(w->txtDoctor2->text(), w->txtDoctor1->text());
    EXPECT_TRUE(w->txtDiagnosis->text().isEmpty());
    EXPECT_TRUE(w->txtAdiet->text().isEmpty());

    // The main window's ledger and request status speak of the picked visit while late charges are open.
    EXPECT_EQ(modGlobals::CurrentIdNum, QStringLiteral("2612143B"));
    EXPECT_EQ(modGlobals::PatientRecord().Admission().IdNum, QStringLiteral("2612001"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
    w->Command1[2]->click();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmRecievable>(), nullptr);
    EXPECT_EQ(modGlobals::CurrentIdNum, QStringLiteral("2612001"));
    EXPECT_EQ(modGlobals::CurrentHospNum, QStringLiteral("00100001"));
    EXPECT_EQ(modGlobals::PatientRecord().Admission().IdNum, QStringLiteral("2612001"));
}

// A new patient picked over typed rows: the nurse is asked, and No keeps the rows and the patient.
TEST_P(ReceivableTest, AnotherPatientAsksBeforeTheRowsGo) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    // Enter on the question keeps them too: No is preselected where her rows would go.
    const QString removed = QStringLiteral("The charges entered for ") + w->txtPatient->text() +
                            QStringLiteral(" will be removed.\r\n\r\nAre you sure you want to continue?");
    Pick(w, 2, QStringLiteral("2609142"), QStringLiteral("2609142"), false, QString(),
         [&] { prompter().ExpectMessagePressing(removed, ScriptedPrompter::Press::Enter); });
    prompter().VerifyDone();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2608141"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
    Pick(w, 2, QStringLiteral("2609142"), QStringLiteral("2609142"), false, QString(),
         [this] { prompter().ExpectMessageContaining(QStringLiteral("will be removed"), ui::Answer::No); });
    prompter().VerifyDone();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2608141"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
    Pick(w, 2, QStringLiteral("2609142"), QStringLiteral("2609142"), false, QString(),
         [this] { prompter().ExpectMessageContaining(QStringLiteral("will be removed"), ui::Answer::Yes); });
    prompter().VerifyDone();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2609142"));
    EXPECT_TRUE(Cell(w, 1, frmRecievable::colCode).isEmpty());
}

// What entry does apart from the charge window: the same service or supply on another row (the last row
// included) is refused, the stock check reads the row's own item, and a doctor's fee always reaches its price.
TEST_P(ReceivableTest, EntryRulesOfLateCharges) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    Hospital(QStringLiteral("isAllowEditAmount"), 0);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QString());
    EXPECT_EQ(Cell(w, 1, frmRecievable::colDescription), QStringLiteral("Mechanical Ventilator per day"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colQty), QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->Col(), int(frmRecievable::colQty));
    Type(w, QStringLiteral("2"));
    EXPECT_EQ(Val(Cell(w, 1, frmRecievable::colAmount)), 2 * Val(Cell(w, 1, frmRecievable::colUnitPrice)));
    // The box went to the next row, which is the grid's last.
    ASSERT_EQ(w->mshflexEntry->Rows(), 3);
    Type(w, QStringLiteral("IE"));
    prompter().ExpectMessage(QStringLiteral("Can't charge the same Service."));
    Type(w, QStringLiteral("MVEN"));
    prompter().VerifyDone();
    // The same item typed first on the last row is refused on the row above too.
    w->Command1_Click(1);
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QStringLiteral("1"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR01"), QStringLiteral("1"));
    w->entry->MoveTo(1, frmRecievable::colCode);
    w->entry->mshflexEntry_EnterCell();
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR01"));
    prompter().ExpectMessage(QStringLiteral("Can't charge the same Medicine/Supply."));
    Type(w, QStringLiteral("CSR01"));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w, 1, frmRecievable::colDescription).isEmpty());
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colUnitPrice, 1));
    EXPECT_FALSE(w->ColumnExempt(frmRecievable::colQty, 1));
}

// A typed amount may raise the charge but never lower it below quantity times price; an oxygen row answered on
// the tank keeps its own answer, and the next row takes typed amounts again.
TEST_P(ReceivableTest, AmountAndOxygenRowsKeepTheirOwnState) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    Hospital(QStringLiteral("isAllowEditAmount"), 1);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"), QString());
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::Yes);
    prompter().ExpectModal<frmPSIReading>([](frmPSIReading& d) {
        d.txtTank->setText(QStringLiteral("T-610"));
        d.LookUpTank();
        d.txtInitialReading->setText(QStringLiteral("2000"));
        d.txtLastReading->setText(QStringLiteral("1750"));
        d.lblExit_Click(1);
    });
    Type(w, QStringLiteral("1"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, frmRecievable::colPSI), QStringLiteral("1"));
    const QString oxygenAmount = Cell(w, 1, frmRecievable::colAmount);
    EXPECT_EQ(Val(oxygenAmount), 2.5 * Val(Cell(w, 1, frmRecievable::colUnitPrice)));
    // Enter in the amount of the tank row stores nothing.
    Type(w, QStringLiteral("99999"));
    EXPECT_EQ(Cell(w, 1, frmRecievable::colAmount), oxygenAmount);
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    const double least = Val(Cell(w, 2, frmRecievable::colUnitPrice));
    prompter().ExpectMessage(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price."));
    Type(w, QString::number(least - 0.01, 'f', 2));
    prompter().VerifyDone();
    EXPECT_EQ(Val(Cell(w, 2, frmRecievable::colAmount)), least);
    Type(w, QString::number(least + 100));
    EXPECT_EQ(Val(Cell(w, 2, frmRecievable::colAmount)), least + 100);
}

// Two services and a supply posted under one slip in one transaction: the station's charges, the stock card, the
// slip's print lines, the late-charge mark and the counter.
TEST_P(ReceivableTest, SavePostsEveryRowUnderOneSlip) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("2"));
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"), QStringLiteral("1"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QStringLiteral("3"));
    prompter().VerifyDone();
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->SlipNumber, QStringLiteral("C0007301Q"));
    EXPECT_EQ(Counter(), 7302);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q' AND IDNum = "
                             "'2608141' AND UserID = 'N1001' AND StationCode = 'ICU'")),
        2);
    // The two services and the supply, all on the patient's bill.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0007301Q'")), 3);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0007301Q' AND ItemID = "
                             "'CSR02' AND Quantity = 3 AND Amount = 435")),
        1);
    // The slip being printed holds the supply's line (the services' lines are the posting procedure's).
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint WHERE ItemID = 'CSR02' AND "
                                   "Quantity = 3 AND Amount = 435 AND RevenueID = 'CS'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = '2608141'")), 0);
    // The window is ready for the next slip of the same patient; the list shows the three lines.
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2608141"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_GT(ListRow(w, QStringLiteral("MVEN")), 0);
    EXPECT_GT(ListRow(w, QStringLiteral("CSR02")), 0);
}

// An out-patient visit: its own table's mark, "O" on the charges.
TEST_P(ReceivableTest, OutPatientSave) {
    frmRecievable* w = OpenFor(QStringLiteral("2612143B"), true);
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"), QStringLiteral("1"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q' AND IDNum = "
                             "'2612143B' AND RoomID = 'ER/OPD'")),
        1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '2612143B'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = '2608141'")), 1);
}

// Refusals before anything is written, and a failure halfway that leaves nothing and keeps the grid.
TEST_P(ReceivableTest, RefusalsAndAFailureWriteNothing) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    prompter().ExpectMessage(QStringLiteral("Can't save a blank charge. Enter a charge first."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QString());
    prompter().ExpectMessageContaining(QStringLiteral("Please enter quantity to request for "));
    w->txtEntry->clear();
    w->mshflexEntry->SetTextMatrix(2, frmRecievable::colQty, QString());
    w->Command1[0]->click();
    prompter().VerifyDone();
    w->mshflexEntry->SetTextMatrix(2, frmRecievable::colQty, QStringLiteral("2"));
    Db().Execute(QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCard RENAME COLUMN TransDate TO Gone"));
    AnswerSave();
    prompter().ExpectRefusal(QStringLiteral("TransDate"));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Counter(), 7301);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = '2608141'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargePrint")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = '2608141'")), 1);
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, frmRecievable::colCode), QStringLiteral("CSR02"));
    // Invoiced while the nurse was typing: checked again as the save writes, and nothing goes.
    Db().Execute(QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCard RENAME COLUMN Gone TO TransDate"));
    Db().Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceNum = 'INV-26-0999' WHERE IDNum = '2608141'"));
    AnswerSave();
    prompter().ExpectMessage(kInvoiced);
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Counter(), 7301);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = '2608141'")), 0);
    EXPECT_EQ(Cell(w, 1, frmRecievable::colCode), QStringLiteral("MVEN"));
}

// Revoking: a service through the charge update, a supply on the stock card with its bill adjustment; the typed
// reason stays the reason and the supervisor is recorded apart; a second revoke of the same line is refused.
TEST_P(ReceivableTest, RevokeServiceAndSupply) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 1);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QStringLiteral("2"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();

    const auto revoke = [&](const QString& item, const QString& reason) {
        w->mshflexList->SetRow(ListRow(w, item));
        w->mshflexList_Click();
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), reason);
        AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
        w->cmdOption[1]->click();
        prompter().VerifyDone();
    };
    revoke(QStringLiteral("MVEN"), QStringLiteral("Ventilator not used"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q' AND ItemID = "
                             "'MVEN' AND Quantity = -1 AND UserID = 'HN2001'")),
        1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseChargeRevocation WHERE RefNum = 'C0007301Q' AND "
                             "ItemID = 'MVEN' AND SupervisorID = 'HN2001' AND Remarks = 'Ventilator not used'")),
        1);
    revoke(QStringLiteral("CSR02"), QStringLiteral("Returned unopened"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0007301Q' AND ItemID = "
                             "'CSR02' AND Quantity = -2 AND Amount = -290")),
        1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = 'C0007301Q' AND "
                                   "ItemID = 'CSR02' AND Amount = -290 AND Quantity = -2 AND SupervisorID = 'HN2001' "
                                   "AND Remarks = 'Returned unopened'")),
              1);
    // The line again: nothing is left of it.
    w->mshflexList->SetRow(ListRow(w, QStringLiteral("MVEN")));
    prompter().ExpectMessage(QStringLiteral("Can't cancel these Charges. The Total Amount is already zero."));
    w->mshflexList_DblClick();
    prompter().VerifyDone();
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ItemID = 'MVEN' AND Quantity < 0")),
        1);
}

// A medicine posted as part of a package with its dosage: the revocation's reversal carries the dosage and the
// package, read by their places in the list (the poster's name 10th, the package 11th, the dosage 12th), whatever
// names the list procedure gives its columns (the station's own, or a hospital's).
class PackagedMedicineRevoke : public ReceivableTestFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PackagedMedicineRevoke, TheReversalKeepsThePackageAndDosageHoweverTheListNamesThem) {
    {
        const bool hospitalsNames = GetParam();
        const QString slip = hospitalsNames ? QStringLiteral("C0007298Q") : QStringLiteral("C0007299Q");
        Db().Inspect(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (RefNum, IdNum, HospNum, StationCode, ItemID, "
                                    "LocationID, RevenueID, Quantity, Amount, UserID, TransDate, PackageID, DosageID) "
                                    "VALUES (?, '2608141', '00100041', 'ICU', '10014', '20', 'PH', 2, 77, 'N1001', "
                                    "datetime('now', '-1 hour'), 'PKG-CARDIAC', 'BID')"),
                     {slip});
        if (hospitalsNames) {
            // The same rows, the poster's name, the package and the dosage under names of the hospital's.
            Db().Inspect(QStringLiteral("UPDATE main.catalogue_procedures SET body = replace(replace(replace(body, "
                                        "'AS [Posted By]', 'AS PostedByName'), 'AS PackageID,', 'AS Package,'), "
                                        "'AS DosageID', 'AS Dosage') WHERE name = 'List_All_ICCharges'"));
            ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM main.catalogue_procedures WHERE name = "
                                           "'List_All_ICCharges' AND body LIKE '%AS Dosage%' AND body LIKE "
                                           "'%AS Package,%' AND body LIKE '%AS PostedByName%'")),
                      1);
        }
        frmRecievable* w = OpenFor(QStringLiteral("2608141"));
        ASSERT_EQ(w->mshflexList->Cols(), 13);
        int row = -1;
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 6) == slip) row = r;
        ASSERT_GT(row, 0);
        gesture::Show(w);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Not given"));
        AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
        gesture::DoubleClickCell(w->mshflexList, row, 3);
        prompter().VerifyDone();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = "
                                       "'10014' AND Quantity = -2 AND DosageID = 'BID' AND PackageID = 'PKG-CARDIAC'"),
                        {slip}),
                  1);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::Answer::Yes);
        gesture::Click(w->Command1[2]);
        prompter().VerifyDone();
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PackagedMedicineRevoke, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HospitalsOwnNames" : "StationsOwnList";
                         });

// A user without the right to cancel is refused after the validation; nothing is written.
TEST_P(ReceivableTest, RevokeNeedsTheRightToCancel) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    AnswerSave();
    w->Command1[0]->click();
    w->mshflexList->SetRow(ListRow(w, QStringLiteral("MVEN")));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this charge?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Wrong item"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to cancel charge(s)."));
    w->mshflexList_DblClick();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = '2608141' AND "
                                   "Quantity < 0")),
              0);
}

// The other site's slip after a save: the slip's own layout, its first page as the golden file holds it.
TEST_P(ReceivableTest, OtherSiteSlipPrintsItsOwnLayout) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    Hospital(QStringLiteral("IsPrintChargeSlip"), 1);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("2"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QStringLiteral("3"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->SlipNumber, QStringLiteral("C0007301A"));
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Print ChargeSlip"));
    report::Report* r = viewer->CRViewer1->ReportSource().get();
    ASSERT_TRUE(r);
    ExpectGolden(QStringLiteral("billing/golden/Charge_Slip.txt"), FirstPage(*r));
    // Its reprint is the site's discount layout, with what is still charged on the slip.
    ui::Forms::Unload(viewer);
    w->mshflexList->SetRow(ListRow(w, QStringLiteral("MVEN")));
    w->mshflexList_Click();
    w->cmdOption_Click(0);
    prompter().VerifyDone();
    viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
    EXPECT_TRUE(viewer->CRViewer1->ReportSource()->PageText().join(u'\n').contains(QStringLiteral("C0007301A")));
}

// A slip that cannot be laid out (its layout names a column the hospital's print table does not have) is said as
// not printed: the late charges stay posted under their slip and the account's flag stays cleared.
TEST_P(ReceivableTest, ASlipThatCannotPrintKeepsTheLateCharges) {
    Hospital(QStringLiteral("IsPrintChargeSlip"), 1);
    QTemporaryDir folder;
    QFile shipped(TestsPath("/../Reports/Charge_Slip_New.RPT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray layout = shipped.readAll();
    ASSERT_TRUE(layout.contains("SELECT p.ItemID,"));
    layout.replace("SELECT p.ItemID,", "SELECT p.Discount, p.ItemID,");
    QFile broken(folder.path() + QStringLiteral("/Charge_Slip_New.RPT"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(layout);
    broken.close();
    report::SetLayoutFolder(folder.path());
    const auto back =
        qScopeGuard([] { report::SetLayoutFolder(TestsPath("/../Reports")); });
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("2"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"), QStringLiteral("3"));
    AnswerSave();
    prompter().ExpectMessageContaining(QStringLiteral("The late charges were posted under charge slip C0007301Q, but "
                                                      "the slip could not be printed. Reprint it from the list of "
                                                      "charges."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmReportViewer>(), nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0007301Q'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0007301Q'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = '2608141'")), 0);
    EXPECT_EQ(Counter(), 7302);
}

// Elsewhere the reprint asks for the paper unless the station prints on blank paper only.
TEST_P(ReceivableTest, ReprintAsksForThePaper) {
    Hospital(QStringLiteral("IsPrintChargeSlip"), 1);
    Nursing(QStringLiteral("ICUNoPreprinted"), 0);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    for (auto* viewer = ui::Forms::Find<frmReportViewer>(); viewer; viewer = ui::Forms::Find<frmReportViewer>())
        ui::Forms::Unload(viewer);
    w->mshflexList->SetRow(ListRow(w, QStringLiteral("MVEN")));
    w->mshflexList_Click();
    prompter().ExpectMessage(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                             ui::Answer::No);
    w->cmdOption_Click(0);
    prompter().VerifyDone();
    auto* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_TRUE(viewer);
    const QString page = viewer->CRViewer1->ReportSource()->PageText().join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("REPRINTED COPY"))) << page.toStdString();
}

// Reprinting while printing is off says so.
TEST_P(ReceivableTest, ReprintWhilePrintingIsOff) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1"));
    AnswerSave();
    w->Command1[0]->click();
    w->mshflexList->SetRow(ListRow(w, QStringLiteral("MVEN")));
    w->mshflexList_Click();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    prompter().ExpectMessage(QStringLiteral("Sorry, printing is disabled. Please notify your IT department."));
    w->cmdOption_Click(0);
    prompter().VerifyDone();
}

// Each row's department decides which of its cells take a typed price: a doctor's fee keeps its price open after
// a service row, and a row read off an oxygen tank takes no typed amount while the next row does.
TEST_P(ReceivableTest, EachRowKeepsItsOwnOpenCells) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    Hospital(QStringLiteral("isAllowEditAmount"), 0);
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    w->mshflexEntry->SetRows(3);
    w->mshflexEntry->SetTextMatrix(1, frmRecievable::colDept, QStringLiteral("IE"));
    w->mshflexEntry->SetTextMatrix(2, frmRecievable::colDept, QStringLiteral("MD"));
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colUnitPrice, 1));
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colAmount, 1));
    EXPECT_FALSE(w->ColumnExempt(frmRecievable::colUnitPrice, 2));
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colAmount, 2));
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colDescription, 2));
    Hospital(QStringLiteral("isAllowEditAmount"), 1);
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colUnitPrice, 2));
    EXPECT_FALSE(w->ColumnExempt(frmRecievable::colAmount, 2));
    Hospital(QStringLiteral("IsShowAmount"), 0);
    EXPECT_TRUE(w->ColumnExempt(frmRecievable::colAmount, 2));
}

// The window and its search on a 1366x768 screen: within the work area, every control within reach.
TEST_P(ReceivableTest, WindowsFitASmallScreen) {
    frmRecievable* w = OpenFor(QStringLiteral("2608141"));
    ASSERT_NE(w, nullptr);
    ui::FitOnScreen(w, kSmallScreenWorkArea);
    EXPECT_LE(w->width(), kSmallScreenWorkArea.width());
    EXPECT_LE(w->height(), kSmallScreenWorkArea.height() - 30);
    ExpectEveryControlReachable(w, QStringLiteral("frmRecievable"));
    frmSearchRecievable& search = w->SearchDialog();
    search.show();
    EXPECT_LE(search.height(), kSmallScreenWorkArea.height());
    ExpectEveryControlReachable(&search, QStringLiteral("frmSearchRecievable"));
    search.hide();
}

INSTANTIATE_TEST_SUITE_P(Roads, ReceivableTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
