// The unit's discharge notice status as the nurse runs it from the report menu: a notice the station sent, cleared by
// a department and by the unit, stays on it while the patient is in the hospital and leaves it with the discharge.
#include "DischargeOrderFixture.h"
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
#include <QTabWidget>
#include <QTextEdit>

namespace {

class DischargeNoticeStatus : public DischargeOrderTest {
protected:
    void SetUp() override {
        DischargeOrderTest::SetUp();
        PlainSite();
        report::SetLayoutFolder(QStringLiteral(QUELLMAR_TESTS_DIR "/../Reports"));
    }
    void TearDown() override {
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(v);
        report::SetLayoutFolder(QString());
        DischargeOrderTest::TearDown();
    }
    // The report's printed lines that name the admission.
    QStringList Lines(const QString& IdNum) {
        const stationreports::Command* c = stationreports::FindCommand(QStringLiteral("mnuDischargeNoticeStatus"));
        EXPECT_TRUE(c);
        if (!c) return {};
        modGlobals::CurrentReport.reset();
        stationreports::Run(*c);
        EXPECT_TRUE(modGlobals::CurrentReport);
        if (!modGlobals::CurrentReport) return {};
        return modGlobals::CurrentReport->PrintedLines().filter(QStringLiteral(" | ") + IdNum + QStringLiteral(" | "));
    }
};

TEST_F(DischargeNoticeStatus, ANoticeIsListedWhileThePatientStaysAndNoLongerOnceDischarged) {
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
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" | N1002 | 1 | 0"))) << lines[0].toStdString();

    // The unit clears the patient, and the patient goes home through the discharge window.
    {
        discharge::frmClearPatient clear;
        clear.IdNum = id;
        clear.Form_Load();
        clear.txtClearRemarks->setPlainText(QStringLiteral("Medicines explained"));
        prompter().ExpectMessage(QStringLiteral("Patient has been cleared for discharge."));
        clear.cmdSave->click();
        prompter().VerifyDone();
    }
    EXPECT_EQ(Lines(id).size(), 1);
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

} // namespace
