#pragma once
#include "../chart/ChartFixture.h"
#include "billing/BillingWindows.h"
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "components/clsCodeSearch.h"
#include "core/frmCustomMessage.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"
#include "platform/ui/Units.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimeEdit>

// The question before the final discharge order goes to the Billing department.
inline const QString kSendFinal =
    QStringLiteral("Are you sure you want to send final discharge order to the Billing department?");

// The chart of a demo patient open, with the discharge-order windows registered as start-up registers them.
class DischargeOrderTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        billing::RegisterWindows();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCharge"));
        ui::UnregisterWindow(QStringLiteral("frmHBPS"));
        ui::UnregisterWindow(QStringLiteral("frmHBPSCaseRate"));
        ChartTest::TearDown();
    }

    frmFinal* Open(const QString& IdNum) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        EXPECT_NE(chart, nullptr) << IdNum.toStdString();
        return chart;
    }
    // A hospital that sends the plain order.
    void PlainSite() {
        Nursing(QStringLiteral("DOrderCaseRate"), 0);
        Hospital(QStringLiteral("UseICDNurseDischarge"), 0);
    }
    // The order as another station or billing left it: one notice row of the admission.
    void Notice(const QString& IdNum, const QVariant& status, const QVariant& operationDate = QVariant(),
                const QString& procedures = QString()) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"), {IdNum});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                                    "StationID, UserID, OrderedDate, BillUpTo, OperationDate, procedures, MedicalFees, "
                                    "Remarks, FinalDiagnosis) VALUES (?, ?, DATEADD('hour', -2, GETDATE()), 'ICU', "
                                    "'N1002', DATEADD('hour', -3, GETDATE()), DATEADD('hour', -1, GETDATE()), ?, ?, "
                                    "NULL, 'FOR REHAB', 'SEPSIS')"),
                     {IdNum, status.isValid() ? status : db::Null<QString>(),
                      operationDate.isValid() ? operationDate : db::Null<QDateTime>(), procedures});
    }
    // Billing moves the order on (prints it, forwards it, returns it).
    void BillingSets(const QString& IdNum, const QString& status) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = ? WHERE IDNum = ?"),
                     {status, IdNum});
    }
    void ReplaceProcedure(const QString& name, const QString& body) {
        Db().Execute(QStringLiteral("UPDATE main.catalogue_procedures SET body = ? WHERE name = ?"), {body, name});
    }
    void RemoveProcedure(const QString& name) {
        Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = ?"), {name});
    }
    QString Text(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params).toString(); }

    frmHBPS* LoadPlain() {
        auto* w = ui::Forms::Load<frmHBPS>();
        w->Form_Load();
        return w;
    }
    frmHBPSCaseRate* LoadCaseRate(const QString& IdNum) {
        auto* w = ui::Forms::Load<frmHBPSCaseRate>();
        w->SetIdNum(QStringLiteral(" ") + IdNum + QStringLiteral(" "));
        w->SetPName(Chart() ? Chart()->txtPatient->text() : QStringLiteral("Demo patient"));
        w->Form_Load();
        return w;
    }
    // The nurse reads a message in the message window and closes it.
    void ExpectCustomMessage(const QString& text) {
        prompter().ExpectModal<frmCustomMessage>([text](frmCustomMessage& w) {
            EXPECT_EQ(w.txtMessage->toPlainText(), text);
            w.Command1->click();
        });
    }
    // The nurse picks the code in the ICD lookup's list.
    void PickICD(const QString& code) {
        prompter().ExpectModal<components::CodeSearchList>([code](components::CodeSearchList& list) {
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                if (list.lvwCandidates->item(r, 0)->text() == code) {
                    list.Pick(r);
                    return;
                }
            ADD_FAILURE() << "no " << code.toStdString();
            list.reject();
        });
    }
};
