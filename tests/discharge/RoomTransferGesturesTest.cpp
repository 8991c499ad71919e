// The room transfer window as the nurse works it: opened from the chart's Room Transfer button, the new room typed,
// Tab and Enter between the boxes, ticks clicked, Save New Room clicked.
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "LostAnswerLink.h"
#include "StationZone.h"
#include "ValidationScript.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeMenu.h"
#include "platform/agent/Agent.h"
#include "platform/ui/HelpWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

using discharge::frmDischargeMenu;
using namespace modGlobals;

// The chart of 2612001 (ICU-01) shown, the nurse holding the transfer right.
class RoomTransferGesturesFixture : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("5"));
        Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
        BeforeTheChartOpens();
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart_, nullptr);
        gesture::Show(chart_);
    }
    void TearDown() override {
        SiteCode.clear();
        ChartTest::TearDown();
        zone_.reset();
    }
    virtual void BeforeTheChartOpens() {}

    // The chart's Room Transfer button; `act` works in the window while it is shown.
    void WorkInWindow(const std::function<void(frmDischargeMenu&)>& act) {
        prompter().ExpectModal<frmDischargeMenu>([act](frmDischargeMenu& w) { act(w); });
        gesture::Click(chart_->cmdNextPatient[4]);
    }
    QString RoomOf() {
        return Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001'"), {})
            .toString();
    }

    frmFinal* chart_ = nullptr;
    std::optional<StationZone> zone_;
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class RoomTransferGestures : public server_road::OnEachRoad<RoomTransferGesturesFixture> {};

// The main road: the room typed where the focus is, Tab to the time, Room-In ticked, Save New Room; the question
// answered by Enter (Yes is preselected), the nurse validated; the patient is in 201 and both windows are gone.
TEST_P(RoomTransferGestures, TransferByKeysAndClicks) {
    WorkInWindow([this](frmDischargeMenu& w) {
        EXPECT_EQ(gesture::Focused(), w.txtNewRoom) << "the new room holds the first focus";
        gesture::Type(QStringLiteral("201"));
        gesture::Tab();
        EXPECT_EQ(w.txtNewStation->text(), QStringLiteral("2F"));
        EXPECT_EQ(gesture::Focused(), w.dtpTimeTransfer);
        gesture::Click(w.chkRoomIn);
        EXPECT_TRUE(w.chkRoomIn->isChecked());
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to transfer this patient  to Room 201?"),
                                         ScriptedPrompter::Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
        gesture::Click(w.cmdTransfer[0]);
        EXPECT_FALSE(w.isVisible());
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(Chart(), nullptr) << "the chart closes so it is opened again as the move left it";
}

// The move saved on a link that loses the COMMIT's answer after the server kept it, the server then away: she is told
// the station cannot tell, and the window stays. With the server back, whatever she does next in the window (Save New
// Room again, the close box, Escape, Close) first finds the move kept: it goes on as after a plain save, the window and
// the chart close so the chart is opened again in the new room, and nothing is sent again or said of another station.
enum class KeptRoad { SaveAgain, CloseBox, Escape, OwnClose };
struct KeptRoadCase {
    const char* name;
    KeptRoad road;
};
void PrintTo(const KeptRoadCase& c, std::ostream* os) { *os << c.name; }

class RoomTransferKept : public lost_answer::OnStationFromSignIn<RoomTransferGesturesFixture>,
                         public testing::WithParamInterface<KeptRoadCase> {
protected:
    QString RoomOnServer() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001'"))
            .Fields(0)
            .Text();
    }
    int MovesOnServer() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001'"))
            .Fields(0)
            .Int();
    }
};

