// The reading a nurse picks in the vital signs list is the one Delete and Correct act on, however the list was read
// again since: another station's newer reading heading the list never takes her pick, and once her reading is gone
// nothing is picked and both commands wait for her next pick.
#include "ChartFixture.h"
#include "Gestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;

namespace {

constexpr int kPickRounds = 3;
const QString kShape = QStringLiteral("picked reading against a newer one");

class VitalSignsPick : public ChartTest {
protected:
    frmFinal* OpenShown() {
        frmFinal* c = OpenChart(OpenList(), kSantos);
        if (!c) return c;
        gesture::Show(c);
        c->tabSSTab1->setCurrentIndex(3);
        return c;
    }
    static int RowOf(frmFinal* c, const QString& trans) {
        for (int r = 1; r < c->mshflexProcessed[3]->Rows(); ++r)
            if (c->mshflexProcessed[3]->TextMatrix(r, 13) == trans) return r;
        return 0;
    }
    // Reyes (N1002) types a reading box by box and saves it, signing.
    static void ChartReading(frmFinal* c, ScriptedPrompter& prompter) {
        c->cmbProfile->setCurrentIndex(3);
        const char* readings[] = {"120", "80", "37.0", "18", "80", "98"};
        QLineEdit* boxes[] = {c->txtBloodPressure[0], c->txtBloodPressure[1], c->txtTemperature,
                              c->txtRespiratoryrate,  c->txtPulserate,        c->txtO2Sat};
        for (int i = 0; i < 6; ++i) {
            gesture::Click(boxes[i]);
            gesture::Type(QString::fromLatin1(readings[i]));
        }
        AnswerUserValidation(prompter, QStringLiteral("N1002"), QStringLiteral("nurse2"));
        gesture::Click(c->cmdSaveVitalSign);
    }
    qint64 OnFile(const QString& trans) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"), {trans});
    }
};

// A workstation: station A refreshes the list and picks its newest reading; station B then charts a newer one
// through the tab; A presses Refresh and then Delete.
TEST_F(VitalSignsPick, DeletesHerPickOrChartsANewer) {
    if (!two_stations::IsStation(kShape)) GTEST_SKIP() << "run by the two-station tests";
    CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
    lookup::ResetLookupState();
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    LoadHospitalSettings();
    const bool picks = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    frmFinal* c = OpenShown();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* list = c->mshflexProcessed[3];
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= kPickRounds; ++round) {
        nurse.told.clear();
        gesture::Click(c->cmdVitalExit[1]); // the list as it stands now
        QString picked;
        if (picks) {
            picked = list->TextMatrix(1, 13);
            gesture::ClickCell(list, 1, 2);
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            two_stations::Meet(QStringLiteral("charted%1").arg(round));
            gesture::Click(c->cmdVitalExit[1]);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(c->cmdDeleteVitalSign);
            nurse.ClearPending();
        } else {
            two_stations::Meet(QStringLiteral("picked%1").arg(round));
            ChartReading(c, nurse);
            nurse.ClearPending();
            picked = list->TextMatrix(1, 13); // the reading just charted heads the list
            two_stations::Meet(QStringLiteral("charted%1").arg(round));
        }
        two_stations::Meet(QStringLiteral("deleted%1").arg(round));
        two_stations::Report(round, nurse.told, picked);
    }
    ui::SetPrompter(std::move(scripted));
}

// Every round the reading she picked is the one deleted, and each newer reading the other station charted meanwhile
// stays on file.
TEST_F(VitalSignsPick, ANewerReadingFromAnotherStationNeverTakesHerPick) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    Nursing(QStringLiteral("EditVSByAuthor"), 0);
    const two_stations::Rounds rounds =
        two_stations::Run(kShape, QStringLiteral("VitalSignsPick.DeletesHerPickOrChartsANewer"),
                          WorkstationEnvironment(), DataFolder());
    QStringList charted;
    for (int round = 1; round <= kPickRounds; ++round) {
        const QString hers = rounds.saw[static_cast<size_t>(round)][0];
        const QString newer = rounds.saw[static_cast<size_t>(round)][1];
        ASSERT_FALSE(hers.isEmpty() || newer.isEmpty()) << "round " << round << "\n" << rounds.output.toStdString();
        ASSERT_NE(hers, newer) << "round " << round;
        charted << newer;
        EXPECT_EQ(OnFile(hers), 0) << "round " << round << ": her reading " << hers.toStdString() << " is still on file";
    }
    // The newest, charted in the last round, heads her list for no later round: it is never picked.
    EXPECT_EQ(OnFile(charted.last()), 1) << "another station's new reading was deleted\n" << rounds.output.toStdString();
}

// Her reading deleted at another station meanwhile: once the list is read again nothing is picked, Delete and Correct
// are disabled, and neither deletes nor opens the reading now at her reading's place. Her next click gives them back.
TEST_F(VitalSignsPick, WhenHerReadingIsGoneDeleteAndCorrectWaitForHerNextPick) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    frmFinal* c = OpenShown();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* list = c->mshflexProcessed[3];
    const int row = RowOf(c, QStringLiteral("VS00000004"));
    ASSERT_GT(row, 0);
    gesture::ClickCell(list, row, 2);
    ASSERT_TRUE(c->cmdDeleteVitalSign->isEnabled());
    // Another station's deletion: the reading and its log row.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = 'VS00000004'"));
    gesture::Click(c->cmdVitalExit[1]);
    EXPECT_FALSE(list->HasPick());
    EXPECT_LT(list->Row(), 1) << "row " << list->Row() << " is current";
    EXPECT_FALSE(c->cmdDeleteVitalSign->isEnabled());
    EXPECT_FALSE(c->cmdEditVitalSigns->isEnabled());
    const qint64 before = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns"));
    gesture::Click(c->cmdDeleteVitalSign);
    gesture::Click(c->cmdEditVitalSigns);
    c->cmdDeleteVitalSign_Click();
    c->cmdEditVitalSigns_Click();
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns")), before);
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_TRUE(c->EditingVitalSignTransNum.isEmpty());
    // Her next pick.
    gesture::ClickCell(list, 1, 2);
    EXPECT_TRUE(c->cmdEditVitalSigns->isEnabled());
    EXPECT_TRUE(c->cmdDeleteVitalSign->isEnabled());
    const QString next = list->TextMatrix(1, 13);
    gesture::Click(c->cmdEditVitalSigns);
    EXPECT_EQ(c->EditingVitalSignTransNum, next);
}

// She picks a reading, then charts a newer one herself: the list read again after the save puts the new reading on
// top, and Correct still opens the reading she picked.
TEST_F(VitalSignsPick, CorrectOpensHerReadingWhereverTheListPutsIt) {
    Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
    frmFinal* c = OpenShown();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* list = c->mshflexProcessed[3];
    gesture::ClickCell(list, 1, 2);
    const QString hers = list->TextMatrix(1, 13);
    ChartReading(c, prompter());
    prompter().VerifyDone();
    ASSERT_NE(list->TextMatrix(1, 13), hers);
    ASSERT_EQ(list->TextMatrix(1, 3), QStringLiteral("37.0"));
    EXPECT_EQ(list->TextMatrix(list->Row(), 13), hers);
    gesture::Click(c->cmdEditVitalSigns);
    EXPECT_EQ(c->EditingVitalSignTransNum, hers);
}

} // namespace
