// The main window's claim form (CF4) and statement of account commands: opened from the Inquiry menu for the
// picked patient, filled or read, printed.
#include "Gestures.h"
#include "MainWindowFixture.h"
#include "components/clsCF4.h"
#include "components/clsSOA.h"
#include "core/HospitalSettings.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Runs the two commands as a nurse would, with every dialog answered from expectations queued
// beforehand. A test puts a patient into the modGlobals globals, seeds a bill if it needs one,
// queues the modal or message it expects, then triggers the menu action. The queued handler runs
// while the dialog is open, so the window's contents are checked and its buttons pressed inside
// that trigger call. One test skips the menu and prints through the statement component directly.
// Results are read from the window, the kept print or the database.
class StatementAndClaimForm : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        menu_ = StartSignedIn();
    }
    // Stands in for picking on the patient list. Nothing here checks that the three values belong
    // to one patient, so pass numbers that match.
    void Pick(const QString& idNum, const QString& hospNum, const QString& name) {
        modGlobals::CurrentIdNum = idNum;
        modGlobals::CurrentHospNum = hospNum;
        modGlobals::CurrentPatientName = name;
    }
    // A bill of three departments' charges, a deposit and the insurer's share.
    void Bill(const QString& idNum) {
        // Cleared first, so the totals come from the rows below alone, whatever the patient was
        // billed before.
        for (const char* table : {"BILLING..tbBillDailyBill", "BILLING..tbBillPayments", "BILLING..tbBillCredit"})
            Setup(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE IDNum = ?"),
                  {idNum});
        // Two LB rows and one XR row, so that grouping shows: 1,000 + 500.25 = 1,500.25 and
        // 800.00, together 2,300.25.
        Setup(
            QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                           "TransDate) VALUES (?, 'ICU-1', 'LB', 'ABG1', 1, 1000, GETDATE()), "
                           "(?, 'ICU-2', 'LB', 'CBC1', 1, 500.25, GETDATE()), "
                           "(?, 'ICU-3', 'XR', 'CXR1', 1, 800, GETDATE())"),
            {idNum, idNum, idNum});
        // Stored as a positive amount; the statement lists it as -1,000.00 but totals payments as
        // 1,000.00.
        Setup(QStringLiteral("INSERT INTO BILLING..tbBillPayments (IDNum, ORNumber, PaymentDate, PaymentType, Amount, "
                             "UserID) VALUES (?, 'OR-1', GETDATE(), 'DEPOSIT', 1000, 'CASH01')"),
              {idNum});
        // Stored already negative, so it is added, not subtracted: 2,300.25 - 1,000 - 500 = 800.25
        // due.
        Setup(QStringLiteral("INSERT INTO BILLING..tbBillCredit (IDNum, RevenueID, ItemID, Amount, DrCr, LGRP, "
                             "TransDate) VALUES (?, 'Z2', 'PHIC', -500, 'C', 'D', GETDATE())"),
              {idNum});
    }
    mdiICUMenu* menu_ = nullptr;
};

} // namespace

TEST_F(StatementAndClaimForm, TheStatementAtBravShowsChargesPaymentsAdjustmentsAndBalanceAndPrints) {
    // SetUp has already started the window, so the menus are applied again once the site is
    // changed.
    modGlobals::SiteCode = QStringLiteral("BRAV");
    menu_->ApplySiteMenus();
    menu_->RefreshCommandAvailability();
    Bill(QStringLiteral("2612005"));
    // The blanks around the number are deliberate: the bill is stored under the bare number and
    // must still be found.
    Pick(QStringLiteral(" 2612005 "), QStringLiteral("00100005"), QStringLiteral("DEMO"));
    ASSERT_TRUE(menu_->mnuSOA->isVisible());
    ASSERT_TRUE(menu_->mnuSOA->isEnabled());
    std::shared_ptr<report::Report> printed;
    prompter().ExpectModal<components::frmSOA>([&](components::frmSOA& w) {
        EXPECT_EQ(w.lblCharges->text(), QStringLiteral("2,300.25"));
        EXPECT_EQ(w.lblPayments->text(), QStringLiteral("1,000.00"));
        EXPECT_EQ(w.lblAdjustments->text(), QStringLiteral("-500.00"));
        EXPECT_EQ(w.lblBalance->text(), QStringLiteral("800.25"));
        QStringList rows;
        // A heading has no item in the amount column, hence the null check; a charge row reads
        // "X-Ray | 800.00".
        for (int r = 0; r < w.grdStatement->rowCount(); ++r)
            rows << w.grdStatement->item(r, 0)->text().trimmed() +
                        (w.grdStatement->item(r, 2) ? QStringLiteral(" | ") + w.grdStatement->item(r, 2)->text()
                                                    : QString());
        // Each section under its heading: the departments' charges, the deposit, the insurer's share.
        EXPECT_EQ(rows, (QStringList{QStringLiteral("CHARGES BY DEPARTMENT"), QStringLiteral("Laboratory | 1,500.25"),
                                     QStringLiteral("X-Ray | 800.00"), QStringLiteral("PAYMENTS"),
                                     QStringLiteral("DEPOSIT OR-1 | -1,000.00"), QStringLiteral("ADJUSTMENTS"),
                                     QStringLiteral("Z2 PHIC | -500.00")}));
        // Queued inside the handler because the message comes up during the click; Escape then
        // closes the form and lets the trigger return.
        prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        gesture::Click(w.cmdPrint);
        gesture::Escape();
    });
    menu_->mnuSOA->trigger();
    // Without this, a statement that never opened would skip every check in the handler unnoticed.
    prompter().VerifyDone();
}

