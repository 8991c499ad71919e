#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "ScreenFit.h"
#include "components/clsCurrentuser.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "platform/ui/Forms.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace modGlobals;

// The demo unit's notices: 2612008 waits to be cleared; 2612005 was cleared by N1002.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeNoticeTest : public server_road::OnEachRoad<DischargeTest> {
protected:
    static QTreeWidgetItem* Entry(discharge::frmDischargeNotice& w, const QString& idNum) {
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i)
            if (w.lvwRequest->topLevelItem(i)->text(2) == idNum) return w.lvwRequest->topLevelItem(i);
        return nullptr;
    }
    QString Notice(const QString& column, const QString& idNum = QStringLiteral("2612008")) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseDischargeNotice WHERE IDNum = ? AND "
                                     "RecordStatus = 'P'")
                          .arg(column),
                      {idNum})
            .toString();
    }
};

TEST_P(DischargeNoticeTest, ListHandsTheChosenNoticeBack) {
    for (const char* name : {"frmDischargeNotice", "frmClearPatient"})
        EXPECT_TRUE(ui::IsWindowAvailable(QString::fromLatin1(name)));
    discharge::frmDischargeNotice w;
    ASSERT_TRUE(w.Form_Load());
    w.show();
    ExpectEveryControlReachable(&w, QStringLiteral("discharge notices"));
    QTreeWidgetItem* open = Entry(w, QStringLiteral("2612008"));
    QTreeWidgetItem* cleared = Entry(w, QStringLiteral("2612005"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(cleared, nullptr);
    EXPECT_FALSE(open->text(4).isEmpty());
    EXPECT_EQ(open->text(3), QStringLiteral("Dela Cruz, Maria"));
    // Select with nothing chosen does nothing.
    w.lvwRequest->clearSelection();
    w.cmdSelect->click();
    EXPECT_FALSE(w.Valid);
    open->setSelected(true);
    w.cmdSelect->click();
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.IdNum, QStringLiteral("2612008"));
    // Loading again forgets the choice; Close returns none.
    ASSERT_TRUE(w.Form_Load());
    EXPECT_FALSE(w.Valid);
    w.cmdClose->click();
    EXPECT_FALSE(w.Valid);
    EXPECT_TRUE(w.IdNum.isEmpty());

    // A notice without its time shows an empty cell.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET NoticeDate = NULL WHERE IDNum = '2612008'"));
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(Entry(w, QStringLiteral("2612008"))->text(4).isEmpty());
}

TEST_P(DischargeNoticeTest, ClearingRecordsTheNurseAndRemarks) {
    discharge::frmClearPatient w;
    w.IdNum = QStringLiteral("2612008");
    w.Form_Load();
    EXPECT_EQ(w.txtAdmNo->text(), QStringLiteral("2612008"));
    w.show();
    ExpectEveryControlReachable(&w, QStringLiteral("clear patient"));
    EXPECT_EQ(w.txtClearDate->text(), QStringLiteral("For clearing"));
    EXPECT_EQ(w.txtClearedBy->text(),
              QStringLiteral("(") + CurrentUser->EmployeeCode + QStringLiteral(") ") + CurrentUser->EmployeeName);
    EXPECT_FALSE(w.txtRemarks->toPlainText().isEmpty());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // Thirty characters at most; an apostrophe is kept as a back-quote.
    w.txtClearRemarks->setPlainText(QStringLiteral("Daughter's consent taken; meds explained twice"));
    EXPECT_EQ(w.txtClearRemarks->toPlainText().size(), 30);
    prompter().ExpectMessage(QStringLiteral("Patient has been cleared for discharge."));
    w.cmdSave->click();
    EXPECT_TRUE(w.Cleared());
    EXPECT_EQ(Notice(QStringLiteral("ClearRemarks")), QStringLiteral("Daughter`s consent taken; meds"));
    EXPECT_EQ(Notice(QStringLiteral("ClearedBy")), CurrentUser->EmployeeCode);
    EXPECT_FALSE(Notice(QStringLiteral("ClearDate")).isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("STATION..spICU_LoadDischargeNoticeCount "), {}).toInt(), 0);
    prompter().VerifyDone();

    // Opened again: read-only, who cleared it shown.
    discharge::frmClearPatient again;
    again.IdNum = QStringLiteral("2612008");
    again.Form_Load();
    EXPECT_FALSE(again.cmdSave->isEnabled());
    EXPECT_TRUE(again.txtClearRemarks->isReadOnly());
    EXPECT_EQ(again.cmdIgnore->text(), QStringLiteral("&Close"));
    EXPECT_EQ(again.txtClearedBy->text(), CurrentUser->EmployeeCode);
}

