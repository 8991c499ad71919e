/*
 * Looks up how a request was logged, picks the matching report layout and opens it in the modeless
 * viewer. The form type and, for treadmill tests, the treadmill type select a row of kForms. Form
 * G at site DOKR leaves that path and takes its layout from the reader's code instead. A request
 * without a usable layout ends in a message and opens no report.
 */
#include "shell/HeartStationResults.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QCoreApplication>

namespace modGlobals {

namespace {

struct ResultForm {
    const char* formType;
    int treadmillType; // 0: any
    const char* layout;
    const char* caption;
};

// Searched from the top, and the first match wins. A row with treadmillType 0 would therefore hide
// later rows of the same formType. Type E has no such row: E with 3 passes over the rows for 1 and
// 2 and gives ResultTreadMill_LowPerf.rpt, while E with 5 or with no treadmill type finds nothing.
const ResultForm kForms[] = {
    {"A", 0, "ResultECHO.rpt", "ECHOCARDIOGRAM"},
    {"D", 0, "ResultECG.rpt", "ELECTROCARDIOGRAM"},
    {"E", 1, "ResultTreadMill_Bruce.rpt", "Treadmill Exercise Test Provisional Report Form"},
    {"E", 2, "ResultTreadMill_ModBruce.rpt", "Treadmill Exercise Test Provisional Report Form"},
    {"E", 3, "ResultTreadMill_LowPerf.rpt", "Treadmill Exercise Test Provisional Report Form"},
    {"E", 4, "ResultTreadMill_Elderly.rpt", "Treadmill Exercise Test Provisional Report Form"},
    {"F", 0, "ResultDobutamine.rpt", "DOBUTAMINE ECHOCARDIOGRAPHY"},
    {"G", 0, "ResultHOLTER.rpt", "Holter Report"},
    {"H", 0, "ResultVenousLower.rpt", "Lower Extremity Venous Duplex Scan Report"},
    {"I", 0, "ResultArterialLower.rpt", "Lower Extremity Arterial Duplex Scan Report"},
    {"K", 0, "ResultCarotid.rpt", "Carotid Artery Duplex Scan Report"},
    {"L", 0, "ResultStressEcho.rpt", "Stress Echocardiography Report"},
};

// At DOKR each echocardiographer reads on a form of their own.
QString ReaderEchoLayout(const QString& reader) {
    // Codes are compared exactly, so case and blanks count: D170 gives echo2_rep.rpt and D145
    // gives echo_rep.rpt, but d170 gives an empty string, which the caller reports as no format
    // set.
    for (const char* code : {"D161", "D11", "D170", "D206"})
        if (reader == QLatin1String(code)) return QStringLiteral("echo2_rep.rpt");
    for (const char* code : {"D205", "D145"})
        if (reader == QLatin1String(code)) return QStringLiteral("echo_rep.rpt");
    return {};
}

// The parts are joined as they are, so folder has to bring its separators at both ends.
QString Path(const char* folder, const QString& layout) {
    return QCoreApplication::applicationDirPath() + QLatin1String(folder) + layout;
}

} // namespace

void PrintHeartStationResult(const QString& RequestNum, const QString& ReaderCode) {
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("SELECT FormType, TreadmillType FROM Cardio..tbHrtLogBook WHERE RequestNum = ?"),
            {RequestNum});
        QString formType;
        // Stays empty when the column is null, so that a missing treadmill type is not mistaken
        // for a number; it can then match only rows with treadmillType 0.
        std::optional<qint64> treadmill;
        // Without a log book row formType stays empty, which matches no entry of kForms and leads
        // to the message below.
        if (!rs.Eof()) {
            formType = rs.Fields(QStringLiteral("FormType")).Text();
            if (!rs.Fields(QStringLiteral("TreadmillType")).IsNull())
                treadmill = rs.Fields(QStringLiteral("TreadmillType")).Int();
        }
        const ResultForm* form = nullptr;
        for (const ResultForm& f : kForms)
            if (formType == QLatin1String(f.formType) &&
                (f.treadmillType == 0 || (treadmill && *treadmill == f.treadmillType))) {
                form = &f;
                break;
            }
        // A request the heart station logged no known form for would otherwise print nothing without a word.
        if (!form) {
            ui::MsgBox(QStringLiteral("No result form found for this request."), ui::Buttons::OKOnly,
                       QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        // Reached only after G was found in kForms; that row's own layout and caption are used at
        // the other sites.
        if (formType == QLatin1String("G") && SiteCode == QLatin1String("DOKR")) {
            const QString layout = ReaderEchoLayout(ReaderCode);
            if (layout.isEmpty()) {
                ui::MsgBox(QStringLiteral("No result format set for result reader."), ui::Buttons::OKOnly,
                           QStringLiteral("Notification"), ui::Icon::Critical);
                return;
            }
            // These layouts take the hospital name as first parameter and the request number as
            // second, unlike the kForms layouts, which get the request number alone. Values are
            // assigned by position, so the order matters.
            OpenReportFile(Path("\\Reports\\", layout), {HospitalName, RequestNum});
            ShowReport(false, QStringLiteral("Echocardiography"), false, false);
            return;
        }
        OpenReportFile(Path("\\REPORTS\\", QString::fromLatin1(form->layout)), {RequestNum});
        ShowReport(false, QString::fromLatin1(form->caption), false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

} // namespace modGlobals
