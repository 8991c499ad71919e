// The chart's exam ordering: the lists' clicks, the orders grid and the room check before a save.
#include "chart/DepartmentGate.h"
#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "components/clsPatientSearch.h"
#include "core/ExamChecks.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

using namespace modGlobals;

namespace {

const QString kOrdersTitle = QStringLiteral("Notification");

// One row describes one of the chart's three exam lists, so that a single ExamClick serves them
// all. The list name is the list's object name: ExamList resolves it, and the same name is kept in
// each order row to lead back to the box that was ticked. The credit is a pointer to a member of
// clsAdmission, read through HasCredit and the gate.
struct ExamFamily {
    const char* list;
    const char* dept;
    const char* refusal;
    const char* departmentPhrase;
    bool components::clsAdmission::*credit;
    const char* chargesPhrase;
    const char* restrictedQuery;
};

// The position in this table is the index given to ExamClick by the connections and by the three
// Click methods: 0 laboratory, 1 X-ray, 2 ultrasound. ExamClick also takes index 0 to mean
// laboratory, so the rows cannot be reordered without changing those places.
const ExamFamily kFamilies[3] = {
    {"lstListLaboratory", "LB", "Sorry, you don't have access right to Request Laboratory Exams.",
     "Laboratory Department", &components::clsAdmission::OkeyLab, "Laboratory Charges",
     "Select IsNull(Unrestricted, '0') as Value from Build_File..TbCoLabExam where LabExamID = ?"},
    {"lstListXray", "XR", "Sorry, you don't have access right to Request Xray Exams.", "Xray Department",
     &components::clsAdmission::OkeyXray, "Xray Charges",
     "Select IsNull(Unrestricted, '0') as Value from Build_File..TbCoXrayExam where XrayExamID = ?"},
    {"lstListUltra", "US", "Sorry, you don't have access right to Request Ultrasound Exams.", "Ultrasound Department",
     &components::clsAdmission::OkeyUltra, "Ultrasound Charges",
     "Select IsNull(Unrestricted, '0') as Value from Build_File..TbCoUltraExam where UltraExamID = ?"},
};

// An exam of a cash-basis patient passes the bypass only when the catalogue marks it unrestricted.
bool IsRestricted(const ExamFamily& family, const QString& code) {
    const db::Recordset rs = Db().Open(QString::fromLatin1(family.restrictedQuery), {code});
    // An exam with no catalogue row counts as restricted, and so does a null Unrestricted, which
    // the query turns into '0'. Any other text lets the exam through.
    return rs.Eof() || text::Trim(rs.Fields(QStringLiteral("Value")).Text()) == QStringLiteral("0");
}

} // namespace

// Creates the hidden parts first and calls Form_Initialize last, because that call sets up
// mshflexProfileList and hands checklistHolder to the catalogue filling. Both must exist by then.
void frmFinal::BuildExamOrdering() {
    // The member exams of the ticked profiles are kept, never shown: outside the ordering page, so that greying
    // the page while a patient loads does not go through the grid's parts too.
    mshflexProfileList = new ui::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();
    checklistHolder = new QWidget(this);
    checklistHolder->setObjectName(QStringLiteral("checklistHolder"));
    checklistHolder->hide();
    // Same order as kFamilies, since the loop index goes on to ExamClick.
    QListWidget* lists[3] = {lstListLaboratory, lstListXray, lstListUltra};
    for (int f = 0; f < 3; ++f) {
        QListWidget* list = lists[f];
        connect(list, &QListWidget::itemChanged, this, [this, list, f](QListWidgetItem* item) {
            if (list->signalsBlocked()) return;
            // The box that changed need not belong to the current row, while ExamClick reads the
            // list's current item. The changed row is therefore made current first; NoUpdate
            // leaves the selection as it was.
            list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            ExamClick(f);
        });
        // A double-click on an exam's name ticks or unticks it as its check box does; one on the check box itself
        // is the box's own.
        connect(list, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
            // Changing the check state raises itemChanged, so a double-click goes through
            // ExamClick just as a click on the box does. A row that is disabled or has no check
            // box is left alone.
            if (item->flags().testFlag(Qt::ItemIsUserCheckable) && item->flags().testFlag(Qt::ItemIsEnabled))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    }
    cmdDelete->setEnabled(true);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(mshflexOrders, &QTableWidget::cellDoubleClicked, this, [this] { mshflexOrders_DblClick(); });
    Form_Initialize();
}

void frmFinal::Form_Initialize() {
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    LoadReportList();
    SelectedSpecimenCode = QStringLiteral("0");
    TransplantCode = QStringLiteral("0");
    DialysisCode = QStringLiteral("0");
    try {
        LoadHospitalSettings();
    } catch (const std::exception&) {
        // The set-up goes on with the settings of the last load.
    }
    chart::SetUpOrdersGrid(*mshflexOrders, ShowAmounts);
    chart::SetUpProfileGrid(*mshflexProfileList);
    // Filling the lists can raise itemChanged row by row, and each one would run ExamClick with
    // its messages and checks as if the user had ticked an exam. Signals come back on once the
    // rows are in place.
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra}) list->blockSignals(true);
    chart::FillExamCatalogues(lstListLaboratory, lstListXray, lstListUltra, lstListOthers, checklistHolder);
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra}) list->blockSignals(false);
}

