#pragma once
// What the administration record and its dialogs share: reading a quantity as the nurse typed it, writing one
// back, binding an answer to a list, and the record's notices.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

class QWidget;

namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace pharmacy {

// The whole trimmed text as a plain decimal number (digits with at most one point), or nothing: "1/2", "." and
// "1,5" are not quantities.
std::optional<double> StrictQuantity(const QString& text);
// A quantity as its shortest decimal text, at most 15 significant digits (0.333333333333333, 0.2, 3).
QString QuantityText(double value);
// The answer's rows into the list from column 1 on, the answer's own names heading the columns; a list without
// rows keeps the headings it was laid out with. The texts of the `centred` columns, headings included, are centred.
void BindRows(ui::FlexGrid& grid, const db::Recordset& rows, std::initializer_list<int> centred = {});
// A list's row as BindRows showed it, and an answer's row as BindRows would show it: a revocation compares the two
// under its lock, so only the row her question was about goes.
QStringList ListedRow(const ui::FlexGrid& grid, int row, int fields);
QStringList AnswerRow(const db::Recordset& rows, qsizetype index);
// Whence the focus comes for OnFocusIn: any way, or from the nurse's click or key only (not the window becoming
// active again, after a message or a menu).
enum class FocusFrom { Anywhere, TheNurse };
// Runs `onFocus` each time the widget takes the focus.
void OnFocusIn(QWidget* widget, std::function<void()> onFocus, FocusFrom from = FocusFrom::Anywhere);
// An information notice titled "Notification".
void MedicationNotice(const QString& text);

} // namespace pharmacy
