/*
 * Takes exam orders for one department in an entry grid and hands them to the open chart's orders
 * grid on Accept. Enter in the code column drives most of the work: the code is looked up, cleared
 * at one site, priced, checked against orders already made, and completed from the remarks dialog.
 * A hidden grid holds the members of ordered profiles and must stay in step with the entry rows,
 * so rows that are replaced, refused or deleted go through DropProfileMembers. The department
 * arrives in both txtDept and Department, and both must be set before Form_Activate opens or
 * closes columns.
 */
#include "requests/frmRequest.h"
#include "requests/ChecklistPrice.h"

#include "chart/ExamCatalogues.h"
#include "chart/OrdersGrid.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ExamChecks.h"
#include "core/ExamPrice.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

using namespace modGlobals;
using components::clsCodeSearch;
using requests::CashBasisRestriction;
using requests::RestrictionOf;

namespace {

const QString kNotification = QStringLiteral("Notification");

// How each department's exams are found, cleared for cash-basis patients and limited in quantity. A code that is
// none of the first eight is an other revenue department.
struct DepartmentRow {
    // Compared exactly and with case, so callers trim the department before looking it up.
    const char* dept;
    // Passed both to the search and to ExamRecord, so the record is read from the listing that was
    // searched.
    int listing;
    // Points to a bool field of the admission, not to a function. Null means the department has no
    // such field to test; CodeEnter then tests other flags for the other revenue departments and
    // none for the rest.
    bool components::clsAdmission::*clearance; // tested at site ZUL
    // Null means no limit is known here: ApplyMaxQuantity then leaves the columns as Form_Activate
    // set them.
    double (*maxQty)(const QString&);
};

const DepartmentRow kDepartments[] = {
    {"XR", clsCodeSearch::XrayExamListing, &components::clsAdmission::OkeyXray, &GetXrayExamMaxQty},
    {"LB", clsCodeSearch::LabExamListing, &components::clsAdmission::OkeyLab, &GetLabExamMaxQty},
    {"US", clsCodeSearch::UltrasoundListing, &components::clsAdmission::OkeyUltra, &GetUltrasoundExamMaxQty},
    {"HS", clsCodeSearch::HSExamListing, nullptr, nullptr},
    {"PT", clsCodeSearch::PTExamListing, nullptr, nullptr},
    {"PA", clsCodeSearch::RTSExamListing, nullptr, nullptr},
    {"NU", clsCodeSearch::NuclearExamListing, nullptr, nullptr},
    {"CT", clsCodeSearch::CTExamListing, nullptr, nullptr},
};
// The fallback row also serves codes such as MI and MR, which other methods here name but the
// table does not hold. Its empty code is not compared with anything.
const DepartmentRow kOtherRevenue{"", clsCodeSearch::OtherRevenueListing, nullptr, nullptr};

// The reference points into constant tables that live as long as the program, so callers may keep
// it.
const DepartmentRow& DepartmentOf(const QString& dept) {
    for (const DepartmentRow& d : kDepartments)
        if (dept == QLatin1String(d.dept)) return d;
    return kOtherRevenue;
}

bool IsOneOf(const QString& dept, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (dept == QLatin1String(c)) return true;
    return false;
}

// The catalogue and key column the cash-basis restriction reads for a department.
std::pair<QString, QString> RestrictionTable(const QString& dept) {
    if (dept == u"LB") return {QStringLiteral("Build_File..TbCoLabExam"), QStringLiteral("LabExamID")};
    if (dept == u"XR") return {QStringLiteral("Build_File..TbCoXrayExam"), QStringLiteral("XrayExamID")};
    if (dept == u"US") return {QStringLiteral("Build_File..TbCoUltraExam"), QStringLiteral("UltraExamID")};
    return {QStringLiteral("Build_File..TbCoOtherRevenue"), QStringLiteral("OtherRevenueID")};
}

QString Flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void Notify(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, icon);
}

} // namespace

