/*
 * Runs the department checklists as one dialog class, driven by a table with a row for each
 * department. The dialog borrows the chart's exam list while it is open; ticking an item runs the
 * guards, prices the exam, asks for remarks and adds a row to the chart's orders grid, and
 * unticking removes that row. The grid is the authority: after an attempt to order, the tick is
 * set to match it. ClickedItemText links an item to its row and must be set before the grid is
 * searched.
 */
#include "requests/frmExamChecklist.h"
#include "chart/DepartmentGate.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "components/clsPatientSearch.h"
#include "core/ExamChecks.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "requests/ChecklistPrice.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

using namespace modGlobals;
using components::clsAdmission;

namespace requests {

namespace {

// The entries rely on two rules. A null clearance skips the cash-basis check in PassesGuards, so
// each member with a clearance also needs an exam table and key. A member without a table must be
// priced None or RateProcedure, because the other kinds may read a rate from that table.
constexpr std::array<ChecklistMember, 7> kMembers = {{
    {"frmAudio", "Audiometry Examinations", "AU", "lstListAudio", "txtAUDept", "cmdAUexit", nullptr, nullptr, nullptr,
     ChecklistPricing::None},
    {"frmCTfile", "CT Scan Examinations", "CT", "lstListCT", "txtCtdept", "cmdCTExit", &clsAdmission::OkeyCT,
     "Build_File..TbCoCTExam", "CTExamID", ChecklistPricing::SpecialAndIcuRate},
    {"frmHeart", "Heart Station Examinations", "HS", "lstListHS", "txtHSDept", "cmdHSexit", &clsAdmission::OkeyHS,
     "Build_File..TbCoHSExam", "HSExamID", ChecklistPricing::SpecialRate},
    {"frmNuclear", "Nuclear Medicine Examinations", "NU", "lstListNuclear", "txtNUDept", "cmdNUexit", nullptr,
     "Build_File..tbCoNucExam", "NucExamID", ChecklistPricing::SpecialRate},
    {"frmPTFile", "PTExaminations", "PT", "lstListPT", "txtPtDept", "cmdPTExit", &clsAdmission::OkeyPT,
     "Build_File..TbCoPTExam", "PTExamID", ChecklistPricing::SpecialRate},
    {"frmRTfile", "Pulmonary Examinations", "PA", "lstListRTS", "txtRTdept", "cmdRTExit", &clsAdmission::OkeyRTS,
     "Build_File..TbCoRTSExam", "RTSExamID", ChecklistPricing::SpecialRate},
    {"frmNeuRoExams", "Neurology Examinations", "NE", "lstListNeuro", "txtNEDept", "cmdNEexit", nullptr, nullptr,
     nullptr, ChecklistPricing::RateProcedure},
}};

void Refuse(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Restricted"), ui::Icon::Exclamation);
}

} // namespace

std::span<const ChecklistMember> ChecklistMembers() {
    return kMembers;
}

// Upper and lower case make no difference. Null means no checklist has that name; otherwise the
// pointer leads into the constant table and stays valid.
const ChecklistMember* FindChecklistMember(const QString& window) {
    for (const ChecklistMember& m : kMembers)
        if (window.compare(QLatin1String(m.window), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

frmExamChecklist::frmExamChecklist(const ChecklistMember& member, frmFinal& chart)
    : QDialog(chart.checklistHolder), member_(member), chart_(chart) {
    setObjectName(QString::fromLatin1(member.window));
    setWindowTitle(QString::fromLatin1(member.caption));
    lstList = chart.ExamList(QString::fromLatin1(member.list));
    // A chart without a list of this name gets a new one, owned by the chart's holder like the
    // others, so that later steps need not tell the two cases apart.
    if (!lstList) {
        lstList = new QListWidget(chart.checklistHolder);
        lstList->setObjectName(QString::fromLatin1(member.list));
    }
    // Must be noted before the layout takes the list in, because that makes this dialog its
    // parent.
    listHome_ = lstList->parentWidget();
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QString::fromLatin1(member.deptBox));
    txtDept->hide(); // carries the chart's entry; the nurse does not type here
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QString::fromLatin1(member.closeButton));

    // A fixed-pitch font lines up the department and code columns of the item texts.
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    lstList->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstList, 1);
    layout->addWidget(txtDept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    lstList->show();
    // Wide enough for 60 characters of the fixed-pitch font plus 60 pixels for the frame and
    // scroll bar.
    resize(lstList->fontMetrics().horizontalAdvance(QString(60, u'M')) + 60, 420);

    // A change of tick does not by itself make the item current, yet lstList_Click works on the
    // current item. NoUpdate moves the current item without touching the selection.
    connect(lstList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        lstList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        lstList_Click();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Without the move the list would be deleted along with the dialog, as one of its children, and
// the chart would lose it.
frmExamChecklist::~frmExamChecklist() {
    // The list and its ticks go back to the chart, which refills it when it initialises.
    if (listHome_) lstList->setParent(listHome_);
}

// Handles a change of tick in either direction. ClickedItemText and ItemHasOrderRow are refreshed
// first, because the removal, the guards' result and the new order depend on them.
void frmExamChecklist::lstList_Click() {
    QListWidgetItem* item = lstList->currentItem();
    if (!item) return;
    ClickedItemText = item->text();
    CheckItemInOrders();
    if (item->checkState() != Qt::Checked) {
        RemoveItemOrderRow();
        return;
    }
    try {
        const QString code = chart::ItemOf(item).code;
        // An exam that already has its row keeps it, and its tick, whatever a guard says on this click.
        if (PassesGuards(code) && !ItemHasOrderRow) OrderExam(item);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Also reached after a refusal, a cancelled remark or an error, so an exam that got no row
    // loses its tick again.
    ShowOrderState(item);
}

// True means the exam may be ordered. The checks stop at the first objection, so the nurse sees
// one message at a time, and the question about repeating a processed exam comes last.
bool frmExamChecklist::PassesGuards(const QString& code) {
    const QString IdNum = chart_.txtId->text();
    const QString dept = QString::fromLatin1(member_.dept);
    // The conditions run from cheap to costly: the catalogue is queried only at this site, for a
    // department with a clearance and a patient without credit.
    if (member_.clearance && SiteCode == QStringLiteral("ZUL") && !chart::HasCredit(IdNum, member_.clearance) &&
        IsRestrictedForCashBasis(code))
        return false;
    if (WarnExamAlreadyRequested(IdNum, code, dept)) return false;
    return !ConfirmRepeatProcessedExam(IdNum, code, dept);
}

bool frmExamChecklist::IsRestrictedForCashBasis(const QString& code) {
    switch (RestrictionOf(member_, code)) {
    case CashBasisRestriction::Unrestricted:
        return false;
    case CashBasisRestriction::Restricted:
        Refuse(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
        return true;
    case CashBasisRestriction::NotInCatalogue:
        // Nothing tells whether a cash-basis patient may have it: it is refused until the catalogue holds it.
        Refuse(QStringLiteral("Item/Exam is not in the catalogue! "));
        return true;
    }
    // Reached only by a value outside the three cases; it refuses as well.
    return true;
}

void frmExamChecklist::OrderExam(QListWidgetItem* item) {
    const chart::ExamItem exam = chart::ItemOf(item);
    const QString amount = member_.pricing == ChecklistPricing::None
                               ? QString()
                               : PriceChecklistExam(member_, exam.code, chart_.txtId->text(), chart_.txtRoom->text(),
                                                    chart_.RoomClass());
    if (chart::RefuseZeroAmount(amount)) return;
    const auto remarks = frmRemarks::Ask(exam.dept);
    // No answer means the nurse cancelled, and no row is added. An empty remark is still an answer
    // and lets the order go on.
    if (!remarks) return;
    // The row carries the item's full text, the same text by which CheckItemInOrders and
    // RemoveItemOrderRow look for it later.
    chart_.mshflexOrders->AddDataRow(chart::ListedExamCells({.dept = exam.dept,
                                                             .code = exam.code,
                                                             .description = exam.description,
                                                             .section = QString(),
                                                             .list = lstList->objectName(),
                                                             .itemText = ClickedItemText,
                                                             .index = lstList->row(item)},
                                                            amount, *remarks));
}

void frmExamChecklist::ShowOrderState(QListWidgetItem* item) {
    CheckItemInOrders();
    // Setting the tick would raise itemChanged again and run lstList_Click a second time from
    // within itself.
    const QSignalBlocker block(lstList);
    item->setCheckState(ItemHasOrderRow ? Qt::Checked : Qt::Unchecked);
}

// Starts at row 1 to pass over the heading and stops at the first match. The whole text must be
// equal; an empty one never matches, or blank rows would count as orders.
void frmExamChecklist::CheckItemInOrders() {
    const ui::FlexGrid& grid = *chart_.mshflexOrders;
    ItemHasOrderRow = false;
    if (ClickedItemText.isEmpty()) return;
    for (int r = 1; r < grid.Rows() && !ItemHasOrderRow; ++r)
        ItemHasOrderRow = grid.TextMatrix(r, chart::colString) == ClickedItemText;
}

void frmExamChecklist::RemoveItemOrderRow() {
    ui::FlexGrid& grid = *chart_.mshflexOrders;
    if (ClickedItemText.isEmpty()) return;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, chart::colString) != ClickedItemText) continue;
        // Removes the first matching row only and returns at once, since the row numbers no longer
        // hold after a removal.
        chart::RemoveOrder(grid, r);
        return;
    }
}

// Calls QDialog::reject directly, because this class's own reject leads back here and would never
// end.
void frmExamChecklist::cmdExit_Click() {
    if (frmFinal* chart = ui::Forms::Find<frmFinal>()) chart->UntickOtherDepartment(text::Trim(txtDept->text()));
    QDialog::reject();
}

// Escape and the window's close box arrive here, so they tell the chart about the department just
// as the Close button does.
void frmExamChecklist::reject() {
    cmdExit_Click();
}

void RegisterExamChecklists() {
    for (const ChecklistMember& member : kMembers) {
        // The reference to member may be kept in the stored function because the table lasts as
        // long as the program.
        ui::RegisterWindow(QString::fromLatin1(member.window), [&member](const QVariantMap& inputs) {
            // The checklists order for the chart's patient; without a chart there is nothing to order for.
            frmFinal* chart = ui::Forms::Find<frmFinal>();
            if (!chart) return QVariantMap();
            // A local window, so its destructor gives the list back to the chart as soon as the
            // modal call is over.
            frmExamChecklist window(member, *chart);
            // The name of the department box is also the key of the input, for example "txtCtdept"
            // for the CT checklist.
            window.txtDept->setText(inputs.value(QString::fromLatin1(member.deptBox)).toString());
            ui::ShowModal(window);
            return QVariantMap();
        });
    }
}

} // namespace requests
