// A discharge or a death is never dated at or before the patient's last move, on every road that ends a stay: the
// discharge window (home, or a death) and the one-day-stay discharge of the room transfer window. The nurse is told
// of the move on record in the window's own words, her time stays for her to correct, and nothing is stored.
#include "../chart/ChartFixture.h"
#include "DischargeFixture.h"
#include "DischargeGestures.h"
#include "Gestures.h"
#include "ServerRoad.h"
#include "StationZone.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/text/ZoneFree.h"
#include "platform/ui/UnsavedEntries.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

using discharge::frmDischargeComm;
using discharge::frmDischargeMenu;
using namespace modGlobals;

namespace {

const QString kLeaving = QStringLiteral("2612005"); // cleared for discharge, in ICU-05

enum class Road { Home, Death, OneDayStay };

struct RoadCase {
    const char* name;
    Road road;
    bool server; // the station reaches the demo through the installed driver
};

std::ostream& operator<<(std::ostream& os, const RoadCase& c) { return os << c.name; }

QString Told(Road road, const QString& lastMove) {
    return (road == Road::OneDayStay ? QStringLiteral("Please provide a valid discharge date.")
                                     : QStringLiteral("Invalid discharge date.")) +
           QStringLiteral(" Records indicate that this patient has previous room transfer at ") + lastMove;
}

} // namespace

