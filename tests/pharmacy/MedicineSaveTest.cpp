#include "DataFolderFault.h"
#include "Gestures.h"
#include "Golden.h"
#include "PharmacyFixture.h"
#include "ProgramLog.h"
#include "ServerRoad.h"

#include <QPushButton>

using pharmacy::Role;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class MedicineSaveTest : public server_road::OnEachRoad<PharmacyTest> {
protected:
    // One item with a dosage and a quantity, typed into a fresh window.
    std::unique_ptr<pharmacy::frmPHEntry> OneItem(const QString& code, const QString& dosage = QStringLiteral("OD")) {
        auto w = OpenEntry();
        Type(w.get(), code);
        Type(w.get(), dosage);
        return w;
    }
    struct Saved {
        QString item, dosage, stat, remarks, description, revenue, user, doctor, doctorName, station, group, requestNum;
        double quantity, amount;
    };
    std::vector<Saved> SavedRows() {
        std::vector<Saved> rows;
        for (db::Recordset rs = Db().Inspect(
                 QStringLiteral("SELECT l.ItemID, l.Dosage, l.Stat, l.Remarks, l.Description, l.RevenueID, l.UserID, "
                                "l.DoctorID, l.DoctorName, l.StationID, c.PrintGroup, l.RequestNum, l.Quantity, "
                                "l.Amount FROM STATION.tbNurseLogBook l JOIN STATION.tbNurseCommunicationFile c "
                                "ON c.RequestNum = l.RequestNum WHERE l.IDNum = '2612001' AND l.RevenueID = 'PH' "
                                "AND l.ItemID LIKE '1%' ORDER BY l.RequestNum"));
             !rs.Eof(); rs.MoveNext()) {
            Saved s;
            QString* texts[] = {&s.item, &s.dosage, &s.stat,       &s.remarks, &s.description, &s.revenue,
                                &s.user, &s.doctor, &s.doctorName, &s.station, &s.group,       &s.requestNum};
            for (int i = 0; i < 12; ++i)
                *texts[i] = rs.Fields(i).Text();
            s.quantity = rs.Fields(12).Double();
            s.amount = rs.Fields(13).Double();
            rows.push_back(s);
        }
        return rows;
    }
    qint64 BillNotes() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = '2612001'"));
    }
};

TEST_P(MedicineSaveTest, EveryCompleteRowIsSentAsOneRequest) {
    auto w = TwoItems();
    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(w->Saved());
    const auto rows = SavedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].item, QStringLiteral("10014"));
    EXPECT_EQ(rows[0].dosage, QStringLiteral("TID"));
    EXPECT_EQ(rows[0].quantity, 3);
    EXPECT_EQ(rows[0].amount, 115.5);
    EXPECT_EQ(rows[0].stat, QStringLiteral("N"));
    EXPECT_EQ(rows[0].remarks, QStringLiteral("AFTER MEALS"));
    EXPECT_EQ(rows[0].description, QStringLiteral("Furosemide 20 mg/2 mL ampule AMP"));
    EXPECT_EQ(rows[1].item, QStringLiteral("10011"));
    // The row's own STAT mark goes with it.
    EXPECT_EQ(rows[1].stat, QStringLiteral("Y"));
    EXPECT_EQ(rows[1].amount, 285);
    for (const Saved& s : rows) {
        EXPECT_EQ(s.revenue, QStringLiteral("PH"));
        EXPECT_EQ(s.user, QStringLiteral("N1001"));
        EXPECT_EQ(s.doctor, QStringLiteral("109"));
        EXPECT_TRUE(s.doctorName.contains(QStringLiteral("O'Brien"))) << s.doctorName.toStdString();
        EXPECT_EQ(s.station, QStringLiteral("ICU"));
        // One form: the save's rows share the first request's number as their group.
        EXPECT_EQ(s.group, rows[0].requestNum);
    }
    EXPECT_EQ(w->SavedKey(), rows[0].requestNum);
    EXPECT_EQ(BillNotes(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001' "
                                   "AND RevenueID = 'PH' AND ISNULL(RecordStatus, '') = '' AND ItemID IN ('10014', "
                                   "'10011')")),
              2);
}

TEST_P(MedicineSaveTest, AFailingRowLeavesNothingAndTheGridStays) {
    // The log book takes one of the two items and refuses the second.
    Db().Inspect(QStringLiteral("CREATE UNIQUE INDEX STATION.ixOneOfTheTwo ON tbNurseLogBook (IDNum) "
                                "WHERE ItemID IN ('10014', '10011')"));
    auto w = TwoItems();
    AnswerSave();
    prompter().ExpectRefusal(QStringLiteral("UNIQUE constraint failed"),
                             QStringLiteral("The pharmacy requests were not saved."),
                             QStringLiteral("Error While Saving Pharmacy Requests  "));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_FALSE(w->Saved());
    EXPECT_TRUE(SavedRows().empty());
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 2, Role::Code), QStringLiteral("10011"));

    // Once the log book takes rows again the same grid is saved, once.
    Db().Inspect(QStringLiteral("DROP INDEX STATION.ixOneOfTheTwo"));
    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(SavedRows().size(), 2u);
}

