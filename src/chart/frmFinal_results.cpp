// The chart's results tab: the department tabs, their once-per-patient loads, and the radiology-type lists with
// their result header, interpretation and printed result.
#include "chart/ChartResultTabs.h"
#include "platform/ui/StoredText.h"
#include "chart/RadiologyResultPrint.h"
#include "chart/BoxTexts.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Rtf.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "shell/ReportWrapper.h"

#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// A caption's position is its tab number: BuildResultsTab picks pages by it (9 for MRI, 10 for the
// women's centre) and tabSSTab2_Click picks loads by it. Moving a caption means changing both of
// those tables.
const char* const kResultTabs[11] = {
    "&X-ray",  "&Ultrasound", "CT-Scan",   "&Laboratory", "Heart Station",   "Rehabilitation Medicine",
    "Nuclear", "Pulmonary",   "Neurology", "MRI",         "Center for Women"};

// The column positions are fixed for the whole tab: FillList writes by number, and ShowResult and
// the print functions read by number, so 1 is the transaction number, 2 the exam, 3 and 4 the
// dates, 5 to 7 the reader's name. Column 0 has no heading and stays blank.
const char* const kListHeadings[9] = {"",          "Trans. No",     "Exam. Name",     "Trans. Date", "Result Date",
                                      "DR. Lastname", "DR. Firstname", "DR. Middlename", "Interpretation"};
constexpr int kListWidths[9] = {1, 1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};

// The values index kCaptions, so the order must match that table. They are not tab numbers: MRI is
// 3 here but sits on tab 9.
enum Section { Xray, Ultrasound, CT, MRI, WomensCenter };

// The controls of one radiology-type tab and what its click reads.
struct ResultTab {
    ui::FlexGrid* list;
    QTextEdit* interpretation;
    QPushButton* view;
    QLabel *transNo, *transDate, *resultDate, *examName, *reader, *films;
    // Takes one parameter, the trimmed transaction number of the clicked row.
    const char* interpretationSql;
};

// Gathers the form's current pointers by position, in the order of ResultTab's fields, so the
// label numbers carry the meaning: for x-ray the reader is label 11 and the films label 10, while
// ultrasound counts down from 17. The pointers are copied, so the tab's list, box and view button
// must have been created before the call.
ResultTab TabOf(frmFinal& f, Section s) {
    auto& x = f.lblXrayInfo;
    auto& m = f.lblMRIInfo;
    switch (s) {
    case Xray:
        return {f.mshflexXray, f.txtXrayInterp, f.cmdResultX[2], x[6], x[7], x[8], x[9], x[11], x[10],
                "Select Interpretation From Radiology..tbXRResult Where Requestnum = ?"};
    case Ultrasound:
        return {f.mshflexUltra, f.txtUltraInterp, f.cmdResultU[2], x[17], x[16], x[15], x[14], x[12], x[13],
                "Select U.Interpretation From Radiology..tbUlResult U Where U.Requestnum = ?"};
    case CT:
        return {f.mshflexCT, f.txtCTInterp, f.cmdCTExit[2], x[29], x[28], x[27], x[26], x[24], x[25],
                "Select Interpretation From Radiology..tbCTResult Where Requestnum = ?"};
    case MRI:
        return {f.MSHFlexMRI, f.txtMRIInterp, f.cmdMRIResult[2], m[6], m[7], m[8], m[9], m[11], m[10],
                "Select Interpretation From Radiology..tbMRIResult Where Requestnum = ?"};
    case WomensCenter:
        return {f.mshWCResults, f.txtWCInterpretation, f.cmdResultWC[1], x[41], x[40], x[39], x[38], x[36], x[37],
                "SELECT Interpretation FROM Radiology..tbobulresult WHERE RequestNum = ?"};
    }
    // Reached only for a value outside the enumerators; every pointer is then null.
    return {};
}