// The unit's clock at `Now()`; admitting has moved him ICU-05 -> ICU-15 at `MovedAt()`.
class StayEnds : public ChartTest {
protected:
    void SetUp() override {
        if (const char* zone = Zone()) zone_.emplace(zone);
        ChartTest::SetUp();
        discharge::RegisterWindows();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kLeaving});
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?"),
                     {MovedAt().addDays(-2), kLeaving});
        db::clock::Fix(MovedAt());
        Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                     {kLeaving, QStringLiteral("ICU-15"), MovedAt(), QStringLiteral("N1002"), 6500.0,
                      QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("ICU")});
        db::clock::Fix(Now());
        RefreshServerDate();
    }
    void TearDown() override {
        ChartTest::TearDown();
        zone_.reset();
    }
    virtual const char* Zone() const { return nullptr; }
    virtual QDateTime MovedAt() const { return text::ZoneFree(QDate(2026, 12, 12), QTime(10, 0)); }
    virtual QDateTime Now() const { return text::ZoneFree(QDate(2026, 12, 12), QTime(11, 0)); }

    // The nurse sets the discharge picker to `at`.
    static void TypeDischargeTime(QDateTimeEdit* picker, const QDateTime& at) {
        gesture::Click(picker);
        picker->setDateTime(at);
        ASSERT_EQ(picker->dateTime(), at) << "the picker shows " << picker->text().toStdString();
    }

    // The nurse ends the stay at `typed` on the road; `told` is what she hears after the click, empty when the stay
    // ends. A refused window keeps her time and is closed by her afterwards.
    void EndTheStay(Road road, const QDateTime& typed, const QString& refusal,
                    const std::function<void()>& whileSheValidates = {}) {
        if (road == Road::OneDayStay)
            EndByTheOneDayStayKey(typed, refusal, whileSheValidates);
        else
            EndInTheDischargeWindow(road == Road::Death, typed, refusal, whileSheValidates);
        prompter().VerifyDone();
    }

    void EndInTheDischargeWindow(bool death, const QDateTime& typed, const QString& refusal,
                                 const std::function<void()>& whileSheValidates) {
        prompter().ExpectModal<frmDischargeComm>([&](frmDischargeComm& w) {
            const int row = RowOfPatient(*w.mshFlexDcrList, kLeaving);
            ASSERT_GT(row, 0);
            gesture::DoubleClickCell(w.mshFlexDcrList, row, 3);
            ASSERT_EQ(w.tabDcr->currentIndex(), 1);
            if (w.txtFinalDiagnosis->toPlainText().trimmed().isEmpty()) {
                gesture::Click(w.txtFinalDiagnosis);
                gesture::Type(QStringLiteral("Ischemic stroke"));
            }
            discharge_gesture::ClickMark(w.optResults[death ? 3 : 1]);
            discharge_gesture::ClickMark(w.optDisposition[0]);
            ASSERT_NO_FATAL_FAILURE(TypeDischargeTime(w.dtpDCR, typed));
            const bool checkedUnderTheLock = static_cast<bool>(whileSheValidates);
            if (refusal.isEmpty() || checkedUnderTheLock) {
                prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                                         ui::Answer::Yes);
                AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(),
                                     whileSheValidates);
            }
            prompter().ExpectMessage(refusal.isEmpty() ? QStringLiteral("Patient successfully discharged.") : refusal);
            gesture::Click(w.lblExit[1]);
            if (!refusal.isEmpty()) {
                EXPECT_EQ(w.tabDcr->currentIndex(), 1) << "she stays with her entries";
                EXPECT_EQ(w.dtpDCR->dateTime(), typed) << "her time stays for her to correct";
                EXPECT_TRUE(w.optResults[death ? 3 : 1]->isChecked());
                // Admitting's move, played in this process while she validated, was a committed write of the window
                // she worked in: closing then asks nothing.
                if (!checkedUnderTheLock)
                    prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
            }
            gesture::Click(w.imgLegend);
        });
        ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    }

    void EndByTheOneDayStayKey(const QDateTime& typed, const QString& refusal,
                               const std::function<void()>& whileSheValidates) {
        Nursing(QStringLiteral("PHICOneDay"), 1);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"), {kLeaving});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                                    "StationID, UserID) VALUES (?, 'P', GETDATE(), 'ICU', 'N1001')"),
                     {kLeaving});
        frmFinal* chart = OpenChart(OpenList(), kLeaving);
        ASSERT_NE(chart, nullptr);
        gesture::Show(chart);
        prompter().ExpectModal<frmDischargeMenu>([&](frmDischargeMenu& w) {
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessageContaining(QStringLiteral("Using this feature"), ui::Answer::Yes);
            gesture::Press(Qt::Key_F2);
            ASSERT_TRUE(w.tabMenu->isTabVisible(1));
            discharge_gesture::ClickMark(w.optResults[1]);
            discharge_gesture::ClickMark(w.optDisposition[0]);
            ASSERT_NO_FATAL_FAILURE(TypeDischargeTime(w.dtpDCR, typed));
            const bool checkedUnderTheLock = static_cast<bool>(whileSheValidates);
            if (refusal.isEmpty() || checkedUnderTheLock) {
                AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(),
                                     whileSheValidates);
                prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                                         ui::Answer::Yes);
            }
            prompter().ExpectMessage(refusal.isEmpty() ? QStringLiteral("Patient successfully discharged.") : refusal);
            gesture::Click(w.cmdOptions[0]);
            if (!refusal.isEmpty()) {
                EXPECT_TRUE(w.isVisible());
                EXPECT_FALSE(w.Discharged());
                EXPECT_EQ(w.dtpDCR->dateTime(), typed) << "her time stays for her to correct";
                w.close();
            }
        });
        gesture::Click(chart->cmdNextPatient[4]);
        if (auto* open = ui::Forms::Find<frmFinal>()) open->Form_Unload();
    }

    QString DischargedAt() {
        return Scalar(QStringLiteral("SELECT ISNULL(DcrDate, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                      {kLeaving})
            .toString();
    }
    // The stays the census counts him by: the room he is in while his stay is open.
    QString OpenStay() {
        return Scalar(QStringLiteral("SELECT ISNULL(MAX(RoomID), '') FROM PATIENT_DATA..vwRoomStays WHERE IDNum = ? "
                                     "AND StayEnd IS NULL"),
                      {kLeaving})
            .toString();
    }
    QString StayEnd(const QString& room) {
        return Scalar(QStringLiteral("SELECT ISNULL(MAX(StayEnd), '') FROM PATIENT_DATA..vwRoomStays WHERE IDNum = ? "
                                     "AND RoomID = ?"),
                      {kLeaving, room})
            .toString();
    }

    std::optional<StationZone> zone_;
};

class StayEndsAfterTheLastMove : public StayEnds, public ::testing::WithParamInterface<RoadCase> {
protected:
    void ConnectStation() override {
        if (GetParam().server) server_ = server_road::OnStation(DataFolder());
    }
    void TearDown() override {
        server_road::PutBack();
        StayEnds::TearDown();
    }
    std::unique_ptr<DemoServer> server_;
};

// At 11:00 the nurse ends his stay at 09:00, then at the very second of his 10:00 move: both refused, nothing stored,
// the census still has him in ICU-15. At 10:30 the stay ends, in ICU-15.
TEST_P(StayEndsAfterTheLastMove, AtOrBeforeTheLastMoveIsRefused) {
    const Road road = GetParam().road;
    const auto on = [](int h, int m) { return text::ZoneFree(QDate(2026, 12, 12), QTime(h, m)); };
    for (const QDateTime& typed : {on(9, 0), on(10, 0)}) {
        SCOPED_TRACE(typed.toString(Qt::ISODate).toStdString());
        ASSERT_NO_FATAL_FAILURE(EndTheStay(road, typed, Told(road, QStringLiteral("12/12/2026 10:00:00 AM"))));
        EXPECT_EQ(DischargedAt(), QString());
        EXPECT_EQ(OpenStay(), QStringLiteral("ICU-15"));
    }
    ASSERT_NO_FATAL_FAILURE(EndTheStay(road, on(10, 30), QString()));
    EXPECT_EQ(DischargedAt(), QStringLiteral("2026-12-12 10:30:00.000"));
    EXPECT_EQ(OpenStay(), QString());
    EXPECT_EQ(StayEnd(QStringLiteral("ICU-15")), QStringLiteral("2026-12-12 10:30:00.000"));
    EXPECT_EQ(StayEnd(QStringLiteral("ICU-05")), QStringLiteral("2026-12-12 10:00:00.000"));
}

// No move was on record when she typed 09:30; admitting moves him at 10:00 while she validates. The save reads the
// last move again under its lock and refuses.
TEST_P(StayEndsAfterTheLastMove, AMoveRecordedWhileSheValidatesIsSeenUnderTheLock) {
    const Road road = GetParam().road;
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = ?"), {kLeaving});
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ICU-05' WHERE IDNum = ?"), {kLeaving});
    const QDateTime typed = text::ZoneFree(QDate(2026, 12, 12), QTime(9, 30));
    ASSERT_NO_FATAL_FAILURE(EndTheStay(road, typed, Told(road, QStringLiteral("12/12/2026 10:00:00 AM")), [this] {
        Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                     {kLeaving, QStringLiteral("ICU-15"), MovedAt(), QStringLiteral("N1002"), 6500.0,
                      QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("ICU")});
    }));
    EXPECT_EQ(DischargedAt(), QString());
    EXPECT_EQ(OpenStay(), QStringLiteral("ICU-15"));
}