TEST_P(RoomTransferKept, TheMoveFoundKeptClosesTheWindowAndTheChart) {
    const int movesBefore = MovesOnServer();
    WorkInWindow([this](frmDischargeMenu& w) {
        const QPointer<frmDischargeMenu> shown(&w);
        gesture::Click(w.txtNewRoom);
        gesture::Type(QStringLiteral("201"));
        gesture::Tab();
        gesture::Click(w.chkRoomIn);
        link->marksSaves = true;
        link->nextCommit = lost_answer::Loss::KeptThenLost;
        link->away = true;
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to transfer this patient  to Room 201?"),
                                 ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        gesture::Click(w.cmdTransfer[0]);
        prompter().VerifyDone();
        ASSERT_TRUE(w.isVisible()) << "the window stays while the station cannot tell";
        ASSERT_EQ(RoomOnServer(), QStringLiteral("201")) << "the server kept the move";
        link->away = false;
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        const int commits = link->commits;
        const size_t said = prompter().Messages().size();
        // Found kept, whatever road found it, she is told so, and nothing else is said of it.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        switch (GetParam().road) {
        case KeptRoad::SaveAgain: gesture::Click(w.cmdTransfer[0]); break;
        case KeptRoad::CloseBox: gesture::CloseBox(&w); break;
        case KeptRoad::Escape:
            gesture::Click(w.txtNewRoom);
            gesture::Escape();
            break;
        case KeptRoad::OwnClose: gesture::Click(w.cmdTransfer[1]); break;
        }
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size(), said + 1) << "something more was said of the kept move";
        EXPECT_EQ(link->commits, commits) << "something was sent again";
        EXPECT_FALSE(shown && shown->isVisible()) << "the window stays open after the move was found kept";
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOnServer(), QStringLiteral("201"));
    EXPECT_EQ(MovesOnServer(), movesBefore + 1) << "the move is stored once";
    EXPECT_EQ(Chart(), nullptr) << "the chart stays open on the old room";
}

INSTANTIATE_TEST_SUITE_P(Roads, RoomTransferKept,
                         testing::Values(KeptRoadCase{"SaveNewRoomAgain", KeptRoad::SaveAgain},
                                         KeptRoadCase{"TheCloseBox", KeptRoad::CloseBox},
                                         KeptRoadCase{"Escape", KeptRoad::Escape},
                                         KeptRoadCase{"Close", KeptRoad::OwnClose}),
                         [](const auto& info) { return std::string(info.param.name); });

// The discharge through the one-day-stay override key saved on a link that loses the COMMIT's answer after the server
// kept it: with the server back, Save Discharge pressed again finds it kept and closes the window as after the plain
// save, asking nothing and sending nothing again; the chart stays open.
class DischargeByTheKeyKept : public lost_answer::OnStationFromSignIn<RoomTransferGesturesFixture> {
protected:
    void BeforeTheChartOpens() override {
        Nursing(QStringLiteral("PHICOneDay"), 1);
        // Billing has printed the processing sheet; nothing is pending at the departments.
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                                    "StationID, UserID) VALUES ('2612001', 'P', GETDATE(), 'ICU', 'N1001')"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    }
    QString DischargedOnServer() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT ISNULL(DcrDate, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001'"))
            .Fields(0)
            .Text();
    }
};

TEST_F(DischargeByTheKeyKept, SaveDischargeAgainClosesTheWindow) {
    WorkInWindow([this](frmDischargeMenu& w) {
        const QPointer<frmDischargeMenu> shown(&w);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QStringLiteral("Using this feature"), ui::Answer::Yes);
        gesture::Press(Qt::Key_F2);
        ASSERT_TRUE(w.cmdOptions[0]->isVisible());
        gesture::Click(w.optResults[1], QPoint(8, w.optResults[1]->height() / 2));
        gesture::Click(w.optDisposition[0], QPoint(8, w.optDisposition[0]->height() / 2));
        link->marksSaves = true;
        link->nextCommit = lost_answer::Loss::KeptThenLost;
        link->away = true;
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                                 ui::Answer::Yes);
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        gesture::Click(w.cmdOptions[0]);
        prompter().VerifyDone();
        ASSERT_TRUE(w.isVisible()) << "the window stays while the station cannot tell";
        ASSERT_FALSE(DischargedOnServer().isEmpty()) << "the server kept the discharge";
        link->away = false;
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        const int commits = link->commits;
        const size_t said = prompter().Messages().size();
        // She is told that her save was kept, and asked nothing.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        gesture::Click(w.cmdOptions[0]);
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size(), said + 1) << "something was asked of the kept discharge";
        EXPECT_EQ(link->commits, commits) << "something was sent again";
        EXPECT_FALSE(shown && shown->isVisible()) << "the window stays open after the discharge was found kept";
    });
    prompter().VerifyDone();
    EXPECT_NE(Chart(), nullptr) << "the chart stays open";
}

