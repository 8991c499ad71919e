// Two workstations on one patient's cash assessments: an assessment saved at one while the other revokes an older
// one, and both revoking the same item at once. Every revocation takes back exactly the item its nurse confirmed,
// or is refused plainly with nothing written.
#include "AssessmentFixture.h"
#include "ServerRoad.h"
#include "BillingGestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

using billing_gesture::EnterValue;

namespace {

const QString kRevoked = QStringLiteral("Can't revoke this Assessment. It is already been REVOKED.");
// The list's column of the item's code.
constexpr int kItemCode = 4;

// On each road: the embedded database, and the demo behind a server through the installed driver.
class RevokeAssessmentStation : public server_road::OnEachRoad<AssessmentTest> {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        Hospital(QStringLiteral("IsShowAmount"), 1);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        Switch(QStringLiteral("CheckCredLim"), false);
        SetCounter(4521, 70, 880);
        Setting(QStringLiteral("CSlipFormat"), QString());
    }

    // A workstation works on the lead's hospital, signed in as the unit's nurse.
    void JoinTheLeadsHospital() {
        ConnectWorkstation(two_stations::Folder());
        modGlobals::lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
        modGlobals::LoadHospitalSettings();
    }
    frmCashAssessment* ShowCash() {
        frmCashAssessment* w = OpenCash();
        if (!w) return nullptr;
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
    // The nurse types a ventilator day into the entry grid and saves it.
    static void AssessAVentilatorDay(frmCashAssessment* w, ScriptedPrompter& nurse) {
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        EnterValue(QStringLiteral("1"));
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
    }
    // The rows of the list showing a ventilator day neither revoked nor paid, oldest item first.
    static QList<int> OpenVentilatorDays(frmCashAssessment* w) {
        QList<int> rows;
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, kItemCode) == u"MVEN" &&
                w->mshflexList->TextMatrix(r, AssessmentFrame::listStatus) == u"Open")
                rows << r;
        std::sort(rows.begin(), rows.end(), [w](int a, int b) {
            return w->mshflexList->TextMatrix(a, AssessmentFrame::listKey).toLongLong() <
                   w->mshflexList->TextMatrix(b, AssessmentFrame::listKey).toLongLong();
        });
        return rows;
    }
    // The head nurse double-clicks the row and answers her validation with a reason, `meanwhile` running while it is
    // shown. A station that never reached the validation still runs `meanwhile`, so that the other station is never
    // left waiting at the round's meeting points; the round then fails.
    static void RevokeRow(frmCashAssessment* w, int row, two_stations::RecordingPrompter& nurse, int round,
                          const std::function<void()>& meanwhile) {
        bool met = false;
        if (row > 0) {
            AnswerUserValidation(nurse, QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("Not used"),
                                 [&] {
                                     met = true;
                                     meanwhile();
                                 });
            gesture::DoubleClickCell(w->mshflexList, row, AssessmentFrame::listDescription);
            nurse.ClearPending();
        }
        if (!met) {
            ADD_FAILURE() << "round " << round << ": no validation asked, told " << nurse.told.join(u'|').toStdString();
            meanwhile();
        }
    }
    // The lead's own ventilator days, saved one after the other in the window.
    void AssessVentilatorDays(int days) {
        frmCashAssessment* w = ShowCash();
        ASSERT_NE(w, nullptr);
        for (int n = 0; n < days; ++n) {
            prompter().ExpectMessage(kConfirmAssessment, ui::Answer::Yes);
            AssessAVentilatorDay(w, prompter());
            prompter().VerifyDone();
        }
        CloseWindow(w);
    }
    qint64 RevokedItems() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE IDNum = '2612004' AND "
                                    "RecordStatus = 'R'"));
    }
    qint64 VentilatorDays() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE IDNum = '2612004' AND "
                                    "ItemID = 'MVEN'"));
    }
    bool Revoked(const QString& key) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE AssessID = ? AND "
                                    "RecordStatus = 'R' AND RevokedBy = 'HN2001'"),
                     {key}) == 1;
    }
};