INSTANTIATE_TEST_SUITE_P(Roads, StayEndsAfterTheLastMove,
                         ::testing::Values(RoadCase{"Home", Road::Home, false}, RoadCase{"Death", Road::Death, false},
                                           RoadCase{"OneDayStay", Road::OneDayStay, false},
                                           RoadCase{"HomeOnTheServer", Road::Home, true},
                                           RoadCase{"DeathOnTheServer", Road::Death, true},
                                           RoadCase{"OneDayStayOnTheServer", Road::OneDayStay, true}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.name);
                         });

// The night New York's clocks go back (1 November 2026: 01:00 to 01:59 come twice). He was moved at 01:50 of the
// first pass; at 01:30 of the second the nurse records his death at 01:10: as the server's datetime keeps wall
// times, that is before his move, and it is refused, so the census keeps counting him where he lies.
class StayEndsOnTheNightTheClocksGoBack : public StayEnds {
protected:
    const char* Zone() const override { return "America/New_York"; }
    QDateTime MovedAt() const override { return text::ZoneFree(QDate(2026, 11, 1), QTime(1, 50)); }
    QDateTime Now() const override { return text::ZoneFree(QDate(2026, 11, 1), QTime(1, 30)); }
};

TEST_F(StayEndsOnTheNightTheClocksGoBack, ADeathTypedBeforeTheFirstPassesMoveIsRefused) {
    const QDateTime typed = text::ZoneFree(QDate(2026, 11, 1), QTime(1, 10));
    ASSERT_NO_FATAL_FAILURE(EndTheStay(Road::Death, typed, Told(Road::Death, QStringLiteral("11/01/2026 01:50:00 AM"))));
    EXPECT_EQ(DischargedAt(), QString());
    EXPECT_EQ(OpenStay(), QStringLiteral("ICU-15"));
}
