/*
 * Drives the request entry window the way a nurse does, typing codes into the box that floats over
 * its grid, and checks what lands in that grid and, after Accept, in the chart. The fixture opens
 * one patient's chart. A window is then opened by Open or by the chart's search buttons, and the
 * helpers act on whichever one is held in window. Dialogs are modal, so a test queues its answers
 * with the prompter, in the order they will appear, before the keystroke or click that raises
 * them. Table-driven suites cover the departments, the checks on a typed row and the ways a
 * profile's row can go.
 */
#include "Gestures.h"
#include "RequestsFixture.h"
#include "chart/OrdersGrid.h"
#include "chart/frmRemarks.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"
#include "requests/frmRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace modGlobals;

namespace {

// The radiology exams need a reason at this hospital.
void Ok(frmRemarks& d) {
    // Filled only when still empty, because this runs after a test's own fill: a reason such as
    // CHEST PAIN set there must reach the grid unchanged.
    if (d.txtReason->toPlainText().isEmpty()) d.txtReason->setPlainText(QStringLiteral("R/O PNEUMONIA"));
    d.Command1_Click();
}

// The chart of the demo unit's first patient (a class D room in the ICU), with the request entry at hand.
class RequestEntryTest : public RequestsTest {
public:
    using QuellmarTest::prompter;

    // The base set-up runs first, since the update and the chart below work on the demo data. The
    // assertion stops a test here rather than letting it use a null chart.
    void SetUp() override {
        RequestsTest::SetUp();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        // This visit number is the IDNum that later tests use in their SQL to change the same
        // patient, so the two must stay in step.
        chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
    }

    // The window as the chart's search buttons open it, shown so the box floats over its cells.
    frmRequest* Open(const QString& dept) {
        // The department is set both in the text box and in the member before Form_Activate runs,
        // so activation finds both filled. The pointer is kept in window because Type, Key and
        // Cell work through it.
        auto* w = ui::Forms::Load<frmRequest>();
        w->txtDept->setText(dept);
        w->Department = dept;
        w->Form_Activate();
        w->show();
        QApplication::processEvents();
        window = w;
        return w;
    }
    // The keys are sent straight to the entry box, whatever has the focus. The test that must
    // prove where the focus is uses the gesture helpers instead, which are given no widget.
    void Type(const QString& text) { QTest::keyClicks(window->txtEntry, text); }
    void Key(int key) { QTest::keyClick(window->txtEntry, Qt::Key(key)); }
    // Selecting first makes the typed text replace what the box holds. With an empty text nothing
    // is replaced, so Enter submits the old content; a test that wants an empty entry clears the
    // box beforehand.
    void TypeEnter(const QString& text) {
        window->txtEntry->selectAll();
        Type(text);
        Key(Qt::Key_Return);
    }
    // Only queues the answer; the dialog comes later, when a code is accepted. For that reason
    // fill is captured by copy: the caller's temporary is gone by the time the script runs.
    void Remarks(std::function<void(frmRemarks&)> fill = {}) {
        prompter().ExpectModal<frmRemarks>([fill](frmRemarks& d) {
            if (fill) fill(d);
            Ok(d);
        });
    }
    // A code typed and accepted with its remarks, then the STAT and remarks cells passed with Enter.
    void Order(const QString& code) {
        Remarks();
        TypeEnter(code);
        // Enter is pressed until the box is back in the code column, which after a complete row is
        // that of the next row. A refused code leaves the box in column 1, so the loop ends at
        // once without an error; callers check Codes() or Members() to know the exam was taken.
        while (window->mshflexEntry->Col() != 1)
            Key(Qt::Key_Return);
    }
    // Row 0 holds the headings, so the first exam is in row 1.
    QString Cell(int row, int col) const { return window->mshflexEntry->TextMatrix(row, col); }
    // Rows are chosen by column 1, whichever column is asked for. That is the code in the entry
    // grid and the department in the chart's orders, so the blank row kept for the next entry
    // drops out, while an empty cell in a filled row still counts.
    QStringList Column(ui::FlexGrid& grid, int col) const {
        QStringList texts;
        for (int r = 1; r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, 1).isEmpty()) texts << grid.TextMatrix(r, col);
        return texts;
    }
    QStringList Codes() { return Column(*window->mshflexEntry, 1); }
    QStringList Members() { return Column(*window->mshflexProfileList, 1); }
    // Turns on one station setting by its field name. The shared parameters are loaded again
    // because a new row in the table does not by itself change values already read. Call it before
    // Open, so the window starts with the setting.
    void Switch(const char* field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                     {QLatin1String(field)});
        clsParameters::Shared().LoadParameters();
    }

    frmFinal* chart = nullptr;
    // Not owned here. Accept unloads the window, so after that click the pointer must not be used
    // until Open or a modal script sets it again.
    frmRequest* window = nullptr;
};

// ---- The road a nurse takes ----