// Station A assesses a ventilator day each round; station B revokes the one A assessed the round before (the lead's
// in the first round), picking it before A's new item is saved and answering her validation once it is, the list
// read again as her validation gives the window back.
TEST_P(RevokeAssessmentStation, AssessesOrRevokesTheItemBefore) {
    if (!two_stations::IsStation(QStringLiteral("assessment against revoke")))
        GTEST_SKIP() << "run by the two-station tests";
    JoinTheLeadsHospital();
    const bool assesses = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        nurse.told.clear();
        frmCashAssessment* w = ShowCash();
        ASSERT_NE(w, nullptr);
        QString confirmed;
        if (assesses) {
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            AssessAVentilatorDay(w, nurse);
            nurse.ClearPending();
            two_stations::Meet(QStringLiteral("saved%1").arg(round));
        } else {
            // The newest ventilator day still open: the one assessed the round before.
            const QList<int> open = OpenVentilatorDays(w);
            EXPECT_FALSE(open.isEmpty()) << "round " << round;
            const int row = open.isEmpty() ? -1 : open.last();
            if (row > 0) confirmed = w->mshflexList->TextMatrix(row, AssessmentFrame::listKey);
            RevokeRow(w, row, nurse, round, [round] {
                two_stations::Meet(QStringLiteral("picked%1").arg(round));
                two_stations::Meet(QStringLiteral("saved%1").arg(round));
            });
        }
        two_stations::Report(round, nurse.told, confirmed);
        CloseWindow(w);
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: every revocation takes back exactly the item its nurse confirmed, however the other station's new
// item moved the list, and A's items stay assessed.
TEST_P(RevokeAssessmentStation, AnAssessmentSavedAtOneStationNeverTurnsTheOthersRevocationOntoAnotherItem) {
    AssessVentilatorDays(1);
    const qint64 revokedBefore = RevokedItems(), daysBefore = VentilatorDays();
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("assessment against revoke"),
                          OnThisRoad(QStringLiteral("RevokeAssessmentStation.AssessesOrRevokesTheItemBefore")),
                          WorkstationEnvironment(), DataFolder());
    QStringList revoked;
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        EXPECT_FALSE(told[0].contains(QStringLiteral("Can't"))) << "round " << round << ": " << told[0].toStdString();
        EXPECT_FALSE(told[1].contains(QStringLiteral("Can't"))) << "round " << round << ": " << told[1].toStdString();
        revoked << rounds.saw[static_cast<size_t>(round)][1];
    }
    ASSERT_EQ(revoked.size(), two_stations::kRounds) << rounds.output.toStdString();
    revoked.removeDuplicates();
    EXPECT_EQ(revoked.size(), two_stations::kRounds) << rounds.output.toStdString();
    for (const QString& key : revoked)
        EXPECT_TRUE(Revoked(key)) << key.toStdString() << "\n" << rounds.output.toStdString();
    EXPECT_EQ(RevokedItems() - revokedBefore, two_stations::kRounds);
    EXPECT_EQ(VentilatorDays() - daysBefore, two_stations::kRounds);
}

// Both stations pick the oldest ventilator day still open and revoke it at once.
TEST_P(RevokeAssessmentStation, RevokesTheItemTheOtherRevokes) {
    if (!two_stations::IsStation(QStringLiteral("assessment revoked twice")))
        GTEST_SKIP() << "run by the two-station tests";
    JoinTheLeadsHospital();
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        nurse.told.clear();
        frmCashAssessment* w = ShowCash();
        ASSERT_NE(w, nullptr);
        const QList<int> open = OpenVentilatorDays(w);
        EXPECT_FALSE(open.isEmpty()) << "round " << round;
        const int row = open.isEmpty() ? -1 : open.first();
        const QString confirmed = row > 0 ? w->mshflexList->TextMatrix(row, AssessmentFrame::listKey) : QString();
        RevokeRow(w, row, nurse, round, [round] { two_stations::Meet(QStringLiteral("ready%1").arg(round)); });
        const bool refused = nurse.told.join(u'\n').contains(QStringLiteral("Can't revoke"));
        two_stations::Report(round, nurse.told, confirmed,
                             refused ? QStringLiteral("refused") : QStringLiteral("revoked"));
        CloseWindow(w);
        two_stations::Meet(QStringLiteral("closed%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: one station revokes the item, the other is told plainly it was already revoked; each item is revoked
// once and no other item with it.
TEST_P(RevokeAssessmentStation, TwoStationsRevokingOneItemRevokeItOnceAndTheSecondIsRefused) {
    AssessVentilatorDays(two_stations::kRounds + 1);
    const qint64 revokedBefore = RevokedItems(), daysBefore = VentilatorDays();
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("assessment revoked twice"),
                          OnThisRoad(QStringLiteral("RevokeAssessmentStation.RevokesTheItemTheOtherRevokes")),
                          WorkstationEnvironment(), DataFolder());
    QStringList keys;
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& saw = rounds.saw[static_cast<size_t>(round)];
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const auto& mine = rounds.mine[static_cast<size_t>(round)];
        EXPECT_EQ(saw[0], saw[1]) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_NE(mine[0], mine[1]) << "round " << round << " A: " << told[0].toStdString()
                                    << " B: " << told[1].toStdString();
        for (int s : {0, 1})
            if (mine[static_cast<size_t>(s)] == u"refused")
                EXPECT_TRUE(told[static_cast<size_t>(s)].contains(kRevoked))
                    << told[static_cast<size_t>(s)].toStdString();
        EXPECT_TRUE(Revoked(saw[0])) << saw[0].toStdString();
        keys << saw[0];
    }
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), two_stations::kRounds);
    EXPECT_EQ(RevokedItems() - revokedBefore, two_stations::kRounds);
    EXPECT_EQ(VentilatorDays(), daysBefore);
}

INSTANTIATE_TEST_SUITE_P(Roads, RevokeAssessmentStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
