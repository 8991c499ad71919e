// Two stations answering the same discharge notice or the same kept room: the other station is a second connection
// on the same data folder, writing as its own save writes; this station's nurse works her window by gestures.
// Whatever the other station did first stands, and this nurse is told what happened instead of a success.
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "discharge/frmCancelMaintainedRoom.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmMaintainedRoom.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace modGlobals;

// 2612008's notice waits to be cleared; 2612009 keeps room 305.
class ConcurrentClearanceFixture : public DischargeTest {
protected:
    void SetUp() override {
        DischargeTest::SetUp();
        otherStation_ = db::Connection::OpenEmbedded(DataFolder());
    }
    void TearDown() override {
        otherStation_.reset();
        DischargeTest::TearDown();
    }
    // The other station's clearance save of the same notice.
    void ClearedAtTheOtherStation(const QString& idNum, const QString& remarks) {
        otherStation_->Execute(QStringLiteral("STATION..spICU_ClearPatientForDischarge ?, ?, ?"),
                               {idNum, QStringLiteral("HN2001"), remarks});
    }
    QString Notice(const QString& column, const QString& idNum = QStringLiteral("2612008")) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseDischargeNotice WHERE IDNum = ? AND "
                                     "RecordStatus = 'P'")
                          .arg(column),
                      {idNum})
            .toString();
    }
    QString Kept(const QString& column) {
        return Scalar(
                   QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseMaintainedRoom WHERE IDNum = '2612009'")
                       .arg(column),
                   {})
            .toString();
    }
    // Opens the clearance window of 2612008 as the main window does, the remarks typed; `meanwhile` runs while the
    // nurse types, then she clicks Save and is told `said`.
    void ClearHere(const QString& remarks, const std::function<void()>& meanwhile, const QString& said,
                   const std::function<void(discharge::frmClearPatient&)>& after) {
        prompter().ExpectModal<discharge::frmClearPatient>([&](discharge::frmClearPatient& w) {
            ASSERT_TRUE(w.cmdSave->isEnabled());
            gesture::Click(w.txtClearRemarks);
            gesture::Type(remarks);
            meanwhile();
            prompter().ExpectMessage(said);
            gesture::Click(w.cmdSave);
            after(w);
            if (w.isVisible()) gesture::Click(w.cmdIgnore);
        });
        ui::OpenWindow(QStringLiteral("frmClearPatient"), {{QStringLiteral("IdNum"), QStringLiteral("2612008")}});
    }

    std::unique_ptr<db::Connection> otherStation_;
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ConcurrentClearance : public server_road::OnEachRoad<ConcurrentClearanceFixture> {};

// Both stations have the notice open and type their remarks; the other station saves first. This nurse is told the
// patient was already cleared, by whom, and that her remarks were not saved; the window then shows the clearance
// that stands. Only the first clearance is stored.
TEST_P(ConcurrentClearance, SecondStationIsToldTheNoticeWasAlreadyCleared) {
    ClearHere(
        QStringLiteral("Family informed"),
        [this] { ClearedAtTheOtherStation(QStringLiteral("2612008"), QStringLiteral("Cleared upstairs")); },
        QStringLiteral("This patient was already cleared for discharge by HN2001 at another station. Your remarks "
                       "were not saved."),
        [](discharge::frmClearPatient& w) {
            EXPECT_TRUE(w.isVisible()) << "the window stays to show the clearance that stands";
            EXPECT_FALSE(w.cmdSave->isEnabled());
            EXPECT_EQ(w.cmdIgnore->text(), QStringLiteral("&Close"));
            EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("HN2001"));
            EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("Cleared upstairs"));
        });
    prompter().VerifyDone();
    EXPECT_EQ(Notice(QStringLiteral("ClearedBy")), QStringLiteral("HN2001"));
    EXPECT_EQ(Notice(QStringLiteral("ClearRemarks")), QStringLiteral("Cleared upstairs"));
}

// The first to save is told it is done; the other station, saving after, stores nothing over it.
TEST_P(ConcurrentClearance, FirstStationIsToldDoneAndKeepsItsClearance) {
    ClearHere(
        QStringLiteral("Family informed"), [] {}, QStringLiteral("Patient has been cleared for discharge."),
        [](discharge::frmClearPatient& w) { EXPECT_FALSE(w.isVisible()); });
    ClearedAtTheOtherStation(QStringLiteral("2612008"), QStringLiteral("Cleared upstairs"));
    prompter().VerifyDone();
    EXPECT_EQ(Notice(QStringLiteral("ClearedBy")), CurrentUser->EmployeeCode);
    EXPECT_EQ(Notice(QStringLiteral("ClearRemarks")), QStringLiteral("Family informed"));
}

// A notice withdrawn at another station (the discharge order taken back) while the window was open: nothing is
// stored and the nurse is told why.
TEST_P(ConcurrentClearance, NoticeWithdrawnMeanwhileIsNotCleared) {
    ClearHere(
        QStringLiteral("Family informed"),
        [this] {
            otherStation_->Execute(
                QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'X' WHERE IDNum = ?"),
                {QStringLiteral("2612008")});
        },
        QStringLiteral("The discharge notice of this patient is no longer open, so the patient was not cleared. Your "
                       "remarks were not saved."),
        [](discharge::frmClearPatient&) {});
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612008' "
                                    "AND ClearDate IS NOT NULL"))
                  .toInt(),
              0);
}