TEST_P(DischargeNoticeTest, NoNoticeMeansNothingToSave) {
    discharge::frmClearPatient w;
    w.IdNum = QStringLiteral("2612001");
    w.Form_Load();
    EXPECT_TRUE(w.txtAdmNo->text().isEmpty());
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

// ---- new patients -------------------------------------------------------------------------------------------------

#include "core/clsParameters.h"
#include "Gestures.h"
#include "discharge/frmNewPatients.h"

// 2612014 came up from the emergency room (visit 2612140B: 2,050.50 charged, 1,000 paid); 2612006 came directly.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class NewPatientTest : public server_road::OnEachRoad<DischargeTest> {
protected:
    static int RowOf(const ui::FlexGrid& g, const QString& idNum) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 2) == idNum) return r;
        return -1;
    }
    void Acknowledge(discharge::frmNewPatients& w, const QString& idNum) {
        const int row = RowOf(*w.grdNewPx, idNum);
        ASSERT_GE(row, 1) << idNum.toStdString();
        w.grdNewPx->setCurrentCell(row, 1);
        w.cmdAcknowledge->click();
    }
    int Count(const QString& sql) { return Scalar(sql, {}).toInt(); }
    int Fees() { return Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IDNum = '2612140B' "
                                             "AND ItemID = 'ERADDFEE'")); }
    int Acknowledged(const char* idNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNewPatientAcknowledgement WHERE IDNum = '%1'")
                         .arg(QLatin1String(idNum)));
    }
};

TEST_P(NewPatientTest, FromTheEmergencyRoomWithFeeAndConsolidatedBill) {
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmNewPatients")));
    StationSwitch(QStringLiteral("NurseERFeeOnDischarge"));
    discharge::frmNewPatients w;
    ASSERT_TRUE(w.Refresh());
    EXPECT_FALSE(w.cmdAcknowledge->isHidden());
    w.show();
    ExpectEveryControlReachable(&w, QStringLiteral("new patients"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("You have successfully acknowledged patient "));
    Acknowledge(w, QStringLiteral("2612014"));
    EXPECT_EQ(Acknowledged("2612014"), 1);
    EXPECT_EQ(Fees(), 1);
    // The fee is part of the visit's bill when it is consolidated: 1,200 + 850.50 + 500 - 1,000.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Balance FROM BILLING..tbBillConsolidation WHERE IDNum = '2612014'"), {})
                  .toDouble(),
              1550.5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612014' AND "
                                   "Remarks = 'PX ACKNOWLEDGED' AND UserID = 'N1001'")),
              1);
    EXPECT_EQ(RowOf(*w.grdNewPx, QStringLiteral("2612014")), -1);
    prompter().VerifyDone();
}

TEST_P(NewPatientTest, AcknowledgementIsOneStepOrNothing) {
    StationSwitch(QStringLiteral("NurseERFeeOnDischarge"));
    // The consolidation fails: no fee, no acknowledgement stays, and the nurse is told.
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_BILLING_Consolidate'"));
    discharge::frmNewPatients w;
    ASSERT_TRUE(w.Refresh());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("The patient was not acknowledged"));
    Acknowledge(w, QStringLiteral("2612014"));
    // The common message first, what was not done after it; the database's own words go to the logs.
    EXPECT_EQ(prompter().Messages().back().text.toStdString(),
              QStringLiteral("The hospital database refused it for a reason the station cannot put in plain words; "
                             "what the database said is written to the station log for your IT department.\n\nPlease "
                             "notify your IT department.\n\nThe patient was not acknowledged; no fee and no bill "
                             "were changed. Your entries are kept on the screen.")
                  .toStdString());
    EXPECT_EQ(Acknowledged("2612014"), 0);
    EXPECT_EQ(Fees(), 0);
    prompter().VerifyDone();

    // Taken in at another workstation meanwhile: told, no second fee.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) "
                                "VALUES ('2612014', 'N1002')"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("has already been acknowledged at another workstation"));
    Acknowledge(w, QStringLiteral("2612014"));
    EXPECT_EQ(Fees(), 0);
    prompter().VerifyDone();
}

