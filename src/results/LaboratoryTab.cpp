/*
 * Fills and drives the chart's laboratory page, which shows either a complete list of results or a
 * tabular form of them. LoadLaboratoryResults fills both grids for the admission in the chart. A
 * pick in the list sets pickedRow_ and SelectedLabChargeSlip, which the View buttons pass to the
 * shared result viewer, while a click in the tabular grid offers a graph report. The chart reaches
 * the page through two routines registered by name, one to load and one to clear. Button handlers
 * that do database, viewer or report work run it inside Guarded; LoadLaboratoryResults itself lets
 * errors pass to its caller.
 */
#include "results/LaboratoryTab.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "platform/ui/CommandKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "results/clsLaboratoryTabularFormat.h"
#include "results/StationMonitors.h"
#include "results/frmSelectLabExam.h"
#include "shell/DialogAnswers.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"

#include <QGridLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace modGlobals;

namespace results {

namespace {

// Position of the laboratory page in the chart's tabSSTab2, counted from 0. It has to change if
// the chart's pages are reordered.
constexpr int kLabTab = 3;
// Switches the laboratory list between its two forms, under either caption.
const QKeySequence kTabularKey(Qt::CTRL | Qt::Key_T);
// Split at each bar into seven headings, the first for the blank margin column. LayOutList reads
// them by index without a range check, so the number of parts must stay equal to the seven columns
// and the seven widths.
const char* const kListFormat =
    " |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               |<Section Name             |<Reference";
constexpr int kListWidths[7] = {1, 1000, 2000, 1000, 4000, 2000, 1000};

struct SectionColour {
    const char* name;
    int red, green, blue;
};
// The laboratory's own section names, as its system writes them.
constexpr SectionColour kSectionColours[] = {
    {"CLINICAL CHEMISTRY", 255, 192, 192}, {"HEMATOLOGY", 255, 128, 128},          {"SEROLOGY", 255, 128, 0},
    {"HISTOPATHOLOGY", 255, 255, 128},     {"MICBIOLOGY", 128, 255, 128},          {"BLOOD BANK", 128, 255, 255},
    {"VIROLOGY", 128, 128, 255},           {"CLINICAL MICROSCOPY", 255, 128, 255},
};

// Packs the colour with red in the lowest byte, then green, then blue: 255, 128, 0 becomes
// 0x0080FF.
quint32 ColourRef(const SectionColour& c) {
    return static_cast<quint32>(c.red) | static_cast<quint32>(c.green) << 8 | static_cast<quint32>(c.blue) << 16;
}

// Leaves the headings and one blank row. mshflexLab_Click knows that blank row by its empty
// request number, so an empty list cannot be picked from.
void LayOutList(ui::FlexGrid& list) {
    list.clearContents();
    list.SetCols(7);
    list.SetRows(2);
    const QStringList headings = QString::fromLatin1(kListFormat).split(QLatin1Char('|'));
    for (int c = 0; c < 7; ++c) {
        QString h = headings[c];
        // The leading "<" is a layout mark and is not shown. The padding blanks after the words
        // stay in the heading.
        if (h.startsWith(QLatin1Char('<'))) h.remove(0, 1);
        list.SetTextMatrix(0, c, h);
        list.SetColWidth(c, kListWidths[c]);
    }
}

// Shows a standard exception as a message instead of letting it leave a slot, which Qt does not
// support. The rest of the work after the throw is skipped; exceptions of other types still pass
// through.
template <typename Work> void Guarded(Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Throws when there is no viewer, so callers get a usable reference and, inside Guarded, the nurse
// sees the message.
components::Labresultviewer& Viewer() {
    if (!LabResultViewer)
        throw db::Error(QStringLiteral("Cannot create object Wespir.Labresultviewer. Register this DLL."));
    return *LabResultViewer;
}

} // namespace

// Builds the controls only; no result is read until LoadLaboratoryResults runs. The tab keeps a
// reference to the chart, which therefore has to outlive it.
LaboratoryTab::LaboratoryTab(frmFinal& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName(QStringLiteral("LaboratoryTab"));
    mshflexLab = new ui::FlexGrid(this);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    mshflexLab->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexLab->setSelectionMode(QAbstractItemView::SingleSelection);
    LayOutList(*mshflexLab);
    mshflexLabTabular = new ui::FlexGrid(this);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is the form shown first. This must agree with the first caption of cmdTabular,
    // because cmdTabular_Click decides by whether this grid is hidden.
    mshflexLabTabular->hide();
    // Only slot 1 gets a button here, and cmdExitResultL_Click ignores any other index.
    cmdExitResultL[1] = Button(this, QStringLiteral("cmdExitResultL_1"), QStringLiteral("Refresh"));
    cmdLabView[0] = Button(this, QStringLiteral("cmdLabView_0"), QStringLiteral("View Result Per Exam"));
    cmdLabView[1] = Button(this, QStringLiteral("cmdLabView_1"), QStringLiteral("View Result Per ChargeSlip"));
    cmdTabular = Button(this, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"));
    cmdPrintTab = Button(this, QStringLiteral("cmdPrintTab"), QStringLiteral("Print Tabular Format"));
    // Print is left enabled: it works from the chart's patient fields and needs neither a picked
    // row nor a filled table.
    for (QPushButton* b : {cmdLabView[0], cmdLabView[1], cmdTabular})
        b->setEnabled(false);
    // In the chart every letter of these is taken by its bar, its tabs or the main window's menus: the chart's page
    // keys (Ctrl+R refreshes, Ctrl+O views, Ctrl+P prints) and their like.
    ui::GiveCommandKey(cmdExitResultL[1], QKeySequence(Qt::CTRL | Qt::Key_R));
    ui::GiveCommandKey(cmdLabView[0], QKeySequence(Qt::CTRL | Qt::Key_O));
    ui::GiveCommandKey(cmdLabView[1], QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ui::GiveCommandKey(cmdTabular, kTabularKey);
    ui::GiveCommandKey(cmdPrintTab, QKeySequence(Qt::CTRL | Qt::Key_P));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdExitResultL[1], cmdLabView[0], cmdLabView[1], cmdTabular, cmdPrintTab})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    // The buttons above the grids, in view however tall the chart's page is.
    whole->addLayout(buttons);
    whole->addWidget(mshflexLab, 1);
    whole->addWidget(mshflexLabTabular, 1);

    connect(cmdExitResultL[1], &QPushButton::clicked, this, [this] { cmdExitResultL_Click(1); });
    for (int i : {0, 1})
        connect(cmdLabView[i], &QPushButton::clicked, this, [this, i] { cmdLabView_Click(i); });
    connect(cmdTabular, &QPushButton::clicked, this, [this] { cmdTabular_Click(); });
    connect(cmdPrintTab, &QPushButton::clicked, this, [this] { cmdPrintTab_Click(); });
    connect(mshflexLab, &QTableWidget::cellClicked, this, [this] { mshflexLab_Click(); });
    // By keys: the arrows move the row, and Enter (the grid's double-click) or the space bar picks it as a click does.
    connect(mshflexLab, &QTableWidget::cellDoubleClicked, this, [this] { mshflexLab_Click(); });
    auto* pickKey = new QShortcut(QKeySequence(Qt::Key_Space), mshflexLab);
    // Limits the space bar to the moment when the list itself has the focus, so that Space on a
    // focused button still presses that button.
    pickKey->setContext(Qt::WidgetShortcut);
    connect(pickKey, &QShortcut::activated, this, [this] { mshflexLab_Click(); });
    connect(mshflexLabTabular, &QTableWidget::cellClicked, this, [this] { mshflexLabTabular_Click(); });
}

// Returns the page's existing tab or builds it on the first call, so repeated calls give the same
// object. The search covers direct children only, which works because the page is made the tab's
// parent; the page also owns it.
LaboratoryTab& LaboratoryTab::Of(frmFinal& chart) {
    QWidget* page = chart.tabSSTab2->widget(kLabTab);
    if (auto* tab = page->findChild<LaboratoryTab*>(QString(), Qt::FindDirectChildrenOnly)) return *tab;
    auto* tab = new LaboratoryTab(chart, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tab);
    chart.WatchScrolling(tab);
    return *tab;
}

// Fills the list, colours it by section and then loads the tabular form for the same admission.
// Missing services and failed queries surface as exceptions for the caller to handle.
void LaboratoryTab::LoadLaboratoryResults() {
    cmdLabView[0]->setEnabled(false);
    cmdLabView[1]->setEnabled(false);
    // Row numbers belong to one reading of the list. After a reload the same number may be another
    // exam, so the pick is dropped before the new rows arrive.
    pickedRow_ = 0;
    LayOutList(*mshflexLab);
    mshflexLab->setUpdatesEnabled(false);
    {
        if (!NurseResultsService)
            throw db::Error(QStringLiteral("Cannot create object Fennomar.clsResults. Register this DLL."));
        db::Recordset rs =
            NurseResultsService->GetResults(Db().ConnectionString(), chart_.txtId->text(), QStringLiteral("4"));
        // With no results the list is disabled and keeps its single blank row.
        mshflexLab->setEnabled(!rs.Eof());
        if (!rs.Eof()) mshflexLab->SetRows(rs.RecordCount() + 1);
        // A missing value reads as empty text.
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            int col = 1;
            // The order of these names sets columns 1 to 6. Other methods read the request number
            // from column 1, the section from 5 and the reference from 6, so a field added in the
            // middle would shift what they get.
            for (const char* f : {"RequestNum", "Resultdate", "LabExamID", "LabExam", "SectionName", "Reference"})
                mshflexLab->SetTextMatrix(row, col++, rs.Fields(QLatin1String(f)).Text());
        }
    }
    for (int r = 1; r < mshflexLab->Rows(); ++r) {
        // The section name has to match exactly, capitals included, once the blanks around it are
        // gone. A section not in the table keeps the default background.
        const QString section = text::Trim(mshflexLab->TextMatrix(r, 5));
        for (const SectionColour& c : kSectionColours) {
            if (section != QLatin1String(c.name)) continue;
            for (int col = 1; col < mshflexLab->Cols(); ++col)
                mshflexLab->SetCellBackColor(r, col, ColourRef(c));
            break;
        }
    }
    mshflexLab->setUpdatesEnabled(true);