// F1 in the room transfer opens the help above it, where the nurse reads it by keys; Escape puts the help away and
// leaves her in the room transfer with what she typed.
TEST_P(RoomTransferGestures, F1OpensTheHelpAboveTheWindowAndEscapePutsItAway) {
    ui::SetHelpFile(agent::ProgramFile(QStringLiteral("help/index.html")));
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Type(QStringLiteral("201"));
        gesture::Press(Qt::Key_F1);
        ui::HelpWindow* help = nullptr;
        for (QWidget* top : QApplication::allWidgets())
            if (auto* h = dynamic_cast<ui::HelpWindow*>(top); h && h->isVisible()) help = h;
        ASSERT_NE(help, nullptr) << "F1 opened no help";
        EXPECT_EQ(help->parentWidget(), &w) << "the help stands above the window that asked";
        QWidget* focused = gesture::Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->window(), help) << "the keyboard is in the help: " << focused->objectName().toStdString();
        gesture::Escape();
        EXPECT_FALSE(help->isVisible()) << "Escape puts the help away";
        EXPECT_TRUE(w.isVisible()) << "the room transfer stays";
        EXPECT_EQ(w.txtNewRoom->text(), QStringLiteral("201"));
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.cmdTransfer[1]);
    });
    prompter().VerifyDone();
    ui::SetHelpFile(QString());
}

// Enter in the time picker and on the ticks presses no button: no question, nothing written, the window stays.
TEST_P(RoomTransferGestures, EnterInTheTimeAndOnTheTicksPressesNoButton) {
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Click(w.txtNewRoom);
        gesture::Type(QStringLiteral("201"));
        gesture::Enter();
        EXPECT_EQ(w.txtNewStation->text(), QStringLiteral("2F")) << "Enter in the room box checks the room";
        gesture::Click(w.dtpTimeTransfer);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter in the time picker pressed a button";
        EXPECT_EQ(gesture::Focused(), w.chkRoomIn) << "Enter moves on from the time";
        gesture::Click(w.chkRoomIn);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter on Room-In pressed a button";
        gesture::Click(w.chkAdditionBeds);
        gesture::Enter();
        EXPECT_TRUE(w.isVisible()) << "Enter on Addition Beds pressed a button";
        EXPECT_EQ(prompter().Messages().size(), 0u);
        EXPECT_EQ(w.txtNewRoom->text(), QStringLiteral("201"));
        EXPECT_TRUE(w.chkRoomIn->isChecked());
        EXPECT_TRUE(w.chkAdditionBeds->isChecked());
        // Close with a room typed asks before it drops it.
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.cmdTransfer[1]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    EXPECT_NE(Chart(), nullptr);
}
// A room the room file does not know is never saved: Save New Room checks the room again and stops with the focus
// back in the box, nothing asked and nothing written.
TEST_P(RoomTransferGestures, UnknownRoomIsNotSavedByTheClick) {
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Click(w.txtNewRoom);
        gesture::Type(QStringLiteral("zz9"));
        EXPECT_EQ(w.txtNewRoom->text(), QStringLiteral("ZZ9"));
        gesture::Click(w.cmdTransfer[0]);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Transferred());
        EXPECT_EQ(gesture::Focused(), w.txtNewRoom);
        EXPECT_EQ(w.txtNewRoom->text(), QStringLiteral("ZZ9"));
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.cmdTransfer[1]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().size(), 1u) << "nothing asked but the closing question";
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612001' "
                                    "AND Remarks LIKE 'Room transfer%'"),
                     {})
                  .toInt(),
              0);
}

