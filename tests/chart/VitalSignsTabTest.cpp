// The chart's vital signs tab as the nurse uses it: Santos (2612001) has five readings of the last day, two of them
// signed by Dela Cruz (N1001), three by Reyes (N1002). The unit's bounds: systolic up to 250, diastolic from 30,
// respiratory rate up to 80; corrections and deletions allowed, deletions by the signer only.
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "components/clsCurrentuser.h"
#include "Golden.h"
#include "LostAnswerLink.h"
#include "StationZone.h"
#include "core/clsParameters.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>

using namespace modGlobals;

namespace {

const QString kSaveQuestion =
    QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class VitalSignsTabTest : public server_road::OnEachRoad<ChartTest> {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    void TearDown() override {
        db::SetLinkWait(nullptr);
        ChartTest::TearDown();
        zone_.reset();
    }
    // The station's zone moves its clocks; the server's clock stands at `now` of that zone's day.
    void OnAStationWhoseClocksChange(const char* zone, const QDateTime& now) {
        zone_.emplace(zone);
        db::clock::Fix(now);
    }
    // The nurse picks the first protocol and types the readings box to box with Tab. The protocol list comes before
    // the systolic box: back from the box, then Down to the first protocol.
    static void TypeReadings(frmFinal* c, std::initializer_list<const char*> readings) {
        gesture::Click(c->txtBloodPressure[0]);
        gesture::BackTab();
        ASSERT_EQ(gesture::Focused(), c->cmbProfile);
        gesture::Press(Qt::Key_Down);
        ASSERT_EQ(c->cmbProfile->currentIndex(), 0);
        gesture::Tab();
        for (const char* reading : readings) {
            gesture::Type(QString::fromLatin1(reading));
            gesture::Tab();
        }
    }
    std::optional<StationZone> zone_;

    frmFinal* Open(const QString& IdNum = kSantos) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        if (chart) chart->tabSSTab1->setCurrentIndex(3);
        return chart;
    }
    void SetSetting(const char* column, bool on) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?").arg(QLatin1String(column)),
                     {on ? 1 : 0});
        LoadHospitalSettings();
    }
    // The nurse fills the entry without pressing Enter.
    static void Fill(frmFinal* c, int protocol, const QStringList& readings) {
        c->cmbProfile->setCurrentIndex(protocol);
        QLineEdit* boxes[6] = {c->txtBloodPressure[0], c->txtBloodPressure[1], c->txtTemperature,
                               c->txtRespiratoryrate,  c->txtPulserate,        c->txtO2Sat};
        for (int i = 0; i < 6; ++i)
            boxes[i]->setText(readings.value(i));
    }
    static QStringList Entry(frmFinal* c) {
        return {c->txtBloodPressure[0]->text(), c->txtBloodPressure[1]->text(), c->txtTemperature->text(),
                c->txtRespiratoryrate->text(),  c->txtPulserate->text(),        c->txtO2Sat->text()};
    }
    static int RowOf(frmFinal* c, const QString& trans) {
        for (int r = 1; r < c->mshflexProcessed[3]->Rows(); ++r)
            if (c->mshflexProcessed[3]->TextMatrix(r, 13) == trans) return r;
        return 0;
    }
    qint64 Readings(const QString& IdNum = kSantos) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNUM = ?"), {IdNum});
    }
    QVariant Column(const QString& trans, const char* column) {
        return Scalar(
            QStringLiteral("SELECT %1 FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?").arg(QLatin1String(column)),
            {trans});
    }
    // The stay's station-log remarks that begin so.
    QStringList Logs(const QString& beginning) {
        QStringList remarks;
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ? "
                                                         "AND Remarks LIKE ? ESCAPE '\\' ORDER BY Remarks"),
                                          {kSantos, beginning + u'%'});
             !rs.Eof(); rs.MoveNext())
            remarks << rs.Fields(QStringLiteral("Remarks")).Text();
        return remarks;
    }
};

// ---- the list --------------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, ListShowsEachReadingOnceNewestFirstWithTheEmptyRowAfter) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* grid = c->mshflexProcessed[3];
    ASSERT_EQ(grid->Rows(), 7);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Date / Time"));
    EXPECT_EQ(grid->TextMatrix(0, 13), QStringLiteral("Transaction Number"));
    const QStringList first = {QStringLiteral("12/12/2026 05:30:00 AM"),
                               QStringLiteral("124/80"),
                               QStringLiteral("37.0"),
                               QStringLiteral("18"),
                               QStringLiteral("88"),
                               QStringLiteral("98"),
                               QStringLiteral("Reyes, Jose"),
                               QStringLiteral("4"),
                               QStringLiteral("Every 4 hours")};
    for (int col = 1; col <= 9; ++col)
        EXPECT_EQ(grid->TextMatrix(1, col), first[col - 1]) << col;
    EXPECT_EQ(grid->TextMatrix(1, 13), QStringLiteral("VS00000005"));
    EXPECT_EQ(grid->TextMatrix(5, 13), QStringLiteral("VS00000001"));
    EXPECT_TRUE(grid->TextMatrix(6, 1).isEmpty());
    EXPECT_EQ(grid->ColWidth(13), 0);
    EXPECT_FALSE(c->cmdEditVitalSigns->isHidden());
    EXPECT_EQ(c->dtpVitalSigns[0]->date(), QDate(2026, 12, 12));
    EXPECT_EQ(c->dtpVitalSigns[1]->time(), QTime(9, 30));
    // The tab loads once per patient; Refresh reads again.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = 'VS00000005'"));
    c->tabSSTab1->setCurrentIndex(0);
    c->tabSSTab1->setCurrentIndex(3);
    EXPECT_EQ(grid->Rows(), 7);
    c->cmdVitalExit[1]->click();
    EXPECT_EQ(grid->Rows(), 6);
}

