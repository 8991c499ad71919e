// The discharge-order notice by SMS from the doctors' window: each listed doctor's cellphone number from the doctor
// file, checked, confirmed and sent in the name of the nurse who validates the send.
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "core/Validation.h"
#include "nursing/frmDoctors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeNoticeSms : public server_road::OnEachRoad<NursingTest> {
protected:
    void SetUp() override {
        NursingTest::SetUp();
        chart_ = Open(QStringLiteral("2612001"));
    }
    // The discharge order's "SMS Doctor" button, as it opens the window.
    void OpenFromDischargeOrder() {
        ui::OpenWindow(QStringLiteral("frmDoctors"), {{QStringLiteral("SMSMode"), true},
                                                      {QStringLiteral("IdNum"), chart_->txtId->text()},
                                                      {QStringLiteral("PName"), chart_->txtPatient->text()}});
    }
    qint64 Queued() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSMSOutbox")); }

    frmFinal* chart_ = nullptr;
};

TEST_P(DischargeNoticeSms, TheNurseNotifiesADoctorAndTheNoticeIsQueuedInHerName) {
    const QString name = QStringLiteral(" Domingo, Teresa Lopez");
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        EXPECT_FALSE(w.cmdOption[2]->isHidden());
        EXPECT_EQ(w.txtCPNo[0]->text(), QStringLiteral("09171234501"));
        EXPECT_EQ(w.txtCPNo[2]->text(), QStringLiteral("09171234504"));
        EXPECT_TRUE(w.txtCPNo[6]->text().isEmpty()); // the referring doctor has no number on file
        EXPECT_EQ(w.lblDoctorName[2]->text(), name);
        w.cmdSend[2]->click();
        // A number typed over the file's is sent as typed, trimmed.
        w.txtCPNo[1]->setText(QStringLiteral(" 09998887777 "));
        w.cmdSend[1]->click();
        w.cmdOption[2]->click();
    });
    prompter().ExpectMessage(QStringLiteral("You are about to notify Dr. ") + name + QStringLiteral(". Proceed? "),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("SMS notification sent to Dr. ") + name + u'.');
    prompter().ExpectMessage(QStringLiteral("You are about to notify Dr. Castillo, Miguel R.. Proceed? "),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("SMS notification sent to Dr. Castillo, Miguel R.."));
    OpenFromDischargeOrder();
    EXPECT_EQ(prompter().Pending(), 0);
    ASSERT_EQ(Queued(), 2);
    const db::Recordset first = Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseSMSOutbox WHERE CellphoneNo = "
                                                         "'09171234504'"));
    ASSERT_FALSE(first.Eof());
    EXPECT_EQ(first.Fields(QStringLiteral("DoctorName")).Text(), QStringLiteral("Domingo, Teresa Lopez"));
    EXPECT_EQ(first.Fields(QStringLiteral("IDNum")).Text(), QStringLiteral("2612001"));
    EXPECT_EQ(first.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1002"));
    EXPECT_EQ(first.Fields(QStringLiteral("PatientName")).Text(), chart_->txtPatient->text().trimmed());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSMSOutbox WHERE CellphoneNo = '09998887777' "
                                   "AND UserID = 'N1001'")),
              1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CELLPHONE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = '103'")),
              QStringLiteral("09171234503"));
}

// Each refusal shows its message (or nothing, after a No) and queues nothing; the window stays open.
TEST_P(DischargeNoticeSms, RefusalsQueueNothing) {
    const struct {
        const char* what;
        int row;
        const char* number; // typed over the file's; null keeps it
        std::function<void(ScriptedPrompter&)> answers;
    } cases[] = {
        {"a code typed without the lookup has no name", 7, "09171234511",
         [](ScriptedPrompter& p) { p.ExpectMessage(QStringLiteral("Please enter doctor name.")); }},
        {"no number on file", 6, nullptr,
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("Please provide cellphone number of Dr. Gonzales, Paolo V.."));
         }},
        {"ten digits", 0, "0917123450",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("Invalid cellphone number for Dr. Aquino, Roberto D.."));
         }},
        {"twelve digits", 0, "091712345011",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("Invalid cellphone number for Dr. Aquino, Roberto D.."));
         }},
        {"eleven characters, not all digits", 0, "0917-234501",
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("Invalid cellphone number for Dr. Aquino, Roberto D.."));
         }},
        {"the nurse answers No", 0, nullptr,
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("You are about to notify Dr. Aquino, Roberto D.. Proceed? "),
                             ui::Answer::No);
         }},
        {"the validation is refused, whoever was validated before", 0, nullptr,
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("You are about to notify Dr. Aquino, Roberto D.. Proceed? "),
                             ui::Answer::Yes);
             RefuseUserValidation(p);
         }},
    };
    for (const auto& c : cases) {
        modGlobals::ValidatedUserID = QStringLiteral("HN2001");
        prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
            if (c.row == 7) TypeKeys(w.txtDoctor[7], QStringLiteral("111"));
            if (c.number) w.txtCPNo[c.row]->setText(QString::fromLatin1(c.number));
            w.cmdSend[c.row]->click();
            // Close asks before a doctor's code typed and not saved goes, as the close box does.
            if (c.row == 7) prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
            w.cmdOption[1]->click();
        });
        c.answers(prompter());
        OpenFromDischargeOrder();
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
        EXPECT_EQ(Queued(), 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, DischargeNoticeSms, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