TEST_F(RequestEntryTest, ThreeLaboratoryCodesAndAProfileReachTheChartPriced) {
    // The script is queued before the click, because the click does not return until the modal
    // window closes. Everything typed into the window therefore happens inside this lambda, and
    // window is set first so that the helpers reach it.
    prompter().ExpectModal<frmRequest>([this](frmRequest& w) {
        window = &w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laboratory Request Entry"));
        EXPECT_EQ(w.txtDept->text(), QStringLiteral("LB"));
        Order(QStringLiteral("plt"));
        Order(QStringLiteral("fbs1"));
        Order(QStringLiteral("urin"));
        Order(QStringLiteral("livp"));
        EXPECT_EQ(Codes(), (QStringList{"PLT", "FBS1", "URIN", "LIVP"}));
        // The members of LIVP go to the profile grid and not to the entry grid, which is why
        // Codes() above lists four exams and not six.
        EXPECT_EQ(Members(), (QStringList{"SGOT", "SGPT"}));
        // cmdOption[0] is Accept; further down, index 1 is Exit and index 2 deletes the current
        // row.
        w.cmdOption[0]->click();
    });
    ASSERT_TRUE(chart->cmdLabMore->isEnabled()) << "the search opens the request entry once it is registered";
    chart->cmdLabMore->click();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmRequest>(), nullptr) << "Accept unloads the window";

    ui::FlexGrid& orders = *chart->mshflexOrders;
    EXPECT_EQ(Column(orders, chart::colCode), (QStringList{"PLT", "FBS1", "URIN", "LIVP"}));
    // QStringList(4, "LB") is four copies of the text, one for each order, so this checks the
    // number of rows as well as their content.
    EXPECT_EQ(Column(orders, chart::colDept), QStringList(4, "LB"));
    // Class D room: RateD of each exam.
    EXPECT_EQ(Column(orders, chart::colAmount), (QStringList{"215", "185", "150", "1750"}));
    EXPECT_EQ(Column(orders, chart::colQty), QStringList(4, "1"));
    EXPECT_EQ(Column(orders, chart::colStat), QStringList(4, "N"));
    EXPECT_EQ(Column(orders, chart::colSection), (QStringList{"HE", "CC", "CM", "CC"}));
    EXPECT_EQ(Column(orders, chart::colDescription)[0], QStringLiteral("Platelet Count"));
    EXPECT_EQ(Column(orders, chart::colSpecimen), (QStringList{"BLD", "PLS", "URN", "SER"}));
    EXPECT_EQ(Column(orders, chart::colList), QStringList(4, QString())) << "no chart list to give an item back to";
    // In the profile list column 1 is the member's code, column 3 the code of the profile it
    // belongs to and column 4 that profile's name. Column 3 is what ties a member to its order.
    EXPECT_EQ(Column(*chart->mshflexProfileList, 1), (QStringList{"SGOT", "SGPT"}));
    EXPECT_EQ(Column(*chart->mshflexProfileList, 3), QStringList(2, "LIVP"));
    EXPECT_EQ(Column(*chart->mshflexProfileList, 4), QStringList(2, "Liver Function Profile"));
    EXPECT_EQ(PatientTypeCode, QStringLiteral("I"));
}

// Each search opens its window with the keyboard in the code box: the nurse's first letters are the code's, never a
// search of the grid that lands on the headings, and Accept hands the exam to the chart.
TEST_F(RequestEntryTest, EachSearchTakesTheCodeTypedFromTheWindowAsItOpens) {
    // The chart has to be on screen because the gestures below act through the real focus and
    // mouse, not on a named widget.
    gesture::Show(chart);
    const struct {
        // A pointer to member, so that one loop can press a different button of the same chart on
        // each pass.
        QPushButton* frmFinal::*button;
        const char* typed;
        const char* code;
        bool doneToday; // the laboratory processed it today: the nurse is asked whether to repeat it
    } searches[] = {{&frmFinal::cmdLabMore, "cbc1", "CBC1", true},
                    {&frmFinal::cmdXrayMore, "cxr1", "CXR1", false},
                    {&frmFinal::cmdUltraMore, "wabd", "WABD", false}};
    for (const auto& search : searches) {
        // Emptied on each pass, so the final check can expect exactly one code and not those of
        // the earlier searches.
        chart->mshflexOrders->ClearData();
        prompter().ExpectModal<frmRequest>([this, &search](frmRequest& w) {
            window = &w;
            // Queued ahead of the remarks because the question comes first: the remarks dialog
            // opens only once the repeat has been agreed to.
            if (search.doneToday) prompter().ExpectMessageContaining(QStringLiteral("Do you wish to REPEAT it"), ui::Answer::Yes);
            Remarks();
            gesture::Type(QLatin1String(search.typed));
            gesture::Enter();
            // Had the letters gone to the grid instead of the box, they could have overwritten the
            // heading. It must still read CODE, and the exam must be in row 1.
            EXPECT_EQ(Cell(0, frmRequest::colCode), QStringLiteral("CODE")) << search.code;
            EXPECT_EQ(Cell(1, frmRequest::colCode), QLatin1String(search.code));
            EXPECT_GE(w.mshflexEntry->Row(), 1);
            gesture::Click(w.cmdOption[0]);
        });
        gesture::Click(chart->*search.button);
        prompter().VerifyDone();
        EXPECT_EQ(Column(*chart->mshflexOrders, chart::colCode), QStringList{QLatin1String(search.code)});
    }
}