// Resolves a stored list name to its widget, looking first at the four lists on the chart and then
// at those under the hidden checklistHolder. Gives null when no list has the name, so a caller
// working from an order row must test the result.
QListWidget* frmFinal::ExamList(const QString& name) const {
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
        if (list->objectName() == name) return list;
    return checklistHolder->findChild<QListWidget*>(name);
}

void frmFinal::UntickOtherDepartment(const QString& itemText) {
    // Without the block, clearing the box would raise itemChanged and run lstListOthers_Click
    // again for the same item.
    const QSignalBlocker block(lstListOthers);
    // Works from the text rather than an item pointer, because the list may have been refilled
    // since the click. The match is exact, blanks included, so callers must pass the item's text
    // untrimmed.
    for (QListWidgetItem* item : lstListOthers->findItems(itemText, Qt::MatchExactly))
        if (item->checkState() == Qt::Checked) item->setCheckState(Qt::Unchecked);
}

void frmFinal::lstListLaboratory_Click() { ExamClick(0); }
void frmFinal::lstListXray_Click() { ExamClick(1); }
void frmFinal::lstListUltra_Click() { ExamClick(2); }

// After every click the tick shows what the orders grid holds.
void frmFinal::SyncTick(QListWidget* list, QListWidgetItem* item) {
    if (!item) return;
    const chart::ExamItem exam = chart::ItemOf(item);
    // The search includes this list's name, so an exam ordered from another list does not tick the
    // box here. Row 0 is the heading, so a found order has a row above 0.
    const bool ordered = chart::FindOrder(*mshflexOrders, exam.dept, exam.code, list->objectName()) > 0;
    // Setting the box raises itemChanged; unblocked, it would start ExamClick again from inside
    // its own ending.
    const QSignalBlocker block(list);
    item->setCheckState(ordered ? Qt::Checked : Qt::Unchecked);
}

