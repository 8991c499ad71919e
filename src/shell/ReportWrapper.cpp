/*
 * Opens report files, signs their tables on, fills their parameters, and then previews, prints or
 * exports them. One shared CurrentReport links the steps: OpenReportFile sets it, and the
 * subreport, show and export functions work on it and throw when there is none. Direct printing
 * and a finished Excel export release it, while the viewer paths here leave it set.
 */
#include "shell/ReportWrapper.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>

namespace modGlobals {

std::shared_ptr<report::Report> CurrentReport;

namespace {
const bool reportStateJoined = JoinSharedStateReset(&ResetReportState);
}

bool OfferExcelExport = false;

void ResetReportState() {
    CurrentReport.reset();
    OfferExcelExport = false;
}

QString ReportFilePath(const QString& fileName) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + fileName;
}

namespace {

// Turns a missing report into a report::Error, so callers need no null check of their own.
report::Report& Current() {
    if (!CurrentReport) throw report::Error(QStringLiteral("No report is open."));
    return *CurrentReport;
}

// Every table signs on with the signed-in user's values as they are at this moment; the password is handed on
// and never kept by the wrapper.
void SignOnTables(report::Report& report) {
    // A report without tables needs no signed-in user, so this test comes before the check of
    // CurrentUser.
    if (report.Tables().empty()) return;
    if (!CurrentUser) throw report::Error(QStringLiteral("Nobody is signed in."));
    for (report::Table& t : report.Tables())
        t.SetLogOnInfo(CurrentUser->servername, CurrentUser->Database, CurrentUser->UserID,
                       CurrentUser->ServerPassword);
}

// Pairs values and fields in order until either runs out. With three values and two fields the
// third value is dropped; with two values and three fields the last field is given none.
void FillParametersByPosition(report::Report& report, const QVariantList& values) {
    const qsizetype last = values.size() - 1;
    if (values.isEmpty()) return;
    qsizetype i = 0;
    for (report::ParameterField& field : report.ParameterFields()) {
        if (i > last) break;
        field.AddCurrentValue(values[i]);
        ++i;
    }
}

} // namespace

void OpenReportFile(const QString& ReportPath, const QVariantList& ParameterValues) {
    // A file that cannot be opened leaves the report that was current.
    CurrentReport = report::Report::Open(ReportPath);
    CurrentReport->SetHospitalName(HospitalName);
    CurrentReport->SetHospitalAddress(HospitalAddress);
    CurrentReport->SetConnection(&Db());
    SignOnTables(*CurrentReport);
    FillParametersByPosition(*CurrentReport, ParameterValues);
}

// Needs an earlier OpenReportFile. The subreport has tables and parameters of its own, so it is
// signed on and filled separately from the main report.
void OpenSubreportFile(const QString& SubreportName, const QVariantList& ParameterValues) {
    const std::shared_ptr<report::Report> sub = Current().OpenSubreport(SubreportName);
    SignOnTables(*sub);
    FillParametersByPosition(*sub, ParameterValues);
}

// Returns true after a direct print, and after a modal preview only if something was printed from
// it. The modeless viewer gives false, because the call returns while that window is still open.
bool ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool ModalViewer) {
    if (DirectPrint) {
        report::Report& r = Current();
        r.DisplayProgressDialog = false;
        r.PrintOut();
        // Not reached when PrintOut throws, so after a failed print the report is still the
        // current one.
        CurrentReport.reset();
        return true;
    }
    // A window without a name would be a blank line in the Window menu.
    const QString title = text::Trim(Caption).isEmpty() ? Current().Title() : Caption;
    if (ModalViewer) {
        auto* viewer = new frmReportMedicationsheet();
        ui::Forms::Add(viewer);
        viewer->ShowGroupTree = ShowGroupTree;
        viewer->setWindowTitle(title);
        viewer->DirectPrint = false;
        // The viewer is already in the Forms list, so a failed load has to unload it before the
        // exception goes on; otherwise a window that was never shown would stay listed.
        try {
            viewer->Form_Load();
        } catch (...) {
            ui::Forms::Unload(viewer);
            throw;
        }
        ui::ShowModal(*viewer);
        // The count is read before Unload, while the viewer can still be used.
        const bool printed = viewer->CRViewer1->PrintCount() > 0;
        ui::Forms::Unload(viewer);
        return printed;
    }
    auto* viewer = new frmReportViewer();
    ui::Forms::Add(viewer);
    viewer->ShowGroupTree = ShowGroupTree;
    viewer->setWindowTitle(title);
    viewer->DirectPrint = false;
    viewer->Show();
    return false;
}

bool ShowSlip(const QString& Caption, bool ModalViewer) {
    // Runs before any viewer is created, so an exception from Laid leaves no window behind.
    Current().Laid();
    return ShowReport(false, Caption, false, ModalViewer);
}

// False means the nurse answered No or gave no file name; the report then stays current and the
// caller can still show it. True means the workbook was written and the report released.
bool AskExportReportToExcel(const QString& ExportName) {
    if (ui::MsgBox(QStringLiteral("Do you want to export the file into excel format? Click YES to export, NO to view "
                                  "report."),
                   ui::Buttons::YesNo, QStringLiteral("Export report?"), ui::Icon::None) != ui::Answer::Yes)
        return false;
    report::Report& r = Current();
    const QString typed = ui::SaveFileName(QString(), report::SuggestedExportFile(ExportName, QStringLiteral(".xlsx")),
                                           QStringLiteral("Microsof Excel (*.xls)|*.xls"));
    if (typed.isEmpty()) return false;
    // The workbook written is a modern Excel one and its name says so; the nurse is told the name when it is not
    // the one typed, so that the file is found.
    QString file = typed;
    // Examples: "labs.xls" becomes "labs.xlsx", "labs" becomes "labs.xlsx", and "labs.xlsx" stays
    // as typed.
    if (file.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        file += u'x';
    else if (!file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    r.ExportXlsx(file);
    QString message = QStringLiteral("Successfully exported report: ") + ExportName;
    if (file != typed) message += QStringLiteral("\nThe workbook was saved as ") + file;
    ui::MsgBox(message, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    // r refers to the object held by CurrentReport, so the release comes after its last use. An
    // export that throws skips both the success message and this release.
    CurrentReport.reset();
    return true;
}

} // namespace modGlobals