// Builds the widgets, configures the entry grid and ends with Form_Load, which reads that
// configuration back and so must come after Configure. The resize also has to come first, since
// Form_Load works out column widths from the window's width.
frmRequest::frmRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRequest"));
    setWindowTitle(QStringLiteral("Request Entry"));
    fraReq = new QGroupBox(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    entry = new ui::EntryGrid(fraReq);
    mshflexEntry = entry->mshflexEntry;
    txtEntry = entry->txtEntry;
    auto* reqLayout = new QVBoxLayout(fraReq);
    reqLayout->addWidget(entry);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* messageLayout = new QVBoxLayout(fraMessage);
    messageLayout->addWidget(entry->lblMessage);
    // Qt hides a widget when it moves to a new parent, so the label taken from the entry grid is
    // shown explicitly.
    entry->lblMessage->show();

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->setReadOnly(true);
    txtDept->setMaximumWidth(60);
    txtDept->setFocusPolicy(Qt::NoFocus);

    // The position of a caption is the Index that cmdOption_Click receives: 0 accepts, 1 exits, 2
    // deletes.
    const char* captions[3] = {"&Accept", "&Exit", "&Delete"};
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Department"), this));
    buttons->addWidget(txtDept);
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Enter is the key that confirms a cell. An auto-default button in a QDialog could be
        // pressed by that same key.
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    // Never shown by this window; it only stores the members of the profiles ordered here until
    // Accept copies them to the chart.
    mshflexProfileList = new ui::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraReq, 1);
    layout->addWidget(fraMessage);
    layout->addLayout(buttons);
    resize(1020, 460);

    ui::EntryGridConfig config;
    config.source = QStringLiteral("FrmRequest");
    config.cols = colCount;
    config.headers = {QString(),
                      QStringLiteral("CODE"),
                      QStringLiteral("DESCRIPTION"),
                      QStringLiteral("QTY"),
                      QStringLiteral("AMOUNT"),
                      QStringLiteral("SECTION"),
                      QStringLiteral("STAT"),
                      QStringLiteral("REMARKS"),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QStringLiteral("REASON")};
    config.maxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    config.numericCols = {colQty};
    // Starting values only: Form_Activate and ApplyMaxQuantity rewrite positions 0 to 3 as the
    // department and exam require, and Form_Load may set position 4.
    config.exemptCols = {colDescription, 0, 0, 0, 0, 0};
    config.requiredCols = {colCode, colDescription, colQty, colAmount};
    config.guards = {{colDescription, colCode}};
    config.prompts = {
        {colCode, QStringLiteral("Type the exam code, or the first letters of its name, and press Enter.")},
        {colStat, QStringLiteral("Type Y for STAT or N for routine and press Enter.")},
        {colRemarks, QStringLiteral("Type the remarks and press Enter.")}};
    config.deleteConfirmation = QStringLiteral("Are you sure to delete the request?");
    ui::EntryGridHooks hooks;
    hooks.enter = [this](int col, int row) { return txtEntry_Enter(col, row); };
    // The members of a profile leave with their profile's row.
    hooks.rowRemoving = [this](int row) { DropProfileMembers(row); };
    entry->Configure(config, hooks);
    entry->InstallWindowKeys(this);
    Form_Load();
}

// Changes a copy of the current configuration and applies it again with the same hooks, so what
// the constructor set is kept apart from the widths and the STAT exemption.
void frmRequest::Form_Load() {
    try {
        ui::EntryGridConfig config = entry->Config();
        // Before the window is first shown the grid has no width of its own yet: the window's, less its frame.
        const int gridWidth = std::max(mshflexEntry->width(), width() - 40);
        // Dividing by 13.0 keeps the fraction until rounding. With a window 1020 wide and a grid
        // not yet laid out, 980 * 15 / 13.0 is 1130.77, so w is 1131.
        const int w = static_cast<int>(std::lround(gridWidth * 15 / 13.0));
        // The widths go by column number. Those of zero belong to columns that carry values for
        // the code and the chart rather than for the user.
        config.colWidths = {1, w, 4000, w, 1, w + 200, w, w + 2650, 0, 0, 0, 0, 0, w + 2650, 0, 0, 0};
        // Position 4 is used because Form_Activate and ApplyMaxQuantity do not touch it, so the
        // exemption lasts as long as the window.
        if (ICUClinicalDFStat) config.exemptCols[4] = colStat;
        entry->Configure(config, entry->Hooks());
        entry->Load();
        chart::SetUpProfileGrid(*mshflexProfileList);
    } catch (const ui::EntryGridError& e) {
        // Raised again under this method's name with the description unchanged, so the caller
        // still has the original text to show.
        throw ui::EntryGridError(QStringLiteral("FrmRequest_FormLoad"), e.Description());
    }
}

