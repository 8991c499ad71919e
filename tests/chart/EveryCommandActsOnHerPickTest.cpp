// Every command of every window the station opens by name, and of every page of the chart, pressed once a list she
// picked from was read again without her row: it acts on her pick or refuses, never on a row she did not pick.
// The list is filled with the sweep's own rows, each cell telling its row; what a command sends to the database,
// says, or prints is searched for them. A command that takes the whole list (a save of every line, a print of all)
// sends every row; one that takes a single row she did not pick sends that row alone.
#include "EveryWindowFixture.h"
#include "SafeAnswers.h"
#include "core/clsParameters.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "shell/frmReportViewer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <set>

namespace {

// The rows of the sweep: her row is the second; read again, the list holds the first and third only. Each list swept
// marks its cells with a number of its own, so the rows another list was left holding are never taken for its own.
int& SweptList() {
    static int serial = 0;
    return serial;
}
QString SweepCell(int line, int col) {
    return QStringLiteral("L%1R%2c%3").arg(SweptList()).arg(line).arg(col);
}

void FillLines(ui::FlexGrid& grid, const QList<int>& lines) {
    const QSignalBlocker windowsHandlers(grid);
    if (grid.Cols() <= grid.FixedCols()) grid.SetCols(grid.FixedCols() + 3);
    for (int key : grid.KeyCols())
        if (key >= grid.Cols()) grid.SetCols(key + 1);
    grid.SetRows(grid.FixedRows());
    for (int line : lines) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        for (int c = 0; c < grid.Cols(); ++c)
            if (c >= grid.FixedCols() || grid.KeyCols().contains(c)) grid.SetTextMatrix(row, c, SweepCell(line, c));
    }
}

// The rows of the sweep a text tells of.
void LinesIn(const QString& text, std::set<int>& lines) {
    const QRegularExpression cell(QStringLiteral("L%1R([123])c\\d+").arg(SweptList()));
    for (auto m = cell.globalMatch(text); m.hasNext();)
        lines.insert(m.next().captured(1).toInt());
}

// Whatever a message says, answered by its safe button, and heard.
class HearingAnswers : public SafeAnswers {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        heard << text;
        return SafeAnswers::MsgBox(text, buttons, title, icon, defaultButton);
    }
    QStringList heard;
};

bool ClosesTheWindow(const QAbstractButton& b) {
    const QString caption = b.text().remove(u'&').trimmed().toLower();
    return caption == QLatin1String("exit") || caption == QLatin1String("close") ||
           caption == QLatin1String("cancel") || caption == QLatin1String("e&xit") ||
           b.objectName().contains(QLatin1String("Exit"), Qt::CaseInsensitive) ||
           b.objectName().contains(QLatin1String("Close"), Qt::CaseInsensitive);
}

// An entry grid's lines are typed, not picked: its commands take every line. The station names its entry grids so.
bool IsEntryLines(const QWidget& grid) {
    if (grid.objectName().contains(QLatin1String("Entry"), Qt::CaseInsensitive)) return true;
    for (const QWidget* w = grid.parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<const ui::EntryGrid*>(w)) return true;
    return false;
}