TEST_P(VitalSignsTabTest, WithoutCorrectionsTheNumbersStayOutOfTheListAndEditAndDeleteAreHidden) {
    SetSetting("AllowEditDeleteVitalSigns", false);
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->cmdEditVitalSigns->isHidden());
    EXPECT_TRUE(c->cmdDeleteVitalSign->isHidden());
    for (int r = 1; r < c->mshflexProcessed[3]->Rows(); ++r)
        EXPECT_TRUE(c->mshflexProcessed[3]->TextMatrix(r, 13).isEmpty());
    c->mshflexProcessed[3]->SetRow(1);
    c->cmdEditVitalSigns_Click();
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    c->cmdDeleteVitalSign_Click(); // nothing to ask
    EXPECT_EQ(Readings(), 5);
}

TEST_P(VitalSignsTabTest, AnAdmissionWithoutReadingsShowsTheHeaderAndOneEmptyRow) {
    frmFinal* c = Open(QStringLiteral("2612002"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mshflexProcessed[3]->Rows(), 2);
    EXPECT_TRUE(c->mshflexProcessed[3]->TextMatrix(1, 1).isEmpty());
}

TEST_P(VitalSignsTabTest, OwnershipIsTheSignerOfThatReadingOfThatAdmission) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsVitalSignOwner(QStringLiteral("VS00000004"), kSantos, QStringLiteral("N1001")));
    EXPECT_FALSE(c->IsVitalSignOwner(QStringLiteral("VS00000005"), kSantos, QStringLiteral("N1001")));
    EXPECT_FALSE(c->IsVitalSignOwner(QStringLiteral("VS00000006"), kSantos, QStringLiteral("N1001")));
    EXPECT_FALSE(c->IsVitalSignOwner(QStringLiteral("x' OR '1'='1"), kSantos, QStringLiteral("N1001")));
}

// ---- the Enter checks --------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, EnterChecksEachBoxAgainstItsRange) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    const QString systolic = QStringLiteral("Please validate systolic. Range is from 30-250 mmHg.");
    const QString diastolic = QStringLiteral("Please validate diastolic. Range is from 30-250 mmHg.");
    const QString pair = QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic.");
    const QString temperature = QStringLiteral("Please enter valid Temperature Range 35 - 42.2");
    const QString respiratory = QStringLiteral("Please enter valid Respiratory Rate Range 0 - 80.");
    const QString pulse = QStringLiteral("Please enter valid Pulse Rate Range 0 - 200.");
    const QString saturation = QStringLiteral("Please enter valid Oxygen Saturation Value Range 0 - 100.");
    struct Case {
        int box;              // 0 systolic, 1 diastolic, 2 temperature, 3 respiratory, 4 pulse, 5 saturation
        const char* systolic; // what the systolic box holds first
        QString value;
        QString message;   // empty: accepted
        QStringList after; // systolic, diastolic, the box
    };
    const QString longText(10000, u'9');
    const Case cases[] = {
        {0, "", QStringLiteral("250"), {}, {"250", "", "250"}},
        {0, "", QStringLiteral("251"), systolic, {"", "", ""}},
        {0, "", QStringLiteral("29"), systolic, {"", "", ""}},
        {0, "", QStringLiteral("120/80/"), systolic, {"", "", ""}},
        {1, "120", QStringLiteral("80"), {}, {"120", "80", "80"}},
        {1, "120", QStringLiteral("120"), {}, {"120", "120", "120"}},
        {1, "120", QStringLiteral("130"), pair, {"", "", ""}},
        {1, "120", QStringLiteral("251"), diastolic, {"120", "251", "251"}},
        {2, "", QStringLiteral("42.2"), {}, {"", "", "42.2"}},
        {2, "", QStringLiteral("42.3"), temperature, {"", "", ""}},
        {2, "", QStringLiteral("35"), {}, {"", "", "35"}},
        // The unit charts hypothermia: its lower bound is 28 whatever the message names.
        {2, "", QStringLiteral("34.5"), {}, {"", "", "34.5"}},
        {2, "", QStringLiteral("28"), {}, {"", "", "28"}},
        {2, "", QStringLiteral("27.9"), temperature, {"", "", ""}},
        {2, "", longText, temperature, {"", "", ""}},
        {3, "", QStringLiteral("80"), {}, {"", "", "80"}},
        {3, "", QStringLiteral("81"), respiratory, {"", "", ""}},
        {4, "", QStringLiteral("200"), {}, {"", "", "200"}},
        {4, "", QStringLiteral("201"), pulse, {"", "", ""}},
        {4, "", QStringLiteral("abc"), pulse, {"", "", ""}},
        {5, "", QStringLiteral("0"), {}, {"", "", "0"}},
        {5, "", QStringLiteral("100"), {}, {"", "", "100"}},
        {5, "", QStringLiteral("101"), saturation, {"", "", ""}},
    };
    QLineEdit* boxes[6] = {c->txtBloodPressure[0], c->txtBloodPressure[1], c->txtTemperature,
                           c->txtRespiratoryrate,  c->txtPulserate,        c->txtO2Sat};
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("box %1 value %2").arg(k.box).arg(k.value.left(10)).toStdString());
        for (QLineEdit* b : boxes)
            b->clear();
        c->txtBloodPressure[0]->setText(QString::fromLatin1(k.systolic));
        boxes[k.box]->setText(k.value); // typed or pasted
        if (!k.message.isEmpty()) prompter().ExpectMessage(k.message);
        TypeKeys(boxes[k.box], QStringLiteral("\r"));
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(c->txtBloodPressure[0]->text(), k.after[0]);
        EXPECT_EQ(c->txtBloodPressure[1]->text(), k.after[1]);
        EXPECT_EQ(boxes[k.box]->text(), k.after[2]);
    }
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Critical);
}