// Sets which columns the cursor passes over, from Department. It runs at opening and again after
// each remarks dialog, which undoes what ApplyMaxQuantity set for an earlier exam.
void frmRequest::Form_Activate() {
    entry->SetExemptCol(0, colDescription);
    if (IsOneOf(text::Trim(Department), {"LB", "XR", "US", "CT", "MI", "MR"})) {
        // Quantity is left open here. Writing 0 to position 3 clears the section column that
        // ApplyMaxQuantity may have put there when it used four positions.
        for (auto [position, col] : {std::pair<int, int>{1, colAmount}, {2, colSection}, {3, 0}})
            entry->SetExemptCol(position, col);
    } else {
        for (auto [position, col] : {std::pair<int, int>{1, colQty}, {2, colAmount}, {3, colSection}})
            entry->SetExemptCol(position, col);
    }
}

void frmRequest::cmdOption_Click(int Index) {
    if (Index == 0) {
        if (frmFinal* chart = Chart()) {
            const QString dept = text::Trim(txtDept->text());
            for (int r = 1; r < mshflexEntry->Rows(); ++r) {
                if (Cell(r, colCode).isEmpty()) continue;
                // Cells not filled below stay empty strings. The two loops copy by offset, so the
                // columns from code to remarks, and from specimen to reason, must keep the same
                // order in this grid and in the chart's.
                QStringList cells(21);
                cells[chart::colDept] = dept;
                for (int c = colCode; c <= colRemarks; ++c)
                    cells[chart::colCode + c - colCode] = Cell(r, c);
                for (int c = colSpecimen; c <= colReason; ++c)
                    cells[chart::colSpecimen + c - colSpecimen] = Cell(r, c);
                cells[chart::colToInclude] = Cell(r, colToInclude);
                chart->mshflexOrders->AddDataRow(cells);
            }
            TransferProfileList();
        }
        accept();
        // The window is unloaded here, after accept has ended the dialog. RegisterRequestEntry
        // looks the window up again before unloading, so it is not done twice.
        ui::Forms::Unload(this);
    } else if (Index == 1) {
        reject();
        ui::Forms::Unload(this);
    } else if (Index == 2) {
        try {
            entry->DeleteCommand([this](int row) { DropProfileMembers(row); });
        } catch (const ui::EntryGridError& e) {
            ShowErrorMessage(e.Description());
        }
    }
}

// FindOrder gives a row number, with 0 for not found; row 0 is the heading. Without an open chart
// nothing counts as ordered.
bool frmRequest::CheckOrdersList(const QString& code) const {
    const frmFinal* chart = Chart();
    return chart && chart::FindOrder(*chart->mshflexOrders, txtDept->text(), code) > 0;
}

// Returns true when the item is refused. By then the code and description of the grid's current
// row are emptied and the user has been told; the other cells are left to the caller.
bool frmRequest::CheckRestrictedItem(const QString& dept, const QString& code) {
    const auto [table, key] = RestrictionTable(dept);
    const bool otherRevenue = table.endsWith(QLatin1String("OtherRevenue"));
    // The department goes along only for the other revenue catalogue, which several departments
    // share; the other catalogues each serve one department.
    const CashBasisRestriction mark = RestrictionOf(table, key, code, otherRevenue ? dept : QString());
    const int row = mshflexEntry->Row();
    // An item the catalogue does not hold cannot be charged: refused as plainly as a restricted one.
    const QString refusal = mark == CashBasisRestriction::NotInCatalogue
                                ? QStringLiteral("Item/Exam ") + code + QStringLiteral(" is not in the catalogue.")
                            : mark == CashBasisRestriction::Restricted
                                ? QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ")
                                : QString();
    if (refusal.isEmpty()) return false;
    SetCell(row, colDescription, QString());
    SetCell(row, colCode, QString());
    ui::MsgBox(refusal, ui::Buttons::OKOnly, QStringLiteral("Restricted"), ui::Icon::Exclamation);
    return true;
}