// The notice's remarks, which the window shows, are changed at another station while she types: she cleared the
// notice as it read before, so nothing is stored; she is told, and the window shows the remarks now on file with hers
// kept.
TEST_P(ConcurrentClearance, NoticeWhoseRemarksChangedMeanwhileIsNotCleared) {
    const QString changed = QStringLiteral("HOLD: WAIT FOR THE CHEST X-RAY");
    ClearHere(
        QStringLiteral("Family informed"),
        [this, &changed] {
            otherStation_->Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET Remarks = ? WHERE IDNum "
                                                  "= ? AND RecordStatus = 'P'"),
                                   {changed, QStringLiteral("2612008")});
        },
        ui::ChangedAtAnotherStationText(QStringLiteral("the discharge notice of this patient")),
        [&changed](discharge::frmClearPatient& w) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtRemarks->toPlainText(), changed);
            EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("Family informed"));
            EXPECT_TRUE(w.cmdSave->isEnabled());
        });
    prompter().VerifyDone();
    EXPECT_EQ(Notice(QStringLiteral("ClearDate")), QString());
    EXPECT_EQ(Notice(QStringLiteral("Remarks")), changed);
}

class ConcurrentMaintainedRoom : public ConcurrentClearance {
protected:
    void SetUp() override {
        ConcurrentClearance::SetUp();
        ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612009")));
        CurrentPatientName = QStringLiteral("Patient, Nine");
    }
};

// The kept room ended at another station (revoked there, or the patient moved or discharged) while this nurse
// changes it: she is told the room is no longer kept and nothing is changed.
TEST_P(ConcurrentMaintainedRoom, ChangeOfARoomEndedElsewhereSaysSo) {
    prompter().ExpectModal<discharge::frmMaintainedRoom>([this](discharge::frmMaintainedRoom& w) {
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("305"));
        gesture::Click(w.txtRoom);
        w.txtRoom->selectAll();
        gesture::Type(QStringLiteral("201"));
        otherStation_->Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                               {QStringLiteral("2612009"), QStringLiteral("HN2001"), QStringLiteral("C")});
        prompter().ExpectMessage(QStringLiteral("The room kept for this patient was ended at another station "
                                                "meanwhile, so it was not changed to 201."));
        gesture::Click(w.cmdOption[0]);
        EXPECT_FALSE(w.Saved());
        if (w.isVisible()) gesture::Click(w.cmdOption[1]);
    });
    ui::OpenWindow(QStringLiteral("frmMaintainedRoom"));
    prompter().VerifyDone();
    EXPECT_EQ(Kept(QStringLiteral("RecordStatus")), QStringLiteral("C"));
    EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("305"));
}

// The kept room changed at another station meanwhile: this nurse's change does not overwrite it unseen.
TEST_P(ConcurrentMaintainedRoom, ChangeOfARoomChangedElsewhereSaysSo) {
    prompter().ExpectModal<discharge::frmMaintainedRoom>([this](discharge::frmMaintainedRoom& w) {
        gesture::Click(w.txtRoom);
        w.txtRoom->selectAll();
        gesture::Type(QStringLiteral("201"));
        otherStation_->Execute(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room ?, ?, ?, ?, ?, ?"),
                               {QStringLiteral("2612009"), QStringLiteral("ICU-15"), QStringLiteral("ICU"), 6500,
                                QStringLiteral("HN2001"), QStringLiteral("305")});
        prompter().ExpectMessage(QStringLiteral("The room kept for this patient was changed to ICU-15 at another "
                                                "station meanwhile, so it was not changed to 201."));
        gesture::Click(w.cmdOption[0]);
        EXPECT_FALSE(w.Saved());
        if (w.isVisible()) gesture::Click(w.cmdOption[1]);
    });
    ui::OpenWindow(QStringLiteral("frmMaintainedRoom"));
    prompter().VerifyDone();
    EXPECT_EQ(Kept(QStringLiteral("RoomID")), QStringLiteral("ICU-15"));
}

// A revoke of a kept room already ended elsewhere is not reported as done.
TEST_P(ConcurrentMaintainedRoom, RevokeOfARoomEndedElsewhereSaysSo) {
    prompter().ExpectModal<discharge::frmCancelMaintainedRoom>([this](discharge::frmCancelMaintainedRoom& w) {
        ASSERT_TRUE(w.cmdOption[0]->isEnabled());
        otherStation_->Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                               {QStringLiteral("2612009"), QStringLiteral("HN2001"), QStringLiteral("R")});
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke this maintained room?"),
                                         ScriptedPrompter::Press::Enter);
        prompter().ExpectMessage(QStringLiteral("The room kept for this patient was already ended at another "
                                                "station, so nothing was revoked."));
        gesture::Click(w.cmdOption[0]);
        EXPECT_FALSE(w.Revoked());
        if (w.isVisible()) gesture::Click(w.cmdOption[1]);
    });
    ui::OpenWindow(QStringLiteral("frmCancelMaintainedRoom"));
    prompter().VerifyDone();
    EXPECT_EQ(Kept(QStringLiteral("RecordStatus")), QStringLiteral("R"));
}

INSTANTIATE_TEST_SUITE_P(Roads, ConcurrentClearance, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
INSTANTIATE_TEST_SUITE_P(Roads, ConcurrentMaintainedRoom, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