TEST_P(VitalSignsTabTest, BoxesTakeOnlyDigitsPointAndSlashUpToTheirLength) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    TypeKeys(c->txtPulserate, QStringLiteral("1a -2.93"));
    EXPECT_EQ(c->txtPulserate->text(), QStringLiteral("12."));
    TypeKeys(c->txtTemperature, QStringLiteral("37.55"));
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("37.5"));
    TypeKeys(c->txtBloodPressure[0], QStringLiteral("1/2x3"));
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("1/2"));
}

// ---- recording -----------------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, ASignedReadingIsRecordedWithItsMarkerAndTheTabStartsAfresh) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    Fill(c, 6,
         {QStringLiteral("118"), QStringLiteral("76"), QStringLiteral("36.9"), QStringLiteral("18"),
          QStringLiteral("84"), QStringLiteral("")});
    c->dtpVitalSigns[0]->setDate(QDate(2026, 12, 12));
    c->dtpVitalSigns[1]->setTime(QTime(9, 15));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    c->cmdSaveVitalSign->click();
    EXPECT_EQ(Readings(), 6);
    const QString trans =
        Scalar(QStringLiteral("SELECT TRANSNUM FROM STATION..tbNurseVitalSigns WHERE IDNUM = ? AND BP = '118/76'"),
               {kSantos})
            .toString();
    ASSERT_EQ(trans, QStringLiteral("VS00000009"));
    EXPECT_EQ(text::FormatDateTime(Column(trans, "TRANSDATE").toDateTime()), QStringLiteral("12/12/2026 09:15:00 AM"));
    EXPECT_EQ(Column(trans, "NInitial").toString(), QStringLiteral("N1002"));
    EXPECT_EQ(Column(trans, "ProcItemID").toString(), QStringLiteral("7"));
    EXPECT_EQ(Column(trans, "Protocol").toString(), QStringLiteral("Every 5 minutes"));
    EXPECT_EQ(Column(trans, "O2Sat").toString(), QString());
    // The reading was due when the marker said; the marker now holds it and the next is due in five minutes.
    EXPECT_EQ(text::FormatDateTime(Column(trans, "ScheduleTime").toDateTime()),
              QStringLiteral("12/12/2026 09:30:00 AM"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BP + '|' + ProcItemID + '|' + NextDue FROM STATION..tbNurseMonitorMarker "
                                    "WHERE IDNUM = ?"),
                     {kSantos})
                  .toString(),
              QStringLiteral("118/76|7|2026-12-12 09:35:00.000"));
    EXPECT_EQ(c->mshflexProcessed[3]->TextMatrix(1, 13), trans);
    EXPECT_EQ(c->cmbProfile->currentIndex(), -1);
    EXPECT_EQ(Entry(c), QStringList(6));
}