TEST_F(StatementAndClaimForm, TheStatementPrintsItsSectionsAndBalance) {
    Bill(QStringLiteral("2612005"));
    auto statement = components::CreateAs<components::clsSOA>(QStringLiteral("Zembrach.clsSOA"));
    statement->HospitalNumber = QStringLiteral("00100005");
    statement->UserID = QStringLiteral("N1001");
    statement->UserName = QStringLiteral("Dela Cruz, Maria Santos");
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    statement->Print(QStringLiteral("2612005"));
    // The print is kept even with no printer installed, which is how its text can be read.
    ASSERT_NE(statement->LastPrint(), nullptr);
    const QString lines = statement->LastPrint()->PrintedLines().join(u'\n');
    for (const char* text :
         {"STATEMENT OF ACCOUNT", "CHARGES BY DEPARTMENT", "PAYMENTS", "ADJUSTMENTS", "BALANCE", "800.25", "2,300.25",
          // whose statement it is, and whose hospital
          "Villanueva, Ernesto Sy", "San Rafael Medical Center", "1120 Rizal Avenue"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(text))) << text << "\n" << lines.toStdString();
}

TEST_F(StatementAndClaimForm, AConnectionRefusedByTheStatementIsSaid) {
    modGlobals::SiteCode = QStringLiteral("BRAV");
    menu_->ApplySiteMenus();
    menu_->RefreshCommandAvailability();
    Pick(QStringLiteral("2612005"), QStringLiteral("00100005"), QStringLiteral("DEMO"));
    // Changed after sign-in, so only the statement's own connection is refused. No modal is
    // queued, just the message.
    modGlobals::CurrentUser->servername = QStringLiteral("ANOTHER-SERVER");
    prompter().ExpectMessage(QStringLiteral("Unable to initialize Zembrach.Dll"));
    menu_->mnuSOA->trigger();
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
}

TEST_F(StatementAndClaimForm, TheClaimFormFromTheMenuKeepsTheEntriesOfThePickedAdmission) {
    Pick(QStringLiteral("2612003"), QStringLiteral("00100003"), QStringLiteral("DEMO, PATIENT"));
    ASSERT_TRUE(menu_->mnuCF4->isEnabled());
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        // Only the first box is clicked; Tab must lead to the admitting diagnosis, so this also
        // holds the tab order.
        gesture::Click(w.txtEntry[0]);
        gesture::Type(QStringLiteral("DYSPNEA"));
        gesture::Tab();
        gesture::Type(QStringLiteral("PNEUMONIA"));
        prompter().ExpectMessage(QStringLiteral("CF4 entries saved."));
        gesture::Click(w.cmdSave);
        gesture::Click(w.cmdClose);
    });
    menu_->mnuCF4->trigger();
    prompter().VerifyDone();
    // Read back over a separate connection, so the values come from the database and not from the
    // closed window.
    auto c = db::Connection::OpenEmbedded(DataFolder());
    const db::Recordset rs = c->Open(QStringLiteral("SELECT ChiefComplaint, AdmittingDiagnosis, StationID, UserID "
                                                    "FROM STATION..tbNurseCF4 WHERE IDNum = '2612003'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("ChiefComplaint")).Text(), QStringLiteral("DYSPNEA"));
    EXPECT_EQ(rs.Fields(QStringLiteral("AdmittingDiagnosis")).Text(), QStringLiteral("PNEUMONIA"));
    // Neither the station nor the user was typed; the save fills them in from the signed-in
    // session.
    EXPECT_EQ(rs.Fields(QStringLiteral("StationID")).Text(), QStringLiteral("ICU"));
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));
}
