// The unit's discharge notice status as the nurse runs it from the report menu: a notice the station sent, cleared by
// a department and by the unit, stays on it while the patient is in the hospital and leaves it with the discharge.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/Validation.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeComm.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The unit's discharge notice status report, run from its menu row.
// On each road: the embedded database, and the demo behind a server through the installed driver.
class NoticeStatusReport : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    void SetUp() override {
        DischargeOrderTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    void TearDown() override {
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(v);
        report::SetLayoutFolder(QString());
        server_road::OnEachRoad<DischargeOrderTest>::TearDown();
    }
    // The unit clears the patient in the clearance window.
    void ClearForDischarge(const QString& IdNum) {
        discharge::frmClearPatient clear;
        clear.IdNum = IdNum;
        clear.Form_Load();
        clear.txtClearRemarks->setPlainText(QStringLiteral("Medicines explained"));
        prompter().ExpectMessage(QStringLiteral("Patient has been cleared for discharge."));
        clear.cmdSave->click();
        prompter().VerifyDone();
    }
    // Every printed line of the report.
    QStringList Printed() {
        const stationreports::Command* c = stationreports::FindCommand(QStringLiteral("mnuDischargeNoticeStatus"));
        EXPECT_TRUE(c);
        if (!c) return {};
        modGlobals::CurrentReport.reset();
        stationreports::Run(*c);
        EXPECT_TRUE(modGlobals::CurrentReport);
        return modGlobals::CurrentReport ? modGlobals::CurrentReport->PrintedLines() : QStringList();
    }
};

class DischargeNoticeStatus : public NoticeStatusReport {
protected:
    void SetUp() override {
        NoticeStatusReport::SetUp();
        PlainSite();
    }
    // The report's printed lines that name the admission.
    QStringList Lines(const QString& IdNum) {
        return Printed().filter(QStringLiteral(" | ") + IdNum + QStringLiteral(" | "));
    }
};

TEST_P(DischargeNoticeStatus, ANoticeIsListedWhileThePatientStaysAndNoLongerOnceDischarged) {
    const QString id = QStringLiteral("2612001");
    // The nurse sends the final discharge order; billing prints its processing sheet.
    Open(id);
    frmHBPS* order = LoadPlain();
    order->txtMedDiagnosis->setPlainText(QStringLiteral("ACUTE MI"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    order->Command1[1]->click();
    prompter().VerifyDone();
    BillingSets(id, QStringLiteral("P"));
    // The pharmacy clears the patient as its own system writes it.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, "
                                "ClearedBy) VALUES (?, 'PH', DATEADD('hour', -1, GETDATE()), 'PHA02')"),
                 {id});
    QStringList lines = Lines(id);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" | N1002 | Not Cleared"))) << lines[0].toStdString();

    // The unit clears the patient, and the patient goes home through the discharge window.
    ClearForDischarge(id);
    lines = Lines(id);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" | N1002 | Cleared"))) << lines[0].toStdString();
    discharge::frmDischargeComm discharge;
    discharge.Form_Load();
    ui::FlexGrid& list = *discharge.mshFlexDcrList;
    int row = -1;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 1) == id) row = r;
    ASSERT_GT(row, 0);
    list.setCurrentCell(row, 3);
    discharge.mshFlexDcrList_DblClick();
    discharge.txtFinalDiagnosis->setPlainText(QStringLiteral("ACUTE MI"));
    discharge.optResults[1]->click();
    discharge.optDisposition[0]->click();
    prompter().ExpectMessage(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
    discharge.lblExit[1]->click();
    prompter().VerifyDone();

    // The discharged patient's notice is history, no longer a notice in progress.
    lines = Lines(id);
    EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
}

// A case-rate order's notice through each of its letters, read back by the report's printed lines: the station's
// preliminary save and final send as the order window writes them, the letters billing sets as billing writes
// them, and the unit's clearance through the clearance window. Each letter prints under its own words; a letter the
// station does not know prints as itself, never as another status.
class DischargeNoticeLetters : public NoticeStatusReport {
protected:
    void SetUp() override {
        NoticeStatusReport::SetUp();
        Hospital(QStringLiteral("isClearFinalDiag"), 1);
        Hospital(QStringLiteral("RequireNurseMedicalFee"), 1);
        Hospital(QStringLiteral("RequireCaseRateTag"), 1);
        Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
        // The demo's other notices are no part of this: the report holds this admission's alone.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    }
    // The group heading the admission's line prints under, then the line's clearance and the closing count.
    QString StatusOf(const QString& IdNum) {
        const QStringList lines = Printed();
        QString heading;
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral(" | ") + IdNum + QStringLiteral(" | ")))
                return heading + QStringLiteral(" / ") + line.section(QStringLiteral(" | "), -1) +
                       QStringLiteral(" / ") +
                       lines.filter(QRegularExpression(QStringLiteral("^Discharge notices: "))).join(u'/');
            if (!line.contains(QStringLiteral(" | "))) heading = line;
        }
        return QStringLiteral("(not listed)\n") + lines.join(u'\n');
    }
};

TEST_P(DischargeNoticeLetters, EachLetterPrintsInItsOwnWordsAndTheClearanceAsTheNoticeListShowsIt) {
    const QString id = QStringLiteral("2612001");
    Open(id);
    frmHBPSCaseRate* w = LoadCaseRate(id);
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("1,000"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectModal<frmCustomMessage>([](frmCustomMessage& m) { m.Command1->click(); });
    w->Command1[0]->click();
    prompter().VerifyDone();
    ui::Forms::Unload(w);
    EXPECT_EQ(StatusOf(id).toStdString(), std::string("Saved, not yet sent to billing / Not Cleared / "
                                                      "Discharge notices: 1     Cleared: 0     Not cleared: 1"));

    w = LoadCaseRate(id);
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    prompter().ExpectMessage(
        QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
        ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("Final discharge order was successfully sent to the Billing department."));
    w->Command1[1]->click();
    prompter().VerifyDone();
    ui::Forms::Unload(w);
    EXPECT_EQ(StatusOf(id).toStdString(), std::string("Sent to billing / Not Cleared / "
                                                      "Discharge notices: 1     Cleared: 0     Not cleared: 1"));

    // Billing moves it on, the unit clears the patient, billing cancels it, or sets a letter of its own.
    struct Step {
        const char* billingSets; // null: the unit clears the patient in the clearance window
        const char* printed;
    };
    for (const Step& step :
         {Step{"Y", "Forwarded to billing / Not Cleared / Discharge notices: 1     Cleared: 0     Not cleared: 1"},
          Step{"P",
               "Processing sheet printed, ready for discharge / Not Cleared / Discharge notices: 1     Cleared: 0     "
               "Not cleared: 1"},
          Step{nullptr,
               "Processing sheet printed, ready for discharge / Cleared / Discharge notices: 1     Cleared: 1     "
               "Not cleared: 0"},
          Step{"C", "Cancelled / Cleared / Discharge notices: 1     Cleared: 1     Not cleared: 0"},
          Step{"R", "Status R / Cleared / Discharge notices: 1     Cleared: 1     Not cleared: 0"}}) {
        SCOPED_TRACE(step.billingSets ? step.billingSets : "cleared");
        if (step.billingSets)
            BillingSets(id, QString::fromLatin1(step.billingSets));
        else
            ClearForDischarge(id);
        EXPECT_EQ(StatusOf(id).toStdString(), step.printed);
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, DischargeNoticeStatus, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
INSTANTIATE_TEST_SUITE_P(Roads, DischargeNoticeLetters, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