// A signed reading whose COMMIT the server kept and whose answer was lost, the server then away: the nurse is told
// the station cannot tell. Closing the chart to look never asks to save the readings again, whether the server is
// still away or back (the save found kept, the entry emptied), and the reading is stored once.
TEST_P(VitalSignsTabTest, ReadingsWhoseSaveWasKeptButNotAnsweredAreNeverOfferedAgainAtTheChartsClose) {
    // The waits between new links' tries are not spent.
    db::SetLinkWait([](int) {});
    const std::shared_ptr<lost_answer::Link> link = lost_answer::Open(DataFolder());
    const auto stored = [&link] {
        return link->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseVitalSigns WHERE IDNUM = ? AND "
                                  "BP = '118/76'"),
                   {kSantos})
            .Fields(0)
            .Int();
    };
    CurrentUser->UseConnection(lost_answer::Connect(link));
    for (const bool serverBack : {false, true}) {
        SCOPED_TRACE(serverBack ? "the server back" : "the server still away");
        frmFinal* c = Open();
        ASSERT_NE(c, nullptr);
        const int before = stored();
        gesture::Click(c->txtBloodPressure[0]);
        gesture::Type(QStringLiteral("118"));
        Fill(c, 6,
             {QStringLiteral("118"), QStringLiteral("76"), QStringLiteral("36.9"), QStringLiteral("18"),
              QStringLiteral("84"), QStringLiteral("")});
        link->nextCommit = lost_answer::Loss::KeptThenLost;
        link->away = true;
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        gesture::Click(c->cmdSaveVitalSign);
        prompter().VerifyDone();
        EXPECT_EQ(stored(), before + 1);
        if (serverBack) {
            link->away = false;
            ASSERT_TRUE(QTest::qWaitFor([this] { return !Db().Away(); }));
        }
        prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
        // Found kept as the chart closes, or by the next reading once the server is back, she is told so.
        prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
        EXPECT_TRUE(gesture::CloseBox(c));
        EXPECT_EQ(stored(), before + 1) << "the readings stored once";
        link->away = false;
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Db().Away(); }));
        Db().Open(QStringLiteral("SELECT 1 AS One"));
        prompter().VerifyDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(VitalSignsTabTest, SaveChecksInOrderWithoutWritingAnything) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    struct Case {
        int protocol;
        QStringList readings;
        QString message;
    };
    const Case cases[] = {
        {-1, {}, QStringLiteral("Please select Monitoring Protocol")},
        {0, {"120", "", "37", "18"}, QStringLiteral("Please enter blood pressure.")},
        {0, {"120", "80", "", "18"}, QStringLiteral("Please enter body temperature.")},
        {0, {"120", "80", "37", ""}, QStringLiteral("Please enter respiratory rate.")},
        {0,
         {"251", "80", "37", "18"},
         QStringLiteral("Please verify the Systolic. It must be equal or lesser than 250.")},
        {0,
         {"120", "29", "37", "18"},
         QStringLiteral("Please verify the Diastolic. It must be equal or greater than 30.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        Fill(c, k.protocol, k.readings);
        prompter().ExpectMessage(k.message);
        c->cmdSaveVitalSign_Click();
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(Entry(c).mid(0, k.readings.size()), k.readings);
    }
    EXPECT_EQ(Readings(), 5);
}

// The save checks what it lists, not the Enter checks' ranges again: a cooled patient's 34.5 degrees, a pulse of 210
// and a respiratory rate over the unit's 80 are charted as the nurse took them, typed box to box with Tab.
TEST_P(VitalSignsTabTest, SaveChartsReadingsOutsideTheEnterRangesAsTaken) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    TypeReadings(c, {"120", "80", "34.5", "90", "210", "97"});
    EXPECT_EQ(Entry(c), (QStringList{"120", "80", "34.5", "90", "210", "97"}));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    ASSERT_EQ(Readings(), 6);
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "TEMPERATURE").toString(), QStringLiteral("34.5"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "PULSERATE").toString(), QStringLiteral("210"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "RESPRATE").toString(), QStringLiteral("90"));
    EXPECT_TRUE(Entry(c).join(QString()).isEmpty());
}

// Readings pasted through a box's own menu are typed in by its keys: a temperature copied as "-99999<b>" brings in
// nothing (its first key, "-", is one the box refuses), a blood pressure of fourteen digits only the three the box
// holds, and a reading copied whole comes in whole. Saved, the empty temperature is asked for and nothing is stored.
TEST_P(VitalSignsTabTest, PastedReadingsComeInOnlyAsTheKeysTakeThem) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    const QString kept = QGuiApplication::clipboard()->text();
    const auto paste = [](QLineEdit* box, const QString& copied) {
        gesture::Copy(copied);
        gesture::RightClick(box);
        EXPECT_TRUE(gesture::ClickMenuItem(QStringLiteral("Paste")));
    };
    TypeReadings(c, {});
    paste(c->txtTemperature, QStringLiteral("-99999<b>"));
    EXPECT_EQ(c->txtTemperature->text(), QString());
    paste(c->txtBloodPressure[0], QStringLiteral("99999999999999"));
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("999"));
    paste(c->txtBloodPressure[0], QStringLiteral("120"));
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("999")); // the box was full: nothing more comes in
    c->txtBloodPressure[0]->selectAll();
    paste(c->txtBloodPressure[0], QStringLiteral("120"));
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("120"));
    paste(c->txtBloodPressure[1], QStringLiteral("80"));
    paste(c->txtRespiratoryrate, QStringLiteral("18"));
    // Ctrl+V is a key the reading boxes refuse, as the paste of any key-filtered box of the station would be.
    gesture::Copy(QStringLiteral("9x"));
    gesture::Click(c->txtPulserate);
    gesture::Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c->txtPulserate->text(), QString());
    EXPECT_EQ(Entry(c), (QStringList{"120", "80", "", "18", "", ""}));
    prompter().ExpectMessage(QStringLiteral("Please enter body temperature."));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Readings(), 5);
    gesture::Copy(kept);
}

