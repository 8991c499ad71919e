#pragma once
// The report wrapper: every printed form and report of the station goes through these four routines and the one
// shared report, in this order: OpenReportFile, any OpenSubreportFile, then ShowReport, or AskExportReportToExcel
// followed by ShowReport only when it answered False. None of them traps errors: they reach the caller.
#include <QString>
#include <QVariantList>
#include <memory>

namespace report {
class Report;
}

namespace modGlobals {

// The report opened last; emptied by a direct print, a successful export and the closing of any viewer.
extern std::shared_ptr<report::Report> CurrentReport;
void ResetReportState();
// True at the site whose income reports are offered as an Excel file too (set by start-up).
extern bool OfferExcelExport;

// The program's folder followed by "\Reports\" and the layout's file name, as the callers write it.
QString ReportFilePath(const QString& fileName);

// Opens the layout, gives it the hospital's name and address, signs each of its tables on with the signed-in
// user's four log-on values and fills its parameter fields by position: value i goes to field i; fields after
// the last value keep none, values after the last field are ignored.
void OpenReportFile(const QString& ReportPath, const QVariantList& ParameterValues);
// The same sign-on and positional rule on a subreport of the current report.
void OpenSubreportFile(const QString& SubreportName, const QVariantList& ParameterValues);
// Prints at once (no window), or previews in a new modal or modeless viewer. True when the report was printed: a
// direct print that went through, or a modal viewer the nurse printed from before closing it.
bool ShowReport(bool ShowGroupTree, const QString& Caption, bool DirectPrint, bool ModalViewer);
// A slip of a few lines previewed as ShowReport does, laid out before its window opens: it shows with the window's
// first paint, and no "Generating report..." placard is painted for the moment its layout takes.
bool ShowSlip(const QString& Caption, bool ModalViewer);
// True when the user chose Excel and the report was written (and released); False to preview it instead.
bool AskExportReportToExcel(const QString& ExportName);

} // namespace modGlobals