TEST_F(RequestEntryTest, AcceptAddsBelowOrdersAlreadyInTheChartAndCarriesEveryRemark) {
    // An order from another department already in row 1. The new exam must go to row 2, which with
    // the headings makes the three rows asserted below.
    chart->mshflexOrders->AddDataRow({"", "XR", "ABD1", "Abdomen", "1", "920"});
    Open(QStringLiteral("LB"));
    Remarks([](frmRemarks& d) {
        // The line break is deliberate: a grid cell holds one line, and the check below expects a
        // space in its place.
        d.txtRemarks->setPlainText(QStringLiteral("FASTING\nSINCE 10 PM"));
        d.txtReason->setPlainText(QStringLiteral("CHEST PAIN"));
        d.chkAMPickUp->setChecked(true);
        d.Option1[1]->setChecked(true);
    });
    TypeEnter(QStringLiteral("trop"));
    EXPECT_EQ(Cell(1, frmRequest::colRemarks), QStringLiteral("FASTING SINCE 10 PM"));
    window->cmdOption[0]->click();
    ui::FlexGrid& orders = *chart->mshflexOrders;
    ASSERT_EQ(orders.Rows(), 3);
    // Indexed by the column of the chart's orders. The loop starts at 1, so the first entry is
    // only a placeholder that keeps the numbering right; the reason, for instance, is at 17. An
    // added or moved column has to be matched here.
    const QStringList expected = {"", "LB", "TROP", "Troponin I", "1", "2300", "IS", "Y", "FASTING SINCE 10 PM",
                                  "", "",   "",     "0",          "0", "0",    "1",  "0", "CHEST PAIN",
                                  "", "",   "0"};
    for (int c = 1; c < 21; ++c)
        EXPECT_EQ(orders.TextMatrix(2, c), expected[c]) << "column " << c;
}

TEST_F(RequestEntryTest, ExitOrAnEmptyGridLeavesTheChartAlone) {
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("plt"));
    // Exit asks before the exam typed goes, as the close box does.
    prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
    window->cmdOption[1]->click();
    EXPECT_TRUE(chart->mshflexOrders->IsEmpty());
    // The exam typed before Exit must not come back. Two rows are the headings and one blank row,
    // and accepting that blank row must add nothing to the chart.
    Open(QStringLiteral("LB"));
    EXPECT_EQ(window->mshflexEntry->Rows(), 2) << "a new opening starts afresh";
    window->cmdOption[0]->click();
    EXPECT_TRUE(chart->mshflexOrders->IsEmpty());
    EXPECT_TRUE(chart->mshflexProfileList->IsEmpty());
}

TEST_F(RequestEntryTest, GridOpensWithItsColumnsLaidOutAndTheCodePrompt) {
    Open(QStringLiteral("LB"));
    ui::FlexGrid& g = *window->mshflexEntry;
    EXPECT_EQ(g.Cols(), 17);
    EXPECT_EQ(g.TextMatrix(0, 13), QStringLiteral("REASON"));
    // A thirteenth of the grid for the short columns, before the window was ever shown.
    EXPECT_GT(g.ColWidth(1), 900);
    EXPECT_NEAR(g.ColWidth(3), g.ColWidth(1), 15);
    // The remarks column takes the same share as the short ones plus a fixed 2650, with a small
    // tolerance because widths are rounded.
    EXPECT_NEAR(g.ColWidth(7), g.ColWidth(1) + 2650, 30);
    EXPECT_LE(g.ColWidth(4), 15) << "the amount travels unseen";
    // Width zero hides these columns but they still exist, so the column numbers used by the code
    // stay the same.
    for (int c : {8, 9, 10, 11, 12, 14, 15, 16}) EXPECT_EQ(g.ColWidth(c), 0) << c;
    EXPECT_EQ(window->entry->lblMessage->text(),
              QStringLiteral("Type the exam code, or the first letters of its name, and press Enter."));
    EXPECT_FALSE(window->txtEntry->isHidden());
    // The limit applies to the box while it is over the code column; the longest text typed there
    // in these tests, "platelet", fits.
    EXPECT_EQ(window->txtEntry->maxLength(), 10);
}

// ---- Each department finds its exams in its own listing ----

struct DepartmentCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    const char* dept;
    const char* typed;
    const char* code;
    const char* description;
    const char* amount; // class D; radiology at the rate of a patient lying in the ICU (RateG)
    // Filled for laboratory exams only; in the cases below the other departments leave it empty.
    const char* section;
    int nextCol; // where Enter leaves the box: the quantity when more than one may be ordered, else STAT
};

class DepartmentTable : public RequestEntryTest, public testing::WithParamInterface<DepartmentCase> {};

