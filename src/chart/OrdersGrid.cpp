#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QEvent>
#include <QFont>

#include <vector>

#include <cmath>

namespace modGlobals {
QString SelectedExamRate;
namespace {
void ResetExamRate() { SelectedExamRate.clear(); }
const bool joinedRateReset = JoinSharedStateReset(&ResetExamRate);
} // namespace
} // namespace modGlobals

using namespace modGlobals;

namespace chart {

namespace {

QString Number(double v) { return QString::number(v, 'g', 15); }

// The amount of the first row as the hospital writes it: a blank before an amount that is not negative.
QString AmountText(const db::Recordset& rs) {
    if (rs.Eof()) return {};
    const db::Field f = rs.Fields(QStringLiteral("Amount"));
    if (f.IsNull()) return {};
    const double v = f.Double();
    return v < 0 ? Number(v) : QStringLiteral(" ") + Number(v);
}

// The description gives up width, down to a readable least, so that the amount stays in view on a narrow chart;
// it never grows past its design width.
void FitDescription(ui::FlexGrid& grid) {
    constexpr int kAmountCol = 5;
    constexpr int kDescriptionCol = 3;
    constexpr int kLeastPixels = 80;
    if (grid.columnCount() <= kAmountCol) return;
    int others = 0;
    for (int c = 0; c <= kAmountCol; ++c)
        if (c != kDescriptionCol && !grid.isColumnHidden(c)) others += grid.columnWidth(c);
    const int room = grid.viewport()->width() - others;
    grid.setColumnWidth(kDescriptionCol, std::clamp(room, kLeastPixels, ui::TwipsToPixels(4000)));
}

// What the columns were last sized for: whether amounts show, and the grid's width then. With it, what that sizing
// read besides (the view's width, the font and style the headings were measured in) and the columns it left.
struct Sizing {
    bool showAmounts = false;
    int width = 0;
    bool emptyGrid = false; // the headings and one empty row, as set up
    int viewportWidth = -1;
    QFont font;
    const QStyle* style = nullptr;
    std::vector<std::pair<int, bool>> columns; // width and hidden, by column
};

std::vector<std::pair<int, bool>> Columns(const ui::FlexGrid& grid) {
    std::vector<std::pair<int, bool>> columns(static_cast<size_t>(grid.columnCount()));
    for (int c = 0; c < grid.columnCount(); ++c) columns[static_cast<size_t>(c)] = {grid.columnWidth(c), grid.isColumnHidden(c)};
    return columns;
}

// The columns stand as a sizing for these amounts left them, and nothing it read has changed since: sizing them
// again would give each the width it has. The grid's texts are the caller's to check.
bool SizedAsBefore(const ui::FlexGrid& grid, bool showAmounts, const Sizing& sized) {
    if (!sized.emptyGrid || sized.showAmounts != showAmounts || sized.width != grid.width() ||
        sized.viewportWidth != grid.viewport()->width() || sized.style != grid.style() ||
        sized.columns.size() != static_cast<size_t>(grid.columnCount()) || !(sized.font == grid.font()))
        return false;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (sized.columns[static_cast<size_t>(c)] != std::pair(grid.columnWidth(c), grid.isColumnHidden(c)))
            return false;
    return true;
}

// The columns take their widths from the grid's own width as the chart shows it. The grid is set up before the
// chart is first shown and again while an opening lays the chart out, so they are taken again whenever that width
// changes.
void SizeOrderColumns(ui::FlexGrid& grid, bool showAmounts, Sizing& sized, bool emptyGrid = false) {
    const int w = static_cast<int>(std::lround(grid.width() * 15 / 13.0));
    grid.SetColWidth(0, 1);
    grid.SetColWidth(3, 4000);
    for (int c : {1, 2, 4, 6, 7}) grid.SetColWidth(c, w + 500);
    grid.SetColWidth(5, showAmounts ? w + 500 : 0);
    grid.SetColWidth(8, w + 3000);
    for (int c : {9, 10, 11, 12, 13, 14, 15, 16, 20}) grid.SetColWidth(c, 0);
    // The short columns keep their headings whole in the station's font; the description gives the width up.
    for (int c : {1, 2, 4, 5})
        if (grid.columnWidth(c) > 0) grid.WidenToContents(c);
    FitDescription(grid);
    sized = {showAmounts, grid.width(), emptyGrid, grid.viewport()->width(), grid.font(), grid.style(), Columns(grid)};
}

class ColumnsFollowWidth : public QObject {
public:
    static constexpr const char* kName = "ordersColumnsFollowWidth";
    explicit ColumnsFollowWidth(ui::FlexGrid& grid) : QObject(&grid), grid_(grid) {
        setObjectName(QLatin1String(kName));
        grid.viewport()->installEventFilter(this);
    }
    // The columns sized for the set-up; the grid's first set-up leaves a watcher behind, which sizes them again
    // as the grid's width changes. Both set-ups leave the grid empty; columns that stand as the last sizing of the
    // empty grid left them, with nothing it read changed since, are left as they are.
    static void SizeAndFollow(ui::FlexGrid& grid, bool showAmounts) {
        // Found by its name: a watcher has no type of its own to look for among the grid's children.
        if (auto* known = grid.findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) {
            Sizing& sized = static_cast<ColumnsFollowWidth*>(known)->sized;
            if (!SizedAsBefore(grid, showAmounts, sized)) SizeOrderColumns(grid, showAmounts, sized, true);
            return;
        }
        Sizing sized;
        SizeOrderColumns(grid, showAmounts, sized, true);
        (new ColumnsFollowWidth(grid))->sized = sized;
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Resize && e->type() != QEvent::Show) return false;
        if (grid_.isVisible() && grid_.width() != sized.width)
            SizeOrderColumns(grid_, sized.showAmounts, sized);
        else if (e->type() == QEvent::Resize)
            FitDescription(grid_);
        return false;
    }
    Sizing sized;

private:
    ui::FlexGrid& grid_;
};

} // namespace