// Caption labels per tab in the order Trans. No., Trans. Date, Result Date, Exam Name, reader, No. of Films.
struct Captions {
    std::array<int, 6> index;
    bool mri;
    const char* reader;
};
// Indexed by Section. The women's centre row counts down and ends 42, 43, because its reader
// caption is label 42 and its films caption 43. With mri set, the numbers refer to lblMRIInfo
// instead of lblXrayInfo, which is why MRI can use 0 to 5 again.
constexpr Captions kCaptions[5] = {{{0, 1, 2, 3, 4, 5}, false, "Radiologist"},
                                   {{18, 19, 20, 21, 22, 23}, false, "Sonologist"},
                                   {{30, 31, 32, 33, 34, 35}, false, "Radiologist"},
                                   {{0, 1, 2, 3, 4, 5}, true, "Radiologist"},
                                   {{47, 46, 45, 44, 42, 43}, false, "Radiologist"}};

// Throws instead of returning null, so the loads can use the result directly; the message reaches
// the user through the catch in Guarded or in tabSSTab2_Click.
components::clsResults& ResultsService() {
    if (!NurseResultsService)
        throw db::Error(QStringLiteral("Cannot create object Fennomar.clsResults. Register this DLL."));
    return *NurseResultsService;
}

// The pixel widths each list's layout left its columns at, and the list's mark then, kept beside the lists: every
// opening compares them.
struct LaidOut {
    std::array<int, 9> widths;
    quint64 mark = 0;
};
// One table for the program, keyed by the list's address. LayOutList writes the entries and
// ShowsNoResult compares against them.
QHash<const ui::FlexGrid*, LaidOut>& LaidOutWidths() {
    static QHash<const ui::FlexGrid*, LaidOut> widths;
    return widths;
}

// Brings a list to its empty form: the heading row and one blank row, standard widths, no results.
// The loads call it before filling, so a fetch that fails leaves a blank list and not the earlier
// results.
void LayOutList(ui::FlexGrid& list) {
    list.clearContents();
    list.SetCols(9);
    list.SetRows(2);
    for (int c = 1; c < 9; ++c) list.SetTextMatrix(0, c, QString::fromLatin1(kListHeadings[c]));
    for (int c = 0; c < 9; ++c) list.SetColWidth(c, kListWidths[c]);
    auto& all = LaidOutWidths();
    // The test must come before the entry is made below, so that each list is hooked up once
    // however often it is laid out. Removing the entry when the list is destroyed keeps a later
    // list at the same address from inheriting its widths and mark.
    if (!all.contains(&list))
        QObject::connect(&list, &QObject::destroyed, [gone = &list] { LaidOutWidths().remove(gone); });
    LaidOut& laidOut = all[&list];
    // The widths are read back from the grid instead of copied from kListWidths, since
    // ShowsNoResult compares them with columnWidth as well.
    for (int c = 0; c < 9; ++c) laidOut.widths[static_cast<size_t>(c)] = list.columnWidth(c);
    // Taken last, after the headings and rows are in place, so that the mark stands for the
    // finished empty layout.
    laidOut.mark = list.ContentMark();
}

// The list as its layout left it, no result put in and no column moved since: the next patient finds it so.
bool ShowsNoResult(const ui::FlexGrid& list) {
    // A list with a single result also has two rows, so passing this test is not enough; the
    // checks below tell the two apart.
    if (list.Rows() != 2 || list.Cols() != 9) return false;
    // Built once and kept, as this runs for several lists at each clearing. Entry 0 stays a null
    // string, which compares equal to the blank heading of column 0.
    static const auto headings = [] {
        std::array<QString, 9> texts;
        for (int c = 1; c < 9; ++c) texts[static_cast<size_t>(c)] = QString::fromLatin1(kListHeadings[c]);
        return texts;
    }();
    // A list that was never laid out has no entry and counts as changed, so the caller lays it
    // out.
    const auto laidOut = LaidOutWidths().constFind(&list);
    if (laidOut == LaidOutWidths().constEnd()) return false;
    // Compared before the mark, so a column that was dragged or widened by FillList makes the list
    // count as changed even if its mark still matches.
    for (int c = 0; c < 9; ++c)
        if (list.columnWidth(c) != laidOut->widths[static_cast<size_t>(c)]) return false;
    // Unchanged since its layout: its cells need no reading.
    if (list.ContentMark() == laidOut->mark) return true;
    // The mark differs, but the content may have returned to the empty form, so the blank row and
    // the headings are read cell by cell.
    for (int c = 0; c < 9; ++c) {
        if (!list.TextMatrix(1, c).isEmpty()) return false;
        if (list.TextMatrix(0, c) != headings[static_cast<size_t>(c)]) return false;
    }
    return true;
}