// Handles one tick or untick from start to end. The user's right and the department gate come
// first, for both; an untick then removes the order, while a tick goes on through the
// earlier-request, restriction, repeat, duplicate and profile checks, then the price and the
// remarks. The row enters the grid only after the remarks are answered. Past the null test every
// exit goes through done(), so a refused tick falls back to what the grid holds.
void frmFinal::ExamClick(int f) {
    const ExamFamily& family = kFamilies[f];
    QListWidget* list = ExamList(QString::fromLatin1(family.list));
    QListWidgetItem* item = list->currentItem();
    if (!item) return;
    const bool ticked = item->checkState() == Qt::Checked;
    const bool lab = f == 0;
    const chart::ExamItem exam = chart::ItemOf(item);
    const QString IdNum = txtId->text();
    // Stays empty when the right or the gate refuses, so no code from an earlier click is left
    // behind.
    CurrentExamCode.clear();
    const auto done = [&] { SyncTick(list, item); };

    if (!HasUserRight(QStringLiteral("1"))) {
        ui::MsgBox(QString::fromLatin1(family.refusal), ui::Buttons::OKOnly, kOrdersTitle, ui::Icon::Information);
        ClickedItemText = item->text();
        return done();
    }
    const chart::GateMember member{.departmentCode = QString::fromLatin1(family.dept),
                                   .departmentPhrase = QString::fromLatin1(family.departmentPhrase),
                                   .wording = chart::ClearedWording::Requests,
                                   .credit = family.credit,
                                   .chargesPhrase = QString::fromLatin1(family.chargesPhrase),
                                   .honoursPlainBypass = true};
    bool onBypass = false;
    // The callback notes whether the patient lacks credit for this department, which means the
    // gate was passed on a bypass. Only then does the restricted-exam check further down apply.
    const bool passed = chart::RunDepartmentGate(member, IdNum, txtPatient->text(),
                                                 [&] { onBypass = !chart::HasCredit(IdNum, family.credit); });
    // RemoveOrderRow and FindOrderRow take no arguments: they recognise the clicked item by this
    // text and the exam by CurrentExamCode. Both must be set before either is called.
    ClickedItemText = item->text();
    if (!passed) return done();
    CurrentExamCode = exam.code;

    if (!ticked) {
        // The members of a profile are held in their own grid, apart from the order row. Left
        // there, they would still count as covered by a profile that is no longer ordered.
        if (lab) RemoveExamFromGrid(exam.code, *mshflexProfileList);
        RemoveOrderRow();
        return done();
    }
    // Leaves its answer in ExamAlreadyOrdered, which is tested only after the earlier-request,
    // restriction and repeat checks, so those messages come before the duplicate one.
    FindOrderRow();
    if (WarnExamAlreadyRequested(IdNum, exam.code, exam.dept)) return done();
    if (onBypass && IsRestricted(family, exam.code)) {
        ui::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), ui::Buttons::OKOnly,
                   QStringLiteral("Restricted"), ui::Icon::Exclamation);
        return done();
    }
    if (ConfirmRepeatProcessedExam(IdNum, exam.code, exam.dept)) return done();
    if (ExamAlreadyOrdered) {
        ui::MsgBox(QStringLiteral("Examination is already in the Orders List."), ui::Buttons::OKOnly, kOrdersTitle,
                   ui::Icon::Exclamation);
        return done();
    }
    if (lab) {
        // A laboratory exam is either a profile, whose members are loaded into the hidden grid, or
        // a single exam, which is refused when a profile loaded there already covers it.
        if (LoadProfileExams(exam.code, *mshflexProfileList)) {
            // The profile is ordered in place of its members already in the grid.
            WarnOrderListExamInProfile(*mshflexProfileList, *mshflexOrders, 2);
            // Column 3 of the hidden grid holds the profile's code and column 1 the member's. Rows
            // belonging to other ticked profiles are passed over, so only this profile's members
            // are collected.
            QSet<QString> members;
            for (int r = 1; r < mshflexProfileList->Rows(); ++r)
                if (text::Trim(mshflexProfileList->TextMatrix(r, 3)) == exam.code)
                    members.insert(text::Trim(mshflexProfileList->TextMatrix(r, 1)));
            // Runs from the last row up, so that a removal shifts only rows already looked at. If
            // row 3 of 5 goes, the orders of rows 4 and 5 move up and the loop continues with row
            // 2, missing none.
            for (int r = mshflexOrders->Rows() - 1; r >= 1; --r) {
                if (text::Trim(mshflexOrders->TextMatrix(r, chart::colDept)) != QStringLiteral("LB") ||
                    !members.contains(text::Trim(mshflexOrders->TextMatrix(r, chart::colCode))))
                    continue;
                // The list and code are read before the removal, because row r may hold a
                // different order afterwards.
                const QString from = mshflexOrders->TextMatrix(r, chart::colList);
                const QString code = text::Trim(mshflexOrders->TextMatrix(r, chart::colCode));
                chart::RemoveOrder(*mshflexOrders, r);
                // The member may have been ticked in any list, so the box is found through the
                // list name kept in its row. SyncTick then clears it without starting a click of
                // its own.
                if (QListWidget* source = ExamList(from))
                    for (int i = 0; i < source->count(); ++i)
                        if (chart::ItemOf(source->item(i)).code == code) SyncTick(source, source->item(i));
            }
        } else if (WarnExamInProfile(exam.code, *mshflexProfileList)) {
            return done();
        }
    }
    const QString price = chart::PriceExam(exam.dept, exam.code, IdNum, txtRoom->text(), RoomClass());
    if (chart::RefuseZeroAmount(price)) return done();
    // Only the laboratory passes its exam code to the window. Without an answer nothing is added,
    // and done() clears the box again.
    const auto remarks = frmRemarks::Ask(exam.dept, lab ? exam.code : QString());
    if (!remarks) return done();
    // The list name stored here is what SyncTick, RemoveOrderRow and the grid's double-click later
    // use to tie the row to its box.
    QStringList cells = chart::ListedExamCells({.dept = exam.dept,
                                                .code = exam.code,
                                                .description = exam.description,
                                                .section = exam.section,
                                                .list = list->objectName(),
                                                .itemText = item->text(),
                                                .index = list->row(item)},
                                               price, *remarks);
    // The portable mark is written for X-ray and ultrasound only and the include mark for the
    // laboratory only, both as the text 1 or 0.
    if (!lab) cells[chart::colPortable] = remarks->portable ? QStringLiteral("1") : QStringLiteral("0");
    if (lab) cells[chart::colToInclude] = remarks->toInclude ? QStringLiteral("1") : QStringLiteral("0");
    mshflexOrders->AddDataRow(cells);
    done();
}

