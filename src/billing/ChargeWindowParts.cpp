#include "billing/ChargeWindowParts.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/ScreenFit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace billing {

namespace parts {

constexpr quint32 kRevokedColour = 255; // red

QLineEdit* HeaderBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    ui::ShowFromStart(box);
    return box;
}

} // namespace parts

PatientHeader BuildPatientHeader(QWidget* parent) {
    PatientHeader h;
    h.frame = new QGroupBox(parent);
    h.grid = new QGridLayout(h.frame);
    h.grid->setContentsMargins(6, 4, 6, 4);
    h.grid->setVerticalSpacing(2);
    QWidget* f = h.frame;
    using parts::HeaderBox;
    h.txtPatient = HeaderBox(f, "txtPatient");
    h.txtId = HeaderBox(f, "txtId");
    h.txtPno = HeaderBox(f, "txtPno");
    h.txtRoom = HeaderBox(f, "txtRoom");
    h.txtSex = HeaderBox(f, "txtSex");
    h.txtAge = HeaderBox(f, "txtAge");
    h.txtBloodType = HeaderBox(f, "txtBloodType");
    h.txtStatus = HeaderBox(f, "txtStatus");
    h.txtDob = HeaderBox(f, "txtDob");
    h.txtDateAdmitted = HeaderBox(f, "txtDateAdmitted");
    h.txtDateDischarged = HeaderBox(f, "txtDateDischarged");
    h.txtAdiet = HeaderBox(f, "txtAdiet");
    h.txtDiagnosis = HeaderBox(f, "txtDiagnosis");
    h.txtDoctor1 = HeaderBox(f, "txtDoctor1");
    h.txtDoctor2 = HeaderBox(f, "txtDoctor2");
    h.txtDoctor3 = HeaderBox(f, "txtDoctor3");
    const auto place = [&](const char* caption, QWidget* box, int row, int col, int span = 1) {
        h.grid->addWidget(new QLabel(QString::fromUtf8(caption), f), row, col);
        h.grid->addWidget(box, row, col + 1, 1, span);
    };
    place("Patient Name", h.txtPatient, 0, 0, 3);
    place("Admission#", h.txtId, 0, 4);
    place("Hospital#", h.txtPno, 0, 6);
    place("Room #", h.txtRoom, 1, 0);
    place("Sex", h.txtSex, 1, 2);
    place("Age", h.txtAge, 1, 4);
    place("B.T.", h.txtBloodType, 1, 6);
    place("Status", h.txtStatus, 2, 0);
    place("Birthdate", h.txtDob, 2, 2);
    place("Diet", h.txtAdiet, 2, 4);
    place("Diag.", h.txtDiagnosis, 2, 6);
    place("ADM. Date", h.txtDateAdmitted, 3, 0);
    place("DCR. Date", h.txtDateDischarged, 3, 2);
    place("Admitting Dr.:", h.txtDoctor1, 4, 0, 3);
    place("Attending Dr.:", h.txtDoctor2, 4, 4);
    place("Attending Dr.:", h.txtDoctor3, 4, 6);
    return h;
}

QTreeWidget* BuildDepartmentList(QWidget* parent, QGroupBox*& frame) {
    frame = new QGroupBox(QStringLiteral("Department Codes"), parent);
    auto* list = new QTreeWidget(frame);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    list->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 50);
    list->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(frame))->addWidget(list);
    frame->setMaximumWidth(230);
    return list;
}

bool DepartmentListed(const QTreeWidget& list, const QString& code) {
    if (text::Trim(code).isEmpty()) return false;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (text::Trim(list.topLevelItem(i)->text(0)) == text::Trim(code)) return true;
    return false;
}

namespace {
QString PostedListCall() {
    return QStringLiteral("STATION..List_All_ICCharges ?, ?, ?");
}

// A row of the posted list as the list shows it: an empty header cell, then the procedure's columns.
QStringList PostedChargeCells(const db::Recordset& rs) {
    QStringList cells{QString()};
    for (int f = 0; f < rs.FieldCount(); ++f)
        cells << rs.Fields(f).Text();
    // The posting time as the station writes times.
    if (const auto posted = text::ParseDateTime(cells.value(postedDate)))
        cells[postedDate] = text::FormatDateTime(*posted);
    return cells;
}

QString Number(double value) {
    return QString::number(value, 'g', 15);
}
} // namespace