// One row per result in the order given, the first into row 1. The middle name only where the answer has it;
// the interpretation column shows the reading's words.
void FillList(ui::FlexGrid& list, db::Recordset rs, bool withMiddleName) {
    // With no records the list keeps the blank row from LayOutList, which is what ListIsEmpty
    // looks for.
    const int count = rs.RecordCount();
    if (count == 0) return;
    list.setUpdatesEnabled(false);
    // One row more than the records, for the headings: 3 results give 4 rows, with the results in
    // rows 1 to 3.
    list.SetRows(count + 1);
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        const auto put = [&](int col, const char* field) {
            list.SetTextMatrix(row, col, rs.Fields(QLatin1String(field)).Text());
        };
        put(1, "TRANS. NO");
        put(2, "EXAM. NAME");
        put(3, "TRANS. DATE");
        put(4, "RESULT DATE");
        put(5, "DR. LASTNAME");
        put(6, "DR. FIRSTNAME");
        if (withMiddleName) put(7, "Dr. MiddleName");
        // The reading is stored as RTF or plain text; the grid cell gets words only, while
        // ShowResult fetches the reading again from radiology to show it with its formatting.
        list.SetTextMatrix(row, 8, text::RtfToPlainText(rs.Fields(QStringLiteral("Interpretation")).Text()));
    }
    // The transaction number is what the nurse reads out to radiology: it shows whole.
    list.WidenToContents(1);
    list.setUpdatesEnabled(true);
}

// Both conditions are needed: a list with one result also has two rows but has a transaction
// number in row 1, and a list with more rows is never taken as empty. A current row below 1 is
// read as row 1.
bool ListIsEmpty(const ui::FlexGrid& list) {
    const int row = std::max(list.Row(), 1);
    return list.TextMatrix(row, 1).isEmpty() && list.Rows() == 2;
}

// With no current row, or with the heading row current, the first result stands in for the clicked
// one. The print functions don't do this; they return instead.
int CurrentRow(const ui::FlexGrid& list) { return std::max(list.Row(), 1); }

// RTF goes through HTML because QTextEdit has no RTF input of its own; anything else is shown as
// plain stored text.
void ShowInterpretation(QTextEdit* box, const QString& reading) {
    if (text::IsRtf(reading)) box->setHtml(text::RtfToHtml(reading));
    else ui::ShowText(box, reading);
}

// Leaves the films label alone, which ShowResult does not fill; ClearResultTabs and
// LoadSpecialList clear that one too.
void ClearDetails(const ResultTab& t) {
    for (QLabel* l : {t.transNo, t.transDate, t.resultDate, t.examName, t.reader}) l->clear();
    t.interpretation->clear();
}

// The clicked result's header from the list and its interpretation from radiology.
void ShowResult(const ResultTab& t) {
    // Cleared before anything is read, so the reading of an earlier exam can't stay under the new
    // header when the query finds no row or throws.
    ClearDetails(t);
    if (ListIsEmpty(*t.list)) {
        t.view->setEnabled(false);
        return;
    }
    const int row = CurrentRow(*t.list);
    const auto cell = [&](int col) { return t.list->TextMatrix(row, col); };
    t.transNo->setText(cell(1));
    t.transDate->setText(cell(3));
    t.resultDate->setText(cell(4));
    t.examName->setText(cell(2));
    // The x-ray, MRI and women's centre lists leave column 7 blank, so there the text ends in a
    // space after the first name.
    t.reader->setText(cell(5) + QStringLiteral(" , ") + cell(6) + QStringLiteral(" ") + cell(7));
    const db::Recordset rs = Db().Open(QLatin1String(t.interpretationSql), {text::Trim(cell(1))});
    if (!rs.Eof()) ShowInterpretation(t.interpretation, rs.Fields(QStringLiteral("Interpretation")).Text());
    // Enabled once the query has returned, even if radiology had no reading for the number.
    t.view->setEnabled(true);
}

