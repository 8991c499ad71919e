#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "billing/charges/frmPipe.h"
#include "platform/text/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using QT = QDateTime;

// On each road: the embedded database, and the demo behind a server through the installed driver.
class PipeOxygenTest : public server_road::OnEachRoad<ChargeTest> {};

// Every hour begun is charged, counted from the times themselves and not from the clock's hour marks.
TEST(PipeHours, CountedFromTheTimes) {
    const QDate day(2026, 12, 12);
    struct Case {
        QTime from, to;
        int addDays, hours;
    } cases[] = {
        {QTime(10, 0), QTime(10, 0), 0, 0},  {QTime(10, 59), QTime(11, 1), 0, 1},
        {QTime(10, 0), QTime(11, 0), 0, 1},  {QTime(10, 0), QTime(11, 0, 1), 0, 2},
        {QTime(10, 1), QTime(12, 59), 0, 3}, {QTime(23, 30), QTime(1, 15), 1, 2},
        {QTime(11, 0), QTime(10, 0), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmPipe::HoursCharged(QT(day, c.from), QT(day.addDays(c.addDays), c.to)), c.hours)
            << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
}

// Switched on for one admission while the charge window is open for another: the pipe is opened for the admission
// the dialog was opened for, after the confirmation and the nurse's validation, and the charge window keeps its own
// patient.
TEST_P(PipeOxygenTest, SwitchingOnOpensThePipeForItsOwnAdmission) {
    frmCharge* w = OpenCharges(QStringLiteral("2612001"));
    const QVariantMap answer = Pipe(QStringLiteral("2612002"), [&](frmPipe& d) {
        EXPECT_EQ(d.lblCode->text(), QStringLiteral("OXPI "));
        EXPECT_EQ(d.txtTank->text(), QStringLiteral("85"));
        EXPECT_TRUE(d.Option1[0]->isEnabled());
        EXPECT_FALSE(d.Option1[1]->isEnabled());
        EXPECT_EQ(d.txtStart->text(), text::FormatDateTime(FixedNow()));
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen ON for this patient?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        EXPECT_TRUE(d.lblSave_Click());
    });
    prompter().VerifyDone();
    EXPECT_TRUE(answer.value(QStringLiteral("Switched")).toBool());
    EXPECT_EQ(OpenPipes(QStringLiteral("2612002")), 1);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612001"));
}

// A pipe that is on shows its hours and amount and can only be switched off; No to the question or a refused
// validation leaves it on.
TEST_P(PipeOxygenTest, PipeThatIsOnShowsItsHoursAndSwitchesOff) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, OpenDate) VALUES "
                                "('2612002', 'OXPI', 1, ?)"),
                 {FixedNow().addSecs(-(2 * 3600 + 60)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    const auto seeOn = [&](frmPipe& d) {
        EXPECT_FALSE(d.Option1[0]->isEnabled());
        EXPECT_TRUE(d.Option1[1]->isEnabled());
        EXPECT_EQ(d.txtEnd->text(), text::FormatDateTime(FixedNow()));
        EXPECT_EQ(d.lblConsumed->text(), QStringLiteral("255.00")); // three hours begun at 85 an hour
    };
    Pipe(QStringLiteral("2612002"), [&](frmPipe& d) {
        seeOn(d);
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen OFF for this patient?"), ui::Answer::No);
        EXPECT_FALSE(d.lblSave_Click());
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen OFF for this patient?"), ui::Answer::Yes);
        RefuseUserValidation(prompter());
        prompter().ExpectMessage(QStringLiteral("The pipe oxygen was not switched. \nAre you sure you want to switch it?"),
                                 ui::Answer::No);
        EXPECT_FALSE(d.lblSave_Click());
        d.lblExit_Click();
    });
    prompter().VerifyDone();
    EXPECT_EQ(OpenPipes(QStringLiteral("2612002")), 1);

    Pipe(QStringLiteral("2612002"), [&](frmPipe& d) {
        seeOn(d);
        prompter().ExpectMessage(QStringLiteral("Switch the pipe oxygen OFF for this patient?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        EXPECT_TRUE(d.lblSave_Click());
    });
    prompter().VerifyDone();
    EXPECT_EQ(OpenPipes(QStringLiteral("2612002")), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PipeOxygenTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
