/*
 * Lists the verified results waiting to be printed, on one tab each for laboratory, X-ray, CT scan
 * and ultrasound, and prints the selected row or a whole list. Both print buttons go through
 * PrintRow, which returns an empty text or a message for the nurse; the messages are collected and
 * shown together once printing ends. The lists are read again afterwards, because a result that
 * was marked printed should no longer wait. hasResults carries the outcome of each list from
 * LoadList to ShowResultTabs, which decides the tabs to enable and whether the window is needed.
 */
#include "results/frmAutoPrint.h"
#include "chart/RadiologyResultPrint.h"
#include "chart/VerifiedResultMark.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "results/StationMonitors.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace modGlobals;

namespace results {

namespace {

struct TabInfo {
    const char* caption;
    const char* grid;
    const char* print;
    const char* all;
    const char* close;
    const char* status;
    const char* progress;
    const char* statusPrefix;
};
// The order matters: the position is cast to frmAutoPrint::Tab and also picks the grid, the
// buttons and the word in kWords. A new tab needs its entry at the same place in each.
constexpr TabInfo kTabs[] = {
    {"Laboratory", "grdResults", "cmdPrint", "cmdAll", "cmdClose", "lblStatus", "pbarPrint", "  Printing : "},
    {"Xray", "mshflexRadiology0", "cmdPrintTag", "cmdXrayPrintAll", "cmdXrayExit", "lblXray", "pbarXray",
     "Printing : "},
    {"CT-Scan", "mshflexRadiology1", "cmdPrintCT", "cmdPrintAllCT", "cmdCTExit", "lblCT", "pbarCT", "Printing : "},
    {"Ultrasound", "mshflexRadiology2", "cmdPrintUltra", "cmdPrintAllUltra", "cmdUltraExit", "lblUltra", "pbarUltra",
     "Printing : "},
};

// Covers the first 11 columns only. Radiology rows carry more, up to column 14, and those keep the
// width the grid gives them.
constexpr int kWidths[] = {300, 3000, 4000, 2000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

// The window's hourglass while a print runs, put back however it ends. Only this window's: the viewer it opens and
// the question after it are the nurse's to work in.
class Hourglass {
public:
    explicit Hourglass(QWidget& window) : window_(window) { window_.setCursor(Qt::WaitCursor); }
    ~Hourglass() { window_.unsetCursor(); }

private:
    QWidget& window_;
};

// "2024-05-06 15:04:05.000" is shown as "05/06/2024 03:04:05 PM"; text that is no date stays as it is.
QString ResultDate(const QString& cell) {
    // Cuts off the fraction of a second and accepts "T" between date and time. When the 19
    // characters do not parse, the whole cell is returned, not the shortened text.
    const QString first = cell.left(19);
    QString stored = first;
    if (stored.size() == 19 && stored[10] == u'T') stored[10] = u' ';
    const QDateTime d = stored.size() == 19 ? text::StoredDateTime(stored) : QDateTime();
    return d.isValid() ? text::FormatDateTime(d) : cell;
}

const char* const kWords[] = {"laboratory", "x-ray", "CT-scan", "ultrasound"};

chart::ResultDepartment DepartmentOf(frmAutoPrint::Tab tab) {
    // A plain cast, so both enumerations must list the departments in the same order.
    return static_cast<chart::ResultDepartment>(tab);
}

// What she is told of a result printed but not marked: its verification was withdrawn or redone while it printed.
QString NotMarked(frmAutoPrint::Tab tab, chart::WaitingResult::Marked marked, const QString& whose) {
    const QString verifier =
        tab == frmAutoPrint::Laboratory ? QStringLiteral("the laboratory") : QStringLiteral("radiology");
    switch (marked) {
    // A result marked as expected needs no message. The empty text returned below tells the
    // callers so.
    case chart::WaitingResult::Marked::Printed:
        break;
    case chart::WaitingResult::Marked::Withdrawn:
        return QStringLiteral("The %1 result of %2 was not marked printed: while it was printed, %3 withdrew its "
                              "verification or another station marked it printed. It is no longer in the list.")
            .arg(QLatin1String(kWords[tab]), whose, verifier);
    case chart::WaitingResult::Marked::VerifiedAgain:
        return QStringLiteral("The %1 result of %2 was not marked printed: %3 verified it again while it was printed, "
                              "so what was printed may no longer be the result on file. It stays in the list: print it "
                              "again.")
            .arg(QLatin1String(kWords[tab]), whose, verifier);
    }
    return QString();
}

} // namespace

frmAutoPrint::frmAutoPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    tabViewResults = new QTabWidget(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    // Builds the four pages alike from kTabs, so a grid, its labels and its buttons share one
    // index throughout the window.
    for (int t = 0; t < 4; ++t) {
        const TabInfo& info = kTabs[t];
        auto* page = new QWidget(tabViewResults);
        auto* frame = new QGroupBox(QStringLiteral("Patients with Results"), page);
        grids[t] = new ui::FlexGrid(frame);
        grids[t]->setObjectName(QLatin1String(info.grid));
        grids[t]->setMinimumSize(900, 360);
        status[t] = new QLabel(frame);
        status[t]->setObjectName(QLatin1String(info.status));
        status[t]->hide();
        progress[t] = new QProgressBar(frame);
        progress[t]->setObjectName(QLatin1String(info.progress));
        progress[t]->hide();
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addWidget(grids[t]);
        inFrame->addWidget(status[t]);
        inFrame->addWidget(progress[t]);
        const auto button = [&](const char* name, const char* caption) {
            auto* b = new QPushButton(QString::fromLatin1(caption), page);
            b->setObjectName(QLatin1String(name));
            return b;
        };
        printSelection[t] = button(info.print, "&Print Selection");
        // Enabled by a click on a cell of the same page and disabled again whenever the list is
        // reloaded.
        printSelection[t]->setEnabled(false);
        printAll[t] = button(info.all, "Print &All");
        closeButtons[t] = button(info.close, "&Close");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(printSelection[t]);
        buttons->addWidget(printAll[t]);
        buttons->addStretch(1);
        buttons->addWidget(closeButtons[t]);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(frame);
        layout->addLayout(buttons);
        tabViewResults->addTab(page, QString::fromLatin1(info.caption));

        const Tab tab = static_cast<Tab>(t);
        // The index is captured by value because the loop variable is gone by the time the button
        // is used.
        connect(grids[t], &QTableWidget::cellClicked, this, [this, t] { printSelection[t]->setEnabled(true); });
        connect(printSelection[t], &QPushButton::clicked, this, [this, tab] { PrintSelection_Click(tab); });
        connect(printAll[t], &QPushButton::clicked, this, [this, tab] { PrintAll_Click(tab); });
        connect(closeButtons[t], &QPushButton::clicked, this, [this] { close(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabViewResults);
}

bool frmAutoPrint::Form_Load() {
    // Flags are reset first: a list whose query fails then counts as empty instead of keeping an
    // earlier answer.
    hasResults.fill(false);
    closedForNothing_ = false;
    LoadResultLists();
    // False tells the opener not to show the window. ShowResultTabs has already given the reason.
    return !closedForNothing_;
}

void frmAutoPrint::LoadResultLists() {
    for (int t = 0; t < 4; ++t)
        LoadList(static_cast<Tab>(t));
    // Runs after the four lists are read, since it needs each one's flag.
    ShowResultTabs();
}

void frmAutoPrint::LoadList(Tab tab) {
    try {
        // The query comes before any change to the grid. If it throws, the old rows and the old
        // hasResults value stay.
        const db::Recordset rs = chart::ResultsToPrint(DepartmentOf(tab));
        ui::FlexGrid& grid = *grids[tab];
        ui::FlexGrid::BulkFill bulk(grid);
        grid.clearContents();
        // One blank row remains below the heading, so an emptied list has nothing that
        // PrintSelection_Click would print.
        grid.SetRows(2);
        // A new list is a new selection: nothing is printed until the nurse picks a row of it.
        printSelection[tab]->setEnabled(false);
        if (rs.RecordCount() < 1) {
            tabViewResults->setTabEnabled(tab, false);
            hasResults[tab] = false;
        } else {
            FillFromAnswer(grid, rs, true);
            tabViewResults->setTabEnabled(tab, true);
            hasResults[tab] = true;
        }
        // Widths are set after the fill because the answer may have added columns. The loop covers
        // the four grids, so the ones without results are laid out as well.
        for (ui::FlexGrid* g : grids)
            for (int c = 0; c < g->Cols() && c < static_cast<int>(std::size(kWidths)); ++c)
                g->SetColWidth(c, kWidths[c]);
        // Column 3 holds the result date. The test on the number of columns protects a grid that
        // has not been widened by an answer yet.
        if (grid.Cols() > 3)
            for (int r = 1; r < grid.Rows(); ++r)
                grid.SetTextMatrix(r, 3, ResultDate(grid.TextMatrix(r, 3)));
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmAutoPrint::ShowResultTabs() {
    for (int t = 0; t < 4; ++t)
        tabViewResults->setTabEnabled(t, false);
    // With nothing left in the four lists the nurse is told and the window closes. This can happen
    // on opening or after a print that reloads the lists.
    if (std::none_of(hasResults.begin(), hasResults.end(), [](bool b) { return b; })) {
        ui::MsgBox(QStringLiteral("No results are available for printing."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        // close() alone would not stop a window that is not open yet from being shown. The flag
        // makes Form_Load return false for that case.
        closedForNothing_ = true;
        close();
        return;
    }
    int first = -1;
    for (int t = 0; t < 4; ++t)
        if (hasResults[t]) {
            tabViewResults->setTabEnabled(t, true);
            if (first < 0) first = t;
        }
    // Goes to the first tab with results, even if she was working on a later one.
    tabViewResults->setCurrentIndex(first);
}

// Prints one row and marks it. An empty return means there is nothing to tell; otherwise the text
// says why the result was not printed or not marked. Exceptions pass to the caller, which decides
// whether to go on.
QString frmAutoPrint::PrintRow(Tab tab, int row, bool printAllRunning) {
    ui::FlexGrid& grid = *grids[tab];
    grid.SetRow(row);
    // A column the answer did not bring reads as empty text instead of reaching outside the grid.
    const auto cell = [&](int col) { return col < grid.Cols() ? grid.TextMatrix(row, col) : QString(); };
    const QString requestNum = text::Trim(cell(5));
    const QString whose =
        QStringLiteral("%1, %2 (request %3)").arg(text::Trim(cell(1)), text::Trim(cell(2)), requestNum);
    if (tab == Laboratory) {
        components::Labresultviewer& v = MonitorViewer();
        // Each use starts from the viewer's defaults: nothing of another caller's patient or station stays.
        v.Reset();
        v.sqlconnection = &Db();
        v.RequestNum = requestNum;
        v.IDNumber = cell(6);
        GivePatient(v, v.IDNumber);
        v.UserID = CurrentUser ? CurrentUser->EmployeeCode : QString();
        v.CSNumber = cell(4);
        // With site code "JUF" a single selection is opened with AutoPrint off and view mode 0,
        // and the nurse is asked afterwards. Print All passes true and so never stops for that
        // question.
        const bool onlyShown = SiteCode == QLatin1String("JUF") && !printAllRunning;
        v.AutoPrint = !onlyShown;
        v.ViewMode = onlyShown ? 0 : 1;
        // What the viewer prints, as the laboratory's list gives it: it may withdraw or redo the verification
        // meanwhile.
        const chart::WaitingResult printed(chart::ResultDepartment::Laboratory, requestNum);
        v.Show_Results();
        // The laboratory released no lines for it: no form came out, so it waits for the lines.
        if (v.Lines().empty())
            return QStringLiteral("The laboratory result of %1 was not printed: the laboratory has released no result "
                                  "lines for it. It stays in the list.")
                .arg(whose);
        // Where the result was only shown, it is marked only when the nurse says it came out of the printer; Enter
        // takes what she did in the viewer, so a result only read stays in the list.
        if (onlyShown && ui::MsgBox(QStringLiteral("Was the result printed?"), ui::Buttons::YesNo,
                                    QStringLiteral("Verified Results"), ui::Icon::Question,
                                    v.PrintedSinceShown() ? ui::Answer::Yes : ui::Answer::No) != ui::Answer::Yes)
            return QString();
        // Marking goes through the object made before the viewer opened, so a verification changed
        // in between is noticed and reported rather than overwritten.
        return NotMarked(tab, printed.MarkPrinted(), whose);
    }
    // The laboratory has returned above, so only radiology tabs get here. The values are taken by
    // column position: a change in the order of the list's fields must be followed here.
    chart::RadiologyResultValues values;
    values.requestNum = requestNum;
    values.patientName = text::Trim(cell(1));
    values.examName = text::Trim(cell(2));
    values.date = text::Trim(cell(3));
    values.admission = text::Trim(cell(6));
    values.hospitalNumber = text::Trim(cell(7));
    values.room = text::Trim(cell(8));
    values.sex = text::Trim(cell(9));
    values.age = text::Trim(cell(10));
    values.address = text::Trim(cell(11));
    values.civilStatus = text::Trim(cell(12));
    values.attendingDoctor = text::Trim(cell(13));
    values.readingDoctor = text::Trim(cell(14));
    // What is neither X-ray nor CT scan is ultrasound, so a further radiology tab would need its
    // own case.
    const chart::RadiologySection section = tab == Xray     ? chart::RadiologySection::Xray
                                            : tab == CTScan ? chart::RadiologySection::CTScan
                                                            : chart::RadiologySection::Ultrasound;
    // The routine marks what it printed, while radiology's list still gives it as it was when the print began.
    chart::WaitingResult::Marked marked = chart::WaitingResult::Marked::Printed;
    // The return value says whether a result was found and printed, while marked says separately
    // whether it could be marked. A printed result can therefore still give a message.
    if (chart::PrintRadiologyResult(values, section, chart::RadiologyPrintCaller::Monitor, &marked))
        return NotMarked(tab, marked, whose);
    // Radiology has no result to read for the request: it is marked all the same, as the hospital's monitor does,
    // so the button stops calling for it; the nurse learns that nothing came out and where to ask.
    chart::MarkResultPrinted(DepartmentOf(tab), requestNum);
    return QStringLiteral("The %1 result of %2 was not printed: radiology has no released result for it. It was "
                          "taken off the list; ask radiology for the result.")
        .arg(QLatin1String(kWords[tab]), whose);
}

void frmAutoPrint::TellNotPrinted(const QStringList& notPrinted) {
    if (notPrinted.isEmpty()) return;
    // One box for the whole run, with a blank line between the messages, so Print All is not held
    // up by each of them.
    ui::MsgBox(notPrinted.join(QStringLiteral("\n\n")), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
}

void frmAutoPrint::PrintSelection_Click(Tab tab) {
    ui::FlexGrid& grid = *grids[tab];
    const int row = grid.Row();
    QStringList notPrinted;
    {
        // The inner block ends the hourglass before the messages appear.
        Hourglass wait(*this);
        // The grid's current row may be the heading or the blank row of an empty list. Neither is
        // printed.
        if (row >= 1 && row < grid.Rows() && !text::Trim(grid.TextMatrix(row, 1)).isEmpty()) {
            try {
                const QString told = PrintRow(tab, row, false);
                if (!told.isEmpty()) notPrinted << told;
            } catch (const std::exception& e) {
                ShowErrorMessage(e);
            }
        }
    }
    TellNotPrinted(notPrinted);
    // Done here as well because LoadList does not reach its own line for this when the query
    // fails.
    printSelection[tab]->setEnabled(false);
    // After a laboratory print the four lists are read again, and the window closes if they are
    // empty. After a radiology print only that tab's list is read.
    if (tab == Laboratory)
        LoadResultLists();
    else
        LoadList(tab); // the window stays open even when this was the last result
}

void frmAutoPrint::PrintAll_Click(Tab tab) {
    ui::FlexGrid& grid = *grids[tab];
    // Row 0 is the heading. The count holds for the whole run because the grid is reloaded only
    // after the loop, so printed rows do not shift the others.
    const int n = grid.Rows() - 1;
    QStringList notPrinted;
    {
        Hourglass wait(*this);
        status[tab]->show();
        progress[tab]->setRange(0, n);
        progress[tab]->setValue(0);
        progress[tab]->show();
        for (int i = 1; i <= n; ++i) {
            // A row is skipped only when both the name and the request number are blank. A row
            // with just one of them is still tried.
            if (text::Trim(grid.TextMatrix(i, 1)).isEmpty() && text::Trim(grid.TextMatrix(i, 5)).isEmpty()) continue;
            status[tab]->setText(QString::fromLatin1(kTabs[tab].statusPrefix) + QLatin1Char(' ') +
                                 grid.TextMatrix(i, 1) + QStringLiteral("'s ") + grid.TextMatrix(i, 2) +
                                 QStringLiteral(" result."));
            // The bar moves as a row begins, not when it is done, and skipped rows do not move it.
            progress[tab]->setValue(progress[tab]->value() + 1);
            try {
                const QString told = PrintRow(tab, i, true);
                if (!told.isEmpty()) notPrinted << told;
            } catch (const db::Error& e) {
                // The database is gone: what was printed stays marked, the rest stays queued, told once.
                ShowErrorMessage(e);
                // Leaves the loop only: the progress display is still hidden and the messages
                // collected so far are still shown.
                break;
            } catch (const std::exception& e) {
                // Other errors concern this one result, so the run goes on with the next row after
                // the message.
                ShowErrorMessage(e);
            }
        }
        status[tab]->hide();
        progress[tab]->hide();
    }
    TellNotPrinted(notPrinted);
    // Reads the four lists again, so results that could not be marked remain and the window closes
    // when nothing is left.
    LoadResultLists();
}

} // namespace results