// Two readings copied together (a column of a sheet, a line with a tab) and pasted into one box: the box takes the
// first and stops at the line break or tab, never running them together into a pulse of 889. Saved, each reading
// is stored as she sees it.
TEST_P(VitalSignsTabTest, TwoReadingsPastedIntoOneBoxAreNeverMerged) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    const QString kept = QGuiApplication::clipboard()->text();
    TypeReadings(c, {});
    const std::pair<QLineEdit*, QString> pastes[] = {
        {c->txtBloodPressure[0], QStringLiteral("120\t80")}, {c->txtBloodPressure[1], QStringLiteral("80\r\n")},
        {c->txtTemperature, QStringLiteral("36\n37")},       {c->txtRespiratoryrate, QStringLiteral("18\t24")},
        {c->txtPulserate, QStringLiteral("88\n92")},         {c->txtO2Sat, QStringLiteral("97\u2029""99")},
    };
    for (const auto& [box, copied] : pastes) {
        gesture::Copy(copied);
        gesture::RightClick(box);
        EXPECT_TRUE(gesture::ClickMenuItem(QStringLiteral("Paste")));
    }
    EXPECT_EQ(Entry(c), (QStringList{"120", "80", "36", "18", "88", "97"}));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    ASSERT_EQ(Readings(), 6);
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "BP").toString(), QStringLiteral("120/80"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "TEMPERATURE").toString(), QStringLiteral("36"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "RESPRATE").toString(), QStringLiteral("18"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "PULSERATE").toString(), QStringLiteral("88"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "O2Sat").toString(), QStringLiteral("97"));
    gesture::Copy(kept);
}

// Dead keys, compose and an on-screen keyboard commit their text without a key press: the boxes take it as their
// keys do. "37à"" brings in 37; "-99999<b>" brings in nothing, and the save asks for what is missing.
TEST_P(VitalSignsTabTest, TextAnInputMethodCommitsPassesTheBoxesRules) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    TypeReadings(c, {});
    const auto commit = [](QLineEdit* box, const QString& text) {
        gesture::Click(box);
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    };
    commit(c->txtTemperature, QStringLiteral("37\u00E0\""));
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("37"));
    for (QLineEdit* box :
         {c->txtBloodPressure[0], c->txtBloodPressure[1], c->txtRespiratoryrate, c->txtPulserate, c->txtO2Sat}) {
        commit(box, QStringLiteral("-99999<b>"));
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    }
    prompter().ExpectMessage(QStringLiteral("Please enter blood pressure."));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Readings(), 5);
}

// A direction mark typed between the digits of a temperature (a keyboard layout that has one) is refused as a letter
// is: 73 is stored and listed as 73, never shown as 37.
TEST_P(VitalSignsTabTest, ATypedDirectionMarkNeverTurnsAReadingRound) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    TypeReadings(c, {"120", "80"});
    ASSERT_EQ(gesture::Focused(), c->txtTemperature);
    gesture::Type(QStringLiteral("7"));
    QTest::sendKeyEvent(QTest::KeyAction::Click, c->txtTemperature, Qt::Key_unknown, QStringLiteral("\u200F"),
                        Qt::NoModifier);
    gesture::Type(QStringLiteral("3"));
    EXPECT_EQ(c->txtTemperature->text(), QStringLiteral("73"));
    gesture::Tab();
    gesture::Type(QStringLiteral("18"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    ASSERT_EQ(Readings(), 6);
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "TEMPERATURE").toString(), QStringLiteral("73"));
    EXPECT_EQ(c->mshflexProcessed[3]->TextMatrix(1, 3), QStringLiteral("73"));
}