TEST_P(NewPatientTest, DirectAdmissionNeedsNoFeeAndTheLastOneClosesTheWindow) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) "
                                "SELECT IDNum, 'N1002' FROM PATIENT_DATA..tbPatient WHERE IDNum <> '2612006' AND IDNum NOT IN "
                                "(SELECT IDNum FROM STATION..tbNurseNewPatientAcknowledgement)"));
    discharge::frmNewPatients w;
    ASSERT_TRUE(w.Refresh());
    // Refused validation writes nothing.
    EscapeUserValidation(prompter());
    Acknowledge(w, QStringLiteral("2612006"));
    EXPECT_EQ(Acknowledged("2612006"), 0);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("You have successfully acknowledged patient "));
    prompter().ExpectMessage(QStringLiteral("There are no new patients as of this moment. \n\nThis window will be closed."));
    Acknowledge(w, QStringLiteral("2612006"));
    EXPECT_EQ(Acknowledged("2612006"), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillConsolidation")), 0);
    prompter().VerifyDone();

    // Opened with nobody left: told, and the list is never shown.
    discharge::frmNewPatients empty;
    prompter().ExpectMessage(QStringLiteral("There are no new patients as of this moment. \n\nThis window will be closed."));
    EXPECT_FALSE(empty.Refresh());
    prompter().VerifyDone();
}

TEST_P(NewPatientTest, ListOnlyWhenTheStationSaysSo) {
    StationSwitch(QStringLiteral("ICUHideAcknowledgeNewPatient"));
    discharge::frmNewPatients w;
    ASSERT_TRUE(w.Refresh());
    EXPECT_TRUE(w.cmdAcknowledge->isHidden());
    EXPECT_TRUE(w.lblNote->isHidden());
    EXPECT_GE(RowOf(*w.grdNewPx, QStringLiteral("2612014")), 1);
    EXPECT_EQ(w.grdNewPx->DataRowCount(), 3);
    EXPECT_EQ(w.grdNewPx->verticalHeader()->count(), w.grdNewPx->Rows()) << "every row reaches the screen";
}

// She clicks the last patient of the list; another workstation takes in the first meanwhile and she presses Refresh:
// her patient is still the picked one, wherever the list now puts him, and Acknowledge takes in her patient alone
// (no emergency-room fee or bill for any other). Once her patient is taken in elsewhere, Refresh leaves nobody picked
// and Acknowledge asks her to pick one.
TEST_P(NewPatientTest, AcknowledgeTakesInThePatientSheClickedWhateverARefreshReads) {
    StationSwitch(QStringLiteral("NurseERFeeOnDischarge"));
    discharge::frmNewPatients w;
    ASSERT_TRUE(w.Refresh());
    gesture::Show(&w);
    ASSERT_EQ(w.grdNewPx->DataRowCount(), 3);
    const QString first = w.grdNewPx->TextMatrix(1, 2);
    const QString middle = w.grdNewPx->TextMatrix(2, 2);
    const QString hers = w.grdNewPx->TextMatrix(3, 2);
    gesture::ClickCell(w.grdNewPx, 3, 3);
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) "
                                "VALUES (?, 'N1002')"),
                 {first});
    gesture::Click(w.cmdRefresh);
    ASSERT_EQ(RowOf(*w.grdNewPx, hers), 2);
    EXPECT_EQ(w.grdNewPx->Row(), 2);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("You have successfully acknowledged patient "));
    gesture::Click(w.cmdAcknowledge);
    prompter().VerifyDone();
    EXPECT_EQ(Acknowledged(qPrintable(hers)), 1);
    EXPECT_EQ(Acknowledged(qPrintable(middle)), 0);
    if (hers != QLatin1String("2612014")) EXPECT_EQ(Fees(), 0) << "another patient's emergency-room fee";
    // Left alone in the list, the middle patient is picked; another workstation takes him in meanwhile.
    gesture::ClickCell(w.grdNewPx, RowOf(*w.grdNewPx, middle), 3);
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseNewPatientAcknowledgement WHERE IDNum = ?"), {first});
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) "
                                "VALUES (?, 'N1002')"),
                 {middle});
    gesture::Click(w.cmdRefresh);
    ASSERT_EQ(RowOf(*w.grdNewPx, first), 1);
    EXPECT_LT(w.grdNewPx->Row(), 1) << "row " << w.grdNewPx->Row() << " is current";
    prompter().ExpectMessage(QStringLiteral("Please select patient to acknowledge."));
    gesture::Click(w.cmdAcknowledge);
    prompter().VerifyDone();
    EXPECT_EQ(Acknowledged(qPrintable(first)), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeNoticeTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

INSTANTIATE_TEST_SUITE_P(Roads, NewPatientTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