TEST_P(DepartmentTable, TypedCodeIsFoundPricedAndCompleted) {
    const DepartmentCase& c = GetParam();
    Open(QLatin1String(c.dept));
    // The text is different from the default so that column 7 shows it came from the dialog.
    Remarks([](frmRemarks& d) { d.txtRemarks->setPlainText(QStringLiteral("FOR TODAY")); });
    TypeEnter(QLatin1String(c.typed));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(1, 1), QLatin1String(c.code));
    EXPECT_EQ(Cell(1, 2), QLatin1String(c.description));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(Cell(1, 4), QLatin1String(c.amount));
    EXPECT_EQ(Cell(1, 5), QLatin1String(c.section));
    EXPECT_EQ(Cell(1, 6), QStringLiteral("N"));
    EXPECT_EQ(Cell(1, 7), QStringLiteral("FOR TODAY"));
    EXPECT_EQ(window->mshflexEntry->Col(), c.nextCol);
    // Three rows are the headings, the finished exam and a blank one. The blank row is there
    // although the box is still on row 1.
    EXPECT_EQ(window->mshflexEntry->Rows(), 3) << "the complete row appended the next";
    // The box must show the cell it now floats over: "1" when it stops at the quantity, "N" when
    // it stops at STAT.
    EXPECT_EQ(window->txtEntry->text(), Cell(1, c.nextCol));
}

