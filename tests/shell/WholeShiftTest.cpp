// A station signed in for a whole shift: the watches and blinks tick many thousands of times and keep nothing per
// tick, and the genie speaks of what holds now, not of checks made half an hour before.
#include "Gestures.h"
#include "MainWindowFixture.h"
#include "ProgramLog.h"
#include "app/StationWindows.h"
#include "discharge/frmDischargeComm.h"
#include "platform/agent/Agent.h"
#include "platform/ui/FaceButton.h"
#include "shell/mdiICUMenu.h"

#include <QCoreApplication>
#include <QTimer>
#include <limits>
#include <malloc.h>

namespace {

// The heap the process holds in use now (not what the allocator keeps aside for later).
qint64 HeapInUse() { return static_cast<qint64>(mallinfo2().uordblks); }

constexpr int kBlinkMs = 50;

class WholeShift : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::RegisterStationWindows();
        menu = StartSignedIn();
        gesture::Show(menu);
        genie = menu->Agent1->Characters(QStringLiteral("genie"));
        merlin = menu->Agent1->Characters(QStringLiteral("merlin"));
    }
    // The nurse double-clicks the genie and closes the list of patients for discharge it opens.
    void DoubleClickTheGenieAndCloseTheList() {
        ASSERT_NE(genie, nullptr);
        ASSERT_TRUE(genie->isVisible());
        bool listed = false;
        prompter().ExpectModal<discharge::frmDischargeComm>([&listed](discharge::frmDischargeComm&) {
            listed = true;
            gesture::Escape();
        });
        gesture::DoubleClick(genie);
        prompter().VerifyDone();
        ASSERT_TRUE(listed);
    }
    void At(qint64 ms) { db::clock::Fix(FixedNow().addMSecs(ms)); }
    // The genie's requests, as its announcements: the ones not begun yet.
    int AnnouncementsWaiting() const {
        return static_cast<int>(genie->Waiting().count(QStringLiteral("announce")));
    }

    // `count` ticks of the shortest blink, each with the ticks of every watch and blink that fall due in it, on the
    // test's clock; the characters carry out a request every three seconds, and the windows are drawn as they go.
    void Run(int count) {
        for (int i = 0; i < count; ++i, ++tick_) {
            const qint64 ms = qint64(tick_) * kBlinkMs;
            At(ms);
            const auto every = [ms](int period) { return ms % period == 0; };
            menu->tmrButton_Timer();
            menu->tmrDischarge_Timer();
            menu->tmrClaimSlip_Timer();
            if (every(500)) menu->tmrDCRInsMeds_Timer();
            if (every(3000)) {
                if (genie) genie->FinishCurrent();
                if (merlin) merlin->FinishCurrent();
            }
            if (every(5000)) {
                menu->tmrComm_Timer();
                menu->tmrPlayPanicValue_Timer();
            }
            if (every(10000)) {
                menu->tmrRoomTransfer_Timer();
                menu->tmrChkDischarge_Timer();
                menu->tmrDCRInstructions_Timer();
                menu->tmrChkClaimSlip_Timer();
            }
            if (every(30000)) {
                menu->tmrServerTime_Timer();
                menu->tmrLBAbnormal_Timer();
                menu->tmrRevokedRequests_Timer();
                menu->tmrNewPatients_Timer();
            }
            if (every(60000)) menu->tmrNotice_Timer();
            QCoreApplication::processEvents();
        }
    }

    mdiICUMenu* menu = nullptr;
    agent::Character* genie = nullptr;
    agent::Character* merlin = nullptr;

private:
    int tick_ = 1;
};

TEST_F(WholeShift, TheDischargeWatchWaitsForTheGenieAndItsList) {
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());
    // The one check at start found patients waiting past their time: the button and the genie say so.
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    DoubleClickTheGenieAndCloseTheList();
    EXPECT_TRUE(menu->tmrChkDischarge->isActive());
}

// The genie takes a little longer to say its words than the watch takes to ask again: twenty minutes of polls leave
// at most one announcement waiting behind the one it is making.
TEST_F(WholeShift, TwentyMinutesOfPollsLeaveAtMostOneAnnouncementWaiting) {
    DoubleClickTheGenieAndCloseTheList();
    ASSERT_TRUE(menu->tmrChkDischarge->isActive());
    for (int poll = 1; poll <= 120; ++poll) {
        At(qint64(poll) * 10000);
        menu->tmrChkDischarge_Timer();
        EXPECT_TRUE(genie->IsShown()) << poll;
        EXPECT_LE(AnnouncementsWaiting(), 1) << poll;
        // Two of its three requests are done when the next poll comes.
        genie->FinishCurrent();
        genie->FinishCurrent();
    }
    EXPECT_LE(AnnouncementsWaiting(), 1);
    // The rule stops holding: the next poll sends the genie away with nothing left to say.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'C' WHERE IDNum = '2612005'"));
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(genie->IsShown());
    EXPECT_TRUE(genie->Waiting().isEmpty());
}

// Every watch and blink of the main window ticks through twenty minutes on the test's clock, the genie and merlin
// announcing: what the process holds after the first thousand ticks grows by no more than a shift may hold, and the
// last ten minutes keep no more than a little of it. The heap in use, as the allocator counts it, also holds what it
// keeps aside for the threads of the moment (Qt's and the speech engine's come and go with the wall clock), which
// grows on a busy machine: the program's own allocations grew by 29 KB from 2,000 to 22,000 ticks (Qt's gradient
// cache, the style's images, a statement's row), while the count grew by 0.1 to 1.4 MB with the machine's load. A
// leak of the ticks grows in both halves alike: a palette kept at every blink was 1.6 MB a thousand ticks.
TEST_F(WholeShift, TwentyMinutesOfEveryTickKeepTheMemoryFlat) {
    DoubleClickTheGenieAndCloseTheList();
    menu->tmrNotice_Timer();
    // Every button the watches blink is shown.
    for (QPushButton* b : {menu->cmdPanicLab, menu->cmdRevokedRequests, menu->cmdNewPatients,
                           menu->cmdRoomTransferNotification, menu->cmdDischarge, menu->cmdClaimSlip})
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    Run(1000);
    // What the heap comes down to between ticks: a window's drawing or a character's balloon holds a buffer for a
    // moment, kept memory stays.
    const auto lowest = [this](int ticks) {
        qint64 low = std::numeric_limits<qint64>::max();
        for (int i = 0; i < ticks; i += 100) {
            Run(100);
            // The test's own copy of the program's log (the offscreen screen's words at each character's turn) goes,
            // its room with it.
            ProgramLogLines() = QStringList();
            low = std::min(low, HeapInUse());
        }
        return low;
    };
    const qint64 settled = lowest(2000);
    Run(10000);
    const qint64 half = lowest(2000);
    Run(8000);
    const qint64 grown = lowest(2000) - settled;
    const qint64 secondHalf = grown - (half - settled);
    RecordProperty("heap_bytes_grown", std::to_string(grown));
    RecordProperty("heap_bytes_grown_second_half", std::to_string(secondHalf));
    EXPECT_LT(grown, 2 * 1024 * 1024) << grown << " bytes more after 22,000 ticks";
    EXPECT_LT(secondHalf, 512 * 1024) << secondHalf << " bytes more over the last 10,000 ticks";
}

} // namespace
