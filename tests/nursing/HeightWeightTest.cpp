// Height and weight from the chart's command bar: recorded after the nurse's validation with a station-log line of
// the old and new values, refused when the value cannot be a measurement.
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "nursing/frmHtWt.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class HeightWeight : public server_road::OnEachRoad<NursingTest> {
protected:
    QString Stored(const char* column) {
        return Text(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")
                        .arg(QLatin1String(column)));
    }
};

TEST_P(HeightWeight, TheNurseRecordsNewValuesAndTheChartShowsThem) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_TRUE(chart->cmdNextPatient[0]->isEnabled());
    prompter().ExpectModal<frmHtWt>([](frmHtWt& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Height and Weight Entry"));
        EXPECT_EQ(w.txtHeight[1]->text(), QStringLiteral("168"));
        EXPECT_EQ(w.txtHeight[0]->text(), QStringLiteral("74"));
        w.txtHeight[1]->clear();
        TypeKeys(w.txtHeight[1], QStringLiteral("169.5"));
        w.txtHeight[0]->setText(QStringLiteral("72.4"));
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Height and Weight was succesfully updated."));
    chart->cmdNextPatient_Click(0);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Stored("Height"), QStringLiteral("169.5"));
    EXPECT_EQ(Stored("Weight"), QStringLiteral("72.4"));
    EXPECT_EQ(Logged(QStringLiteral("2612001"), QStringLiteral("OLDH:168 OLDW:74 NEWH:169.5 NEWW:72.4")), 1);
    EXPECT_EQ(chart->txtHt->text(), QStringLiteral("169.5"));
    EXPECT_EQ(chart->txtWt->text(), QStringLiteral("72.4"));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
}