namespace {

constexpr int kOrderColumns = 21;

const QStringList& OrderCaptions() {
    static const QStringList captions = {
        QStringLiteral(" "),           QStringLiteral("DEPT"),       QStringLiteral("CODE"),
        QStringLiteral("DESCRIPTION"), QStringLiteral("QTY"),        QStringLiteral("AMOUNT"),
        QStringLiteral("SECTION"),     QStringLiteral("STAT"),       QStringLiteral("REMARKS"),
        QStringLiteral("LIST"),        QStringLiteral("STRING"),     QStringLiteral("INDEX"),
        QStringLiteral("SPECIMEN"),    QStringLiteral("TRANSPLANT"), QStringLiteral("DIALYSIS")};
    return captions;
}

// The grid and its mark as its last set-up left it: one chart's grid is set up again at every opening.
struct SetUpMark {
    const ui::FlexGrid* grid = nullptr;
    quint64 mark = 0;
};
SetUpMark& OrdersSetUp() {
    static SetUpMark last;
    return last;
}

// The grid holds its headings and one empty row, as set up and emptied for the next patient: nothing of an order is
// left in it, not even a cell's colour.
bool HoldsNoOrder(const ui::FlexGrid& grid) {
    if (grid.Rows() != 2 || grid.Cols() != kOrderColumns || grid.FixedRows() != 1) return false;
    // Untouched since its set-up, or only emptied since: its cells need no reading.
    if (const SetUpMark& last = OrdersSetUp();
        last.grid == &grid && (grid.ContentMark() == last.mark || grid.ClearedSince(last.mark)))
        return true;
    const QStringList& captions = OrderCaptions();
    for (int c = 0; c < kOrderColumns; ++c) {
        if (grid.TextMatrix(0, c) != (c < captions.size() ? captions[c] : QString())) return false;
        if (c < grid.FixedCols() ? !grid.TextMatrix(1, c).isEmpty() : grid.item(1, c) != nullptr) return false;
    }
    return true;
}

} // namespace

void SetUpOrdersGrid(ui::FlexGrid& grid, bool showAmounts) {
    if (HoldsNoOrder(grid)) {
        // The emptied row's heading cells go as the set-up's clearing takes them, and the nurse is placed as it
        // places her. The grid repaints only what these few changes touch.
        for (int c = 0; c < grid.FixedCols(); ++c)
            delete grid.takeItem(1, c);
        grid.PlaceAt(grid.FixedRows(), grid.FixedCols());
        ColumnsFollowWidth::SizeAndFollow(grid, showAmounts);
        OrdersSetUp() = {&grid, grid.ContentMark()};
        return;
    }
    grid.setUpdatesEnabled(false);
    grid.clear();
    grid.SetRows(2);
    grid.SetCols(kOrderColumns);
    const QStringList& captions = OrderCaptions();
    for (int c = 0; c < captions.size(); ++c)
        grid.SetTextMatrix(0, c, captions[c]);
    ColumnsFollowWidth::SizeAndFollow(grid, showAmounts);
    grid.setUpdatesEnabled(true);
    OrdersSetUp() = {&grid, grid.ContentMark()};
}

namespace {

const QStringList& ProfileCaptions() {
    static const QStringList captions = {QStringLiteral(" "), QStringLiteral("ExamID"), QStringLiteral("ExamName"),
                                         QStringLiteral("ProfileID"), QStringLiteral("ProfileName")};
    return captions;
}

SetUpMark& ProfileSetUp() {
    static SetUpMark last;
    return last;
}

// The grid is as its set-up leaves it: the headings, one row without any cell, the first data cell current and
// alone selected. Setting it up again would change nothing.
bool HoldsNoProfileExam(const ui::FlexGrid& grid) {
    const QStringList& captions = ProfileCaptions();
    if (grid.rowCount() != 2 || grid.columnCount() != captions.size() || grid.currentRow() != 1 ||
        grid.currentColumn() != 1)
        return false;
    const SetUpMark& last = ProfileSetUp();
    // Cells untouched since the set-up need no reading.
    const bool untouched = last.grid == &grid && grid.ContentMark() == last.mark;
    for (int c = 0; !untouched && c < captions.size(); ++c) {
        const QTableWidgetItem* heading = grid.item(0, c);
        if (!heading || heading->text() != captions[c] || grid.item(1, c)) return false;
    }
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    return selected.size() == 1 && selected.front() == grid.model()->index(1, 1);
}

} // namespace