// F2 with the insurer's one-day-stay rule on: the validation, then the warning with No preselected; Enter and Escape
// both take No, so the window stays on the room transfer and the patient stays admitted.
TEST_P(RoomTransferGestures, OverrideWarningTakesNoOnEnterAndEscape) {
    Nursing(QStringLiteral("PHICOneDay"), 1);
    for (const auto press : {ScriptedPrompter::Press::Enter, ScriptedPrompter::Press::Escape}) {
        WorkInWindow([this, press](frmDischargeMenu& w) {
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessagePressing(
                QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. "
                               "\r\nPhilHealth requires that patients be confined for at least 24 hours in order to "
                               "avail PhilHealth benefits.\r\n\r\nPlease verify first from the patient if he/she has "
                               "PhilHealth benefits before discharging.\r\n\r\nTo proceed, click Yes. You will have "
                               "to provide again your login information for verification."),
                press);
            gesture::Press(Qt::Key_F2);
            EXPECT_FALSE(w.OneDayStayOverride());
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.tabMenu->currentIndex(), 0);
            gesture::Click(w.cmdTransfer[1]);
        });
        prompter().VerifyDone();
        ASSERT_FALSE(prompter().Messages().empty());
        EXPECT_EQ(prompter().Messages().back().preselected, ui::Answer::No);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001' "
                                    "AND DcrDate IS NULL"),
                     {})
                  .toInt(),
              1);
}

// A dearer room refused when the nurse clicks Save New Room: the refusal once, as the room box is left, then the
// save finds the box emptied; nothing is written.
TEST_P(RoomTransferGestures, DearerRoomRefusedOnceByTheClick) {
    Hospital(QStringLiteral("IsValidateRoomTransfer"), 1);
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Click(w.txtNewRoom);
        gesture::Type(QStringLiteral("icu-05"));
        prompter().ExpectMessage(QStringLiteral("You can't transfer this patient to other room at this time.\n\r \n\r"
                                                "Call BILLING Department for approval of Room Transfer."));
        prompter().ExpectMessage(QStringLiteral("Please provide a new room."));
        gesture::Click(w.cmdTransfer[0]);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.txtNewRoom->text().isEmpty());
        gesture::Click(w.cmdTransfer[1]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().size(), 2u);
    EXPECT_EQ(RoomOf(), QStringLiteral("ICU-01"));
}

// The station's zone moves its clocks an hour forward at 02:00 (New York, 8 March 2026); the server's clock stands at
// 03:40 of that day, and the patient came in the evening before (admitting's record) when his chart is opened.
class RoomTransferOnAStationWhoseClocksChange : public RoomTransferGesturesFixture {
protected:
    void BeforeTheChartOpens() override {
        zone_.emplace(kClocksGoForward);
        db::clock::Fix(QDateTime(QDate(2026, 3, 8), QTime(3, 40)));
        RefreshServerDate();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = '2026-03-07 22:00:00.000' "
                                    "WHERE IDNum = '2612001'"));
    }
};

// The nurse sets 02:30 AM in the time box: the move is stored at 02:30 of that day, as typed, so the patient keeps
// his place in the midnight census and the move is listed.
TEST_F(RoomTransferOnAStationWhoseClocksChange, ATimeInTheHourTheClocksSkipIsStoredAsTyped) {
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Type(QStringLiteral("201"));
        gesture::Tab();
        ASSERT_EQ(gesture::Focused(), w.dtpTimeTransfer);
        w.dtpTimeTransfer->setTime(QTime(2, 30));
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to transfer this patient  to Room 201?"),
                                         ScriptedPrompter::Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
        gesture::Click(w.cmdTransfer[0]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TransferDate FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001' "
                                    "AND ToRoomID = '201'"),
                     {})
                  .toString(),
              QStringLiteral("2026-03-08 02:30:00.000"));
}

// ---- moves in order ----