    clsLaboratoryTabularFormat& table = LaboratoryTabular();
    // The admission number has to be set before Load_Results, which is given only the grid to
    // fill.
    table.SetAdmissionNumber(chart_.txtId->text());
    table.Load_Results(*mshflexLabTabular);
    // The row count is tested first so that row 2 exists when its cell is read. Without a row 2,
    // or with its first cell empty, the tabular form cannot be opened.
    cmdTabular->setEnabled(mshflexLabTabular->Rows() > 2 && !mshflexLabTabular->TextMatrix(2, 0).isEmpty());
}

// Empties both grids and forgets the picked row and its charge slip, so nothing of the previous
// patient can be viewed. Which of the two grids is showing does not change.
void LaboratoryTab::ClearLaboratoryResults() {
    cmdLabView[0]->setEnabled(false);
    cmdLabView[1]->setEnabled(false);
    cmdTabular->setEnabled(false);
    pickedRow_ = 0;
    SelectedLabChargeSlip.clear();
    LayOutList(*mshflexLab);
    mshflexLabTabular->clearContents();
}

// Looks for a logbook entry of this request marked 'Y'. A failed query is shown to the nurse and
// answers false, as if there were no such entry.
bool LaboratoryTab::IsLabResultPrintedByStation(const QString& requestNum) {
    try {
        return !Db().Open(QStringLiteral("SELECT 1 FROM LABORATORY..TBLABLOGBOOK "
                                         "WHERE RequestNum = ? and PrintedByStation = 'Y'"),
                          {requestNum})
                    .Eof();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

void LaboratoryTab::cmdExitResultL_Click(int Index) {
    if (Index != 1) return;
    Guarded([this] {
        // Set before the list is loaded, so the print right is up to date even if the loading
        // fails. Viewing a result asks for it again.
        ReportPrintEnabled = HasUserRight(QString(rights::PrintResults.code.toString()));
        LoadLaboratoryResults();
    });
}

// Picks the current row for the View buttons. The heading row and the blank row of an empty list
// are ignored, and an earlier pick then stays as it was.
void LaboratoryTab::mshflexLab_Click() {
    const int row = mshflexLab->Row();
    if (row < 1 || mshflexLab->TextMatrix(row, 1).isEmpty()) return;
    pickedRow_ = row;
    // The reference in column 6 serves as the charge slip number that the viewer is opened with.
    SelectedLabChargeSlip = text::Trim(mshflexLab->TextMatrix(row, 6));
    cmdLabView[0]->setEnabled(true);
    cmdLabView[1]->setEnabled(true);
}

void LaboratoryTab::cmdLabView_Click(int Index) {
    // Only a picked row of the list as it stands is viewed.
    if (pickedRow_ < 1 || pickedRow_ >= mshflexLab->Rows()) return;
    Guarded([&] {
        ReportPrintEnabled = HasUserRight(QString(rights::PrintResults.code.toString()));
        const QString requestNum = text::Trim(mshflexLab->TextMatrix(pickedRow_, 1));
        components::Labresultviewer& v = Viewer();
        // Every caller starts from the viewer's defaults: nothing of another caller's patient or rules stays.
        v.Reset();
        v.CSNumber = SelectedLabChargeSlip;
        // Index 0 names one exam by its request number and also turns AutoPrint on. Index 1 leaves
        // the number empty, so only the charge slip says what to show.
        v.RequestNum = Index == 0 ? requestNum : QString();
        v.AutoPrint = Index == 0;
        v.ViewMode = 0;
        // The viewer gets the address of the program's own connection and does not own it.
        v.sqlconnection = &Db();
        v.HospitalNumber = text::Trim(chart_.txtPno->text());
        v.IDNumber = text::Trim(chart_.txtId->text());
        v.RoomNumber = text::Trim(chart_.txtRoom->text());
        v.PatientName = chart_.txtPatient->text();
        v.Age = chart_.txtAge->text();
        v.Sex = chart_.txtSex->text();
        v.Status = QString();
        v.UserID = CurrentUser ? CurrentUser->EmployeeCode : QString();
        v.StationID = StationCode;
        v.HospitalName = text::Trim(HospitalName);
        v.HospitalAddress = text::Trim(HospitalAddress);

        const clsParameters& settings = clsParameters::Shared();
        const bool brav = SiteCode == QLatin1String("BRAV");
        // The three settings are applied in this order and a later one can overrule an earlier
        // one. The site code chooses the flag: BRAV works through DisablePrintButton, other sites
        // through isNurse.
        if (settings.DisableLabPrintResult) {
            if (brav)
                v.DisablePrintButton = true;
            else
                v.isNurse = true;
        }
        if (settings.EnableLabPrintTagging) v.PrintedByStation = true;
        if (settings.EnableOneTimeResultPrint) {
            if (brav) {
                // At BRAV the one-time rule replaces what DisableLabPrintResult set above. With
                // both settings on, the flag goes true, then false, and true again only if the
                // logbook has this request as printed.
                v.DisablePrintButton = false;
                // Asks about the picked row's request even when the whole charge slip is viewed
                // and v.RequestNum is empty.
                if (IsLabResultPrintedByStation(requestNum)) v.DisablePrintButton = true;
            } else {
                v.isNurse = true;
            }
        }
        // Comes last because the viewer works from the values set above.
        v.Show_Results();
    });
}

void LaboratoryTab::cmdTabular_Click() {
    // isHidden tells whether this grid itself was hidden. isVisible would also be false whenever
    // the chart's page is out of view, and the switch would then go the wrong way.
    if (mshflexLabTabular->isHidden()) {
        mshflexLabTabular->show();
        mshflexLab->hide();
        cmdTabular->setText(QStringLiteral("View Complete List"));
        // The View buttons act on the list's picked row, which is out of sight while the table
        // shows. pickedRow_ is kept for the way back.
        cmdLabView[0]->setEnabled(false);
        cmdLabView[1]->setEnabled(false);
    } else {
        mshflexLabTabular->hide();
        mshflexLab->show();
        cmdTabular->setText(QStringLiteral("View Tabular Format"));
        // Back on the list, View follows the row the nurse picked; without one there is nothing to view.
        cmdLabView[0]->setEnabled(pickedRow_ > 0);
        cmdLabView[1]->setEnabled(pickedRow_ > 0);
        // The arrow keys can move the current row without picking it, so the highlight is put back
        // on the row that View will open.
        if (pickedRow_ > 0) mshflexLab->SetRow(pickedRow_);
    }
    ui::GiveCommandKey(cmdTabular, kTabularKey); // the caption set takes the key away
}

void LaboratoryTab::mshflexLabTabular_Click() {
    const int row = mshflexLabTabular->Row();
    // The heading row and rows with nothing in column 1 are passed over without a question.
    if (row < 1 || text::Trim(mshflexLabTabular->TextMatrix(row, 1)).isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("View graph?"), ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                   ui::Icon::Question) != ui::Answer::Yes)
        return;
    Guarded([&] {
        // The report takes the admission number and the text in the table's last column. Whatever
        // fills the grid must therefore keep that value last, however many columns there are.
        OpenReportFile(ReportFilePath(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt")),
                       {text::Trim(chart_.txtId->text()),
                        text::Trim(mshflexLabTabular->TextMatrix(row, mshflexLabTabular->Cols() - 1))});
        ShowReport(false, QString(), false, false);
    });
}

// Prints in one of three ways. Without HistoricalUseLabFormat the plain tabular report opens at
// once. With it the nurse first gives a date range, and then LabTabularSelection decides between a
// window for choosing exams and the report with its two historical subreports.
void LaboratoryTab::cmdPrintTab_Click() {
    const auto header = [](const QLineEdit* box) { return text::Trim(box->text()); };
    // The report takes these by position. The three empty texts hold places six to eight so that
    // the blood type stays ninth.
    const QVariantList patient = {header(chart_.txtPno),
                                  header(chart_.txtPatient),
                                  header(chart_.txtSex),
                                  header(chart_.txtAge),
                                  header(chart_.txtDoctor2),
                                  QString(),
                                  QString(),
                                  QString(),
                                  header(chart_.txtBloodType)};
    Guarded([&] {
        const clsParameters& settings = clsParameters::Shared();
        if (!settings.HistoricalUseLabFormat) {
            OpenReportFile(ReportFilePath(QStringLiteral("LabResultPrinting-Tabular.rpt")), patient);
            ShowReport(false, QStringLiteral("LABORATORY Result"), false, false);
            return;
        }
        auto* prompt = ui::Forms::Load<frmReport>();
        prompt->setWindowTitle(QStringLiteral("Enter Report Date for Historical Laboratory Result"));
        ui::ShowModal(*prompt);
        // The date window leaves its answer in these two shared values. If either is empty,
        // nothing is printed.
        if (ReportDateTo.isEmpty() || ReportDateFrom.isEmpty()) return;
        if (settings.LabTabularSelection) {
            auto* pick = ui::Forms::Load<frmSelectLabExam>();
            pick->SetHospNo(header(chart_.txtPno));
            pick->SetPName(header(chart_.txtPatient));
            pick->SetSex(header(chart_.txtSex));
            pick->SetAge(header(chart_.txtAge));
            pick->SetDoctor(header(chart_.txtDoctor2));
            pick->SetBloodType(header(chart_.txtBloodType));
            pick->SetStartDate(ReportDateFrom);
            pick->SetEndDate(ReportDateTo);
            // Called by hand after the patient and the dates are set and before the window is
            // shown, so the window has all of them when it loads.
            pick->Form_Load();
            ui::ShowModal(*pick);
            return;
        }
        OpenReportFile(ReportFilePath(QStringLiteral("LabResultPrinting-Tabular.RPT")), patient);
        // Both subreports get the same three values: the patient number from txtPno and the two
        // dates, turned from text into date values. The main report is opened first, then its
        // subreports.
        const QVariantList range = {patient[0], text::DateValue(ReportDateFrom), text::DateValue(ReportDateTo)};
        OpenSubreportFile(QStringLiteral("Historical1.rpt"), range);
        OpenSubreportFile(QStringLiteral("Historical2.rpt"), range);
        ShowReport(false, QStringLiteral("LABORATORY Tabular Result"), false, false);
    });
}

// The chart calls these routines by name. Loading goes through Of and so builds the tab when
// needed, while clearing only looks for one that already exists.
void RegisterWindows() {
    frmFinal::RegisterRoutine(QStringLiteral("LoadLaboratoryResults"),
                              [](frmFinal& chart) { LaboratoryTab::Of(chart).LoadLaboratoryResults(); });
    frmFinal::RegisterRoutine(QStringLiteral("ClearLaboratoryResults"), [](frmFinal& chart) {
        // A tab never shown has nothing to empty.
        QWidget* page = chart.tabSSTab2->widget(kLabTab);
        if (auto* tab = page->findChild<LaboratoryTab*>(QString(), Qt::FindDirectChildrenOnly))
            tab->ClearLaboratoryResults();
    });
    RegisterMonitorWindows();
}

} // namespace results