// The data folder taken away under the open window: the nurse clicks Save and is told the window's words and why,
// then that the requests were not saved and her rows are kept; the rows stay for another try.
TEST_P(MedicineSaveTest, ASaveAfterTheDataFolderWasRemovedSaysWhatWasNotSavedAndWhy) {
    if (OnTheServer()) GTEST_SKIP() << "a data folder that goes is the embedded database's own failure";
    auto w = TwoItems();
    gesture::Show(w.get());
    data_folder::Remove(DataFolder());
    AnswerSave();
    prompter().ExpectMessageContaining(
        QStringLiteral("Error While Saving Pharmacy Requests  The hospital database cannot be reached on its disk"));
    gesture::Click(w->cmdMedOption[0]);
    prompter().VerifyDone();
    EXPECT_TRUE(prompter().Messages().back().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
    EXPECT_TRUE(prompter().Messages().back().text.contains(
        QStringLiteral("\n\nThe pharmacy requests were not saved. Your entries are kept on the screen.")));
    EXPECT_FALSE(prompter().Messages().back().text.contains(QStringLiteral("attempt to write a readonly database")));
    EXPECT_FALSE(w->Saved());
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 2, Role::Code), QStringLiteral("10011"));
}

TEST_P(MedicineSaveTest, OnlyASupervisorsBypassForThisWindowAddsTheBillNote) {
    // A supervisor left from some earlier approval does not make this request a bypass.
    modGlobals::SupervisorID = QStringLiteral("HN2001");
    modGlobals::ValidationRemarks = QStringLiteral("Allowed ");
    {
        auto w = OneItem(QStringLiteral("10014"));
        AnswerSave();
        w->cmdMedOption_Click(0);
        prompter().VerifyDone();
        ASSERT_TRUE(w->Saved());
        EXPECT_EQ(BillNotes(), 0);
    }
    auto w = OneItem(QStringLiteral("10011"), QStringLiteral("BID"));
    w->SetStatBypass(QStringLiteral("HN2001"), QStringLiteral("Allowed "));
    AnswerSave();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    ASSERT_TRUE(w->Saved());
    const db::Recordset note = Db().Inspect(QStringLiteral(
        "SELECT ItemID, Amount, Quantity, SupervisorID, RequestNum, Remarks, RevenueID FROM STATION.tbBillAdjustInfo "
        "WHERE IDNum = '2612001'"));
    ASSERT_FALSE(note.Eof());
    EXPECT_EQ(note.Fields(0).Text(), QStringLiteral("10011"));
    EXPECT_EQ(note.Fields(1).Double(), 570);
    EXPECT_EQ(note.Fields(2).Double(), 2);
    EXPECT_EQ(note.Fields(3).Text(), QStringLiteral("HN2001"));
    EXPECT_EQ(note.Fields(4).Text(), w->SavedKey());
    EXPECT_EQ(note.Fields(5).Text(), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
    EXPECT_EQ(note.Fields(6).Text(), QStringLiteral("PH"));
    EXPECT_EQ(BillNotes(), 1);
    // The approval is spent.
    EXPECT_TRUE(w->BypassSupervisor().isEmpty());
}

// The save's refusals before anything is asked or written.
TEST_P(MedicineSaveTest, IncompleteRequestsAreRefusedRowByRow) {
    {
        auto w = OpenEntry();
        prompter().ExpectMessage(QStringLiteral("Please enter medicines to request."));
        w->cmdMedOption_Click(0);
        prompter().VerifyDone();
    }
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014"));
    prompter().ExpectMessage(QStringLiteral("Please provide dosage for Furosemide 20 mg/2 mL ampule AMP."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(SavedRows().empty());
}

TEST_P(MedicineSaveTest, RefusingTheValidationSavesNothing) {
    auto w = TwoItems();
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(
        QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?"),
        ui::Answer::No);
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_FALSE(w->Saved());
    EXPECT_TRUE(SavedRows().empty());
}

// A check of the medicines not yet given that the database refuses: its description, two blanks and the number; on a
// hospital's server the station's words, the server's own in the logs.
TEST_P(MedicineSaveTest, ARefusedCheckOfMedicinesNotGivenShowsNoServersWords) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNursePatientMedicines"));
    prompter().ExpectMessageContaining(RefusedReading(QStringLiteral("no such table")));
    EXPECT_FALSE(modGlobals::WarnNotAdministeredMeds(QStringLiteral("2612001"), QStringLiteral("MED01"), 2));
    const QString said = prompter().Messages().back().text;
    EXPECT_TRUE(said.endsWith(QStringLiteral("  0"))) << said.toStdString();
    if (OnTheServer()) {
        EXPECT_FALSE(said.contains(QStringLiteral("tbNursePatientMedicines"))) << said.toStdString();
        EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("tbNursePatientMedicines")));
    }
}

