#include "Gestures.h"
#include "MainWindowFixture.h"
#include "QuellmarTest.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/agent/Agent.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/frmSplash.h"
#include "shell/mdiICUMenu.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

using Tick = void (mdiICUMenu::*)();
using ButtonOf = ui::FaceButton* mdiICUMenu::*;

// Gives the button's colour as a plain COLORREF number, blue in the high byte and red in the low
// one, so that it compares directly with the palette tables below: 0x0000FF is full red, not blue.
quint32 Face(const ui::FaceButton* b) { return ui::ToColorRef(b->FaceColor()); }

// The main window with the fixture's nurse signed in; its checks run on the fixture's connection.
class Watch : public QuellmarTest {
protected:
    // The base fixture goes first, because the checks of the window loaded here run on the
    // connection that it provides.
    void SetUp() override {
        QuellmarTest::SetUp();
        menu = ui::Forms::Load<mdiICUMenu>();
    }
    void TearDown() override {
        for (const QString& name : registered_) ui::UnregisterWindow(name);
        QuellmarTest::TearDown();
    }
    // Sets an absolute moment; it does not move on from the last one. Tests therefore write each
    // time as an offset from FixedNow(), which stays the same however often the clock is set, and
    // At(FixedNow()) goes back to the start.
    void At(const QDateTime& when) { db::clock::Fix(when); }
    // Switches a station switch on as the settings window would, and reads the switches again.
    void SwitchOn(const QString& field) {
        // The delete comes first so that the field ends with exactly one row, whether or not the
        // demo data already had one.
        Run(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Run(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) VALUES (?, '1', '', '1')"),
            {field});
        // The handlers consult the shared parameters object, so the new row has no effect on them
        // until it is loaded again.
        clsParameters::Shared().LoadParameters();
    }
    void Run(const QString& sql, const db::Params& params = {}) { Db().Execute(sql, params); }
    // A window of a later issue, standing in: records what it was given and what the watches did meanwhile.
    void Register(const QString& name, std::function<void(const QVariantMap&)> whileOpen = {}) {
        registered_ << name;
        ui::RegisterWindow(name, [this, name, whileOpen](const QVariantMap& in) {
            opened << name;
            if (whileOpen) whileOpen(in);
            return QVariantMap{};
        });
    }
    // A character from its drawing beside the program, as start-up loads it.
    agent::Character* LoadCharacter(const QString& name) {
        menu->Agent1->Load(name, agent::ProgramFile(name + QStringLiteral(".svg")));
        return menu->Agent1->Characters(name);
    }
    // Takes a procedure out of the catalogue and hands back what puts it in again.
    std::function<void()> RemoveProcedure(const QString& name) {
        // The body and the database name are read before the delete, because the returned function
        // needs both to put the row back. Nothing is restored by itself: a test that drops the
        // returned function leaves the procedure out for the rest of its run.
        const QVariant body = Scalar(QStringLiteral("SELECT body FROM main.catalogue_procedures WHERE name = ?"), {name});
        const QVariant db = Scalar(QStringLiteral("SELECT database_name FROM main.catalogue_procedures WHERE name = ?"), {name});
        Run(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = ?"), {name});
        return [this, name, body, db] {
            Run(QStringLiteral("INSERT INTO main.catalogue_procedures (database_name, name, body) VALUES (?, ?, ?)"),
                {db, name, body});
        };
    }

    // Carries out every request the character has waiting, now: how many announcements it made.
    static int Announcements(agent::Character* c) {
        // Each pass finishes one request, and only the "announce" animation is counted; the
        // balloons that follow it are passed over. The genie's usual queue of one animation and
        // two balloons thus gives 1. Counting empties the queue, so a second call with no tick
        // between gives 0. The bound of 100 ends the loop should the queue never run dry.
        int made = 0;
        for (int request = 0; request < 100 && (!c->Animation().isEmpty() || !c->Balloon().isEmpty()); ++request) {
            if (c->Animation() == QLatin1String("announce")) ++made;
            c->FinishCurrent();
        }
        return made;
    }

    mdiICUMenu* menu = nullptr;
    QStringList opened;

private:
    QStringList registered_;
};

// ---- each check, with the demo's rows and once they are gone ---------------------------------------------------

struct CheckCase {
    const char* name;
    Tick tick;
    ButtonOf button;
    const char* clear; // what makes the watch find nothing
};

class Checks : public Watch, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Checks, ShowsItsButtonWhileRowsComeBackAndHidesItOnceNoneDo) {
    const CheckCase& c = GetParam();
    ui::FaceButton* button = menu->*c.button;
    (menu->*c.tick)();
    // isHidden reads the button's own flag. isVisible would also depend on the main window being
    // on screen, which most of these tests do not arrange.
    EXPECT_FALSE(button->isHidden()) << c.name;
    Run(QString::fromLatin1(c.clear));
    (menu->*c.tick)();
    EXPECT_TRUE(button->isHidden()) << c.name;
}