// The patient (admitted the evening before) is moved by the window at 10:00 from ICU-01 to ICU-15; the chart is
// opened again at 11:00 for his next move.
class RoomTransferAfterAnEarlierMove : public RoomTransferGesturesFixture {
protected:
    void BeforeTheChartOpens() override {
        if (const char* zone = Zone()) zone_.emplace(zone);
        db::clock::Fix(FirstMoveAt());
        RefreshServerDate();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = '2612001'"),
                     {FirstMoveAt().addDays(-1).addSecs(-2 * 3600)});
    }
    virtual const char* Zone() const { return nullptr; }
    virtual QDateTime FirstMoveAt() const { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); }

    // The nurse's own keys in the time picker: a click on its hours, then the hours, minutes, seconds and A or P.
    static void TypeTime(frmDischargeMenu& w, const QTime& t) {
        gesture::Click(w.dtpTimeTransfer, QPoint(6, w.dtpTimeTransfer->height() / 2));
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        gesture::Type(QStringLiteral("%1%2%3%4")
                          .arg(h12, 2, 10, QLatin1Char('0'))
                          .arg(t.minute(), 2, 10, QLatin1Char('0'))
                          .arg(t.second(), 2, 10, QLatin1Char('0'))
                          .arg(t.hour() < 12 ? u'A' : u'P'));
        ASSERT_EQ(w.dtpTimeTransfer->time(), t) << "the picker shows " << w.dtpTimeTransfer->text().toStdString();
    }
    // The move by the window's keys and clicks, told saved.
    void Move(const QString& room, const QTime& at) {
        WorkInWindow([&](frmDischargeMenu& w) {
            gesture::Type(room);
            gesture::Tab();
            TypeTime(w, at);
            prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to transfer this patient  to Room ") +
                                                 room + QStringLiteral("?"),
                                             ScriptedPrompter::Press::Enter);
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to ") + room + QStringLiteral("."));
            gesture::Click(w.cmdTransfer[0]);
        });
        prompter().VerifyDone();
    }
    void OpenTheChartAgain() {
        chart_ = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart_, nullptr);
        gesture::Show(chart_);
    }
    // The nurse types the move at `typed` and saves: she is told of the move on record, the window stays with her
    // time, and nothing is written.
    void RefusedBeforeTheLastMove(const QTime& typed, const QString& lastMoveText) {
        const QString refusal =
            QStringLiteral("Invalid transfer time. Records indicate that this patient has previous room transfer at ") +
            lastMoveText;
        const auto told = [&] {
            return std::count_if(prompter().Messages().begin(), prompter().Messages().end(),
                                 [&](const auto& m) { return m.text == refusal; });
        };
        const auto toldBefore = told();
        WorkInWindow([&](frmDischargeMenu& w) {
            gesture::Type(QStringLiteral("201"));
            gesture::Tab();
            TypeTime(w, typed);
            prompter().ExpectMessage(refusal);
            gesture::Click(w.cmdTransfer[0]);
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.Transferred());
            EXPECT_EQ(w.dtpTimeTransfer->time(), typed) << "her time stays for her to correct";
            EXPECT_EQ(gesture::Focused(), w.dtpTimeTransfer);
            // Save New Room again, the time unchanged: told once more, and still nothing written.
            prompter().ExpectMessage(refusal);
            gesture::Click(w.cmdTransfer[0]);
            EXPECT_FALSE(w.Transferred());
            prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
            gesture::Click(w.cmdTransfer[1]);
        });
        prompter().VerifyDone();
        EXPECT_EQ(told() - toldBefore, 2) << "once a click, and Close leaves without it";
        EXPECT_EQ(RoomOf(), QStringLiteral("ICU-15"));
        EXPECT_EQ(Moves(), 1);
    }
    int Moves() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001'"), {})
            .toInt();
    }
    // The stays the census reports count him by: one room at a time, the last one open.
    int OpenStays() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..vwRoomStays WHERE IDNum = '2612001' "
                                     "AND StayEnd IS NULL"),
                      {})
            .toInt();
    }
};