// A height another system stored with a second line, longer than the box takes: the nurse types only the weight,
// and the height is written back as it was stored.
TEST_P(HeightWeight, TypingTheWeightKeepsTheStoredHeightWhole) {
    const QString stored = QStringLiteral("168\nEST");
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Height = ? WHERE IDNum = '2612001'"),
                 {stored});
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmHtWt>([&](frmHtWt& w) {
        EXPECT_EQ(w.txtHeight[1]->text().left(3), QStringLiteral("168"));
        gesture::Click(w.txtHeight[0]);
        w.txtHeight[0]->selectAll();
        gesture::Type(QStringLiteral("72.4"));
        gesture::Click(w.cmdOption[0]);
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Height and Weight was succesfully updated."));
    gesture::Show(chart);
    gesture::Click(chart->cmdNextPatient[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Stored("Weight"), QStringLiteral("72.4"));
    EXPECT_EQ(Stored("Height"), stored);
}

TEST_P(HeightWeight, OnlyDigitsAndOnePointReachTheBoxesAndSixAtMost) {
    Open(QStringLiteral("2612001"));
    auto* w = ui::Forms::Load<frmHtWt>();
    w->Form_Load();
    w->txtHeight[1]->clear();
    TypeKeys(w->txtHeight[1], QStringLiteral("1a/7'5-.5\r"));
    EXPECT_EQ(w->txtHeight[1]->text(), QStringLiteral("175.5"));
    w->txtHeight[0]->clear();
    TypeKeys(w->txtHeight[0], QStringLiteral("1234567"));
    EXPECT_EQ(w->txtHeight[0]->text(), QStringLiteral("123456"));
}

// Each refusal leaves the record, the log and the chart as they were.
TEST_P(HeightWeight, ValuesThatCannotBeMeasurementsAndRefusedValidationsSaveNothing) {
    const QString heightMessage =
        QStringLiteral("Please enter the height in centimetres as a number from 20 to 250, or leave it empty.");
    const QString weightMessage =
        QStringLiteral("Please enter the weight in kilograms as a number from 0.3 to 400, or leave it empty.");
    const struct {
        const char* what;
        QString height, weight, refusal;
        bool validationRefused;
    } cases[] = {
        {"two decimal points", QStringLiteral("17.5.1"), QStringLiteral("70"), heightMessage, false},
        {"a height in metres", QStringLiteral("1.7"), QStringLiteral("70"), heightMessage, false},
        {"a height over the range", QStringLiteral("300"), QStringLiteral("70"), heightMessage, false},
        {"a weight of nothing", QStringLiteral("170"), QStringLiteral("0"), weightMessage, false},
        {"a weight in grams", QStringLiteral("170"), QStringLiteral("72000"), weightMessage, false},
        {"the nurse is not validated", QStringLiteral("170"), QStringLiteral("70"), QString(), true},
    };
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (const auto& c : cases) {
        prompter().ExpectModal<frmHtWt>([&](frmHtWt& w) {
            w.txtHeight[1]->setText(c.height);
            w.txtHeight[0]->setText(c.weight);
            w.cmdOption[0]->click();
            w.cmdOption[1]->click();
        });
        if (c.validationRefused)
            RefuseUserValidation(prompter());
        else
            prompter().ExpectMessage(c.refusal);
        chart->cmdNextPatient_Click(0);
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
        EXPECT_EQ(Stored("Height"), QStringLiteral("168")) << c.what;
        EXPECT_EQ(Stored("Weight"), QStringLiteral("74")) << c.what;
        EXPECT_EQ(LogRows(QStringLiteral("2612001")), 0) << c.what;
        EXPECT_EQ(chart->txtHt->text(), QStringLiteral("168")) << c.what;
    }
}

TEST_P(HeightWeight, EmptyBoxesAreSavedEmpty) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmHtWt>([](frmHtWt& w) {
        w.txtHeight[1]->clear();
        w.txtHeight[0]->clear();
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Height and Weight was succesfully updated."));
    chart->cmdNextPatient_Click(0);
    EXPECT_EQ(Stored("Height"), QString());
    EXPECT_EQ(Stored("Weight"), QString());
    EXPECT_EQ(
        Logged(QStringLiteral("2612001"), QStringLiteral("OLDH:168 OLDW:74 NEWH: NEWW:"), QStringLiteral("N1002")), 1);
    EXPECT_TRUE(chart->txtHt->text().isEmpty());
}

// The measurement and its log line go in together: without the log nothing is recorded.
TEST_P(HeightWeight, AFailedLogLineLeavesTheOldValues) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    RemoveProcedure(QStringLiteral("sp_Save_Station_Logs"));
    prompter().ExpectModal<frmHtWt>([](frmHtWt& w) {
        w.txtHeight[1]->setText(QStringLiteral("170"));
        w.cmdOption[0]->click();
        w.cmdOption[1]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("sp_Save_Station_Logs"));
    chart->cmdNextPatient_Click(0);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Stored("Height"), QStringLiteral("168"));
    EXPECT_EQ(chart->txtHt->text(), QStringLiteral("168"));
}

} // namespace

namespace {

// Two stations change one patient's height and weight: the save made over values another station has changed
// since this window opened is refused, with the nurse's entries kept, whichever value each station changed; what
// the other station saved stays.
TEST_P(HeightWeight, AHeightOrWeightSavedAtAnotherStationMeanwhileIsNotUndone) {
    const struct {
        const char* what;
        QString otherHeight, otherWeight; // the other station's save
        QString height, weight;           // this nurse's entries
    } cases[] = {
        {"both stations change both", QStringLiteral("171"), QStringLiteral("80"), QStringLiteral("169"),
         QStringLiteral("73")},
        {"the other station the height, this one the weight", QStringLiteral("172"), QStringLiteral("80"),
         QStringLiteral("171"), QStringLiteral("79")},
    };
    frmFinal* chart = Open(QStringLiteral("2612001"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    for (const auto& c : cases) {
        prompter().ExpectModal<frmHtWt>([&](frmHtWt& w) {
            w.txtHeight[1]->setText(c.height);
            w.txtHeight[0]->setText(c.weight);
            otherStation->Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT ?, ?, ?"),
                                  {QStringLiteral("2612001"), c.otherHeight, c.otherWeight});
            gesture::Click(w.cmdOption[0]);
            EXPECT_TRUE(w.isVisible()) << c.what;
            EXPECT_EQ(w.txtHeight[1]->text(), c.height) << c.what;
            EXPECT_EQ(w.txtHeight[0]->text(), c.weight) << c.what;
            w.cmdOption[1]->click();
        });
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(
            ui::ChangedAtAnotherStationText(QStringLiteral("the height and weight of this patient")));
        gesture::Click(chart->cmdNextPatient[0]);
        prompter().VerifyDone();
        EXPECT_EQ(Stored("Height"), c.otherHeight) << c.what;
        EXPECT_EQ(Stored("Weight"), c.otherWeight) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, HeightWeight, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

namespace {

const QString kHtWtShape = QStringLiteral("height and weight");
const QString kHtWtSaved = QStringLiteral("Height and Weight was succesfully updated.");

// Two real workstations record one patient's weight at the same moment.
class HeightWeightStation : public HeightWeight {};

// One workstation: in every round the nurse opens the window on the chart, reads the weight it shows, types her own,
// meets the other station and saves; told another station changed it, she closes the window.
TEST_P(HeightWeightStation, RecordsTheWeight) {
    if (!two_stations::IsStation(kHtWtShape)) GTEST_SKIP() << "run by the two-station tests only";
    ConnectWorkstation(two_stations::Folder());
    SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    gesture::Show(chart);
    auto recording = std::make_unique<two_stations::RecordingPrompter>();
    two_stations::RecordingPrompter& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    const bool first = two_stations::Station() == QLatin1String("A");
    for (int round = 1; round <= two_stations::kRounds; ++round) {
        // This station's own weight, never the other station's nor what the round before left.
        const QString mine = QString::number((first ? 60 : 80) + round);
        QString saw;
        nurse.told.clear();
        nurse.ExpectModal<frmHtWt>([&](frmHtWt& w) {
            saw = w.txtHeight[0]->text();
            gesture::Click(w.txtHeight[0]);
            w.txtHeight[0]->selectAll();
            gesture::Type(mine);
            two_stations::Meet(QStringLiteral("entered%1").arg(round));
            gesture::Click(w.cmdOption[0]);
            if (w.isVisible()) gesture::Click(w.cmdOption[1]);
        });
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(chart->cmdNextPatient[0]);
        nurse.ClearPending();
        two_stations::Report(round, nurse.told, saw, mine);
        two_stations::Meet(QStringLiteral("saved%1").arg(round));
    }
    ui::SetPrompter(std::move(scripted));
}

// Ten rounds: one station is told the weight is updated, the other that another station changed it; each weight
// saved was typed over the one its nurse saw, and the height neither of them touched stays as it was stored.
TEST_P(HeightWeightStation, TwoStationsRecordingTheWeightSaveOnceARound) {
    const two_stations::Rounds rounds =
        two_stations::Run(kHtWtShape, OnThisRoad(QStringLiteral("HeightWeightStation.RecordsTheWeight")),
                          WorkstationEnvironment(), DataFolder());
    QStringList winners;
    ASSERT_TRUE(two_stations::OneSavedOneRefused(
        rounds, kHtWtSaved, ui::ChangedAtAnotherStationText(QStringLiteral("the height and weight of this patient")),
        &winners));
    EXPECT_TRUE(two_stations::EachSavedOverWhatItShowed(rounds, winners, QStringLiteral("74")));
    const size_t last = winners.back() == QLatin1String("A") ? 0 : 1;
    EXPECT_EQ(Stored("Weight"), rounds.mine[two_stations::kRounds][last]);
    EXPECT_EQ(Stored("Height"), QStringLiteral("168"));
}

INSTANTIATE_TEST_SUITE_P(Roads, HeightWeightStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