// Each clearing statement breaks just the condition its watch looks for. Most mark existing rows
// as dealt with; new patients are cleared the other way round, by adding the acknowledgement that
// is missing, and the NOT IN keeps patients who already have one from getting a second.
INSTANTIATE_TEST_SUITE_P(
    Watches, Checks,
    ::testing::Values(
        CheckCase{"room transfer", &mdiICUMenu::tmrRoomTransfer_Timer, &mdiICUMenu::cmdRoomTransferNotification,
                  "UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"},
        CheckCase{"verified results", &mdiICUMenu::tmrComm_Timer, &mdiICUMenu::cmdCommunication,
                  "UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y'"},
        CheckCase{"panic values", &mdiICUMenu::tmrLBAbnormal_Timer, &mdiICUMenu::cmdPanicLab,
                  "UPDATE STATION..tbNurseStationResults SET IsPanic = 0"},
        CheckCase{"revoked requests", &mdiICUMenu::tmrRevokedRequests_Timer, &mdiICUMenu::cmdRevokedRequests,
                  "UPDATE STATION..tbNurseCommunicationFile SET RevAcknow_Date = GETDATE(), RevAcknow_UserID = 'N1001'"},
        CheckCase{"new patients", &mdiICUMenu::tmrNewPatients_Timer, &mdiICUMenu::cmdNewPatients,
                  "INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy) SELECT IDNum, 'N1001' FROM "
                  "PATIENT_DATA..tbPatient WHERE IDNum NOT IN (SELECT IDNum FROM STATION..tbNurseNewPatientAcknowledgement)"},
        CheckCase{"ready for discharge", &mdiICUMenu::tmrChkDischarge_Timer, &mdiICUMenu::cmdDischarge,
                  "UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE() WHERE IDNum = '2612005'"},
        CheckCase{"discharge instructions", &mdiICUMenu::tmrDCRInstructions_Timer,
                  &mdiICUMenu::cmdDCRInstructionsMedicationSheet,
                  "UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'C' WHERE RecordStatus = 'P'"},
        CheckCase{"bill claim slips", &mdiICUMenu::tmrChkClaimSlip_Timer, &mdiICUMenu::cmdClaimSlip,
                  "UPDATE BILLING..tbBillClaimSlip SET Status = 'P', NurseID = 'N1001'"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
        // "room transfer" becomes "room_transfer". The names must also stay different from each
        // other after this change.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Watch, APanicValueShowsTheTextBoxAndTheSoundUntilItIsADayOld) {
    menu->tmrLBAbnormal_Timer();
    EXPECT_FALSE(menu->txtPanic->isHidden());
    EXPECT_TRUE(menu->tmrPlayPanicValue->isActive());
    // The demo's potassium came two hours before the fixed clock: a day later it has left the list.
    At(FixedNow().addSecs(22 * 3600 - 60));
    // The result is now 23 hours 59 minutes old and still listed. The next step sets the clock two
    // minutes later, at 24 hours 1 minute, and the result is gone, so the pair of steps closes in
    // on the one-day limit from both sides.
    menu->tmrLBAbnormal_Timer();
    EXPECT_FALSE(menu->cmdPanicLab->isHidden());
    At(FixedNow().addSecs(22 * 3600 + 60));
    menu->tmrLBAbnormal_Timer();
    EXPECT_TRUE(menu->cmdPanicLab->isHidden());
    EXPECT_TRUE(menu->txtPanic->isHidden());
    EXPECT_FALSE(menu->tmrPlayPanicValue->isActive());
}

TEST_F(Watch, EachBlinkingCheckSwitchesItsOwnBlinkTimer) {
    struct Case {
        Tick tick;
        QTimer* mdiICUMenu::*blink;
        const char* clear;
    };
    // The cases run one after another on the same window and database, so no clearing statement
    // may empty a later case's list. The first and the third touch the same table but different
    // columns: setting ClearDate to NULL stops the discharge blink, yet leaves the instructions
    // case its pending rows.
    const Case cases[] = {
        {&mdiICUMenu::tmrChkDischarge_Timer, &mdiICUMenu::tmrDischarge,
         "UPDATE STATION..tbNurseDischargeNotice SET ClearDate = NULL"},
        {&mdiICUMenu::tmrChkClaimSlip_Timer, &mdiICUMenu::tmrClaimSlip, "UPDATE BILLING..tbBillClaimSlip SET Status = 'P'"},
        {&mdiICUMenu::tmrDCRInstructions_Timer, &mdiICUMenu::tmrDCRInsMeds,
         "UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'F'"},
    };
    for (const Case& c : cases) {
        (menu->*c.tick)();
        EXPECT_TRUE((menu->*c.blink)->isActive()) << (menu->*c.blink)->objectName().toStdString();
        Run(QString::fromLatin1(c.clear));
        (menu->*c.tick)();
        EXPECT_FALSE((menu->*c.blink)->isActive()) << (menu->*c.blink)->objectName().toStdString();
    }
}

TEST_F(Watch, ARevokedRequestLeavesTheWatchOnceAcknowledgedOrADayOld) {
    menu->tmrRevokedRequests_Timer();
    ASSERT_FALSE(menu->cmdRevokedRequests->isHidden());
    // Revoked twenty hours before the fixed clock.
    At(FixedNow().addSecs(4 * 3600 + 60));
    menu->tmrRevokedRequests_Timer();
    EXPECT_TRUE(menu->cmdRevokedRequests->isHidden());
    // The monitor itself still lists it with mode 0 while the day lasts, marked once acknowledged.
    At(FixedNow());
    Run(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RevAcknow_Date = GETDATE() WHERE RequestNum = 'RQ-26-000470'"));
    // The clock is back at its start, so the request is only twenty hours old and its
    // acknowledgement alone explains the 0. Mode 1 leaves acknowledged requests out; mode 0 still
    // returns this one, with "A" in its Acknowledged column.
    EXPECT_EQ(Count(QStringLiteral("STATION..LoadRevokedRequests ?, 1"), {QStringLiteral("ICU")}), 0);
    const db::Recordset all = Db().Inspect(QStringLiteral("STATION..LoadRevokedRequests ?, 0"), {QStringLiteral("ICU")});
    ASSERT_FALSE(all.Eof());
    EXPECT_EQ(all.Fields(QStringLiteral("RequestNum")).Text(), QStringLiteral("RQ-26-000470"));
    EXPECT_EQ(all.Fields(QStringLiteral("Acknowledged")).Text(), QStringLiteral("A"));
}

// ---- the room-transfer notice is taken in once, whichever workstation polls first -------------------------------

TEST_F(Watch, TwoWorkstationsPollingTheSameNoticeTakeItInOnce) {
    // A second connection to the same data folder plays the other workstation.
    auto other = db::Connection::OpenEmbedded(DataFolder());
    const QString sql = QStringLiteral("STATION..sp_Nurse_Process_Pending_NotificationOfRoomTransfer ?");
    EXPECT_FALSE(Db().Open(sql, {QStringLiteral("ICU")}).Eof());
    const QVariant first = Scalar(QStringLiteral("SELECT ReceivedDate FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471"));
    ASSERT_FALSE(first.isNull());
    // The clock moves on between the two polls so that a second stamping would show. With the time
    // unchanged, a ReceivedDate written twice would look the same as one written once. The second
    // poll still gets the notice back; only the stamp is made once.
    At(FixedNow().addSecs(10));
    EXPECT_FALSE(other->Open(sql, {QStringLiteral("ICU")}).Eof());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ReceivedDate FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE TransNum = 4471")), first);
    // Another station's poll neither sees nor takes the ICU's notice.
    EXPECT_TRUE(other->Open(sql, {QStringLiteral("3F")}).Eof());
}

// ---- the blink palettes, step by step ---------------------------------------------------------------------------

struct PaletteCase {
    const char* name;
    ButtonOf button;
    Tick tick;
    // One full cycle, a colour for each tick. The second six mirror the first six, so the colour
    // at each turn stands for two ticks running: verified results show 0x004040 at steps 5 and 6,
    // and 0xC0FFFF at step 11 and again at step 0 of the next cycle.
    std::array<quint32, 12> steps;
};

class Palettes : public Watch, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(Palettes, TwelveStepsRunThePaletteUpAndBack) {
    const PaletteCase& c = GetParam();
    ui::FaceButton* button = menu->*c.button;
    // The shared blink leaves hidden buttons' colours alone, so the button has to be shown before
    // the first tick. No tick may run before the loop either, or the steps would no longer line up
    // with the table.
    button->show();
    for (int step = 0; step < 12; ++step) {
        (menu->*c.tick)();
        EXPECT_EQ(Face(button), c.steps[step]) << c.name << " step " << step;
    }
    (menu->*c.tick)();
    EXPECT_EQ(Face(button), c.steps[0]) << c.name << " starts again";
}

INSTANTIATE_TEST_SUITE_P(
    Watches, Palettes,
    ::testing::Values(
        PaletteCase{"verified_results", &mdiICUMenu::cmdCommunication, &mdiICUMenu::tmrButton_Timer,
                    {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, 0x004040, 0x008080, 0x00C0C0,
                     0x00FFFF, 0x80FFFF, 0xC0FFFF}},
        PaletteCase{"room_transfer", &mdiICUMenu::cmdRoomTransferNotification, &mdiICUMenu::tmrButton_Timer,
                    {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, 0x004040, 0x008080, 0x00C0C0,
                     0x00FFFF, 0x80FFFF, 0xC0FFFF}},
        PaletteCase{"panic_values", &mdiICUMenu::cmdPanicLab, &mdiICUMenu::tmrButton_Timer,
                    {0xC0C0FF, 0xB0B0FF, 0xA0A0FF, 0x8080FF, 0x4040FF, 0x0000FF, 0x0000FF, 0x4040FF, 0x8080FF,
                     0xA0A0FF, 0xB0B0FF, 0xC0C0FF}},
        PaletteCase{"revoked_requests", &mdiICUMenu::cmdRevokedRequests, &mdiICUMenu::tmrButton_Timer,
                    {0x00FFFF, 0x80FFFF, 0xC0FFFF, 0xC0E0FF, 0x80C0FF, 0x0080FF, 0x0080FF, 0x80C0FF, 0xC0E0FF,
                     0xC0FFFF, 0x80FFFF, 0x00FFFF}},
        PaletteCase{"new_patients", &mdiICUMenu::cmdNewPatients, &mdiICUMenu::tmrButton_Timer,
                    {0x80AF80, 0x80BF80, 0x80CF80, 0x80DF80, 0x80EF80, 0x80FF80, 0x80FF80, 0x80EF80, 0x80DF80,
                     0x80CF80, 0x80BF80, 0x80AF80}},
        PaletteCase{"ready_for_discharge", &mdiICUMenu::cmdDischarge, &mdiICUMenu::tmrDischarge_Timer,
                    {0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, 0x000040, 0x000080, 0x0000C0,
                     0x0000FF, 0x8080FF, 0xC0C0FF}},
        PaletteCase{"claim_slips", &mdiICUMenu::cmdClaimSlip, &mdiICUMenu::tmrClaimSlip_Timer,
                    {0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0, 0xC0FFC0, 0x80FF80, 0x00FF00,
                     0x00C000, 0x008000, 0x004000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Watch, HiddenButtonsKeepTheirColourAndTheNewPatientButtonCanBeHeldStill) {
    menu->cmdPanicLab->show();
    menu->cmdNewPatients->show();
    SwitchOn(QStringLiteral("ICUHideAcknowledgeNewPatient"));
    ASSERT_TRUE(clsParameters::Shared().HideAcknowledgeNewPatient);
    const quint32 before = Face(menu->cmdNewPatients);
    const quint32 hiddenBefore = Face(menu->cmdRevokedRequests);
    menu->tmrButton_Timer();
    menu->tmrButton_Timer();
    EXPECT_EQ(Face(menu->cmdNewPatients), before);
    EXPECT_EQ(Face(menu->cmdRevokedRequests), hiddenBefore);
    // Two ticks take the panic button to the second colour of its palette, 0xC0C0FF and then
    // 0xB0B0FF. This proves that the blink did run while the other two buttons kept their colours,
    // one because of the switch and one because it is hidden.
    EXPECT_EQ(Face(menu->cmdPanicLab), 0xB0B0FFu);
}

TEST_F(Watch, TheInstructionsButtonTogglesBetweenButtonFaceAndPaleBlueOnly) {
    ui::FaceButton* b = menu->cmdDCRInstructionsMedicationSheet;
    // 0x8000000F names the system's button-face colour instead of holding a colour itself. It is
    // resolved first and then turned into the same plain number that Face returns, since the
    // actual shade depends on the system.
    const quint32 face = ui::ToColorRef(ui::ToQColor(0x8000000F));
    menu->tmrDCRInsMeds_Timer();
    EXPECT_EQ(Face(b), 0xFFFFC0u);
    menu->tmrDCRInsMeds_Timer();
    EXPECT_EQ(Face(b), face);
    // Red is neither of the two colours of the toggle, so the tick must leave it as it is instead
    // of falling back to one of them.
    b->SetFace(0x0000FF);
    menu->tmrDCRInsMeds_Timer();
    EXPECT_EQ(Face(b), 0x0000FFu);
}

// ---- tmrButton runs exactly while one of its five buttons shows --------------------------------------------------

TEST_F(Watch, TheSharedBlinkRunsWhileAnyOfItsFiveButtonsShows) {
    const ButtonOf five[] = {&mdiICUMenu::cmdCommunication, &mdiICUMenu::cmdRoomTransferNotification,
                             &mdiICUMenu::cmdPanicLab, &mdiICUMenu::cmdRevokedRequests, &mdiICUMenu::cmdNewPatients};
    for (ButtonOf b : five) {
        // The timer is started by hand so that the tick has something to stop while no button
        // shows. The second tick, with one button showing, must start it again by itself. Hiding
        // the button at the end of the round gives the next one the same empty start.
        menu->tmrButton->start();
        menu->tmrButton_Timer();
        EXPECT_FALSE(menu->tmrButton->isActive()) << "nothing shows";
        (menu->*b)->show();
        menu->tmrButton_Timer();
        EXPECT_TRUE(menu->tmrButton->isActive()) << (menu->*b)->objectName().toStdString();
        (menu->*b)->hide();
    }
    // Buttons of their own timers do not keep it running.
    menu->cmdDischarge->show();
    menu->cmdClaimSlip->show();
    menu->tmrButton_Timer();
    EXPECT_FALSE(menu->tmrButton->isActive());
}

TEST_F(Watch, NoVerifiedResultsNoLongerStopsThePanicButtonBlinking) {
    menu->tmrLBAbnormal_Timer();
    ASSERT_TRUE(menu->tmrButton->isActive());
    Run(QStringLiteral("UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y'"));
    // Verified results and panic values come from the same table and their buttons share
    // tmrButton. Marking the rows as printed empties only the first list, so this check hides its
    // own button but must not stop the timer that the panic button still needs.
    menu->tmrComm_Timer();
    EXPECT_TRUE(menu->cmdCommunication->isHidden());
    EXPECT_TRUE(menu->tmrButton->isActive());
    // Once the panic value is gone too, nothing is left to blink.
    Run(QStringLiteral("UPDATE STATION..tbNurseStationResults SET IsPanic = 0"));
    menu->tmrLBAbnormal_Timer();
    EXPECT_FALSE(menu->tmrButton->isActive());
}

// ---- the genie ---------------------------------------------------------------------------------------------------

struct GenieCase {
    const char* name;
    // With no value the row's GoodUpTo is set to NULL, which must keep the genie silent.
    std::optional<QDateTime> goodUpTo;
    bool speaks;
};

class GenieRule : public Watch, public ::testing::WithParamInterface<GenieCase> {};

TEST_P(GenieRule, SpeaksOnceTwentyMinuteBoundariesHavePassedSinceGoodUpTo) {
    const GenieCase& c = GetParam();
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    ASSERT_NE(genie, nullptr);
    At(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 0)));
    Run(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET GoodUpTo = ? WHERE IDNum = '2612005'"),
        {c.goodUpTo ? QVariant(c.goodUpTo->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : db::Null<QString>()});
    menu->tmrChkDischarge_Timer();
    // The button and its blink depend only on there being a patient to discharge, so they are
    // expected in every case, also where the genie stays silent.
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrDischarge->isActive());
    EXPECT_EQ(modGlobals::ServerNow, QDateTime(QDate(2026, 12, 12), QTime(10, 20, 0)));
    EXPECT_EQ(genie->IsShown(), c.speaks);
    if (c.speaks) {
        EXPECT_EQ(genie->LanguageID, 1033);
        EXPECT_EQ(genie->Animation(), QStringLiteral("announce"));
        // The character plays its requests one at a time, so each must be finished before the next
        // can be read. The blank at the start of the second balloon's text is part of what is
        // compared.
        genie->FinishCurrent();
        EXPECT_EQ(genie->Balloon(), QStringLiteral("There are available patients ready to be discharged."));
        genie->FinishCurrent();
        EXPECT_EQ(genie->Balloon(), QStringLiteral(" Double click me to view the list."));
    }
}

// The clock stands at 10:20:00 in each case and whole minutes are compared. From 10:00:59 only 19
// minutes and 1 second have passed, but the minute has changed twenty times, so the genie speaks;
// from 10:01:00 it has changed nineteen times and the genie stays silent. A time still ahead,
// 10:30, gives a negative count and silence too.
INSTANTIATE_TEST_SUITE_P(
    Watches, GenieRule,
    ::testing::Values(GenieCase{"nineteen_minutes", QDateTime(QDate(2026, 12, 12), QTime(10, 1, 0)), false},
                      GenieCase{"twenty_minutes_seconds_do_not_count", QDateTime(QDate(2026, 12, 12), QTime(10, 0, 59)), true},
                      GenieCase{"twenty_one_minutes", QDateTime(QDate(2026, 12, 12), QTime(9, 59, 0)), true},
                      GenieCase{"no_good_up_to", std::nullopt, false},
                      GenieCase{"good_up_to_still_ahead", QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Watch, WithTheGenieRetiredTheButtonBlinksAndTheClockIsNotReadForIt) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    SwitchOn(QStringLiteral("ICUDisableGenie"));
    ASSERT_TRUE(clsParameters::Shared().DisableGenie);
    // Moving the clock an hour on makes any reading of it visible: had the check asked for the
    // server's time, ServerNow would no longer equal FixedNow(). The check needs that time only
    // for the genie's twenty-minute rule.
    At(FixedNow().addSecs(3600));
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrDischarge->isActive());
    EXPECT_FALSE(genie->IsShown());
    EXPECT_EQ(modGlobals::ServerNow, FixedNow());
}

TEST_F(Watch, NoPatientForDischargeSendsTheGenieAway) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    // Shown by hand, so that the tick has a character to send away and the check afterwards means
    // something.
    genie->Show();
    Run(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET ClearDate = NULL"));
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(genie->IsShown());
    EXPECT_TRUE(menu->cmdDischarge->isHidden());
}

TEST_F(Watch, DoubleClicksOnTheCharacters) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    genie->Show();
    bool watchOffMeanwhile = false;
    Register(QStringLiteral("frmDischargeComm"), [&](const QVariantMap&) {
        watchOffMeanwhile = !menu->tmrChkDischarge->isActive();
    });
    menu->Agent1_DblClick(QStringLiteral("Genie")); // identifiers compare exactly
    EXPECT_TRUE(opened.isEmpty());
    menu->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmDischargeComm")});
    EXPECT_TRUE(watchOffMeanwhile);
    EXPECT_TRUE(menu->tmrChkDischarge->isActive());

    // Without the right to discharge, the refusal and nothing else.
    Run(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|2|' WHERE EmployeeID = 'N1001'"));
    // The double-click before this left the watch running and sent the genie away. Both are put
    // back by hand, so that the checks below can show that a refusal neither starts the watch nor
    // hides the genie.
    menu->tmrChkDischarge->stop();
    genie->Show();
    prompter().ExpectMessage(QStringLiteral("You have no user rights to discharge patients."));
    menu->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(genie->IsShown());
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());
}

// Every poll repeats the genie's announcement while the rule holds, the same patients or not, but never queues it
// behind the same words still waiting; the genie leaves once nobody is left for discharge.
TEST_F(Watch, TheGenieAnnouncesAgainAtEveryPollWhileTheRuleHolds) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    ASSERT_NE(genie, nullptr);
    menu->tmrChkDischarge_Timer();
    EXPECT_TRUE(genie->IsShown());
    // Counting also plays the queue out. Each poll in the loop therefore starts with nothing
    // waiting, and a count of 1 there means new words, not those of the poll before.
    EXPECT_EQ(Announcements(genie), 1);
    for (int poll = 1; poll <= 3; ++poll) {
        At(FixedNow().addSecs(10 * poll));
        menu->tmrChkDischarge_Timer();
        EXPECT_TRUE(genie->IsShown()) << poll;
        EXPECT_EQ(Announcements(genie), 1) << poll;
    }
    // Polls that come before the earlier words are said add nothing behind them.
    menu->tmrChkDischarge_Timer();
    menu->tmrChkDischarge_Timer();
    EXPECT_EQ(Announcements(genie), 1);
    Run(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'C' WHERE IDNum = '2612005'"));
    menu->tmrChkDischarge_Timer();
    EXPECT_FALSE(genie->IsShown());
}

// A double-click sends the genie away while the discharge window is open; the checks after it bring the genie back
// with its words while patients still wait past their time, and the polls go on repeating them.
TEST_F(Watch, AfterADoubleClickTheChecksAnnounceAgainWhileTheRuleHolds) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    bool awayMeanwhile = false;
    Register(QStringLiteral("frmDischargeComm"), [&](const QVariantMap&) { awayMeanwhile = !genie->IsShown(); });
    menu->tmrChkDischarge_Timer();
    ASSERT_EQ(Announcements(genie), 1);
    menu->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmDischargeComm")});
    EXPECT_TRUE(awayMeanwhile);
    EXPECT_TRUE(genie->IsShown());
    // The first words were played out before the double-click and the test has called no tick
    // since, so this announcement comes from the check that the double-click itself makes once the
    // window has closed.
    EXPECT_EQ(Announcements(genie), 1);
    menu->tmrChkDischarge_Timer();
    EXPECT_EQ(Announcements(genie), 1);
}

// Timer ticks go on while the nurse works in a modal window, and the characters speak in sight over it. The
// discharge window belongs to a later layer: a plain modal window stands in for it.
TEST_F(Watch, WhileAModalWindowIsOpenTheWatchesGoOnAndTheCharactersSpeakInSight) {
    agent::Character* genie = LoadCharacter(QStringLiteral("genie"));
    agent::Character* merlin = LoadCharacter(QStringLiteral("merlin"));
    Register(QStringLiteral("frmDischargeComm"), [](const QVariantMap&) {
        QDialog window;
        window.setWindowTitle(QStringLiteral("Patients for Discharge"));
        ui::ShowModal(window);
    });
    bool worked = false;
    // The script has to be in place before the click, because the click returns only after the
    // modal window has closed. The ticks in it run inside that window's own loop, and worked
    // proves that the script was reached at all.
    prompter().ExpectModal<QDialog>([&](QDialog& window) {
        worked = true;
        EXPECT_TRUE(window.isModal());
        menu->tmrChkDischarge_Timer();
        menu->tmrNotice_Timer();
        EXPECT_TRUE(genie->isVisible());
        EXPECT_TRUE(merlin->isVisible());
        EXPECT_EQ(Announcements(genie), 1);
        EXPECT_EQ(Announcements(merlin), 1);
        // The next count a minute later speaks again while notices wait.
        menu->tmrNotice_Timer();
        EXPECT_TRUE(merlin->isVisible());
        EXPECT_EQ(Announcements(merlin), 1);
        window.reject();
    });
    gesture::Show(menu);
    menu->tmrChkDischarge_Timer();
    ASSERT_FALSE(menu->cmdDischarge->isHidden());
    // Besides checking the first announcement, this empties the genie's queue, so that the 1
    // counted inside the modal window belongs to the tick made there.
    ASSERT_EQ(Announcements(genie), 1);
    gesture::Click(menu->cmdDischarge);
    prompter().VerifyDone();
    EXPECT_TRUE(worked);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmDischargeComm")});
    genie->Hide();
    merlin->Hide();
}

// ---- the discharge notices and merlin ----------------------------------------------------------------------------

TEST_F(Watch, TheNoticeCountReArmsItsTimerOnEveryPath) {
    agent::Character* merlin = LoadCharacter(QStringLiteral("merlin"));
    const auto restore = RemoveProcedure(QStringLiteral("spICU_LoadDischargeNoticeCount"));
    prompter().ExpectMessageContaining(QStringLiteral("Could not find stored procedure 'spICU_LoadDischargeNoticeCount'"));
    menu->tmrNotice_Timer();
    EXPECT_TRUE(menu->tmrNotice->isActive());
    EXPECT_FALSE(merlin->IsShown());

    restore();
    // The timer is stopped before this path and the next one, so that finding it active afterwards
    // shows that the handler started it again. The three paths are a failed count, notices waiting
    // and none waiting.
    menu->tmrNotice->stop();
    menu->tmrNotice_Timer();
    EXPECT_TRUE(merlin->IsShown());
    EXPECT_EQ(merlin->Animation(), QStringLiteral("announce"));
    merlin->FinishCurrent();
    EXPECT_EQ(merlin->Balloon(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(menu->tmrNotice->isActive());

    // ClearDate works in opposite directions for the two characters. A date takes a notice out of
    // merlin's count, while the genie's discharge check loses its patients when the date is set to
    // NULL.
    Run(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET ClearDate = GETDATE()"));
    menu->tmrNotice->stop();
    menu->tmrNotice_Timer();
    EXPECT_FALSE(merlin->IsShown());
    EXPECT_TRUE(menu->tmrNotice->isActive());
}

// ---- a failing check: one message, then the marker, then recovery ----------------------------------------------

struct FailingCase {
    const char* procedure;
    Tick tick;
    ButtonOf button;
    const char* marker;
};

class FailingCheck : public Watch, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingCheck, ReportsOnceMarksTheStatusBarAndRecovers) {
    const FailingCase& c = GetParam();
    QLabel* marker = menu->StbEr->findChild<QLabel*>(QStringLiteral("lblWatchMarker"));
    ASSERT_NE(marker, nullptr);
    const auto restore = RemoveProcedure(QString::fromLatin1(c.procedure));

    prompter().ExpectMessageContaining(QStringLiteral("Could not find stored procedure '%1'").arg(c.procedure));
    (menu->*c.tick)();
    // The marker appears with the first failure and stays while the check goes on failing. The
    // message comes only once: a single one is scripted, and three failing ticks must leave
    // exactly one shown.
    EXPECT_FALSE(marker->isHidden());
    EXPECT_TRUE(marker->text().contains(QString::fromLatin1(c.marker))) << marker->text().toStdString();
    (menu->*c.tick)(); // the same failure again: no second message
    (menu->*c.tick)();
    EXPECT_EQ(prompter().Messages().size(), 1u);
    EXPECT_FALSE(marker->isHidden());

    restore();
    (menu->*c.tick)();
    EXPECT_TRUE(marker->isHidden());
    EXPECT_FALSE((menu->*c.button)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Watches, FailingCheck,
    ::testing::Values(FailingCase{"GetLBAbnormalResult", &mdiICUMenu::tmrLBAbnormal_Timer, &mdiICUMenu::cmdPanicLab,
                                  "Panic values"},
                      FailingCase{"LoadNewPatients", &mdiICUMenu::tmrNewPatients_Timer, &mdiICUMenu::cmdNewPatients,
                                  "New patients"},
                      FailingCase{"sp_Nurse_Process_Pending_NotificationOfRoomTransfer",
                                  &mdiICUMenu::tmrRoomTransfer_Timer, &mdiICUMenu::cmdRoomTransferNotification,
                                  "Room-transfer notices"}),
    [](const auto& info) { return std::string(info.param.procedure); });

TEST_F(Watch, ATickWhileTheChecksOwnMessageIsOpenIsSkipped) {
    // The function that would restore the procedure is dropped on purpose, as the check has to go
    // on failing for the whole test.
    RemoveProcedure(QStringLiteral("LoadRevokedRequests"));
    int nested = 0;
    prompter()
        .ExpectMessageContaining(QStringLiteral("Could not find stored procedure 'LoadRevokedRequests'"))
        .WhileShown([&] {
            // This stands for the timer firing while the message is open. If the handler did not
            // skip it, the check would run a second time in the middle of reporting its own
            // failure.
            menu->tmrRevokedRequests_Timer();
            ++nested;
        });
    menu->tmrRevokedRequests_Timer();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(prompter().Messages().size(), 1u);
}

TEST_F(Watch, TwoFailingChecksShareTheMarkerUntilEachRecovers) {
    QLabel* marker = menu->StbEr->findChild<QLabel*>(QStringLiteral("lblWatchMarker"));
    const auto panic = RemoveProcedure(QStringLiteral("GetLBAbnormalResult"));
    RemoveProcedure(QStringLiteral("LoadNewPatients"));
    prompter().ExpectMessageContaining(QStringLiteral("GetLBAbnormalResult"));
    prompter().ExpectMessageContaining(QStringLiteral("LoadNewPatients"));
    menu->tmrLBAbnormal_Timer();
    menu->tmrNewPatients_Timer();
    panic();
    menu->tmrLBAbnormal_Timer();
    // The marker lists only the checks that are still failing. The panic check has its procedure
    // back and has run again, so its name drops out, while new patients, whose procedure stays
    // away, keeps the marker up.
    EXPECT_EQ(marker->text(), QStringLiteral("Not updated: New patients"));
}

// ---- the clock ---------------------------------------------------------------------------------------------------

TEST_F(Watch, TheClockAdvancesAndKeepsTheLastTimeWhenTheServerCannotBeRead) {
    // The fixed clock starts at 09:30, so 90 seconds later the panel reads 09:31; the seconds are
    // dropped.
    At(FixedNow().addSecs(90));
    menu->tmrServerTime_Timer();
    EXPECT_EQ(menu->Panel(6)->text(), QStringLiteral("09:31 AM"));
    EXPECT_EQ(menu->Panel(7)->text(), QStringLiteral("12/12/2026"));

    // This copy keeps the signed-in user alive while a user without a connection takes its place,
    // which makes the server unreadable. The panel must then stay at 09:31 although the clock has
    // moved to 09:45, and catch up at the first tick after the user is put back.
    auto signedIn = modGlobals::CurrentUser;
    modGlobals::CurrentUser = std::make_shared<components::clsCurrentuser>(); // no connection
    At(FixedNow().addSecs(15 * 60));
    menu->tmrServerTime_Timer(); // no message: only the log
    menu->tmrServerTime_Timer();
    EXPECT_EQ(menu->Panel(6)->text(), QStringLiteral("09:31 AM"));
    modGlobals::CurrentUser = signedIn;
    menu->tmrServerTime_Timer();
    EXPECT_EQ(menu->Panel(6)->text(), QStringLiteral("09:45 AM"));
}

// ---- the buttons -------------------------------------------------------------------------------------------------

TEST_F(Watch, AButtonWhoseWindowIsNotBuiltStaysGreyedAndOpensNothing) {
    menu->tmrRevokedRequests_Timer();
    EXPECT_FALSE(menu->cmdRevokedRequests->isHidden());
    EXPECT_FALSE(menu->cmdRevokedRequests->isEnabled());
    // The handler is called directly because click() does nothing on a greyed button, and so could
    // not show that the handler itself refuses to open a window that is not registered.
    menu->cmdRevokedRequests_Click();
    EXPECT_TRUE(opened.isEmpty());

    Register(QStringLiteral("frmRevokedRequests"));
    menu->tmrRevokedRequests_Timer();
    EXPECT_TRUE(menu->cmdRevokedRequests->isEnabled());
    menu->cmdRevokedRequests->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmRevokedRequests")});
}

TEST_F(Watch, AButtonStopsItsWatchWhileItsWindowIsOpenAndChecksOnceAfter) {
    struct Case {
        const char* window;
        void (mdiICUMenu::*click)();
        QTimer* mdiICUMenu::*watch;
        ButtonOf button;
        const char* clearMeanwhile;
    };
    const Case cases[] = {
        {"frmProcessNotification", &mdiICUMenu::cmdRoomTransferNotification_Click, &mdiICUMenu::tmrRoomTransfer,
         &mdiICUMenu::cmdRoomTransferNotification,
         "UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'X'"},
        {"frmNewPatients", &mdiICUMenu::cmdNewPatients_Click, &mdiICUMenu::tmrNewPatients, &mdiICUMenu::cmdNewPatients,
         "INSERT INTO STATION..tbNurseNewPatientAcknowledgement (IDNum) SELECT IDNum FROM PATIENT_DATA..tbPatient "
         "WHERE IDNum NOT IN (SELECT IDNum FROM STATION..tbNurseNewPatientAcknowledgement)"},
        {"frmAutoPrint", &mdiICUMenu::cmdCommunication_Click, &mdiICUMenu::tmrComm, &mdiICUMenu::cmdCommunication,
         "UPDATE STATION..tbNurseStationResults SET PrintedByStation = 'Y'"},
        {"frmDCRInstructionMedicationSheet", &mdiICUMenu::cmdDCRInstructionsMedicationSheet_Click,
         &mdiICUMenu::tmrDCRInsMeds, &mdiICUMenu::cmdDCRInstructionsMedicationSheet,
         "UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'F'"},
    };
    for (const Case& c : cases) {
        (menu->*c.button)->show();
        (menu->*c.watch)->start();
        QVariantMap given;
        bool offMeanwhile = false;
        Register(QString::fromLatin1(c.window), [&](const QVariantMap& in) {
            given = in;
            offMeanwhile = !(menu->*c.watch)->isActive();
            // The rows go while the window counts as open, so the check made after it finds
            // nothing and hides the button. Without that check the button would still be showing
            // from before the click.
            Run(QString::fromLatin1(c.clearMeanwhile));
        });
        (menu->*c.click)();
        EXPECT_TRUE(offMeanwhile) << c.window;
        EXPECT_TRUE((menu->*c.button)->isHidden()) << c.window << ": checked once after the window";
        if (QLatin1String(c.window) == QLatin1String("frmProcessNotification")) EXPECT_EQ(given.value("ShowType"), 1);
        if (QLatin1String(c.window) == QLatin1String("frmDCRInstructionMedicationSheet"))
            EXPECT_EQ(given.value("DCRSheetFromCaseRate"), false);
    }
    EXPECT_TRUE(menu->tmrRoomTransfer->isActive());
    EXPECT_TRUE(menu->tmrNewPatients->isActive());
    EXPECT_TRUE(menu->tmrComm->isActive());
    EXPECT_FALSE(menu->tmrDCRInsMeds->isActive()); // no sheet left to write
}

// ---- start-up as the demo nurse sees it --------------------------------------------------------------------------

using WatchStartup = MainWindowTest;

TEST_F(WatchStartup, TheDemoNurseFindsHerAlertsBlinkingAfterSignIn) {
    // The test calls no tick before the checks below: these alerts must already be up when sign-in
    // is done. The verified results button stays hidden although the demo has rows for it, since
    // its watch does not run at this site.
    mdiICUMenu* menu = LoadSignedIn();
    EXPECT_FALSE(menu->cmdPanicLab->isHidden());
    EXPECT_FALSE(menu->txtPanic->isHidden());
    EXPECT_FALSE(menu->cmdRevokedRequests->isHidden());
    EXPECT_FALSE(menu->cmdNewPatients->isHidden());
    EXPECT_FALSE(menu->cmdRoomTransferNotification->isHidden());
    EXPECT_TRUE(menu->cmdCommunication->isHidden()); // only the JUF site watches verified results
    EXPECT_TRUE(menu->tmrButton->isActive());
    EXPECT_TRUE(menu->tmrPlayPanicValue->isActive());
    EXPECT_TRUE(menu->tmrLBAbnormal->isActive());
    EXPECT_TRUE(menu->tmrRevokedRequests->isActive());
    EXPECT_TRUE(menu->tmrNewPatients->isActive());

    // A second later: the discharge watches, then the splash.
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    // The splash opens as a modal window in this call, so its script must be registered first; the
    // script fires the splash's own timer so that the call can return.
    menu->Timer1_Timer();
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_FALSE(menu->cmdClaimSlip->isHidden());
    EXPECT_FALSE(menu->cmdDCRInstructionsMedicationSheet->isHidden());
    // One check: the ten-second watch waits for the genie's double-click and the list it opens.
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());
    EXPECT_TRUE(menu->tmrDischarge->isActive());
    EXPECT_TRUE(menu->tmrClaimSlip->isActive());
}

// With the genie retired nobody can double-click it: the one check at start shows the button, and the watch never
// polls.
TEST_F(WatchStartup, WithTheGenieRetiredTheDischargeWatchChecksOnceAtStart) {
    // The switch is written before sign-in because it is start-up that has to find it on; nothing
    // here loads the parameters again afterwards.
    Setup(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1', status = '1' WHERE Field = 'ICUDisableGenie'"));
    mdiICUMenu* menu = LoadSignedIn();
    ASSERT_TRUE(clsParameters::Shared().DisableGenie);
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    menu->Timer1_Timer();
    EXPECT_FALSE(menu->cmdDischarge->isHidden());
    EXPECT_TRUE(menu->tmrDischarge->isActive());
    EXPECT_FALSE(menu->tmrChkDischarge->isActive());
    // With the genie retired, start-up does not load a character either.
    EXPECT_FALSE(modGlobals::AgentCharacterLoaded);
}

} // namespace
