// The line a nurse picks in the charge window's list stays her pick when the list is read again: another station
// posts a newer line, her window gets the activation back and reads the list with that line on top, and Revoke asks
// about her line and takes back her line alone.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QPushButton>

namespace {

constexpr int kPickRounds = 3;
const QString kHerPatient = QStringLiteral("2612001");

// A workstation's prompter that also keeps every question she was asked, in order.
class AskedPrompter : public two_stations::RecordingPrompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        if (buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel) asked << text;
        return RecordingPrompter::MsgBox(text, buttons, title, icon, defaultButton);
    }
    QStringList asked;
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class PickedLineStation : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    qint64 Revoked(const QString& slip, const QString& code) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = ? AND ItemID = ? "
                                    "AND Quantity < 0"),
                     {slip, code});
    }
    frmCharge* OpenShown() {
        frmCharge* w = OpenCharges(kHerPatient);
        if (!w) return w;
        gesture::Show(w);
        gesture::ActivationComesBack(w);
        return w;
    }
    static void CloseWindow(QWidget* w) {
        for (QWidget* v : ui::Forms::Loaded())
            if (dynamic_cast<frmReportViewer*>(v)) ui::Forms::Unload(v);
        ui::Forms::Unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Station A is the nurse: she clicks a ventilator day of hers not yet revoked; station B then posts a cardiac
// monitor day, which heads the list; her window gets the activation back and she presses Revoke.
TEST_P(PickedLineStation, PicksHerLineOrPostsAnother) {
    if (!two_stations::IsStation(QStringLiteral("picked line against post")))
        GTEST_SKIP() << "run by the two-station tests";
    ConnectWorkstation(two_stations::Folder());
    modGlobals::lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    modGlobals::LoadHospitalSettings();
    const bool picks = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<AskedPrompter>();
    AskedPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= kPickRounds; ++round) {
        nurse.told.clear();
        nurse.asked.clear();
        frmCharge* w = OpenShown();
        ASSERT_NE(w, nullptr) << "round " << round;
        QString picked;
        if (picks) {
            int line = -1;
            for (int r = 1; r < w->mshflexList->Rows() && line < 0; ++r)
                if (w->mshflexList->TextMatrix(r, 2) == u"MVEN" && !w->mshflexList->TextMatrix(r, 4).startsWith(u'-') &&
                    Revoked(w->mshflexList->TextMatrix(r, 6), QStringLiteral("MVEN")) == 0)
                    line = r;
            if (line > 0) {
                picked = w->mshflexList->TextMatrix(line, 6);
                gesture::ClickCell(w->mshflexList, line, 3);
            } else {
                ADD_FAILURE() << "round " << round << ": no ventilator day of hers left";
            }
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            two_stations::Meet(QStringLiteral("posted%1").arg(round));
            gesture::ActivationComesBack(w);
            AnswerUserValidation(nurse, QStringLiteral("HN2001"), QStringLiteral("head1"),
                                 QStringLiteral("wrong patient"));
            gesture::Click(w->cmdOption[1]);
            nurse.ClearPending();
        } else {
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            gesture::Click(w->txtEntry);
            billing_gesture::EnterValue(QStringLiteral("IE"));
            billing_gesture::EnterValue(QStringLiteral("CVPM"));
            billing_gesture::EnterValue(QStringLiteral("1"));
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(w->Command1[0]);
            nurse.ClearPending();
            two_stations::Meet(QStringLiteral("posted%1").arg(round));
        }
        two_stations::Report(round, nurse.told, picked, nurse.asked.join(u'|'));
        CloseWindow(w);
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Every round she is asked about her ventilator day and that day alone is revoked; the other station's cardiac monitor
// days, each heading her list when she pressed Revoke, all stay charged.
TEST_P(PickedLineStation, ANewerLineFromAnotherStationNeverTakesHerPick) {
    Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
    Switch(QStringLiteral("CheckCredLim"), false);
    // Her ventilator days, one for each round.
    for (int day = 0; day < kPickRounds; ++day) {
        frmCharge* w = OpenCharges(kHerPatient);
        ASSERT_NE(w, nullptr);
        if (day > 0)
            prompter().ExpectMessageContaining(QStringLiteral("Do you wish to REPEAT it ?"), ui::Answer::Yes);
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        AnswerSave();
        w->Command1[0]->click();
        prompter().VerifyDone();
        CloseWindow(w);
    }
    const QString monitors = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE IDNum = ? AND ItemID = "
                                            "'CVPM' AND Quantity %1 0");
    const qint64 monitorsBefore = Count(monitors.arg(QStringLiteral(">")), {kHerPatient});
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("picked line against post"),
                          OnThisRoad(QStringLiteral("PickedLineStation.PicksHerLineOrPostsAnother")), WorkstationEnvironment(),
                          DataFolder());
    for (int round = 1; round <= kPickRounds; ++round) {
        const QString slip = rounds.saw[static_cast<size_t>(round)][0];
        const QString asked = rounds.mine[static_cast<size_t>(round)][0];
        ASSERT_FALSE(slip.isEmpty()) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Are you sure you want to revoke")) &&
                    asked.contains(QStringLiteral("Mechanical Ventilator per day")) &&
                    !asked.contains(QStringLiteral("Cardiac Monitor")))
            << "round " << round << " asked: " << asked.toStdString();
        EXPECT_EQ(Revoked(slip, QStringLiteral("MVEN")), 1) << "round " << round << ": " << slip.toStdString();
    }
    EXPECT_EQ(Count(monitors.arg(QStringLiteral("<")), {kHerPatient}), 0) << "another station's line was revoked";
    EXPECT_EQ(Count(monitors.arg(QStringLiteral(">")), {kHerPatient}) - monitorsBefore, kPickRounds)
        << rounds.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, PickedLineStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