void LoadPostedCharges(ui::FlexGrid& list, QLabel& noCharges, const QString& hospNum, const QString& idNum) {
    struct Redraw {
        ui::FlexGrid& grid;
        ~Redraw() { grid.setUpdatesEnabled(true); }
    } redraw{list};
    list.setUpdatesEnabled(false);
    list.SetRows(0);
    list.SetCols(0);
    const QStringList headings{QStringLiteral("  "),          QStringLiteral("Dept. "),
                               QStringLiteral("Item. #"),     QStringLiteral(" Item   Description    "),
                               QStringLiteral("QTY"),         QStringLiteral("Amount "),
                               QStringLiteral("ChargeSlip #")};
    db::Recordset rs = Db().Open(PostedListCall(), {hospNum, idNum, modGlobals::StationCode});
    const int cols = std::max<int>(8, rs.FieldCount() + 1);
    list.SetCols(cols);
    list.SetRows(2);
    for (int c = 0; c < headings.size(); ++c)
        list.SetTextMatrix(0, c, headings[c]);
    const int w = static_cast<int>(std::lround(std::max(list.width(), 1000) * 15.0));
    const int deptWidth = w / 15;
    const int widths[8] = {1,
                           deptWidth,
                           w / 13,
                           static_cast<int>(std::lround(deptWidth * 7.5)),
                           w / 20,
                           modGlobals::ShowAmounts ? 2 * deptWidth + 60 : 0,
                           2 * deptWidth + 160,
                           2000};
    for (int c = 0; c < cols; ++c)
        list.SetColWidth(c, c < 8 ? widths[c] : 0);
    if (rs.Eof()) {
        list.setEnabled(false);
        noCharges.show();
        return;
    }
    for (; !rs.Eof(); rs.MoveNext())
        list.AddDataRow(PostedChargeCells(rs));
    noCharges.hide();
    list.setEnabled(true);
    for (int r = 1; r < list.Rows(); ++r)
        if (text::Trim(list.TextMatrix(r, 4)).startsWith(u'-')) list.SetRowForeColor(r, parts::kRevokedColour);
}

// ---- revoking a posted line ----