// Relies on ClickedItemText and CurrentExamCode as ExamClick has just set them. Unlike SyncTick it
// searches without a list name, so the same exam ordered through another list also counts as
// already ordered.
void frmFinal::FindOrderRow() {
    const QListWidgetItem* item = nullptr;
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra})
        if (list->currentItem() && list->currentItem()->text() == ClickedItemText) item = list->currentItem();
    const chart::ExamItem exam = chart::ItemOf(item);
    ExamAlreadyOrdered = chart::FindOrder(*mshflexOrders, exam.dept, CurrentExamCode) > 0;
}

// Removes the order that came from the clicked list: the search is narrowed by the list's name, so
// an equal exam ordered from elsewhere stays. It stops at the first list whose current item has
// the clicked text.
void frmFinal::RemoveOrderRow() {
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra}) {
        const QListWidgetItem* item = list->currentItem();
        if (!item || item->text() != ClickedItemText) continue;
        const chart::ExamItem exam = chart::ItemOf(item);
        chart::RemoveOrder(*mshflexOrders, chart::FindOrder(*mshflexOrders, exam.dept, CurrentExamCode,
                                                            list->objectName()));
        return;
    }
}

// Removes the current order together with any profile members loaded under its code, then brings
// the source list's box into line. The delete button uses it too.
void frmFinal::mshflexOrders_DblClick() {
    const int r = mshflexOrders->Row();
    // Row 0 is the heading, and a row below 1 also covers a grid with no current row.
    if (r < 1 || r >= mshflexOrders->Rows()) return;
    const QString dept = text::Trim(mshflexOrders->TextMatrix(r, chart::colDept));
    const QString code = text::Trim(mshflexOrders->TextMatrix(r, chart::colCode));
    const QString from = mshflexOrders->TextMatrix(r, chart::colList);
    RemoveExamFromGrid(code, *mshflexProfileList);
    chart::RemoveOrder(*mshflexOrders, r);
    // A row without a list name has no box to clear.
    if (QListWidget* source = from.isEmpty() ? nullptr : ExamList(from)) {
        for (int i = 0; i < source->count(); ++i) {
            const chart::ExamItem exam = chart::ItemOf(source->item(i));
            // Department and code must both match, as a code alone does not identify an exam
            // across departments. The order is already gone, so SyncTick clears the box, and its
            // signal block keeps ExamClick from trying to remove it again.
            if (exam.dept == dept && exam.code == code) SyncTick(source, source->item(i));
        }
    }
}

void frmFinal::cmdDelete_Click() {
    // A blank cell in the first data row stands for an empty grid. Otherwise the current row is
    // deleted, which need not be row 1.
    if (!mshflexOrders->TextMatrix(1, 1).isEmpty()) {
        mshflexOrders_DblClick();
        return;
    }
    ui::MsgBox(QStringLiteral("No record to delete."), ui::Buttons::OKOnly, kOrdersTitle, ui::Icon::Information);
}

// True only when the check ran and the procedure gave no row. PatientRoomChanged tells a transfer
// apart from a failed check: after a failure it is false although the answer is false too, so a
// save must go by the returned value.
bool frmFinal::CheckPatientRoom() {
    PatientRoomChanged = false;
    try {
        const db::Recordset rs = Db().Open(QStringLiteral("STATION..Nurse_CheckPatientRoom ?, ?, ?"),
                                           {txtId->text(), txtPno->text(), txtRoom->text()});
        // A returned row means the patient is no longer in the room shown on the chart; it carries
        // the new room and station for the message.
        if (!rs.Eof()) {
            ui::MsgBox(QStringLiteral("Patient is transfered to room ") + rs.Fields(QStringLiteral("RoomID")).Text() +
                           QStringLiteral("  -") + rs.Fields(QStringLiteral("StationID")).Text(),
                       ui::Buttons::OKOnly);
            PatientRoomChanged = true;
        }
    } catch (const std::exception& e) {
        // A room that cannot be checked stops the save rather than let orders go to the wrong room.
        ShowErrorMessage(e);
        return false;
    }
    return !PatientRoomChanged;
}
