// One admission's discharge details saved at one workstation while another discharges the patient, both at once:
// the discharge and the details are never both told saved, and a closed admission's details are never rewritten.
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kDetailsSaved = QStringLiteral("Information successfully saved.");
const QString kDischarged = QStringLiteral("Patient successfully discharged.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeStation : public server_road::OnEachRoad<DischargeTest> {};

// Station A saves the details alone (its window in save-only mode); station B discharges the patient with the
// details on file. Before each round B takes the discharge back, as admitting does for a discharge entered in error.
TEST_P(DischargeStation, SavesOrDischarges) {
    if (!two_stations::IsStation(QStringLiteral("discharge"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    const bool details = two_stations::Station() == QLatin1String("A");
    modGlobals::NurseResultDispositionOnly = details;
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        if (!details)
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL WHERE IDNum = '2612005'"));
        two_stations::Meet(QStringLiteral("open%1").arg(round));
        auto w = Open();
        Pick(*w, QStringLiteral("2612005"));
        if (HasFatalFailure()) break;
        // A's nurse types new details; B's discharges with what is on file, changing nothing else of it.
        QString mine = w->txtFinalDiagnosis->toPlainText();
        if (details || mine.isEmpty()) {
            mine = details ? QStringLiteral("Round %1 at station A").arg(round) : QStringLiteral("Pneumonia");
            w->txtFinalDiagnosis->setPlainText(mine);
        }
        const auto ensure = [details](const auto& options, int pick) {
            bool any = false;
            for (auto* o : options)
                any = any || o->isChecked();
            if (details || !any) options[pick]->click();
        };
        ensure(w->optResults, 1);
        ensure(w->optDisposition, 0);
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        two_stations::Meet(QStringLiteral("entered%1").arg(round));
        nurse.told.clear();
        w->lblExit[1]->click();
        nurse.ClearPending();
        two_stations::Report(round, nurse.told, {}, mine);
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: in each, either the details are saved and the discharge refused, or the patient is discharged and the
// details refused; the admission keeps the diagnosis of the one told it was saved.
TEST_P(DischargeStation, DetailsAndADischargeAtOnceLoseNothing) {
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("discharge"), OnThisRoad(QStringLiteral("DischargeStation.SavesOrDischarges")),
                          WorkstationEnvironment(), DataFolder());
    const QString refused = ui::ChangedAtAnotherStationText(QStringLiteral("the discharge details of this patient"));
    QString last;
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        const bool detailsSaved = told[0] == kDetailsSaved && told[1] == refused;
        const bool discharged = told[1] == kDischarged && told[0] == refused;
        EXPECT_TRUE(detailsSaved || discharged) << "round " << round << ": A told \"" << told[0].toStdString()
                                                << "\", B told \"" << told[1].toStdString() << "\"\n"
                                                << rounds.output.toStdString();
        last = rounds.mine[static_cast<size_t>(round)][detailsSaved ? 0 : 1];
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = "
                                    "'2612005'"))
                  .toString(),
              last);
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