// Adds the stored members to the chart's own profile list, columns 1 to 4 with column 0 blank.
// Rows with nothing in column 1 are skipped.
void frmRequest::TransferProfileList() {
    frmFinal* chart = Chart();
    if (!chart || mshflexProfileList->IsEmpty()) return;
    for (int r = 1; r < mshflexProfileList->Rows(); ++r) {
        if (mshflexProfileList->TextMatrix(r, 1).isEmpty()) continue;
        QStringList cells{QString()};
        for (int c = 1; c <= 4; ++c)
            cells << mshflexProfileList->TextMatrix(r, c);
        chart->mshflexProfileList->AddDataRow(cells);
    }
}

// ---- Enter in the entry grid ----

ui::EnterOutcome frmRequest::txtEntry_Enter(int col, int row) {
    switch (col) {
    case colCode:
        return CodeEnter(row);
    case colQty:
        return QuantityEnter(row);
    case colStat:
        return StatEnter(row);
    case colRemarks:
        SetCell(row, colRemarks, txtEntry->text());
        return ui::EnterOutcome::Move;
    default:
        return ui::EnterOutcome::Move;
    }
}

// Fills a whole row from one typed code. Nothing in the row changes until the search succeeds;
// from then on each refusal empties the code, and success ends with the quantity column opened or
// closed for this exam.
ui::EnterOutcome frmRequest::CodeEnter(int row) {
    const frmFinal* chart = Chart();
    const QString IdNum = chart ? chart->txtId->text() : QString();
    const QString RoomID = chart ? chart->txtRoom->text() : QString();
    // An ID ending in B gives O and anything else gives I, so 1234B gives O. With no chart open
    // the ID is empty and the result is I.
    PatientTypeCode = text::Trim(IdNum).endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
    const QString dept = text::Trim(txtDept->text());
    const DepartmentRow& department = DepartmentOf(dept);

    const auto search = components::SharedCodeSearch();
    // The section narrows the search, so it has to be set before SearchListing runs.
    if (department.listing == clsCodeSearch::OtherRevenueListing) search->OtherSectionID = dept;
    if (!search->SearchListing(text::Trim(txtEntry->text()), department.listing)) return ui::EnterOutcome::Stop;
    const components::clsExamRecord exam = search->ExamRecord(department.listing);

    // A code typed over another takes the members of that one's profile with it.
    DropProfileMembers(row);
    // The user may have typed the first letters of a name. The checks further down read the box
    // again, so it must hold the code that was found.
    txtEntry->setText(exam.ResultCode);
    SetCell(row, colDescription, exam.Name);
    SetCell(row, colCode, exam.ResultCode);

    if (SiteCode == u"ZUL") {
        bool restricted = false;
        if (department.clearance) {
            // A true field clears the patient for the whole department, and the catalogue is not
            // read at all.
            if (!(PatientRecord().Admission().*department.clearance))
                restricted = CheckRestrictedItem(dept, text::Trim(txtEntry->text()));
        } else if (department.listing == clsCodeSearch::OtherRevenueListing) {
            // Each flag that is not set leads to the same catalogue check; the loop stops at the
            // first refusal, so the user sees one message.
            for (const char* flag : {"OkeyMRI", "OkeyMammo"}) {
                // The column name comes from the fixed list above and is placed in the text, while
                // the ID goes as a parameter. A null flag reads as 0, which means not cleared; a
                // patient without a row is not checked.
                const db::Recordset rs =
                    Db().Open(QStringLiteral("Select isnull(%1,0) %1 from patient_data..tbpatient2 where idnum = ?")
                                  .arg(QLatin1String(flag)),
                              {text::Trim(IdNum)});
                if (!rs.Eof() && !rs.Fields(QLatin1String(flag)).Bool() &&
                    CheckRestrictedItem(dept, text::Trim(txtEntry->text()))) {
                    restricted = true;
                    break;
                }
            }
        }
        if (restricted) return ui::EnterOutcome::Stop;
    }

    // The amount is worked out afresh: nothing of a code typed over it stays.
    const auto amount =
        PriceExamRow(dept, Cell(row, colCode), exam.Rates, {IdNum, RoomID, PatientTypeCode}, ExamPriceSteps(dept));
    // A price that could not be worked out leaves both cells empty, which RowChecksRefuse then
    // turns away as a zero amount. Both cells start equal because the quantity is set to 1 below.
    SetCell(row, colAmount, amount.value_or(QString()));
    SetCell(row, colUnitPrice, amount.value_or(QString()));
    if (dept == u"LB") SetCell(row, colSection, exam.LabSectionID);
    SetCell(row, colQty, QStringLiteral("1"));
    SetCell(row, colStat, ICUClinicalDFStat ? QStringLiteral("Y") : QStringLiteral("N"));

    // The checks read the code and amount from the cells, so they can only run once the row is
    // filled.
    if (RowChecksRefuse(row, dept)) return ui::EnterOutcome::Stop;
    const int current = mshflexEntry->Row(); // the profile check may have taken rows above it out
    if (!FillFromRemarks(current, dept)) return ui::EnterOutcome::Stop;
    // Must follow FillFromRemarks, because that calls Form_Activate, which would overwrite the
    // columns set here.
    ApplyMaxQuantity(dept, Cell(current, colCode));
    return ui::EnterOutcome::Move;
}

