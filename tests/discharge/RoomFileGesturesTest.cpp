// The room file follows the patients: a room transfer frees the room left and occupies the room taken, a discharge
// frees the patient's room, and the room list offers only free rooms. Worked as the nurse works the windows.
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "DischargeFixture.h"
#include "DischargeGestures.h"
#include "Gestures.h"
#include "ValidationScript.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "discharge/DischargeWindows.h"
#include "discharge/clsSearcher.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmMaintainedRoom.h"
#include "platform/ui/Forms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using discharge::frmDischargeMenu;
using namespace modGlobals;

namespace {

QString RoomStatus(const QString& room) {
    return Db()
        .Open(QStringLiteral("SELECT ISNULL(Status, '') AS Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room})
        .Fields(QStringLiteral("Status"))
        .Text();
}

// The rooms the room list offers, as the nurse sees them in the lookup of the change-maintained-room window.
QStringList RoomsOffered(discharge::frmSearcher& d) {
    QStringList rooms;
    for (int r = 1; r <= d.grdDispWindow->DataRowCount(); ++r)
        rooms << d.grdDispWindow->TextMatrix(r, 2);
    return rooms;
}

// The rooms the change-maintained-room window of 2612009 (who keeps 305) offers, as the nurse looks for another.
QStringList RoomsOfferedToKeep(ScriptedPrompter& prompter) {
    EXPECT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612009")));
    QStringList offered;
    prompter.ExpectModal<discharge::frmMaintainedRoom>([&prompter, &offered](discharge::frmMaintainedRoom& w) {
        prompter.ExpectModal<discharge::frmSearcher>([&offered](discharge::frmSearcher& d) {
            offered = RoomsOffered(d);
            gesture::Click(d.cmdCancel);
        });
        gesture::Click(w.cmdRoom);
        gesture::Click(w.cmdOption[1]);
    });
    ui::OpenWindow(QStringLiteral("frmMaintainedRoom"));
    prompter.VerifyDone();
    return offered;
}

} // namespace

// The chart of 2612001 (ICU-01) shown, the nurse holding the transfer right.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class RoomFileTransfer : public server_road::OnEachRoad<ChartTest> {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart_, nullptr);
        gesture::Show(chart_);
    }
    void WorkInWindow(const std::function<void(frmDischargeMenu&)>& act) {
        prompter().ExpectModal<frmDischargeMenu>([act](frmDischargeMenu& w) { act(w); });
        gesture::Click(chart_->cmdNextPatient[4]);
    }
    // The room typed and Save New Room clicked, the question taken by Enter, the nurse validated.
    void TypeRoomAndSave(frmDischargeMenu& w, const QString& room) {
        gesture::Type(room);
        gesture::Tab();
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to transfer this patient  to Room ") +
                                             room + QStringLiteral("?"),
                                         ScriptedPrompter::Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
    QString RoomOf() {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001'"), {})
            .toString();
    }

    frmFinal* chart_ = nullptr;
};

// 2612001 moves from ICU-01 into 201: ICU-01 is free again and 201 occupied; the room list of the change-maintained-
// room window then offers ICU-01 and no longer 201.
TEST_P(RoomFileTransfer, TransferFreesTheOldRoomAndOccupiesTheNew) {
    ASSERT_EQ(RoomStatus(QStringLiteral("ICU-01")), QStringLiteral("O"));
    ASSERT_EQ(RoomStatus(QStringLiteral("201")), QStringLiteral("V"));
    WorkInWindow([this](frmDischargeMenu& w) {
        TypeRoomAndSave(w, QStringLiteral("201"));
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
        gesture::Click(w.cmdTransfer[0]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(RoomStatus(QStringLiteral("ICU-01")), QStringLiteral("V"));
    EXPECT_EQ(RoomStatus(QStringLiteral("201")), QStringLiteral("O"));

    // 2612009 keeps 305; the nurse looks for another room to keep.
    const QStringList offered = RoomsOfferedToKeep(prompter());
    EXPECT_TRUE(offered.contains(QStringLiteral("ICU-01"))) << offered.join(u' ').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("201"))) << offered.join(u' ').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("ICU-02"))) << "a room with a patient in it is not offered";
}

// A hospital's room file as admitting keeps it, without the status of the demo's: the room list still offers the
// rooms no admission lies in, and only those.
TEST_P(RoomFileTransfer, TheRoomListFindsTheFreeRoomsFromTheAdmissions) {
    Db().Execute(QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRoom DROP COLUMN Status"));
    ASSERT_TRUE(PatientRecord().ValidateAdmission(QStringLiteral("2612009")));
    QStringList offered;
    prompter().ExpectModal<discharge::frmMaintainedRoom>([this, &offered](discharge::frmMaintainedRoom& w) {
        prompter().ExpectModal<discharge::frmSearcher>([&offered](discharge::frmSearcher& d) {
            offered = RoomsOffered(d);
            gesture::Click(d.cmdCancel);
        });
        gesture::Click(w.cmdRoom);
        gesture::Click(w.cmdOption[1]);
    });
    ui::OpenWindow(QStringLiteral("frmMaintainedRoom"));
    prompter().VerifyDone();
    EXPECT_TRUE(offered.contains(QStringLiteral("201"))) << offered.join(u' ').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("ICU-01"))) << "a room with a patient in it is not offered";
    EXPECT_FALSE(offered.contains(QStringLiteral("ICU-02"))) << "a room with a patient in it is not offered";
}

