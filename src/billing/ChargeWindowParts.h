#pragma once
// The parts the charge window and the receivable window show alike: the patient header, the department codes and
// the list of charges posted for the patient at this station.
#include <QString>
#include <QVariantMap>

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
// The list's column holding the posted charges' field of that name (as the list procedure names it), or `column`
// when the procedure answers without such a name; -1 when the list has no such column.
int PostedChargeColumn(const ui::FlexGrid& list, const QString& name, int column);

// Lines typed into an entry grid (a department or an item in a row, or text in its entry box) and not yet saved:
// leaving the window would drop them.
bool HoldsTypedLines(const ui::FlexGrid& grid, const QLineEdit& entryBox, int deptColumn, int codeColumn);

} // namespace billing