// Returns true when the row is refused, and the row is empty by then. The checks stop at the first
// refusal.
bool frmRequest::RowChecksRefuse(int row, const QString& dept) {
    const frmFinal* chart = Chart();
    const QString IdNum = chart ? chart->txtId->text() : QString();
    const QString code = text::Trim(Cell(row, colCode));
    // An empty message shows nothing here. With emptyBox false the typed code stays in the box
    // although the row is cleared.
    const auto refuse = [&](const QString& message, bool emptyBox) {
        if (!message.isEmpty()) Notify(message, ui::Icon::Exclamation);
        RefuseRow(row, emptyBox);
        return true;
    };
    if (entry->Check_Code(txtEntry->text())) return refuse(QStringLiteral("Can't request the same examination."), true);
    if (CheckOrdersList(txtEntry->text()))
        return refuse(QStringLiteral("Examination is already in the Orders List."), true);
    if (text::Val(Cell(row, colAmount)) == 0)
        return refuse(QStringLiteral("Cannot charge examination with Zero(0) amount."), true);
    if (WarnExamAlreadyRequested(IdNum, code, dept)) return refuse({}, false);
    if (ConfirmRepeatProcessedExam(IdNum, code, dept)) return refuse({}, false);
    // Comes last because it can remove orders from this grid and from the chart, which should not
    // happen for an exam another check would refuse.
    if (dept == u"LB" && ProfileCheckRefuses(row, code)) return refuse({}, false);
    return false;
}