// Wraps the body of the click handlers. Qt does not support exceptions leaving a slot, so a failed
// load, query or print ends here as a message and the chart stays open. Only types derived from
// std::exception are caught.
template <typename Work> void Guarded(Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Asks for the right again at every button click and keeps the answer in a global, so it has to
// run before the print call in the same handler.
void RefreshPrintSwitch() { ReportPrintEnabled = HasUserRight(QString(rights::PrintResults.code.toString())); }

// Anything but x-ray and CT comes out as ultrasound. The callers pass only those three sections;
// MRI and the women's centre go through PrintSpecialResult.
chart::RadiologySection PrintSectionOf(Section s) {
    return s == Xray ? chart::RadiologySection::Xray
                     : s == CT ? chart::RadiologySection::CTScan : chart::RadiologySection::Ultrasound;
}

// The chart's values of the current row's result for the radiology form.
void PrintFromChart(frmFinal& f, Section s) {
    const ResultTab t = TabOf(f, s);
    const int row = t.list->Row();
    // Valid rows run from 1 to Rows() - 1: with 4 rows, 1 to 3. With no current row nothing is
    // printed and the button keeps its state.
    if (row < 1 || row >= t.list->Rows()) return;
    const auto cell = [&](int col) { return t.list->TextMatrix(row, col); };
    chart::RadiologyResultValues v;
    v.requestNum = text::Trim(cell(1));
    v.patientName = f.txtPatient->text();
    v.examName = cell(2);
    v.date = cell(3);
    v.admission = f.txtId->text();
    v.hospitalNumber = f.txtPno->text();
    v.room = f.txtRoom->text();
    v.sex = f.txtSex->text();
    v.age = f.txtAge->text();
    v.address = CurrentPatientAddress;
    v.civilStatus = f.txtStatus->text();
    v.attendingDoctor = f.txtDoctor2->text();
    v.readingDoctor = cell(5) + QStringLiteral(", ") + cell(6) + QStringLiteral(" ") + cell(7);
    chart::PrintRadiologyResult(v, PrintSectionOf(s), chart::RadiologyPrintCaller::Chart);
    // A further print needs a click on the list, whether or not radiology had the result.
    t.view->setEnabled(false);
}

// The MRI and women's centre results print on their own forms through their own procedures.
struct SpecialForm {
    // The text for the result includes its own placeholder, while the print procedure is a bare
    // name to which PrintSpecialResult adds the parameter list. Both procedures in a new form must
    // therefore take the same parameters as the existing ones.
    const char* resultProcedure;
    const char* printProcedure;
    const char* layout;
    const char* title;
    const char* caption;
};
const SpecialForm kMRIForm{"STATION..sp_Nurse_GetMRI_Result ?", "RADIOLOGY..spMRI_ResultPrint", "MRIResult.rpt",
                           "MAGNETIC RESONANCE IMAGING", "MRI Result"};
// Differs from MRI only in its procedures, layout and titles; the flow and the parameter order are
// shared.
const SpecialForm kWomensCenterForm{"STATION..sp_Nurse_GetWC_Result ?", "RADIOLOGY..spWC_ResultPrint",
                                    "RadioResult.rpt", "CENTER FOR WOMEN", "Center for Women Result"};

// Fetches the result, hands its values and the chart's to the print procedure, commits, and then
// opens the report. If the result query finds nothing, both printing steps are skipped, and in
// either case the view button goes off until the list is clicked again.
void PrintSpecialResult(frmFinal& f, Section s, const SpecialForm& form) {
    const ResultTab t = TabOf(f, s);
    const int row = t.list->Row();
    if (row < 1 || row >= t.list->Rows()) return;
    const auto cell = [&](int col) { return t.list->TextMatrix(row, col); };
    const QString sex = f.txtSex->text() == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
    const db::Recordset rs = Db().Open(QLatin1String(form.resultProcedure), {text::Trim(cell(1))});
    if (!rs.Eof()) {
        const auto field = [&](const char* name) { return rs.Fields(QLatin1String(name)).Text(); };
        // Without a signed-in user the employee code goes out empty, both to the procedure and to
        // the report.
        const QString employee = CurrentUser ? CurrentUser->EmployeeCode : QString();
        {
            // The block closes before the report is opened, so what the procedure wrote is already
            // committed by then. If Execute throws, neither Commit nor the report is reached and
            // the error goes to the handler's Guarded.
            db::Transaction work(Db());
            // Twenty placeholders for twenty values, matched by position; adding or dropping a
            // value means changing both lists together.
            Db().Execute(QLatin1String(form.printProcedure) +
                             QStringLiteral(" ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                         {f.txtPatient->text(), f.txtPno->text(), f.txtDoctor2->text(), cell(2), f.txtStatus->text(),
                          f.txtAge->text(), sex, f.txtId->text(), QStringLiteral("CTNUM"), f.txtRoom->text(), cell(3),
                          field("Interpretation"),
                          cell(5) + QStringLiteral(", ") + cell(6) + QStringLiteral(" ") + cell(7),
                          CurrentPatientAddress, QStringLiteral("TELNO"), field("XrayNum"), field("ControlNum"),
                          employee, field("RadCode2"), QStringLiteral("Remarks")});
            work.Commit();
        }
        // The report parameters go by position too, eleven in all for either layout, with the
        // form's title first.
        OpenReportFile(ReportFilePath(QString::fromLatin1(form.layout)),
                       {QString::fromLatin1(form.title), text::Trim(HospitalName), text::Trim(HospitalAddress),
                        employee, text::Trim(f.txtId->text()), text::Trim(field("Encoder")),
                        QStringLiteral("VERIFIER"), QStringLiteral("RADIOLOGIST"), QString(),
                        QStringLiteral("INTERPRETATION"), text::Trim(field("RadCode"))});
        ShowReport(false, QString::fromLatin1(form.caption), false, false);
    }
    t.view->setEnabled(false);
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Creates the tabs and all labels first, then builds the five radiology-type tabs from one table,
// and connects the signals once the controls exist. It must run before any load or
// ClearResultTabs, which use these pointers unchecked.
void frmFinal::BuildResultsTab(QWidget* page) {
    tabSSTab2 = new QTabWidget(page);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    for (const char* caption : kResultTabs) tabSSTab2->addTab(new QWidget(tabSSTab2), QString::fromLatin1(caption));
    (new QVBoxLayout(page))->addWidget(tabSSTab2);
    // Connected after the pages are added, because adding the first page already changes the
    // current tab and would run the handler while the lists don't exist yet.
    connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(); });

    // The labels start as children of the chart; the loop below moves those named by TabOf and
    // kCaptions into their tabs.
    for (int i = 0; i < 48; ++i) lblXrayInfo[i] = Label(this, QStringLiteral("lblXrayInfo_%1").arg(i));
    for (int i = 0; i < 12; ++i) lblMRIInfo[i] = Label(this, QStringLiteral("lblMRIInfo_%1").arg(i));

    // Holds addresses of the form's members, not their values, because the list and box are
    // created inside the loop and stored through these pointers.
    struct TabBuild {
        int tab;
        Section section;
        ui::FlexGrid** list;
        const char* listName;
        QTextEdit** box;
        const char* boxName;
        QPushButton** buttons;
        const char* buttonName;
        // Positions in the button array, which are also the Index values the click handlers test.
        // The view position must agree with the button TabOf returns: 2 for four of the tabs, 1
        // for the women's centre.
        int refresh, view;
    };
    const TabBuild builds[5] = {
        {0, Xray, &mshflexXray, "mshflexXray", &txtXrayInterp, "txtXrayInterp", cmdResultX.data(), "cmdResultX", 0, 2},
        {1, Ultrasound, &mshflexUltra, "mshflexUltra", &txtUltraInterp, "txtUltraInterp", cmdResultU.data(),
         "cmdResultU", 0, 2},
        {2, CT, &mshflexCT, "mshflexCT", &txtCTInterp, "txtCTInterp", cmdCTExit.data(), "cmdCTExit", 0, 2},
        {9, MRI, &MSHFlexMRI, "MSHFlexMRI", &txtMRIInterp, "txtMRIInterp", cmdMRIResult.data(), "cmdMRIResult", 0, 2},
        {10, WomensCenter, &mshWCResults, "mshWCResults", &txtWCInterpretation, "txtWCInterpretation",
         cmdResultWC.data(), "cmdResultWC", 3, 1},
    };
    for (const TabBuild& b : builds) {
        QWidget* tab = tabSSTab2->widget(b.tab);
        auto* list = new ui::FlexGrid(tab);
        list->setObjectName(QString::fromLatin1(b.listName));
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        LayOutList(*list);
        // A result is known by its transaction number: View prints the exam she clicked, wherever a refresh puts it.
        list->SetKeyCols({1});
        *b.list = list;
        auto* box = new QTextEdit(tab);
        box->setObjectName(QString::fromLatin1(b.boxName));
        box->setReadOnly(true);
        *b.box = box;
        // The number becomes part of the object name: the women's centre refresh button is
        // cmdResultWC_3.
        b.buttons[b.refresh] = Button(tab, QStringLiteral("%1_%2").arg(QLatin1String(b.buttonName)).arg(b.refresh),
                                      QStringLiteral("Refresh"));
        b.buttons[b.view] = Button(tab, QStringLiteral("%1_%2").arg(QLatin1String(b.buttonName)).arg(b.view),
                                   QStringLiteral("View"));
        // Stays off until ShowResult has put a result on display.
        b.buttons[b.view]->setEnabled(false);
        list->SetRowCommands({b.buttons[b.view]});

        // Under the list the result's header in three rows of two, the buttons at its end, then the reading.
        const Captions& c = kCaptions[b.section];
        QLabel* const* captions = c.mri ? lblMRIInfo.data() : lblXrayInfo.data();
        const QString texts[6] = {QStringLiteral("Trans. No."), QStringLiteral("Trans.Date"),
                                  QStringLiteral("Result Date"), QStringLiteral("Exam Name"),
                                  QString::fromLatin1(c.reader), QStringLiteral("No. of Films")};
        // Can be asked for only now, after the list, box and buttons are stored in the form, since
        // TabOf copies the pointers as they are.
        const ResultTab parts = TabOf(*this, b.section);
        QLabel* values[6] = {parts.transNo, parts.transDate, parts.resultDate, parts.examName, parts.reader, parts.films};
        auto* header = new QGridLayout;
        for (int i = 0; i < 6; ++i) {
            QLabel* caption = captions[c.index[i]];
            caption->setParent(tab);
            caption->setText(texts[i]);
            values[i]->setParent(tab);
            values[i]->setFrameShape(QFrame::StyledPanel);
            values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Fills downwards, three rows per pair of columns: item 4, the reader, has i % 3 = 1
            // and i / 3 = 1, so its caption goes to row 1, column 2 and its value to column 3.
            // Column 4 is left for the buttons.
            header->addWidget(caption, i % 3, (i / 3) * 2);
            header->addWidget(values[i], i % 3, (i / 3) * 2 + 1);
        }
        // Of the spare width the second value column gets twice the share of the first; it holds
        // the exam name and the reader, which run longer than numbers and dates.
        header->setColumnStretch(1, 1);
        header->setColumnStretch(3, 2);
        header->addWidget(b.buttons[b.refresh], 0, 4);
        header->addWidget(b.buttons[b.view], 1, 4);
        auto* whole = new QVBoxLayout(tab);
        whole->addWidget(list, 1);
        whole->addLayout(header);
        whole->addWidget(box, 1);
    }
    // Labels of the tabs without a place of their own in this layout stay hidden children of the chart.
    for (QLabel* l : lblXrayInfo)
        if (l->parent() == this) l->hide();
    for (QLabel* l : lblMRIInfo)
        if (l->parent() == this) l->hide();

    // The signal's row and column are dropped; the handlers ask the grid for its current row.
    connect(mshflexXray, &QTableWidget::cellClicked, this, [this] { mshflexXray_Click(); });
    connect(mshflexUltra, &QTableWidget::cellClicked, this, [this] { mshflexUltra_Click(); });
    connect(mshflexCT, &QTableWidget::cellClicked, this, [this] { mshflexCT_Click(); });
    connect(MSHFlexMRI, &QTableWidget::cellClicked, this, [this] { MSHFlexMRI_Click(); });
    connect(mshWCResults, &QTableWidget::cellClicked, this, [this] { mshWCResults_Click(); });
    // Only positions 0 and 2 were given buttons on these four tabs; the women's centre uses 1 and
    // 3 and is connected separately below.
    for (int i : {0, 2}) {
        connect(cmdResultX[i], &QPushButton::clicked, this, [this, i] { cmdResultX_Click(i); });
        connect(cmdResultU[i], &QPushButton::clicked, this, [this, i] { cmdResultU_Click(i); });
        connect(cmdCTExit[i], &QPushButton::clicked, this, [this, i] { cmdCTExit_Click(i); });
        connect(cmdMRIResult[i], &QPushButton::clicked, this, [this, i] { cmdMRIResult_Click(i); });
    }
    for (int i : {1, 3}) connect(cmdResultWC[i], &QPushButton::clicked, this, [this, i] { cmdResultWC_Click(i); });
    BuildHeartAndPulmonaryTabs();
}

