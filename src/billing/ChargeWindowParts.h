#pragma once
// The parts the charge window and the receivable window show alike: the patient header, the department codes and
// the list of charges posted for the patient at this station.
#include "platform/ui/PickedRow.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;
namespace ui {
class FlexGrid;
}

namespace billing {

// The patient's header boxes, read-only, each named after its box.
struct PatientHeader {
    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr; // a window adds its own labels beside the boxes (column 8 and on)
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtRoom = nullptr, *txtSex = nullptr,
              *txtAge = nullptr, *txtBloodType = nullptr, *txtStatus = nullptr, *txtDob = nullptr,
              *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr, *txtAdiet = nullptr, *txtDiagnosis = nullptr,
              *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtDoctor3 = nullptr;
};
PatientHeader BuildPatientHeader(QWidget* parent);

// The "Department Codes" frame with its list (code and department per row).
QTreeWidget* BuildDepartmentList(QWidget* parent, QGroupBox*& frame);
// The departments the opener hands over ("lvwDepartments": code and name per row), in place of any listed before.
void FillDepartmentList(QTreeWidget& list, const QVariantMap& inputs);
// The header boxes the opener hands over, each by its box's name; the entry box is never filled this way.
void TakeHeaderInputs(QWidget& window, const QVariantMap& inputs, const QLineEdit* entryBox = nullptr);
// A code the list offers; a blank code never is.
bool DepartmentListed(const QTreeWidget& list, const QString& code);

// The patient's charges posted at the station, newest first, a revoked line in red; "No Charges Entered" in the
// list's place when there are none. Database failures reach the caller.
void LoadPostedCharges(ui::FlexGrid& list, QLabel& noCharges, const QString& hospNum, const QString& idNum);
// The columns of the posted list that the windows read, by their place in the list procedure's answer (its first
// column in the list's first): the charge window and the late charges read the same list alike. A hospital's
// procedure names its columns as it likes; their places are what the station relies on.
enum PostedColumn {
    postedDept = 1,
    postedCode,
    postedDescription,
    postedQty,
    postedAmount,
    postedSlip,
    postedDate,
    postedUser,
    postedLocation,
    postedPoster,
    postedPackage,
    postedDosage,
};

// The posted list keeps the line the nurse picked by what tells one posted line from another, wherever a reading of
// the list puts it; `commands` act on that line (reprint, revoke, close tank) and wait while it is gone.
void KeepPickedPostedLine(ui::FlexGrid& list, const QList<QWidget*>& commands);

// ---- revoking a posted line ----

// A posted line the nurse picked in the list to revoke: the list's cells as she saw them, and what is still charged
// on the line after its returns and earlier revocations as she was told before she confirmed. The revocation takes
// back exactly that, or nothing.
struct PostedLine {
    ui::PickedRow row;
    double quantity = 0, amount = 0;               // as posted
    double chargedQuantity = 0, chargedAmount = 0; // still charged when she confirmed
    QString Cell(int col) const { return row.Cell(col); }
    QString Description() const;
    bool StockLine() const; // a medicine or supply, kept on the stock card
    bool WholeLine() const; // nothing of it was returned or revoked yet
};
// The posted line at `row` of the list, as the nurse sees it; nothing for a row the list does not have.
std::optional<PostedLine> PickPostedLine(const ui::FlexGrid& list, int row);
// Reads what is still charged on the line into it; false when the slip holds no such line. Database failures reach
// the caller.
bool ReadStillCharged(PostedLine& line, const QString& idNum);
// Told before the question when part of the line was already returned or revoked: how much is left and taken back.
QString PartlyChargedText(const PostedLine& line);
// Inside a transaction, read through the lock: whether the list of the patient's charges still holds the line the
// nurse was asked about as she saw it.
bool LineStillListed(const PostedLine& line, const QString& hospNum, const QString& idNum);
// Inside the revocation's transaction, read through the lock: the line the nurse was asked about, as the list of the
// patient's charges holds it now. The refusal to show once the transaction is over when it no longer stands there as
// she saw it; nothing when it does.
std::optional<QString> ListedLineChanged(const PostedLine& line, const QString& hospNum, const QString& idNum);
// Inside the revocation's transaction, read through the lock: the line the nurse confirmed, as the list of the
// patient's charges holds it now, and what is still charged on it. The refusal to show once the transaction is over
// when another station revoked, returned or changed any of it meanwhile; nothing when it stands as she confirmed.
std::optional<QString> ConfirmedLineChanged(const PostedLine& line, const QString& hospNum, const QString& idNum);
// The refusal of a line with nothing left to take back.
QString NothingChargedText();
// The refusal of a line with something charged when the nurse confirmed it and nothing when it was read again under
// the lock: another station took it back first. `cannot` opens it in the window's own words.
QString TakenBackElsewhereText(const PostedLine& line,
                               const QString& cannot = QStringLiteral("Can't revoke this charge."));
// A quantity or amount as the charge procedures take it from the list: the list's own text when the whole line
// goes, the plain decimal of what is left otherwise.
QString ListNumber(const QString& listed, double value);

// Lines typed into an entry grid (a department or an item in a row, or text in its entry box) and not yet saved:
// leaving the window would drop them.
bool HoldsTypedLines(const ui::FlexGrid& grid, const QLineEdit& entryBox, int deptColumn, int codeColumn);

} // namespace billing