// A profile takes the place of its members already ordered, here or in the chart; a member of a profile already
// ordered is refused.
bool frmRequest::ProfileCheckRefuses(int row, const QString& code) {
    frmFinal* chart = Chart();
    // True means the code is a profile and its members are now in the hidden grid. A profile is
    // not refused: this branch returns false whether or not orders were removed.
    if (LoadProfileExams(text::Trim(txtEntry->text()), *mshflexProfileList)) {
        if (WarnOrderListExamInProfile(*mshflexProfileList, *mshflexEntry, 1)) {
            // Rows go out from under the box: no cell is left or entered on the way.
            const QSignalBlocker quiet(mshflexEntry);
            RemoveProfileExamsFromOrders(*mshflexProfileList, *mshflexEntry, 1);
        } else if (chart && WarnOrderListExamInProfile(*mshflexProfileList, *chart->mshflexOrders, 2)) {
            RemoveProfileExamsFromOrders(*mshflexProfileList, *chart->mshflexOrders, 2);
            // The chart's lists show what its orders grid still holds.
            for (QListWidget* list : {chart->lstListLaboratory, chart->lstListXray, chart->lstListUltra}) {
                // Without the block, unticking an item would run the list's own change handlers
                // while the orders are being adjusted.
                const QSignalBlocker block(list);
                for (int i = 0; i < list->count(); ++i) {
                    QListWidgetItem* item = list->item(i);
                    const chart::ExamItem exam = chart::ItemOf(item);
                    // Only ticked items are looked up. A result of 0 means their order has gone,
                    // so the tick goes too.
                    if (item->checkState() == Qt::Checked &&
                        chart::FindOrder(*chart->mshflexOrders, exam.dept, exam.code, list->objectName()) == 0)
                        item->setCheckState(Qt::Unchecked);
                }
            }
        }
        return false;
    }
    Q_UNUSED(row);
    // A single exam is checked against the profiles entered in this window first, then against
    // those already in the chart.
    if (WarnExamInProfile(code, *mshflexProfileList)) return true;
    return chart && WarnExamInProfile(code, *chart->mshflexProfileList);
}

// Asks for the remarks and copies the answers into the row; false means the exam was left out and
// the row emptied. Only LB passes the exam code: LB gives LB and the code, XR gives XR and an
// empty code, and CT gives the trimmed Department.
bool frmRequest::FillFromRemarks(int row, const QString& dept) {
    QString DeptID = text::Trim(Department);
    QString ExamID;
    if (dept == u"LB") {
        ExamID = text::Trim(Cell(row, colCode));
        DeptID = dept;
    } else if (IsOneOf(dept, {"XR", "US", "MI", "MR"})) {
        DeptID = dept;
    }
    const auto remarks = frmRemarks::Ask(DeptID, ExamID);
    Form_Activate(); // the window is active again once the dialog has closed
    // Leaving the remarks with Esc leaves the exam out, as the chart's own lists do.
    if (!remarks) {
        RefuseRow(row, false);
        return false;
    }
    // Replaces the Y or N that CodeEnter put there as a starting value.
    SetCell(row, colStat, remarks->statFlag);
    QString typed = remarks->remarks;
    // A cell holds one line of text. Each character is replaced singly, so a carriage return and
    // line feed pair becomes two spaces.
    typed.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    SetCell(row, colRemarks, typed);
    SetCell(row, colSpecimen, remarks->specimenCode);
    SetCell(row, colTransplant, remarks->transplantCode);
    SetCell(row, colDialysis, remarks->dialysisCode);
    SetCell(row, colAMPickUp, Flag(remarks->amPickUp));
    SetCell(row, colPortable, Flag(remarks->portable));
    SetCell(row, colReason, remarks->reason);
    SetCell(row, colToInclude, Flag(remarks->toInclude));
    return true;
}

// The quantity column opens for exams that may be ordered more than once.
void frmRequest::ApplyMaxQuantity(const QString& dept, const QString& code) {
    const DepartmentRow& department = DepartmentOf(dept);
    if (!department.maxQty) return;
    // Position 3 is left alone: it holds either 0 or the section column, and neither closes the
    // quantity. With a maximum of 1 the other branch closes it, so the 1 from CodeEnter stands.
    if (department.maxQty(code) > 1) {
        for (auto [position, col] : {std::pair<int, int>{0, colDescription}, {1, colAmount}, {2, colSection}})
            entry->SetExemptCol(position, col);
    } else {
        for (auto [position, col] :
             {std::pair<int, int>{0, colDescription}, {1, colQty}, {2, colAmount}, {3, colSection}})
            entry->SetExemptCol(position, col);
    }
}