TEST_P(MedicineSaveTest, AClearedPatientIsRefusedAtTheSave) {
    auto w = TwoItems();
    Db().Execute(
        QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) "
                       "VALUES ('2612001', 'PH', GETDATE(), 'PHA02')"));
    prompter().ExpectMessage(QStringLiteral("Patient is already cleared by (Pharmacy Department). If you have requests "
                                            "to make, notify the Billing staff immediately for further instructions."));
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_TRUE(SavedRows().empty());
}

TEST_P(MedicineSaveTest, TheRequestFormPrintsTheSaveAsTheOriginalCopy) {
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    auto w = TwoItems();
    EXPECT_EQ(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
    AnswerSave();
    Printed* form = ExpectForm();
    w->cmdMedOption_Click(0);
    prompter().VerifyDone();
    EXPECT_EQ(form->caption, QStringLiteral("PHARMACY REQUEST FORM"));
    ASSERT_EQ(form->parameters.size(), 13);
    EXPECT_EQ(form->parameters[0].toString(), QStringLiteral("ORIGINAL COPY"));
    EXPECT_EQ(form->parameters[8].toString(), QStringLiteral("PH"));
    EXPECT_EQ(form->parameters[9].toString(), QStringLiteral("2612001"));
    EXPECT_EQ(form->parameters[10].toString(), QStringLiteral("N1001"));
    EXPECT_FALSE(form->parameters[11].toBool());
    EXPECT_TRUE(form->parameters[12].toString().isEmpty());
    ExpectGolden(QStringLiteral("pharmacy/golden/PHCSRequest.txt"), form->firstPage);
}

TEST_P(MedicineSaveTest, TheReprintPrintsADuplicateOfTheSaveClicked) {
    auto first = TwoItems();
    AnswerSave();
    first->cmdMedOption_Click(0);
    auto second = OneItem(QStringLiteral("10016"));
    AnswerSave();
    second->cmdMedOption_Click(0);
    prompter().VerifyDone();

    pharmacy::frmRequestReprint reprint;
    reprint.SetRevenueID(QStringLiteral("PH"));
    reprint.Form_Load();
    // Newest first; the demo's earlier pharmacy requests of the patient follow.
    ASSERT_GE(reprint.mshPerTransaction->Rows(), 3);
    EXPECT_EQ(reprint.mshPerTransaction->TextMatrix(1, 4), second->SavedKey());
    EXPECT_EQ(reprint.mshPerTransaction->TextMatrix(1, 3), QStringLiteral("1"));
    EXPECT_EQ(reprint.mshPerTransaction->TextMatrix(2, 4), first->SavedKey());
    EXPECT_EQ(reprint.mshPerTransaction->TextMatrix(2, 3), QStringLiteral("2"));

    prompter().ExpectMessage(QStringLiteral("Please select request transaction to reprint."));
    reprint.cmdPrint_Click();
    prompter().VerifyDone();

    reprint.mshPerTransaction->setCurrentCell(2, 1);
    reprint.mshPerTransaction_Click();
    EXPECT_EQ(reprint.mshDetailed->TextMatrix(1, 1), QStringLiteral("10014"));
    EXPECT_EQ(reprint.mshDetailed->TextMatrix(1, 3), QStringLiteral("TID"));
    EXPECT_EQ(reprint.mshDetailed->TextMatrix(2, 1), QStringLiteral("10011"));
    // The list's cursor moves on; Reprint prints the save whose items are shown.
    reprint.mshPerTransaction->setCurrentCell(1, 1);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    Printed* form = ExpectForm();
    reprint.cmdPrint_Click();
    prompter().VerifyDone();
    EXPECT_EQ(form->caption, QStringLiteral("PHARMACY REQUEST FORM"));
    EXPECT_EQ(form->parameters[0].toString(), QStringLiteral("DUPLICATE COPY"));
    EXPECT_EQ(form->parameters[10].toString(), QStringLiteral("N1002"));
    EXPECT_TRUE(form->parameters[11].toBool());
    EXPECT_EQ(form->parameters[12].toString(), first->SavedKey());
    EXPECT_TRUE(form->firstPage.join(u'\n').contains(QStringLiteral("DUPLICATE COPY")));
    EXPECT_TRUE(form->firstPage.join(u'\n').contains(QStringLiteral("10011")));
    EXPECT_FALSE(form->firstPage.join(u'\n').contains(QStringLiteral("10016")));
}

TEST_P(MedicineSaveTest, ARefusedReprintValidationPrintsNothing) {
    auto w = TwoItems();
    AnswerSave();
    w->cmdMedOption_Click(0);
    pharmacy::frmRequestReprint reprint;
    reprint.SetRevenueID(QStringLiteral("PH"));
    reprint.Form_Load();
    reprint.mshPerTransaction->setCurrentCell(1, 1);
    reprint.mshPerTransaction_Click();
    EscapeUserValidation(prompter());
    reprint.cmdPrint_Click();
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Roads, MedicineSaveTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