// Presses each command of `page` with `grid`'s pick gone; fails where one acts on a single row she did not pick.
void SweepCommands(QWidget& window, QWidget& page, ui::FlexGrid& grid, const QString& where) {
    if (IsEntryLines(grid)) return;
    QList<QPointer<QAbstractButton>> commands;
    for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !b->isHidden() &&
            b->parentWidget() != &grid && !ClosesTheWindow(*b))
            commands << b;
    const QPointer<ui::FlexGrid> list(&grid);
    const QPointer<QWidget> alive(&window);
    for (const QPointer<QAbstractButton>& command : commands) {
        if (!list || !alive || !command) return;
        ++SweptList();
        HearingAnswers answering;
        FillLines(*list, {1, 2, 3});
        const int hers = list->FixedRows() + 1;
        list->SetRow(hers);
        list->SetCol(qMin(list->FixedCols(), list->Cols() - 1));
        try {
            Q_EMIT list->cellClicked(hers, list->Col());
        } catch (const std::exception&) {
            continue; // the window cannot read the sweep's rows as its own
        }
        if (!list || !alive || !command) return;
        FillLines(*list, {1, 3});
        if (list->HasPick() || !command->isEnabled() || command->isHidden()) continue;
        QStringList sent;
        db::SetStatementWatch([&](const QString&, const db::Params& params) {
            for (const QVariant& v : params)
                sent << v.toString();
        });
        const std::vector<QWidget*> before = ui::Forms::Loaded();
        answering.heard.clear();
        try {
            command->click();
        } catch (const std::exception&) {
        }
        db::SetStatementWatch({});
        std::set<int> lines;
        for (const QString& s : sent)
            LinesIn(s, lines);
        for (const QString& s : answering.heard)
            LinesIn(s, lines);
        for (QWidget* w : ui::Forms::Loaded()) {
            if (std::find(before.begin(), before.end(), w) != before.end()) continue;
            if (auto* viewer = dynamic_cast<frmReportViewer*>(w); viewer && viewer->CRViewer1->ReportSource())
                for (const report::ParameterField& p : viewer->CRViewer1->ReportSource()->ParameterFields())
                    LinesIn(p.CurrentValue().toString(), lines);
            ui::Forms::Unload(w);
        }
        // A command that ends the window (a save that closes it) ends its sweep.
        if (!alive || !alive->isVisible()) return;
        lines.erase(2);
        EXPECT_NE(lines.size(), 1u) << where.toStdString() << ": "
                                    << (command ? command->objectName().toStdString() : "") << " (\""
                                    << (command ? command->text().toStdString() : "") << "\") acted on row "
                                    << *lines.begin() << " of " << grid.objectName().toStdString()
                                    << " with nothing picked";
    }
}

// Each list of a window with every command of the window.
void SweepWindow(QWidget& window, const QString& where) {
    QList<QPointer<ui::FlexGrid>> grids;
    for (QTableWidget* t : window.findChildren<QTableWidget*>())
        if (auto* g = dynamic_cast<ui::FlexGrid*>(t)) grids << g;
    const QPointer<QWidget> alive(&window);
    for (const QPointer<ui::FlexGrid>& grid : grids)
        if (alive && grid) SweepCommands(window, window, *grid, where);
}

// The commands print with the program's own layouts.
class EveryCommandActsOnHerPick : public EveryWindowTest {
protected:
    void SetUp() override {
        EveryWindowTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        EveryWindowTest::TearDown();
    }
};

// The chart's pages: each list with the commands of its own page of the chart, where the pulmonary results print
// and at the site that prints every row.
TEST_F(EveryCommandActsOnHerPick, OnEveryPageOfTheChart) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, Value, Status) "
                                "VALUES ('EnablePulmoResultPrint', '1', '1')"));
    clsParameters::Shared().LoadParameters();
    chart->Form_Activate();
    modGlobals::SiteCode = QStringLiteral("BRAV");
    // Every page and the pages inside them visited once, so each list is read as the nurse first sees it.
    for (QTabWidget* tabs : chart->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i)) tabs->setCurrentIndex(i);
    QTabWidget* pages = chart->tabSSTab1;
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        for (QTableWidget* t : page->findChildren<QTableWidget*>())
            if (auto* grid = dynamic_cast<ui::FlexGrid*>(t))
                SweepCommands(*chart, *page, *grid, QStringLiteral("frmFinal page %1").arg(i));
    }
}

class EveryWindowsCommandsActOnHerPick : public EveryCommandActsOnHerPick,
                                         public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWindowsCommandsActOnHerPick, WhenHerRowIsGone) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { SweepWindow(window, name); });
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsCommandsActOnHerPick, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