// At 10:00 he went from ICU-01 to ICU-15; at 11:00 the nurse moves him to 201 and types 09:00. She is told of the
// 10:00 move, nothing is written and the census still has him in ICU-15 alone; corrected to 10:30 the move saves.
TEST_F(RoomTransferAfterAnEarlierMove, AMoveTypedBeforeTheLastMoveIsRefused) {
    Move(QStringLiteral("ICU-15"), QTime(10, 0));
    db::clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(11, 0)));
    OpenTheChartAgain();
    RefusedBeforeTheLastMove(QTime(9, 0), QStringLiteral("12/12/2026 10:00:00 AM"));
    EXPECT_EQ(OpenStays(), 1);
    // The same second as the last move is not after it either.
    RefusedBeforeTheLastMove(QTime(10, 0), QStringLiteral("12/12/2026 10:00:00 AM"));

    Move(QStringLiteral("201"), QTime(10, 30));
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(Moves(), 2);
    EXPECT_EQ(OpenStays(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..vwRoomStays WHERE IDNum = '2612001' AND "
                                    "RoomID = 'ICU-15' AND StayEnd = '2026-12-12 10:30:00.000'"),
                     {})
                  .toInt(),
              1);
}

// The night New York's clocks go back (1 November 2026: 01:00 to 01:59 come twice). He was moved at 01:50 of the
// first pass; in the second pass, at 01:20 by the wall clock, the nurse types 01:10: as the server's datetime
// keeps wall times, that is before his last move, and it is refused.
class RoomTransferOnTheNightTheClocksGoBack : public RoomTransferAfterAnEarlierMove {
protected:
    const char* Zone() const override { return "America/New_York"; }
    QDateTime FirstMoveAt() const override { return QDateTime(QDate(2026, 11, 1), QTime(1, 50)); }
};

TEST_F(RoomTransferOnTheNightTheClocksGoBack, AMoveTypedBeforeTheFirstPassesMoveIsRefused) {
    Move(QStringLiteral("ICU-15"), QTime(1, 50));
    db::clock::Fix(QDateTime(QDate(2026, 11, 1), QTime(1, 20)));
    OpenTheChartAgain();
    RefusedBeforeTheLastMove(QTime(1, 10), QStringLiteral("11/01/2026 01:50:00 AM"));
    EXPECT_EQ(OpenStays(), 1);
}

// The nurse types 00:10 at 00:20; while she validates, the station's clock is corrected back to 23:20 of the day
// before. The move is stored at 00:10 of the day the window showed, whatever the station's zone.
class RoomTransferWhileTheClockIsSetBack : public RoomTransferAfterAnEarlierMove,
                                           public ::testing::WithParamInterface<const char*> {
protected:
    const char* Zone() const override { return GetParam(); }
    QDateTime FirstMoveAt() const override { return QDateTime(QDate(2026, 12, 12), QTime(0, 20)); }
};

TEST_P(RoomTransferWhileTheClockIsSetBack, TheMoveKeepsTheDayTheWindowShowed) {
    WorkInWindow([this](frmDischargeMenu& w) {
        gesture::Type(QStringLiteral("201"));
        gesture::Tab();
        TypeTime(w, QTime(0, 10));
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to transfer this patient  to Room 201?"),
                                         ScriptedPrompter::Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QString(), [] {
            db::clock::Fix(QDateTime(QDate(2026, 12, 11), QTime(23, 20)));
        });
        prompter().ExpectMessage(QStringLiteral("Patient successfully transfered to 201."));
        gesture::Click(w.cmdTransfer[0]);
    });
    prompter().VerifyDone();
    EXPECT_EQ(RoomOf(), QStringLiteral("201"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TransferDate FROM PATIENT_DATA..tbAdmRoomTransfer WHERE IDNum = '2612001' "
                                    "AND ToRoomID = '201'"),
                     {})
                  .toString(),
              QStringLiteral("2026-12-12 00:10:00.000"));
}

INSTANTIATE_TEST_SUITE_P(Zones, RoomTransferWhileTheClockIsSetBack,
                         ::testing::Values("UTC", "Asia/Manila", "America/New_York"));

INSTANTIATE_TEST_SUITE_P(Roads, RoomTransferGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