void SetUpProfileGrid(ui::FlexGrid& grid) {
    const QStringList& captions = ProfileCaptions();
    const int widths[5] = {1, 700, 2000, 700, 2000};
    if (!HoldsNoProfileExam(grid)) {
        grid.clear();
        grid.SetRows(2);
        grid.SetCols(5);
        for (int c = 0; c < 5; ++c) grid.SetTextMatrix(0, c, captions[c]);
    }
    for (int c = 0; c < 5; ++c) grid.SetColWidth(c, widths[c]);
    ProfileSetUp() = {&grid, grid.ContentMark()};
}

int FindOrder(const ui::FlexGrid& grid, const QString& dept, const QString& code, const QString& list) {
    const QString d = text::Trim(dept), c = text::Trim(code);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (text::Trim(grid.TextMatrix(r, colCode)) != c || text::Trim(grid.TextMatrix(r, colDept)) != d) continue;
        if (!list.isEmpty() && grid.TextMatrix(r, colList) != list) continue;
        return r;
    }
    return 0;
}

void RemoveOrder(ui::FlexGrid& grid, int row) {
    if (row < 1 || row >= grid.Rows()) return;
    if (grid.Rows() == 2) {
        for (int c = 1; c < grid.Cols(); ++c) grid.SetTextMatrix(1, c, QString());
    } else {
        grid.removeRow(row);
    }
}

// The exam lists price by the rate procedure and the chart's room class, with the HMO rate only for the HMO class and
// the class rate kept where the HMO has none; the typed request entry prices from the catalogue record instead.
QString PriceExam(const QString& dept, const QString& code, const QString& IdNum, const QString& RoomID,
                  const QString& roomClass) {
    const auto& p = clsParameters::Shared();
    QString rate;
    if (p.UseICURatesClinical) {
        rate = AmountText(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount ?, ?, ?, 'ICU'"),
                                    {dept, roomClass, code}));
    } else if ((dept == QStringLiteral("XR") || dept == QStringLiteral("US")) && RadioExamsAtICURate &&
               IsPatientInICU(IdNum)) {
        const QString sql = dept == QStringLiteral("XR")
                                ? QStringLiteral("Select XrayExamID as Code ,RateG as Amount From Build_FIle..tbCoXrayExam "
                                                 "where XrayExamid = ?")
                                : QStringLiteral("Select UltraExamID as Code ,RateG as Amount From "
                                                 "Build_FIle..TbCoUltraExam where UltraExamID = ?");
        rate = AmountText(Db().Open(sql, {code}));
    } else {
        rate = AmountText(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount ?, ?, ?"), {dept, roomClass, code}));
    }
    if (roomClass == QStringLiteral("H") && p.HMOOverrideICURate && p.HMORateByRoomClass)
        rate = PriceAtHMORate(rate, IdNum, RoomID, dept, code);
    if (p.AllowInternationalRate && !rate.isEmpty() && IsInternationalPatient(IdNum))
        rate = Number(rate.toDouble() * 1.1);
    SelectedExamRate = rate;
    return rate;
}

bool RefuseZeroAmount(const QString& amount) {
    if (text::Trim(amount).isEmpty() || text::Val(amount) != 0) return false;
    ui::MsgBox(QStringLiteral("Cannot charge examination with Zero(0) amount."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Exclamation);
    return true;
}

QStringList ListedExamCells(const ListedExam& exam, const QString& amount, const RemarksResult& remarks) {
    QStringList cells(21);
    cells[colDept] = exam.dept;
    cells[colCode] = exam.code;
    cells[colDescription] = exam.description;
    cells[colQty] = QStringLiteral("1");
    cells[colAmount] = amount;
    cells[colSection] = exam.section;
    cells[colStat] = remarks.statFlag;
    cells[colRemarks] = remarks.remarks;
    cells[colList] = exam.list;
    cells[colString] = exam.itemText;
    cells[colIndex] = QString::number(exam.index);
    cells[colSpecimen] = remarks.specimenCode;
    cells[colTransplant] = remarks.transplantCode;
    cells[colDialysis] = remarks.dialysisCode;
    cells[colAMPickUp] = remarks.amPickUp ? QStringLiteral("1") : QStringLiteral("0");
    cells[colReason] = remarks.reason;
    return cells;
}

} // namespace chart