namespace {

struct Charged {
    double quantity = 0, amount = 0;
};

// What is still charged on the line: its posting less its revocations and returns, and for a medicine or supply
// less the return requests still on their way to the pharmacy. Nothing when the slip holds no such line.
std::optional<Charged> StillCharged(const PostedLine& line, const QString& idNum) {
    const db::Recordset rs =
        Db().OpenGuarding(QStringLiteral("STATION..sp_VerifyNurse_Charges ?, ?, ?, ?"),
                          {idNum, line.Cell(postedCode), line.Cell(postedSlip), line.Cell(postedDept)});
    if (rs.Eof()) return std::nullopt;
    Charged left;
    left.amount = rs.Fields(QStringLiteral("Amount")).Double();
    // The procedure answers the amount alone: the quantity is in the same share of the posting.
    left.quantity = line.amount != 0 ? line.quantity * left.amount / line.amount : line.quantity;
    if (line.StockLine()) {
        const double requested = modGlobals::PendingReturnRequests(text::Trim(idNum), text::Trim(line.Cell(postedSlip)),
                                                                   text::Trim(line.Cell(postedCode)));
        if (requested != 0) {
            left.quantity -= requested;
            left.amount -= line.quantity != 0 ? requested * line.amount / line.quantity : 0;
        }
    }
    return left;
}

bool Same(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// The line as the nurse saw it when she was asked: every column the list shows of it, the description her question
// named and the package and dosage the revocation writes back among them.
bool SameLine(const QStringList& cells, const PostedLine& line) {
    for (int col = postedDept; col < std::max<int>(static_cast<int>(cells.size()), line.row.Cols()); ++col)
        if (cells.value(col) != line.Cell(col)) return false;
    return true;
}

QString OfSlip(const PostedLine& line) {
    return ui::Isolated(line.Description()) + QStringLiteral(" of charge slip ") + text::Trim(line.Cell(postedSlip));
}

} // namespace

void KeepPickedPostedLine(ui::FlexGrid& list, const QList<QWidget*>& commands) {
    list.SetKeyCols({postedDept, postedCode, postedQty, postedAmount, postedSlip, postedDate, postedUser,
                     postedLocation});
    list.SetRowCommands(commands);
}

QString PostedLine::Description() const {
    return text::Trim(Cell(postedDescription));
}

bool PostedLine::StockLine() const {
    return !text::Trim(Cell(postedLocation)).isEmpty();
}

bool PostedLine::WholeLine() const {
    return Same(chargedQuantity, quantity) && Same(chargedAmount, amount);
}

std::optional<PostedLine> PickPostedLine(const ui::FlexGrid& list, int row) {
    auto picked = ui::PickedRow::Of(list, row);
    if (!picked) return std::nullopt;
    PostedLine line{std::move(*picked)};
    line.quantity = text::Val(line.Cell(postedQty));
    line.amount = text::Val(line.Cell(postedAmount));
    return line;
}

bool ReadStillCharged(PostedLine& line, const QString& idNum) {
    const auto charged = StillCharged(line, idNum);
    if (!charged) return false;
    line.chargedQuantity = charged->quantity;
    line.chargedAmount = charged->amount;
    return true;
}

QString PartlyChargedText(const PostedLine& line) {
    return QStringLiteral("Only ") + Number(line.chargedQuantity) + QStringLiteral(" of the ") + Number(line.quantity) +
           u' ' + OfSlip(line) +
           QStringLiteral(" are still charged; the rest was returned or revoked. Revoking the line takes back these ") +
           Number(line.chargedQuantity) + u'.';
}

QString ListNumber(const QString& listed, double value) {
    return Same(text::Val(listed), value) ? listed : Number(value);
}

QString NothingChargedText() {
    return QStringLiteral("Can't revoke this charge. The Total Amount is already zero.");
}

QString TakenBackElsewhereText(const PostedLine& line, const QString& cannot) {
    return cannot + QStringLiteral(" Another station revoked or returned ") + OfSlip(line) +
           QStringLiteral(" first: the Total Amount is already zero. Nothing was revoked; look at the list again.");
}

bool LineStillListed(const PostedLine& line, const QString& hospNum, const QString& idNum) {
    bool listed = false;
    for (db::Recordset rs = Db().OpenLocked(PostedListCall(), {hospNum, idNum, modGlobals::StationCode});
         !rs.Eof() && !listed; rs.MoveNext())
        listed = SameLine(PostedChargeCells(rs), line);
    return listed;
}

std::optional<QString> ListedLineChanged(const PostedLine& line, const QString& hospNum, const QString& idNum) {
    if (!LineStillListed(line, hospNum, idNum))
        return ui::ChangedBeforeItWentText(QStringLiteral("this charge"), ui::Gone::Revoked);
    return std::nullopt;
}

std::optional<QString> ConfirmedLineChanged(const PostedLine& line, const QString& hospNum, const QString& idNum) {
    if (auto changed = ListedLineChanged(line, hospNum, idNum)) return changed;
    const auto now = StillCharged(line, idNum);
    // Something was still charged when she confirmed it: another station took the rest back meanwhile.
    if (!now || now->amount <= 0 || now->quantity <= 0) return TakenBackElsewhereText(line);
    if (!Same(now->quantity, line.chargedQuantity) || !Same(now->amount, line.chargedAmount))
        return QStringLiteral("Can't revoke this charge. Another station returned or revoked some of ") + OfSlip(line) +
               QStringLiteral(" meanwhile: ") + Number(now->quantity) +
               QStringLiteral(" still charged, where you confirmed ") + Number(line.chargedQuantity) +
               QStringLiteral(". Nothing was revoked; look at the list again.");
    return std::nullopt;
}

void FillDepartmentList(QTreeWidget& list, const QVariantMap& inputs) {
    list.clear();
    for (const QVariant& department : inputs.value(QStringLiteral("lvwDepartments")).toList()) {
        const QVariantList cells = department.toList();
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{cells.value(0).toString(), cells.value(1).toString()}));
    }
}

void TakeHeaderInputs(QWidget& window, const QVariantMap& inputs, const QLineEdit* entryBox) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box != entryBox && inputs.contains(box->objectName()))
            box->setText(inputs.value(box->objectName()).toString());
}

bool HoldsTypedLines(const ui::FlexGrid& grid, const QLineEdit& entryBox, int deptColumn, int codeColumn) {
    if (!text::Trim(entryBox.text()).isEmpty() && entryBox.isVisible()) return true;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (!text::Trim(grid.TextMatrix(row, deptColumn)).isEmpty() ||
            !text::Trim(grid.TextMatrix(row, codeColumn)).isEmpty())
            return true;
    return false;
}

} // namespace billing