// The save reads each reading whole, however it came into its box (the program's own fill included): one that is
// not a number the box takes is refused in plain words before anything is sent, the entries kept.
TEST_P(VitalSignsTabTest, SaveChecksEachReadingsWholeTextBeforeAnythingIsSent) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    struct Case {
        QStringList readings;
        const char* named;
        const char* shown;
    };
    const Case cases[] = {
        {{"120", "80", "37\u00E0\"", "18"}, "temperature", "37\u00E0\""},
        {{"120", "80", "37", "18", "8/9"}, "pulse rate", "8/9"},
        {{"1.2.", "80", "37", "18"}, "systolic pressure", "1.2."},
        {{"120", "80", "37", "18", "88", "9999"}, "oxygen saturation", "9999"},
        {{"120", "80", "37", "-18"}, "respiratory rate", "-18"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.named);
        Fill(c, 0, k.readings);
        // The program's fill is a road of its own: a text the keys would not type may stand in a box.
        ASSERT_EQ(Entry(c).mid(0, k.readings.size()), k.readings);
        prompter().ExpectMessage(QStringLiteral("The vital signs were not saved: the %1 \"%2\" is not a number the "
                                                "box takes.\n\nYour entries are kept; please correct the %1.")
                                     .arg(QLatin1String(k.named), QString::fromUtf8(k.shown)));
        c->cmdSaveVitalSign_Click();
        EXPECT_EQ(prompter().Pending(), 0);
        EXPECT_EQ(Entry(c).mid(0, k.readings.size()), k.readings);
    }
    EXPECT_EQ(Readings(), 5);
}

TEST_P(VitalSignsTabTest, AnIncompleteReadingIsRecordedWhenTheUnitAllowsIt) {
    SetSetting("VSAllowINC", true);
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    Fill(c, 0, {});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveVitalSign_Click();
    EXPECT_EQ(Readings(), 6);
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "BP").toString(), QStringLiteral("/"));
    EXPECT_EQ(Column(QStringLiteral("VS00000009"), "TEMPERATURE").toString(), QString());
}

TEST_P(VitalSignsTabTest, NoSignatureWritesNothingAndKeepsWhatWasTyped) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    const QStringList typed = {"120", "80", "37", "18", "90", "97"};
    Fill(c, 2, typed);
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::Yes);
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(kSaveQuestion, ui::Answer::No);
    c->cmdSaveVitalSign_Click();
    EXPECT_EQ(Readings(), 5);
    EXPECT_EQ(Entry(c), typed);
    EXPECT_EQ(c->cmbProfile->currentIndex(), 2);
}

TEST_P(VitalSignsTabTest, ASaveFailingMidwayLeavesNeitherTheReadingNorItsMarker) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseMonitorMarker"));
    const QStringList typed = {"120", "80", "37", "18", "90", "97"};
    Fill(c, 1, typed);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("tbNurseMonitorMarker"));
    c->cmdSaveVitalSign_Click();
    EXPECT_EQ(Readings(), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LastNumber FROM STATION..tbNurseVitalSignsCounter")).toInt(), 8);
    EXPECT_EQ(Entry(c), typed);
}

// ---- correction ----------------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, ACorrectionRewritesTheReadingAndLogsOldAndNewValues) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->mshflexProcessed[3]->SetRow(RowOf(c, QStringLiteral("VS00000004")));
    c->cmdEditVitalSigns->click();
    EXPECT_FALSE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_TRUE(c->cmdEditVitalSigns->isHidden());
    EXPECT_EQ(Entry(c), (QStringList{"128", "82", "37.2", "18", "90", "97"}));
    EXPECT_EQ(c->cmbProfile->currentIndex(), 3);
    EXPECT_EQ(c->dtpVitalSigns[1]->time(), QTime(1, 30));
    c->txtTemperature->setText(QStringLiteral("37.8"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveVitalSign->click();
    EXPECT_EQ(Readings(), 5);
    EXPECT_EQ(Column(QStringLiteral("VS00000004"), "TEMPERATURE").toString(), QStringLiteral("37.8"));
    EXPECT_EQ(Logs(QStringLiteral("UPDATE VITAL SIGNS")),
              QStringList{QStringLiteral("UPDATE VITAL SIGNS: VS00000004;12/12/2026 01:30:00 AM;128/82;37.8;90;18;97;"
                                         "Every 4 hours;4; OLD: 12/12/2026 01:30:00 AM;128/82;37.2;90;18;97;"
                                         "Every 4 hours;4")});
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_TRUE(c->EditingVitalSignTransNum.isEmpty());
}

// A reading another system stored with a second line in its temperature: the nurse corrects only the pulse, and the
// temperature is written back as it was stored.
TEST_P(VitalSignsTabTest, ACorrectionOfThePulseKeepsTheStoredTemperatureWhole) {
    const QString stored = QStringLiteral("37.2\nAXILLARY");
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET TEMPERATURE = ? WHERE TRANSNUM = 'VS00000004'"),
                 {stored});
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    c->mshflexProcessed[3]->SetRow(RowOf(c, QStringLiteral("VS00000004")));
    gesture::Click(c->cmdEditVitalSigns);
    EXPECT_EQ(c->txtTemperature->text(), stored) << "the correction shows the reading as stored";
    gesture::Click(c->txtPulserate);
    c->txtPulserate->selectAll();
    gesture::Type(QStringLiteral("96"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    EXPECT_EQ(Column(QStringLiteral("VS00000004"), "PULSERATE").toString(), QStringLiteral("96"));
    EXPECT_EQ(Column(QStringLiteral("VS00000004"), "TEMPERATURE").toString(), stored);
    EXPECT_EQ(Column(QStringLiteral("VS00000004"), "BP").toString(), QStringLiteral("128/82"));
}

TEST_P(VitalSignsTabTest, TheAuthorRuleLeavesCorrectionsToAnyNurse) {
    struct Case {
        bool authorRule;
        const char* signer;
        const char* code;
    };
    // The rule restricts deletions only: any signed nurse corrects a reading and becomes its signer.
    const Case cases[] = {{true, "N1002", "nurse2"}, {true, "N1001", "nurse1"}, {false, "N1002", "nurse2"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.signer) + (k.authorRule ? " rule on" : " rule off"));
        SetSetting("EditVSByAuthor", k.authorRule);
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET PULSERATE = '90', NInitial = 'N1001' "
                                    "WHERE TRANSNUM = 'VS00000004'"));
        frmFinal* c = Open();
        ASSERT_NE(c, nullptr);
        c->cmdVitalExit[1]->click();
        c->mshflexProcessed[3]->SetRow(RowOf(c, QStringLiteral("VS00000004")));
        c->cmdEditVitalSigns->click();
        c->txtPulserate->setText(QStringLiteral("95"));
        AnswerUserValidation(prompter(), QString::fromLatin1(k.signer), QString::fromLatin1(k.code));
        c->cmdSaveVitalSign->click();
        prompter().VerifyDone();
        EXPECT_EQ(Column(QStringLiteral("VS00000004"), "PULSERATE").toString(), QStringLiteral("95"));
        EXPECT_EQ(Column(QStringLiteral("VS00000004"), "NInitial").toString(), QString::fromLatin1(k.signer));
        EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    }
}