// Checks the quantity against the exam's maximum and works the amount out again. An entry out of
// range leaves the quantity and amount cells as they were.
ui::EnterOutcome frmRequest::QuantityEnter(int row) {
    const DepartmentRow& department = DepartmentOf(text::Trim(Department));
    if (!department.maxQty) return ui::EnterOutcome::Move;
    const double most = department.maxQty(Cell(row, colCode));
    const double quantity = text::Val(txtEntry->text());
    // Text that reads as no number counts as 0 and is refused here as well.
    if (quantity <= 0 || quantity > most) {
        Notify(most == 1
                   ? QStringLiteral("You can only enter one(1) as quantity for this procedure.")
                   : QStringLiteral("Quantity should be > 0 and <= ") + ExamAmountText(most) + QStringLiteral("."),
               ui::Icon::Information);
        entry->mshflexEntry_EnterCell();
        return ui::EnterOutcome::Stop;
    }
    // Stored first, because the amount below reads the quantity back from the cell.
    SetCell(row, colQty, txtEntry->text());
    // The unit price is kept apart, so a quantity typed again multiplies the price of one, not the last amount.
    const QString unit = Cell(row, colUnitPrice).isEmpty() ? Cell(row, colAmount) : Cell(row, colUnitPrice);
    // With a unit price of 150, a quantity of 3 gives 450; typing 2 afterwards gives 300, since
    // the 450 is not used again.
    SetCell(row, colAmount, ExamAmountText(text::Val(unit) * text::Val(Cell(row, colQty))));
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmRequest::StatEnter(int row) {
    // Put in capitals first, so a typed y is accepted and stored as Y.
    const QString typed = txtEntry->text().toUpper();
    if (typed == u"Y" || typed == u"N") {
        SetCell(row, colStat, typed);
    } else {
        txtEntry->clear();
        Notify(QStringLiteral("Please enter Y (STAT) or N (Routine)."), ui::Icon::Information);
    }
    return ui::EnterOutcome::Move;
}

// Empties the row but does not remove it, so row numbers held by the callers stay valid and
// another code can be typed in the same place.
void frmRequest::RefuseRow(int row, bool emptyBox) {
    if (emptyBox) txtEntry->clear();
    // Has to come before the cells are cleared, because it reads the profile's code from the row.
    DropProfileMembers(row);
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        SetCell(row, c, QString());
}

// Call this while the row still holds its code; on an empty code it does nothing.
void frmRequest::DropProfileMembers(int row) {
    const QString code = text::Trim(Cell(row, colCode));
    if (code.isEmpty()) return;
    // A duplicate refused on this row leaves the first row's profile whole.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != row && text::Trim(Cell(r, colCode)) == code) return;
    RemoveExamFromGrid(code, *mshflexProfileList);
}

// Looked up at each call instead of being kept, and null when no chart is open, so callers test it
// before use.
frmFinal* frmRequest::Chart() const {
    return ui::Forms::Find<frmFinal>();
}

QString frmRequest::Cell(int row, int col) const {
    return mshflexEntry->TextMatrix(row, col);
}

void frmRequest::SetCell(int row, int col, const QString& text) {
    mshflexEntry->SetTextMatrix(row, col, text);
}

// ---- Opening by name ----

namespace requests {

// Opening by name loads the window, sets its inputs, and only then calls Form_Activate, which
// reads Department. ShowModal returns once the window is closed. The returned map is empty because
// the orders have already gone straight to the chart.
void RegisterRequestEntry() {
    ui::RegisterWindow(QStringLiteral("frmRequest"), [](const QVariantMap& inputs) {
        frmRequest* window = ui::Forms::Load<frmRequest>();
        window->setWindowTitle(inputs.value(QStringLiteral("Caption")).toString());
        window->txtDept->setText(inputs.value(QStringLiteral("txtDept")).toString());
        window->Department = inputs.value(QStringLiteral("Department")).toString();
        window->Form_Activate();
        ui::ShowModal(*window);
        // Closed without Accept or Exit: the next opening starts afresh all the same.
        if (ui::Forms::Find<frmRequest>() == window) ui::Forms::Unload(window);
        return QVariantMap();
    });
}

} // namespace requests