// A room shared by two admissions (room-in) stays occupied when one of them leaves it.
TEST_P(RoomFileTransfer, RoomLeftByOneOfTwoStaysOccupied) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-01' WHERE IDNum = '2612004'"));
    WorkInWindow([this](frmDischargeMenu& w) {
        TypeRoomAndSave(w, QStringLiteral("305"));
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 305."));
        gesture::Click(w.cmdTransfer[0]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("305"));
    EXPECT_EQ(RoomStatus(QStringLiteral("ICU-01")), QStringLiteral("O"));
    EXPECT_EQ(RoomStatus(QStringLiteral("305")), QStringLiteral("O"));
}

// A transfer the database refuses: the nurse is told the patient was not moved and that her entries are kept, with
// the cause; the patient, the room file and the window stay as they were, so she can save again.
TEST_P(RoomFileTransfer, FailedTransferSaysThePatientWasNotMoved) {
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbAdmRoomTransfer"));
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Click(w.chkRoomIn);
        gesture::Click(w.txtNewRoom);
        TypeRoomAndSave(w, QStringLiteral("201"));
        prompter().ExpectMessageContaining(QStringLiteral("not moved"));
        gesture::Click(w.cmdTransfer[0]);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Transferred());
        EXPECT_EQ(w.txtNewRoom->text(), QStringLiteral("201"));
        EXPECT_TRUE(w.chkRoomIn->isChecked());
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.cmdTransfer[1]);
    });
    prompter().VerifyDone();
    ASSERT_GE(prompter().Messages().size(), 2u);
    const QString said = prompter().Messages()[prompter().Messages().size() - 2].text;
    // The common message first, then what was not done.
    EXPECT_EQ(said.toStdString(),
              QStringLiteral("The hospital database refused it for a reason the station cannot put in plain words; "
                             "what the database said is written to the station log for your IT department.\n\nPlease "
                             "notify your IT department.\n\nThe patient was not moved to room 201 and is still in "
                             "room ICU-01: nothing of the transfer was saved. Your entries are kept on the screen.")
                  .toStdString());
    EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("tbAdmRoomTransfer"))) << "the cause, for IT";
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    EXPECT_EQ(RoomStatus(QStringLiteral("ICU-01")), QStringLiteral("O"));
    EXPECT_EQ(RoomStatus(QStringLiteral("201")), QStringLiteral("V"));
    EXPECT_NE(Chart(), nullptr) << "the chart stays open with the patient where she was";
}

// The discharge window's main road frees the discharged patient's room: the room list offers it again, whether the
// room file is the demo's or a hospital's without the demo's status, which the discharge leaves to admitting.
class RoomFileDischarge : public DischargeTest, public ::testing::WithParamInterface<bool> {
protected:
    QStringList RoomsTheListOffers() { return RoomsOfferedToKeep(prompter()); }
};

TEST_P(RoomFileDischarge, DischargeFreesThePatientsRoom) {
    if (GetParam()) Db().Execute(QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRoom DROP COLUMN Status"));
    ASSERT_FALSE(RoomsTheListOffers().contains(QStringLiteral("ICU-05")));
    prompter().ExpectModal<discharge::frmDischargeComm>([this](discharge::frmDischargeComm& w) {
        int row = -1;
        for (int r = 1; r < w.mshFlexDcrList->Rows(); ++r)
            if (w.mshFlexDcrList->TextMatrix(r, 1) == u"2612005") row = r;
        ASSERT_GT(row, 0);
        gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
        gesture::Click(w.txtFinalDiagnosis);
        gesture::Type(QStringLiteral("Cerebral infarction"));
        discharge_gesture::ClickMark(w.optResults[1]);
        discharge_gesture::ClickMark(w.optDisposition[0]);
        ExpectDischargeQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        gesture::Click(w.lblExit[1]);
        gesture::Click(w.imgLegend);
    });
    ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    prompter().VerifyDone();
    EXPECT_FALSE(PatientText("DcrDate").isEmpty());
    EXPECT_TRUE(RoomsTheListOffers().contains(QStringLiteral("ICU-05")));
}

INSTANTIATE_TEST_SUITE_P(RoomFiles, RoomFileDischarge, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "HospitalsWithoutStatus" : "Demos");
                         });
INSTANTIATE_TEST_SUITE_P(Roads, RoomFileTransfer, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