// Runs the load of the tab just opened if its flag is still raised, so going back to a tab does
// not query again. A load that returns with no results lowers the flag as well.
void frmFinal::tabSSTab2_Click() {
    struct Load {
        int tab;
        bool* pending;
        // Each entry has either this member function or a routine name, never both; a null here
        // sends the load through RunRoutine.
        void (frmFinal::*own)();
        const char* later; // a list built with its own window, run by name
    };
    // Tab 0 has no entry, so opening the x-ray tab loads nothing from here. Tabs without an entry
    // simply fall through the loop.
    const Load loads[] = {
        {1, &UltrasoundTabPending, &frmFinal::LoadUltrasoundResults, nullptr},
        {2, &CTTabPending, &frmFinal::LoadCTResults, nullptr},
        {3, &LabTabPending, nullptr, "LoadLaboratoryResults"},
        {4, &HeartTabPending, nullptr, "Get_HeartResults"},
        {7, &PulmonaryTabPending, nullptr, "LoadPulmonaryResults"},
        {9, &MRITabPending, &frmFinal::LoadMRIResults, nullptr},
        {10, &WomensCenterTabPending, &frmFinal::LoadWomensCenterResults, nullptr},
    };
    const int k = tabSSTab2->currentIndex();
    for (const Load& l : loads) {
        if (l.tab != k || !*l.pending) continue;
        // The flag is lowered once the load has returned; a failed load is reported and tried again next time.
        try {
            if (l.own) (this->*l.own)();
            else if (!RunRoutine(QString::fromLatin1(l.later))) return;
            *l.pending = false;
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
        return;
    }
}

// Resets the five radiology-type tabs between patients, films labels included, then the heart and
// pulmonary tabs. It does not touch the pending flags.
void chart::ClearResultTabs(frmFinal& f) {
    for (Section s : {Xray, Ultrasound, CT, MRI, WomensCenter}) {
        const ResultTab t = TabOf(f, s);
        for (QLabel* l : {t.transNo, t.transDate, t.resultDate, t.examName, t.reader, t.films}) chart::ClearCaption(l);
        // The tabs of a patient whose results were never looked at are left as they are: most charts are opened
        // without them.
        chart::ClearBox(t.interpretation);
        // Laying out again only when something changed saves rebuilding five grids at each
        // opening; a filled list fails the check and is emptied here.
        if (!ShowsNoResult(*t.list)) LayOutList(*t.list);
        t.view->setEnabled(false);
    }
    ClearHeartAndPulmonaryTabs(f);
}

// ---- x-ray, ultrasound and CT-scan -------------------------------------------------------------------------

void frmFinal::LoadXrayResults() {
    // The x-ray load starts the three radiology tabs' headers afresh.
    for (int i = 6; i <= 17; ++i) lblXrayInfo[i]->clear();
    // 24 to 29 are the CT values, and 6 to 17 above are those of x-ray and ultrasound. The gap
    // from 18 to 23 holds the ultrasound captions, which must keep their text.
    for (int i = 24; i <= 29; ++i) lblXrayInfo[i]->clear();
    txtXrayInterp->clear();
    LayOutList(*mshflexXray);
    // The last argument of GetResults is what tells the three radiology loads apart: 1 here, 2 for
    // ultrasound, 3 for CT. This answer is read without a middle name.
    FillList(*mshflexXray, ResultsService().GetResults(Db().ConnectionString(), txtId->text(), QStringLiteral("1")),
             false);
}

void frmFinal::LoadUltrasoundResults() {
    LayOutList(*mshflexUltra);
    txtUltraInterp->clear();
    FillList(*mshflexUltra, ResultsService().GetResults(Db().ConnectionString(), txtId->text(), QStringLiteral("2")),
             true);
}

void frmFinal::LoadCTResults() {
    LayOutList(*mshflexCT);
    txtCTInterp->clear();
    FillList(*mshflexCT, ResultsService().GetResults(Db().ConnectionString(), txtId->text(), QStringLiteral("3")),
             true);
}

void frmFinal::mshflexXray_Click() {
    Guarded([this] { ShowResult(TabOf(*this, Xray)); });
}
void frmFinal::mshflexUltra_Click() {
    Guarded([this] { ShowResult(TabOf(*this, Ultrasound)); });
}
void frmFinal::mshflexCT_Click() {
    Guarded([this] { ShowResult(TabOf(*this, CT)); });
}

// Index is the button's position: 0 reloads the list, 2 prints the current row, and any other
// value only refreshes the print switch. The ultrasound and CT handlers work the same way.
void frmFinal::cmdResultX_Click(int Index) {
    Guarded([&] {
        RefreshPrintSwitch();
        if (Index == 0) LoadXrayResults();
        else if (Index == 2) PrintFromChart(*this, Xray);
    });
}
void frmFinal::cmdResultU_Click(int Index) {
    Guarded([&] {
        RefreshPrintSwitch();
        if (Index == 0) LoadUltrasoundResults();
        else if (Index == 2) PrintFromChart(*this, Ultrasound);
    });
}
void frmFinal::cmdCTExit_Click(int Index) {
    Guarded([&] {
        RefreshPrintSwitch();
        if (Index == 0) LoadCTResults();
        else if (Index == 2) PrintFromChart(*this, CT);
    });
}

// ---- MRI and the centre for women --------------------------------------------------------------------------

namespace {

// The lists of MRI and the women's centre come straight from a stored procedure, so they load
// without the results service. The list's enabled state is set anew at each load: one switched off
// by an empty answer comes back on when a later load brings results.
void LoadSpecialList(const ResultTab& t, const char* procedure, const QString& IdNum) {
    for (QLabel* l : {t.transNo, t.transDate, t.resultDate, t.examName, t.reader, t.films}) l->clear();
    t.interpretation->clear();
    LayOutList(*t.list);
    FillList(*t.list, Db().Open(QLatin1String(procedure), {text::Trim(IdNum)}), false);
    // An empty list takes no clicks.
    t.list->setEnabled(!ListIsEmpty(*t.list));
}

} // namespace

void frmFinal::LoadMRIResults() { LoadSpecialList(TabOf(*this, MRI), "STATION..Nurse_GetMRI ?", txtId->text()); }

void frmFinal::LoadWomensCenterResults() {
    LoadSpecialList(TabOf(*this, WomensCenter), "STATION..Nurse_GetWC ?", txtId->text());
}

void frmFinal::MSHFlexMRI_Click() {
    Guarded([this] { ShowResult(TabOf(*this, MRI)); });
}
void frmFinal::mshWCResults_Click() {
    Guarded([this] { ShowResult(TabOf(*this, WomensCenter)); });
}

void frmFinal::cmdMRIResult_Click(int Index) {
    Guarded([&] {
        RefreshPrintSwitch();
        if (Index == 0) LoadMRIResults();
        else if (Index == 2) PrintSpecialResult(*this, MRI, kMRIForm);
    });
}

// The positions differ from the other tabs: 3 reloads and 1 prints, matching the women's centre
// entry in BuildResultsTab.
void frmFinal::cmdResultWC_Click(int Index) {
    Guarded([&] {
        RefreshPrintSwitch();
        if (Index == 3) LoadWomensCenterResults();
        else if (Index == 1) PrintSpecialResult(*this, WomensCenter, kWomensCenterForm);
    });
}
