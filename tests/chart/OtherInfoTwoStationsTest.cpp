// The patient's transplant and dialysis status, written back by the remarks of an exam ordered at two workstations
// at once: station A opened the chart before the admitting office recorded a new status, station B after. A's
// Enter never writes the old status back over the new one, and A is told so; B's exam goes on.
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmRemarks.h"
#include "components/clsCurrentuser.h"
#include "core/PatientInfo.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

using namespace modGlobals;

namespace {

const QString kExamAdded = QStringLiteral("exam added");
const QString kExam = QStringLiteral("LIVP");

// The status the admitting office records before a round: it changes every round.
OtherInfo Admitted(int round) {
    return round % 2 ? OtherInfo{QStringLiteral("1"), QStringLiteral("1")}
                     : OtherInfo{QStringLiteral("0"), QStringLiteral("2")};
}

QString StatusChanged(int round) {
    return ui::ChangedAtAnotherStationText(QStringLiteral("this patient's transplant and dialysis status (now ") +
                                           OtherInfoText(Admitted(round)) + u')');
}

// On each road: the embedded database, and the demo behind a server through the installed driver.
class OtherInfoStation : public server_road::OnEachRoad<ChartTest> {
protected:
    static QListWidgetItem* Exam(frmFinal* chart) {
        for (int i = 0; i < chart->lstListLaboratory->count(); ++i)
            if (chart::ItemOf(chart->lstListLaboratory->item(i)).code == kExam)
                return chart->lstListLaboratory->item(i);
        return nullptr;
    }
};

TEST_P(OtherInfoStation, OrdersAnExam) {
    if (!two_stations::IsStation(QStringLiteral("other info"))) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    const bool first = two_stations::Station() == QLatin1String("A");
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        if (first) {
            frmFinal* chart = OpenChart(OpenList(), kSantos);
            ASSERT_NE(chart, nullptr);
            // The admitting office records the patient's new status after A's chart was opened.
            const OtherInfo admitted = Admitted(round);
            Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET TransplantID = ?, DialysisID = ? "
                                        "WHERE IDNum = ?"),
                         {admitted.transplant, admitted.dialysis, kSantos});
        }
        two_stations::Meet(QStringLiteral("admitted%1").arg(round));
        frmFinal* chart = first ? Chart() : OpenChart(OpenList(), kSantos);
        ASSERT_NE(chart, nullptr);
        const QString saw = OtherInfoText({TransplantCode, DialysisCode});
        QListWidgetItem* exam = Exam(chart);
        ASSERT_NE(exam, nullptr);
        two_stations::Meet(QStringLiteral("loaded%1").arg(round));
        nurse.told.clear();
        bool added = false;
        nurse.ExpectModal<frmRemarks>([&](frmRemarks& d) {
            gesture::Click(d.Command1);
            added = !d.isVisible();
            if (!added) d.Form_Escape(); // she lets the exam go this time
        });
        exam->setCheckState(Qt::Checked);
        nurse.ClearPending();
        if (added) {
            nurse.told << kExamAdded;
            exam->setCheckState(Qt::Unchecked); // the order is taken back before the next round
        }
        two_stations::Report(round, nurse.told, saw, saw);
        // The chart is closed after each round, so the next opening reads the patient afresh.
        chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Chart(), nullptr);
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: the station whose chart showed the status now on file adds its exam; the other is told the status
// was changed and writes nothing, so the status the admitting office recorded stays.
TEST_P(OtherInfoStation, TwoStationsOrderingLoseNoStatusRecordedMeanwhile) {
    const two_stations::Rounds rounds =
        two_stations::Run(QStringLiteral("other info"), OnThisRoad(QStringLiteral("OtherInfoStation.OrdersAnExam")),
                          WorkstationEnvironment(), DataFolder());
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        const auto& told = rounds.told[static_cast<size_t>(round)];
        EXPECT_EQ(told[0], StatusChanged(round)) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_EQ(told[1], kExamAdded) << "round " << round << "\n" << rounds.output.toStdString();
        EXPECT_EQ(rounds.saw[static_cast<size_t>(round)][1], OtherInfoText(Admitted(round))) << "round " << round;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TransplantID || DialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                     {kSantos})
                  .toString(),
              Admitted(two_stations::kRounds).transplant + Admitted(two_stations::kRounds).dialysis);
}

INSTANTIATE_TEST_SUITE_P(Roads, OtherInfoStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
