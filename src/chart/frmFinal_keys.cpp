// The chart's function keys F5 to F11; every other key keeps its editing and navigation meaning.
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace modGlobals;

namespace {

// A header date box as the ledger's date or time parameter; an empty box gives an empty text.
QString LedgerDatePart(const QLineEdit* box, bool time) {
    const auto when = text::ParseDateTime(box->text());
    if (!when) return QString();
    return time ? text::FormatTime(*when) : text::FormatDate(*when);
}

} // namespace

void frmFinal::Form_KeyDown(int& KeyCode, Qt::KeyboardModifiers) {
    try {
        switch (KeyCode) {
        case Qt::Key_F5:
            Timer1->start();
            break;
        case Qt::Key_F6:
            if (!ui::IsWindowAvailable(QStringLiteral("frmPHEntry"))) break;
            if (!CheckUserRight(rights::RequestMedicinesKey)) return;
            OpenPharmacyRequest();
            break;
        case Qt::Key_F7:
            if (!ui::IsWindowAvailable(QStringLiteral("frmCSREntry"))) break;
            if (!CheckUserRight(rights::RequestCentralSuppliesKey)) return;
            CSR();
            break;
        case Qt::Key_F8:
            // The same guards as the command bar's room transfer.
            OpenRoomTransfer(true);
            break;
        case Qt::Key_F9:
            // The same checks and window choice as the command bar's discharge order.
            SendDischargeOrder();
            break;
        case Qt::Key_F10:
            if (ui::IsWindowAvailable(QStringLiteral("ValidateICDCode"))) ui::OpenWindow(QStringLiteral("ValidateICDCode"));
            break;
        case Qt::Key_Escape:
            // Escape leaves the chart as "Back to Patient list" does; an open drop-down takes it first.
            if (QApplication::activePopupWidget()) return;
            cmdExit_Click();
            break;
        case Qt::Key_F11:
            if (SiteCode == QStringLiteral("BRAV") && !ui::IsWindowAvailable(QStringLiteral("StatementOfAccount")))
                break;
            if (!CheckUserRight(rights::ViewStatementOfAccount)) return;
            PrintPatientsLedger();
            break;
        default:
            return;
        }
        KeyCode = 0;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::PrintPatientsLedger() {
    // The viewer takes the print switch when it opens, so setting it back afterwards does not lift the restriction.
    ReportPrintEnabled = HasUserRight(QString(rights::PrintStatementOfAccount.code.toString()));
    if (SiteCode == QStringLiteral("BRAV")) {
        ui::OpenWindow(QStringLiteral("StatementOfAccount"),
                       {{QStringLiteral("AdmissionNumber"), txtId->text()},
                        {QStringLiteral("HospitalNumber"), txtPno->text()},
                        {QStringLiteral("UserID"), CurrentUser ? CurrentUser->EmployeeCode : QString()},
                        {QStringLiteral("UserName"), CurrentUser ? CurrentUser->EmployeeName : QString()}});
        return;
    }
    auto& record = PatientRecord();
    const auto& admission = record.Admission();
    const QString account = text::Trim(admission.Account.AccountNumber);
    const QString company =
        text::Trim(txtPno->text()) == account ? QStringLiteral("PERSONAL") : text::Trim(admission.Account.Company);
    OpenReportFile(ReportFilePath(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")),
                   {txtId->text(), HospitalAddress, txtPatient->text(),
                    text::Trim(record.PatientMaster().Address.CompleteAddress), account, company, txtPno->text(),
                    LedgerDatePart(txtDateAdmitted, false), LedgerDatePart(txtDateDischarged, false), txtRoom->text(),
                    CurrentRoomRate, LedgerDatePart(txtDateAdmitted, true), LedgerDatePart(txtDateDischarged, true), QString(),
                    QString(), CurrentUser ? CurrentUser->EmployeeName : QString(), txtDoctor2->text()});
    OpenSubreportFile(QStringLiteral("HospitalBill"), {txtId->text()});
    OpenSubreportFile(QStringLiteral("MedicalFee"), {txtId->text()});
    ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
    ReportPrintEnabled = true;
}