TEST_P(VitalSignsTabTest, CancelAndRefreshLeaveTheCorrection) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->mshflexProcessed[3]->SetRow(1);
    c->cmdEditVitalSigns_Click();
    const QString question = QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?");
    prompter().ExpectMessage(question, ui::Answer::No);
    c->cmdCancelEditVitalSigns_Click();
    EXPECT_FALSE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QStringLiteral("124"));
    prompter().ExpectMessage(question, ui::Answer::Yes);
    c->cmdCancelEditVitalSigns_Click();
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_FALSE(c->cmdEditVitalSigns->isHidden());
    EXPECT_EQ(Entry(c), QStringList(6));
    EXPECT_EQ(c->cmbProfile->currentIndex(), -1);
    c->cmdEditVitalSigns_Click();
    c->cmdVitalExit_Click(1);
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    EXPECT_TRUE(c->EditingVitalSignTransNum.isEmpty());
    // A blood pressure without its "/" is all diastolic.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET BP = '80' WHERE TRANSNUM = 'VS00000005'"));
    c->cmdVitalExit_Click(1);
    c->mshflexProcessed[3]->SetRow(1);
    c->cmdEditVitalSigns_Click();
    EXPECT_EQ(c->txtBloodPressure[0]->text(), QString());
    EXPECT_EQ(c->txtBloodPressure[1]->text(), QStringLiteral("80"));
}

// ---- deletion
// --------------------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, DeletionAsksSignsAndFollowsTheAuthorRuleWithItsLogRowInOneTransaction) {
    struct Case {
        bool authorRule;
        const char* signer;
        const char* code;
        bool deleted;
    };
    const Case cases[] = {
        {true, "N1002", "nurse2", false}, {true, "N1001", "nurse1", true}, {false, "N1002", "nurse2", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.signer) + (k.authorRule ? " rule on" : " rule off"));
        SetSetting("EditVSByAuthor", k.authorRule);
        frmFinal* c = Open();
        ASSERT_NE(c, nullptr);
        c->cmdVitalExit_Click(1);
        const QString trans =
            Scalar(QStringLiteral("SELECT MIN(TRANSNUM) FROM STATION..tbNurseVitalSigns WHERE IDNUM = ? AND "
                                  "NInitial = 'N1001'"),
                   {kSantos})
                .toString();
        ASSERT_FALSE(trans.isEmpty());
        c->mshflexProcessed[3]->SetRow(RowOf(c, trans));
        prompter().ExpectMessageContaining(QStringLiteral("Are you sure to delete this patient's vital signs?"),
                                           ui::Answer::Yes);
        AnswerUserValidation(prompter(), QString::fromLatin1(k.signer), QString::fromLatin1(k.code));
        if (!k.deleted)
            prompter().ExpectMessage(
                QStringLiteral("Sorry, only Mr./Ms. Dela Cruz, Maria may delete this patient's vital signs."));
        const qint64 before = Readings();
        c->cmdDeleteVitalSign->click();
        EXPECT_EQ(Readings(), before - (k.deleted ? 1 : 0));
        if (k.deleted) {
            EXPECT_TRUE(
                Logs(QStringLiteral("DELETE VITAL SIGNS")).contains(QStringLiteral("DELETE VITAL SIGNS: ") + trans));
            EXPECT_EQ(RowOf(c, trans), 0);
        }
    }
    EXPECT_TRUE(prompter().Messages()[0].text.contains(QStringLiteral("Temperature: 37.6\n")));
}

