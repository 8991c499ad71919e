/*
 * Reads typed quantities, copies a database answer into a grid, reads rows back as text and
 * watches widgets for focus. BindRows and the two row readers share one layout: answer field f
 * sits in grid column f + 1, and record r in grid row r + 1 below the headings. That is why a grid
 * row and an answer row can be compared text by text. Nothing here keeps state between calls, and
 * a focus watcher belongs to the widget it watches.
 */
#include "pharmacy/AdministrationSupport.h"
#include "core/ExamPrice.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QWidget>

namespace pharmacy {

std::optional<double> StrictQuantity(const QString& text) {
    // "2", "2." and ".5" match; a sign or an exponent does not, so "-1" and "1e3" give nothing.
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+(\.\d*)?|\.\d+)$)"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

QString QuantityText(double value) {
    return modGlobals::ExamAmountText(value);
}

void BindRows(ui::FlexGrid& grid, const db::Recordset& rows, std::initializer_list<int> centred) {
    const auto centre = [&grid, centred] {
        // Each cell told once, quietly: the view hears of the whole list at the end of the fill.
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c : centred)
                if (c < grid.Cols())
                    if (QTableWidgetItem* item = grid.item(r, c)) item->setTextAlignment(Qt::AlignCenter);
    };
    // Rows, columns and texts are left untouched here, so clearing the rows of an earlier fill is
    // up to the caller.
    if (rows.Empty()) {
        if (centred.size() > 0) {
            ui::FlexGrid::BulkFill bulk(grid);
            centre();
        }
        return;
    }
    const int fields = rows.FieldCount();
    const qsizetype count = rows.RecordCount();
    // The list's shape changes where the view sees it; only the cells are filled quietly.
    if (grid.Cols() < fields + 1) grid.SetCols(fields + 1);
    // One row more than the records, for the headings in row 0: 5 records make 6 rows.
    grid.SetRows(static_cast<int>(count) + 1);
    ui::FlexGrid::BulkFill bulk(grid);
    for (int f = 0; f < fields; ++f)
        grid.SetTextMatrix(0, f + 1, rows.FieldNames()[f]);
    for (qsizetype r = 0; r < count; ++r) {
        const auto& row = rows.RowAt(r);
        grid.SetRowTexts(static_cast<int>(r) + 1, 1, fields, [&row](int f) {
            return db::VariantText(row[static_cast<size_t>(f)]);
        });
    }
    centre();
}

QStringList ListedRow(const ui::FlexGrid& grid, int row, int fields) {
    QStringList texts;
    for (int f = 0; f < fields; ++f)
        texts << grid.TextMatrix(row, f + 1);
    return texts;
}

QStringList AnswerRow(const db::Recordset& rows, qsizetype index) {
    QStringList texts;
    const auto& row = rows.RowAt(index);
    for (int f = 0; f < rows.FieldCount(); ++f)
        texts << db::VariantText(row[static_cast<size_t>(f)]);
    return texts;
}

namespace {

class FocusWatch : public QObject {
public:
    FocusWatch(QWidget* watched, std::function<void()> onFocus, FocusFrom from)
        : QObject(watched), onFocus_(std::move(onFocus)), from_(from) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (from_ == FocusFrom::TheNurse &&
            (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
            return false;
        // Runs before the widget has handled the focus event itself; returning false afterwards
        // lets that handling go on.
        onFocus_();
        return false;
    }

private:
    std::function<void()> onFocus_;
    FocusFrom from_;
};

} // namespace

void OnFocusIn(QWidget* widget, std::function<void()> onFocus, FocusFrom from) {
    // No pointer is kept because the widget, as parent, deletes the watcher. A second call adds a
    // second watcher beside the first.
    new FocusWatch(widget, std::move(onFocus), from);
}

void MedicationNotice(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

} // namespace pharmacy