// "platelet" begins a single name, so it goes straight to PLT with no list to pick from. In LB and
// XR the column Enter stops at depends on the exam: PLT goes on to STAT at 6, while BLDC stops at
// the quantity at 3.
INSTANTIATE_TEST_SUITE_P(
    Departments, DepartmentTable,
    testing::Values(
        DepartmentCase{"Laboratory", "LB", "plt", "PLT", "Platelet Count", "215", "HE", 6},
        DepartmentCase{"LaboratoryByName", "LB", "platelet", "PLT", "Platelet Count", "215", "HE", 6},
        DepartmentCase{"LaboratoryOpenQuantity", "LB", "bldc", "BLDC", "Blood Culture and Sensitivity", "1850", "MB",
                       3},
        DepartmentCase{"Xray", "XR", "cxr1", "CXR1", "Chest X-ray Portable", "520", "", 6},
        DepartmentCase{"XrayOpenQuantity", "XR", "fluo", "FLUO", "Fluoroscopy", "2200", "", 3},
        DepartmentCase{"Ultrasound", "US", "wabd", "WABD", "Whole Abdomen Ultrasound", "2500", "", 6},
        DepartmentCase{"HeartStation", "HS", "2dec", "2DEC", "2D Echo with Doppler", "4500", "", 6},
        DepartmentCase{"PhysicalTherapy", "PT", "cpt1", "CPT1", "Chest Physiotherapy", "430", "", 6},
        DepartmentCase{"Pulmonary", "PA", "neb1", "NEB1", "Nebulization", "250", "", 6},
        DepartmentCase{"NuclearMedicine", "NU", "bscn", "BSCN", "Bone Scan", "7300", "", 6},
        DepartmentCase{"CtKeepsQuantityOpen", "CT", "ctca", "CTCA", "CT Scan Chest with Contrast", "9300", "", 3},
        DepartmentCase{"Mri", "MR", "mrbp", "MRBP", "MRI Brain Plain", "10200", "", 3},
        DepartmentCase{"WomensCentre", "MI", "mmbl", "MMBL", "Mammography Bilateral", "2150", "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestEntryTest, UnknownCodeStaysTypedWithoutAMessage) {
    Open(QStringLiteral("LB"));
    TypeEnter(QStringLiteral("zzz"));
    // The text stays, in capitals, so the nurse can correct it. No dialog is queued, since neither
    // a message nor the remarks should open for a code that is not found.
    EXPECT_EQ(window->txtEntry->text(), QStringLiteral("ZZZ"));
    EXPECT_EQ(window->mshflexEntry->Col(), 1);
    EXPECT_EQ(Cell(1, 1), QString());
}

// Letters that begin two names offer both: closing their list leaves the row as it was, a pick fills it.
TEST_F(RequestEntryTest, LettersThatBeginSeveralNamesOfferThemToPick) {
    Open(QStringLiteral("LB"));
    QStringList offered;
    // Queues one answer to the pick list. With a null code, or one that is not in the list, row
    // stays -1 and the list is closed without a choice. Column 0 holds the code and column 1 the
    // name, and the names seen are kept in offered for the test to check.
    const auto answer = [this, &offered](const char* code) {
        prompter().ExpectModal<components::CodeSearchList>([&offered, code](components::CodeSearchList& list) {
            offered.clear();
            int row = -1;
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r) {
                offered << list.lvwCandidates->item(r, 1)->text();
                if (code && list.lvwCandidates->item(r, 0)->text() == QLatin1String(code)) row = r;
            }
            if (row < 0) list.reject();
            else list.Pick(row);
        });
    };
    answer(nullptr);
    TypeEnter(QStringLiteral("serum"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Serum Lactate")) && offered.contains(QStringLiteral("Serum Magnesium")))
        << offered.join(u'/').toStdString();
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(window->txtEntry->text(), QStringLiteral("SERUM"));
    answer("MG");
    // A picked exam goes on like a typed one, so the remarks dialog follows the list and is queued
    // after it.
    Remarks();
    TypeEnter(QStringLiteral("serum"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("MG"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Serum Magnesium"));
}

TEST_F(RequestEntryTest, OutPatientVisitIsPricedAsAnOutPatient) {
    // The same visit number with a letter at its end is what makes the patient an out-patient; the
    // plain number gives "I" in the first test.
    chart->txtId->setText(QStringLiteral("2612001B"));
    Open(QStringLiteral("LB"));
    TypeEnter(QStringLiteral("zzz"));
    EXPECT_EQ(PatientTypeCode, QStringLiteral("O")) << "set before the lookup, found or not";
}

TEST_F(RequestEntryTest, StatModePresetsStatAndClosesItsColumn) {
    // Set before Open, so the window is opened with the mode already on.
    ICUClinicalDFStat = true;
    Open(QStringLiteral("LB"));
    Remarks([](frmRemarks& d) { d.Option1[1]->setChecked(true); });
    TypeEnter(QStringLiteral("plt"));
    EXPECT_EQ(Cell(1, 6), QStringLiteral("Y"));
    // The same code stops at column 6 in the department table; here STAT is closed, so the next
    // open cell is the remarks.
    EXPECT_EQ(window->mshflexEntry->Col(), 7) << "Enter goes past the STAT column";
    // Home goes back to the nearest open column. With STAT and the quantity both closed, that is
    // the code in column 1.
    Key(Qt::Key_Home);
    EXPECT_EQ(window->mshflexEntry->Col(), 1);
}

// ---- The six row checks, in their order ----

struct CheckCase {
    const char* name;
    const char* typed;
    // Runs after the window is open and before the code is typed, to put the conflicting order or
    // record in place. It may be empty, and is tested for that.
    std::function<void(RequestEntryTest&, frmFinal*)> before;
    // Queues the dialogs the typed code will raise. It is called without a test, so every case
    // must supply one.
    std::function<void(RequestEntryTest&)> script;
    // Compared only when the exam is refused; the accepted cases leave it empty.
    const char* box; // what the box keeps
    bool refused;
};

class RowChecks : public RequestEntryTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(RowChecks, RefusedExamEmptiesTheRowAndStaysOnTheCode) {
    const CheckCase& c = GetParam();
    Open(QStringLiteral("LB"));
    if (c.before) c.before(*this, chart);
    // Read after the preparation, because a case that orders an exam first has moved the box to
    // row 2.
    const int row = window->mshflexEntry->Row();
    c.script(*this);
    TypeEnter(QLatin1String(c.typed));
    prompter().VerifyDone();
    EXPECT_EQ(window->mshflexEntry->Row(), row);
    if (c.refused) {
        // Every column is looked at, hidden ones included: a price or flag left behind would
        // otherwise be picked up by the next code typed in this row.
        for (int col = 0; col < window->mshflexEntry->Cols(); ++col)
            EXPECT_EQ(Cell(row, col), QString()) << col;
        EXPECT_EQ(window->mshflexEntry->Col(), 1);
        EXPECT_EQ(window->txtEntry->text(), QLatin1String(c.box));
    } else {
        EXPECT_EQ(Cell(row, 1), QString::fromLatin1(c.typed).toUpper());
    }
}

// Makes a script that expects one plain message. Only the pointer is kept, so it must be given a
// string literal, which lives as long as the program.
const auto kNotice = [](const char* text) {
    return [text](RequestEntryTest& t) { t.prompter().ExpectMessage(QLatin1String(text)); };
};
// Records FBS1 as requested and processed now for this patient. Without this row the code raises
// no question, as the first test shows by ordering it directly.
const auto kProcessedToday = [](RequestEntryTest&, frmFinal*) {
    Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, "
        "RequestDate, ProcessDate) VALUES ('RQ-H17-0001', '2612001', 'LB', 'FBS1', 'ICU', 'X', GETDATE(), GETDATE())"));
};

// The cases follow the order of the checks. What the box keeps differs: a duplicate or an exam
// without a price empties it, while a pending exam, a repeat declined, a profile member or
// abandoned remarks leave the code there in capitals.
INSTANTIATE_TEST_SUITE_P(
    InOrder, RowChecks,
    testing::Values(
        CheckCase{"SameExamOnAnotherRow", "plt", [](RequestEntryTest& t, frmFinal*) { t.Order("plt"); },
                  kNotice("Can't request the same examination."), "", true},
        CheckCase{"AlreadyInTheOrdersList", "plt",
                  [](RequestEntryTest&, frmFinal* c) {
                      c->mshflexOrders->AddDataRow({"", "LB", "PLT"});
                  },
                  kNotice("Examination is already in the Orders List."), "", true},
        CheckCase{"SameCodeOfAnotherDepartmentInTheOrdersList", "plt",
                  [](RequestEntryTest&, frmFinal* c) {
                      // Only the department differs from the case above. An order counts as the
                      // same exam when both department and code match, so this one goes on to the
                      // remarks.
                      c->mshflexOrders->AddDataRow({"", "XR", "PLT"});
                  },
                  [](RequestEntryTest& t) { t.Remarks(); }, "", false},
        CheckCase{"NoPrice", "hba1", {}, kNotice("Cannot charge examination with Zero(0) amount."), "", true},
        CheckCase{"StillPending",
                  "elec",
                  {},
                  [](RequestEntryTest& t) { t.prompter().ExpectMessageContaining(kPending); },
                  "ELEC",
                  true},
        CheckCase{"ProcessedTodayNotRepeated", "fbs1", kProcessedToday,
                  [](RequestEntryTest& t) {
                      t.prompter().ExpectMessageContaining(QStringLiteral("This Request has been PROCCESSED TODAY AT "),
                                                           ui::Answer::No);
                  },
                  "FBS1", true},
        CheckCase{"ProcessedTodayRepeated", "fbs1", kProcessedToday,
                  [](RequestEntryTest& t) {
                      // Answering Yes lets the row continue, so the remarks dialog has to be
                      // queued after the question.
                      t.prompter().ExpectMessageContaining(QStringLiteral("PROCCESSED TODAY"), ui::Answer::Yes);
                      t.Remarks();
                  },
                  "", false},
        CheckCase{"MemberOfAProfileTypedHere", "sgpt", [](RequestEntryTest& t, frmFinal*) { t.Order("livp"); },
                  kNotice("This Exam SGPT / ALT is included in this Profile(Liver Function Profile)"), "SGPT", true},
        CheckCase{"MemberOfAProfileInTheChart", "crea",
                  [](RequestEntryTest&, frmFinal* c) {
                      // The profile was accepted into the chart earlier and is not in the entry
                      // grid. The check must look at the chart's own list as well, and takes both
                      // names in its message from there.
                      c->mshflexProfileList->AddDataRow({"", "CREA", "Creatinine", "RENP", "Renal Profile"});
                  },
                  kNotice("This Exam Creatinine is included in this Profile(Renal Profile)"), "CREA", true},
        CheckCase{
            "RemarksLeftWithEsc",
            "plt",
            {},
            [](RequestEntryTest& t) { t.prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { d.Form_Escape(); }); },
            "PLT",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Laboratory profiles ----

TEST_F(RequestEntryTest, ProfileTakesThePlaceOfItsMembersTypedBefore) {
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("sgpt"));
    Order(QStringLiteral("plt"));
    // The notice about the member comes before the remarks of the profile, and is queued in that
    // order.
    prompter().ExpectMessage(
        QStringLiteral("The Exam SGPT / ALT in the ORDER LIST is included in this Profile(Liver Function Profile)"));
    Remarks();
    TypeEnter(QStringLiteral("livp"));
    EXPECT_EQ(Codes(), (QStringList{"PLT", "LIVP"}));
    // LIVP is typed in row 3, below SGPT and PLT. Taking SGPT out moves it up to row 2, and the
    // box has to move with it or the next Enter would write to the wrong row.
    EXPECT_EQ(window->mshflexEntry->Row(), 2) << "the box follows the profile's row";
    EXPECT_EQ(window->mshflexEntry->Col(), 6);
}

TEST_F(RequestEntryTest, ProfileTakesItsMembersOutOfTheChartsOrders) {
    chart->mshflexOrders->AddDataRow({"", "LB", "SGOT", "SGOT / AST", "1", "300"});
    // An order that is not a member of the profile, to show that only SGOT is taken out. LIVP
    // itself is not in the chart yet, since nothing has been accepted.
    chart->mshflexOrders->AddDataRow({"", "XR", "ABD1", "Abdomen", "1", "920"});
    Open(QStringLiteral("LB"));
    prompter().ExpectMessage(
        QStringLiteral("The Exam SGOT / AST in the ORDER LIST is included in this Profile(Liver Function Profile)"));
    Remarks();
    TypeEnter(QStringLiteral("livp"));
    EXPECT_EQ(Column(*chart->mshflexOrders, chart::colCode), (QStringList{"ABD1"}));
}

struct LeavingCase {
    const char* name;
    std::function<void(RequestEntryTest&)> leave; // with the box on the profile's code
};

class ProfileRowLeaves : public RequestEntryTest, public testing::WithParamInterface<LeavingCase> {};

// Accept never hands the chart the members of a profile that is not ordered.
TEST_P(ProfileRowLeaves, ItsMembersLeaveTheProfileGrid) {
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("renp"));
    Order(QStringLiteral("livp"));
    Order(QStringLiteral("plt"));
    // Members are kept in the order their profiles were entered, three of RENP and then two of
    // LIVP, so the check after leaving can tell whose were removed.
    ASSERT_EQ(Members(), (QStringList{"BUN1", "CREA", "ELEC", "SGOT", "SGPT"}));
    // Row 2 is LIVP, between another profile and a plain exam, so that removing too much on either
    // side would show.
    window->mshflexEntry->setCurrentCell(2, 1);
    GetParam().leave(*this);
    prompter().VerifyDone();
    EXPECT_FALSE(Codes().contains(QStringLiteral("LIVP")));
    EXPECT_EQ(Members(), (QStringList{"BUN1", "CREA", "ELEC"}));
    // Accepting shows the result where it matters: the chart receives RENP's three members and
    // none of LIVP's.
    window->cmdOption[0]->click();
    EXPECT_EQ(Column(*chart->mshflexProfileList, 3), QStringList(3, "RENP"));
}

// F3 takes the row without a question, while the button asks first. The other two ways replace the
// code.
INSTANTIATE_TEST_SUITE_P(Ways, ProfileRowLeaves,
                         testing::Values(LeavingCase{"F3", [](RequestEntryTest& t) { t.Key(Qt::Key_F3); }},
                                         LeavingCase{"DeleteButton",
                                                     [](RequestEntryTest& t) {
                                                         t.prompter().ExpectMessage(
                                                             QStringLiteral("Are you sure to delete the request?"),
                                                             ui::Answer::Yes);
                                                         t.window->cmdOption[2]->click();
                                                     }},
                                         LeavingCase{"AnotherCodeTypedOverIt",
                                                     [](RequestEntryTest& t) {
                                                         t.Remarks();
                                                         t.TypeEnter(QStringLiteral("urin"));
                                                     }},
                                         LeavingCase{"TypedAgainAndRefused",
                                                     [](RequestEntryTest& t) {
                                                         // PLT is already in row 3, so typing it over LIVP is
                                                         // refused. The refusal still empties the row, and
                                                         // LIVP's members must go even though no other exam
                                                         // took its place.
                                                         t.prompter().ExpectMessage(
                                                             QStringLiteral("Can't request the same examination."));
                                                         t.TypeEnter(QStringLiteral("plt"));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestEntryTest, ProfileOnTheFirstRowLeavesByF3WithoutTouchingTheOthers) {
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("livp"));
    Order(QStringLiteral("renp"));
    window->mshflexEntry->setCurrentCell(1, 1);
    Key(Qt::Key_F3);
    EXPECT_EQ(Members(), (QStringList{"BUN1", "CREA", "ELEC"}));
    // F3 empties the row where it stands; RENP is not moved up into row 1.
    EXPECT_EQ(Cell(1, 1), QString());
}

// ---- Cash-basis patients at site ZUL ----

TEST_F(RequestEntryTest, ZulRefusesRestrictedExamsOfAPatientNotCleared) {
    // The restriction depends on both the site and the patient's clearance, so the test sets the
    // two; a later test withdraws the clearance alone and the same exam goes through.
    SiteCode = QStringLiteral("ZUL");
    PatientRecord().Admission().OkeyLab = false;
    Open(QStringLiteral("LB"));
    prompter().ExpectMessage(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
    TypeEnter(QStringLiteral("lipd"));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Restricted"));
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(Cell(1, 2), QString());
    // The clearance is still withheld, so this shows that the refusal belongs to the exam and not
    // to the patient, and that the emptied row can be used again.
    Order(QStringLiteral("plt")); // unrestricted
    EXPECT_EQ(Codes(), QStringList{"PLT"});
}

TEST_F(RequestEntryTest, ZulTestsBothMriAndMammographyClearances) {
    SiteCode = QStringLiteral("ZUL");
    // One clearance given and one withheld: the MRI exam is refused although OkeyMRI is 1, so
    // having just one of the two is not enough.
    Db().Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyMRI = 1, OkeyMammo = 0 WHERE IDNum = '2612001'"));
    Open(QStringLiteral("MR"));
    prompter().ExpectMessage(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
    TypeEnter(QStringLiteral("mrbc"));
    EXPECT_EQ(Cell(1, 1), QString());
}

TEST_F(RequestEntryTest, ElsewhereTheSameExamGoesOn) {
    PatientRecord().Admission().OkeyLab = false;
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("lipd"));
    EXPECT_EQ(Codes(), QStringList{"LIPD"});
}

TEST_F(RequestEntryTest, CodeMissingFromTheCatalogueIsRefusedPlainly) {
    Open(QStringLiteral("LB"));
    // Written straight into the grid, because a code typed in the box would not be found and would
    // never reach this check.
    window->mshflexEntry->SetTextMatrix(1, 1, QStringLiteral("GONE"));
    window->mshflexEntry->SetTextMatrix(1, 2, QStringLiteral("Retired exam"));
    prompter().ExpectMessage(QStringLiteral("Item/Exam GONE is not in the catalogue."));
    // True means refused: the caller must stop, and the row has already been emptied.
    EXPECT_TRUE(window->CheckRestrictedItem(QStringLiteral("LB"), QStringLiteral("GONE")));
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(Cell(1, 2), QString());
    // Typed text reaches the catalogue as a value, never as statement text.
    prompter().ExpectMessage(QStringLiteral("Item/Exam X' OR '1'='1 is not in the catalogue."));
    EXPECT_TRUE(window->CheckRestrictedItem(QStringLiteral("MR"), QStringLiteral("X' OR '1'='1")));
}

// ---- Prices ----

TEST_F(RequestEntryTest, CodeTypedOverAPricedRowIsPricedAfresh) {
    Open(QStringLiteral("LB"));
    Remarks();
    TypeEnter(QStringLiteral("plt"));
    ASSERT_EQ(Cell(1, 4), QStringLiteral("215"));
    // Home steps back from STAT, over the closed quantity, to the code, so the next entry replaces
    // the exam in this row.
    Key(Qt::Key_Home);
    ASSERT_EQ(window->mshflexEntry->Col(), 1);
    // The room loses its class: no rate applies to the next code.
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = NULL WHERE RoomID = 'ICU-01'"));
    prompter().ExpectMessage(QStringLiteral("Cannot charge examination with Zero(0) amount."));
    TypeEnter(QStringLiteral("fbs1"));
    // The 215 of the earlier exam must not stay. If it did, the check for a zero amount would pass
    // and FBS1 would be charged at the price of PLT.
    EXPECT_EQ(Cell(1, 4), QString());
}

TEST_F(RequestEntryTest, FailingPriceLookupIsReportedAndTheRowRefused) {
    Open(QStringLiteral("XR"));
    // Dropped after the window is open, so that it is the price lookup that fails and not the
    // opening.
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoRoom"));
    prompter().ExpectMessageContaining(QStringLiteral("no such table"));
    // A failed lookup leaves no amount, so after the database error the usual zero check refuses
    // the row.
    prompter().ExpectMessage(QStringLiteral("Cannot charge examination with Zero(0) amount."));
    TypeEnter(QStringLiteral("cxr1"));
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_TRUE(ui::Forms::Find<frmRequest>()) << "the window stays open";
}

TEST_F(RequestEntryTest, IcuClinicalRateAndSurchargeApplyInTheWindow) {
    // Both settings, and the patient's own mark below, are in place before Open. The same exam
    // costs 215 without them; here it is 225 + 22.5 = 247.5.
    Switch("UseICURatesClinical");
    Switch("ICUAllowInternationalRate");
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = 'Y' WHERE HospNum = '00100001'"));
    Open(QStringLiteral("LB"));
    Order(QStringLiteral("plt"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("247.5")) << "ICU rate 225, plus a tenth";
}

// ---- Quantity and STAT ----

struct QuantityCase {
    const char* typed;
    const char* message; // empty: taken
    // What the cell holds afterwards, not what was typed: a refused entry leaves the 1 that was
    // there.
    const char* quantity;
    const char* amount;
};

TEST_F(RequestEntryTest, QuantityWithinTheExamsMaximumMultipliesTheUnitPrice) {
    Open(QStringLiteral("LB"));
    Remarks();
    TypeEnter(QStringLiteral("bldc")); // at most 3, 1850 each
    // All cases run on the same row, one after another. The refused ones come first, while the
    // cell still holds 1. The last one shows that the unit price is what gets multiplied: 3 x 1850
    // = 5550, not 3 times the 3700 of the case before.
    const QuantityCase cases[] = {{"0", "Quantity should be > 0 and <= 3.", "1", "1850"},
                                  {"7", "Quantity should be > 0 and <= 3.", "1", "1850"},
                                  {"", "Quantity should be > 0 and <= 3.", "1", "1850"},
                                  {"2", "", "2", "3700"},
                                  {"3", "", "3", "5550"}};
    for (const QuantityCase& c : cases) {
        window->mshflexEntry->setCurrentCell(1, 3);
        if (*c.message) prompter().ExpectMessage(QLatin1String(c.message));
        // Needed for the empty case: selecting and typing nothing would leave the old quantity in
        // the box, and Enter would submit that.
        window->txtEntry->clear();
        TypeEnter(QLatin1String(c.typed));
        EXPECT_EQ(Cell(1, 3), QLatin1String(c.quantity)) << c.typed;
        EXPECT_EQ(Cell(1, 4), QLatin1String(c.amount)) << c.typed;
        // A refused quantity keeps the box on column 3 for another try; a valid one goes on to
        // STAT.
        EXPECT_EQ(window->mshflexEntry->Col(), *c.message ? 3 : 6) << c.typed;
        EXPECT_EQ(window->txtEntry->text(), Cell(1, window->mshflexEntry->Col())) << c.typed;
    }
}

TEST_F(RequestEntryTest, StatTakesYOrNAndRemarksAreStoredAsTyped) {
    Open(QStringLiteral("LB"));
    Remarks();
    TypeEnter(QStringLiteral("plt"));
    TypeEnter(QStringLiteral("y"));
    EXPECT_EQ(Cell(1, 6), QStringLiteral("Y"));
    EXPECT_EQ(window->mshflexEntry->Col(), 7);
    // From the remarks, Home goes back one open column, which here is STAT and not the code as
    // when STAT is closed.
    Key(Qt::Key_Home);
    prompter().ExpectMessage(QStringLiteral("Please enter Y (STAT) or N (Routine)."));
    TypeEnter(QStringLiteral("x"));
    EXPECT_EQ(Cell(1, 6), QStringLiteral("Y"));
    // Unlike a wrong quantity, a wrong STAT letter does not hold the box: the earlier Y is kept
    // and the box moves on to the remarks, so the next text typed goes there.
    EXPECT_EQ(window->mshflexEntry->Col(), 7);
    TypeEnter(QStringLiteral("after dialysis"));
    EXPECT_EQ(Cell(1, 7), QStringLiteral("AFTER DIALYSIS"));
    // Enter on the remarks ends the row and takes the box to the code of the next one.
    EXPECT_EQ(window->mshflexEntry->Row(), 2);
    EXPECT_EQ(window->mshflexEntry->Col(), 1);
}

TEST_F(RequestEntryTest, QuantityOfADepartmentWithoutCheckListsIsClosed) {
    Open(QStringLiteral("HS"));
    Order(QStringLiteral("2dec"));
    // The cell is selected directly because Enter would skip it. The box must stay hidden there,
    // so the quantity cannot be changed by going to it either.
    window->mshflexEntry->setCurrentCell(1, 3);
    EXPECT_TRUE(window->txtEntry->isHidden());
}

} // namespace