TEST_P(VitalSignsTabTest, DeletionAnsweredNoOrNotSignedOrOnTheEmptyRowDoesNothing) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->mshflexProcessed[3]->SetRow(1);
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure to delete"), ui::Answer::No);
    c->cmdDeleteVitalSign_Click();
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure to delete"), ui::Answer::Yes);
    EscapeUserValidation(prompter());
    c->cmdDeleteVitalSign_Click();
    c->mshflexProcessed[3]->SetRow(c->mshflexProcessed[3]->Rows() - 1);
    c->cmdDeleteVitalSign_Click();
    EXPECT_EQ(Readings(), 5);
    // A deletion whose log row cannot be written leaves the reading in place.
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    c->mshflexProcessed[3]->SetRow(RowOf(c, QStringLiteral("VS00000004")));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure to delete"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectRefusal(QStringLiteral("tbStationLogs"));
    c->cmdDeleteVitalSign_Click();
    EXPECT_EQ(Readings(), 5);
}

// ---- the sheet
// -------------------------------------------------------------------------------------------------------

TEST_P(VitalSignsTabTest, TheSheetListsTheReadingsByDayAndTime) {
    report::SetLayoutFolder(TestsPath("/../Reports"));
    HospitalName = QStringLiteral("San Rafael Medical Center");
    HospitalAddress = QStringLiteral("1120 Rizal Avenue, Santa Cruz, Manila");
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->cmdPrintVitalSigns->click();
    ASSERT_TRUE(CurrentReport);
    const QStringList page = FirstPage(*CurrentReport);
    ExpectGolden(QStringLiteral("chart/golden/VitalSigns.txt"), page);
    EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("Readings of the stay: 5")));
    report::SetLayoutFolder(QString());
    CurrentReport.reset();
}

// The nurses' guide says what Enter and Save check as the tests above find it: the temperature from 28 whatever the
// message names, the blood pressure within the unit's bounds, and a Save that checks the protocol, the required
// readings and the two pressure bounds only, so a reading left without Enter is stored as typed.
TEST(NursingRecordsGuide, SaysWhatEnterAndSaveCheck) {
    QFile file(TestsPath("/../docs/guide/nursing-records.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString guide = QString::fromUtf8(file.readAll()).simplified();
    for (const char* says :
         {"28 to 42.2", "30 to 250", "0 to 80", "0 to 200", "0 to 100", "Only Enter runs these checks",
          "Save then checks only this", "a temperature of 27 typed and left by a click is stored"})
        EXPECT_TRUE(guide.contains(QLatin1String(says))) << "the guide does not say: " << says;
    EXPECT_FALSE(guide.contains(QLatin1String("checks every box again"))) << "Save checks only what it lists";
}

} // namespace

// On a station whose clocks go an hour forward at 02:00 (New York, 8 March 2026), at 03:40, the nurse charts a
// reading she took at 02:30 with its date and time: it is saved, at 02:30 of that day as typed, and listed so.
TEST_P(VitalSignsTabTest, AReadingTakenInTheHourTheClocksSkipIsStoredAsTyped) {
    OnAStationWhoseClocksChange(kClocksGoForward, QDateTime(QDate(2026, 3, 8), QTime(3, 40)));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = '2026-03-07 22:00:00.000' "
                                "WHERE IDNum = ?"),
                 {kSantos});
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    gesture::Show(c);
    TypeReadings(c, {"118", "76", "36.9", "18", "84", "97"});
    c->dtpVitalSigns[0]->setDate(QDate(2026, 3, 8));
    c->dtpVitalSigns[1]->setTime(QTime(2, 30));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    ASSERT_EQ(Readings(), 6);
    const QString trans =
        Scalar(QStringLiteral("SELECT TRANSNUM FROM STATION..tbNurseVitalSigns WHERE IDNUM = ? AND BP = '118/76'"),
               {kSantos})
            .toString();
    EXPECT_EQ(Column(trans, "TRANSDATE").toString(), QStringLiteral("2026-03-08 02:30:00.000"));
    EXPECT_EQ(c->mshflexProcessed[3]->TextMatrix(RowOf(c, trans), 1), QStringLiteral("03/08/2026 02:30:00 AM"));
}

INSTANTIATE_TEST_SUITE_P(Roads, VitalSignsTabTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
