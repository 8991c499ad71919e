/*
 * Drives the pharmacy request window as a nurse would, typing into its one entry box and checking
 * what lands in the grid, where the box moves next and which message appears. A row is filled in a
 * fixed order: code (column 1), dosage (3), quantity (4), remarks (6) and STAT mark (9), after
 * which the box moves to the next row's code. Settings and stock are changed in the database
 * before the window is opened, and an expected message or modal list is queued before the
 * keystroke that raises it. Tables of cases cover the code routes, refusals, alerts and
 * quantities; single tests cover prices, duplicates, deleting and closing.
 */
#include "PharmacyFixture.h"

#include "components/FamilyComponents.h"
#include "core/ExamChecks.h"

#include <QTableWidget>

using pharmacy::Role;

namespace {

// Adds nothing to the pharmacy fixture; it gives this file's plain tests and its four
// parameterised fixtures one common base.
class MedicineEntryTest : public PharmacyTest {};

// A fresh grid is the heading and one blank row, with the box already on that row's code. The
// length limit of 5 fits the five-digit item codes.
TEST_F(MedicineEntryTest, TheWindowOpensEmptyWithTheBoxOnTheFirstCode) {
    auto w = OpenEntry();
    EXPECT_EQ(w->objectName(), QStringLiteral("frmPHEntry"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pharmacy Request Entry"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->Cols(), 10);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, 9), QStringLiteral("STAT"));
    EXPECT_EQ(CurrentRow(w.get()), 1);
    EXPECT_EQ(CurrentCol(w.get()), 1);
    EXPECT_EQ(w->txtEntry->maxLength(), 5);
    EXPECT_EQ(w->lblMessage->text(),
              QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."));
    EXPECT_EQ(w->cmdMedOption[0]->text(), QStringLiteral("&Save"));
}

// What one typed code leaves in the row, route by route.
struct RouteCase {
    const char* name;
    // Written to the Bygeneric hospital setting before the window opens; it decides whether a
    // stock item's code is looked up in the plain catalogue or reached as a fallback.
    bool byGeneric;
    const char* code;
    const char* description;
    const char* dosage;
    const char* quantity;
    const char* amount;
    // Expected text of the flag cell: "1" for a generic, "0" for a catalogue item and blank for an
    // item found on the fallback route.
    const char* genericFlag;
    int nextCol; // where the box goes
    int rows;    // the grid's rows afterwards (a complete row appends the next)
};

// Joins the shared fixture with the table's row type, so that each case runs as its own test with
// a fresh set-up.
class RouteTest : public MedicineEntryTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, ACodeFillsItsRow) {
    const RouteCase& c = GetParam();
    Hospital(QStringLiteral("Bygeneric"), c.byGeneric ? 1 : 0);
    auto w = OpenEntry();
    Type(w.get(), QString::fromLatin1(c.code));
    // A message here would mean that the code was refused, so the texts are printed to explain the
    // failure before the cells are compared.
    EXPECT_TRUE(prompter().Messages().empty()) << prompter().MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QString::fromLatin1(c.code));
    EXPECT_EQ(Cell(w.get(), 1, Role::Description), QString::fromUtf8(c.description));
    EXPECT_EQ(Cell(w.get(), 1, Role::DosageCode), QString::fromLatin1(c.dosage));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QString::fromLatin1(c.quantity));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QString::fromLatin1(c.amount));
    // Unit price and amount agree at this stage because the quantity is either still blank or 1.
    EXPECT_EQ(Cell(w.get(), 1, Role::UnitPrice), QString::fromLatin1(c.amount));
    EXPECT_EQ(Cell(w.get(), 1, Role::GenericFlag), QString::fromLatin1(c.genericFlag));
    EXPECT_EQ(Cell(w.get(), 1, Role::Stat), QStringLiteral("N"));
    EXPECT_EQ(CurrentCol(w.get()), c.nextCol);
    EXPECT_EQ(w->mshflexEntry->Rows(), c.rows);
}

// The three cases take the same path to the dosage column but differ in how full the row is. 10014
// from the catalogue has no quantity yet, so the grid stays at 2 rows; on the fallback route PRN
// and 1 complete it and a third row appears. The generic 90003 has no price of its own, hence the
// amount "0".
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTest,
    ::testing::Values(
        RouteCase{"Catalogue", false, "10014", "Furosemide 20 mg/2 mL ampule AMP", "", "", "38.5", "0", 3, 2},
        // At a hospital that lists by generic name a stock item comes with "PRN" once: the row is complete.
        RouteCase{"Fallback", true, "10014", "Furosemide 20 mg/2 mL ampule AMP", "PRN", "1", "38.5", "", 3, 3},
        RouteCase{"Generic", true, "90003", "HEPARIN(ANTICOAGULANT)", "", "", "0", "1", 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes the window refuses, and what stays of the row.
struct RefusalCase {
    const char* name;
    const char* code;
    const char* message;
    // Turns on the stock switch for this case. Only the item without stock needs it, as the other
    // two refusals do not depend on stock.
    bool stockChecked;
    bool rowEmptied; // the row is cleared; otherwise the typed code stays in the box
};

class RefusalTest : public MedicineEntryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TheItemIsRefused) {
    const RefusalCase& c = GetParam();
    StockChecked(c.stockChecked);
    auto w = OpenEntry();
    // Queued before the code is typed, because the message comes up while the entry is being
    // handled.
    prompter().ExpectMessage(QString::fromLatin1(c.message));
    Type(w.get(), QString::fromLatin1(c.code));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 1, Role::Description).isEmpty());
    EXPECT_TRUE(Cell(w.get(), 1, Role::Code).isEmpty());
    // An unknown code stays in the box so that the nurse can correct it; for an inactive or
    // out-of-stock item the box is cleared as well. In both cases the box remains on the code
    // column.
    EXPECT_EQ(w->txtEntry->text(), c.rowEmptied ? QString() : QString::fromLatin1(c.code));
    EXPECT_EQ(CurrentCol(w.get()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(RefusalCase{"Unknown", "99999", "Code does not exist.", false, false},
                      RefusalCase{"Inactive", "10018", "Item is inactive. Please check build file of items.", false,
                                  true},
                      RefusalCase{"NoStock", "10017",
                                  "There is no stock left for Amiodarone 150 mg/3 mL ampule. The system can't process "
                                  "the specified item.",
                                  true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the NoStock refusal: the same 10017 is accepted once the switch is off, and
// TID then sets a quantity of 3 although nothing is on hand.
TEST_F(MedicineEntryTest, WithoutTheStockSwitchAnItemWithoutStockIsTaken) {
    StockChecked(false);
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10017"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10017"));
    Type(w.get(), QStringLiteral("TID"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("3"));
}

// The duplicate check compares stock items between rows but lets a generic repeat, so 10014 is
// refused in row 2 while 90003 is taken in rows 2 and 3.
TEST_F(MedicineEntryTest, TheSameItemTwiceIsRefusedAGenericTwiceIsNot) {
    Hospital(QStringLiteral("Bygeneric"), 1);
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014")); // complete at once: PRN, 1
    // The box still stops at each column of the completed row: dosage, quantity, an empty remark,
    // then the STAT mark, which brings it to row 2.
    Type(w.get(), QStringLiteral("OD"));
    Type(w.get(), QStringLiteral("1"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    ASSERT_EQ(CurrentRow(w.get()), 2);
    prompter().ExpectMessage(QStringLiteral("Can't request the same medicine! Please check previous requests."));
    Type(w.get(), QStringLiteral("10014"));
    prompter().VerifyDone();
    // The refusal leaves row 2 blank and still current, so the generic typed next goes into the
    // same row.
    EXPECT_TRUE(Cell(w.get(), 2, Role::Code).isEmpty());
    Type(w.get(), QStringLiteral("90003"));
    Type(w.get(), QStringLiteral("OD"));
    Type(w.get(), QStringLiteral("1"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    Type(w.get(), QStringLiteral("90003"));
    EXPECT_EQ(Cell(w.get(), 3, Role::Description), QStringLiteral("HEPARIN(ANTICOAGULANT)"));
    EXPECT_EQ(Cell(w.get(), 2, Role::Description), QStringLiteral("HEPARIN(ANTICOAGULANT)"));
}

// The high-alert notice follows the item's tags, whether the code was typed or picked from the list.
struct AlertCase {
    const char* name;
    const char* typed;
    // When set, the test queues a script for the drug list, which searches for this code and
    // presses OK.
    const char* picked; // the code picked from the list, or null when typed
    const char* notice; // null: none
};

// Runs typed and picked codes through one test body, so both ways of entry are held to the same
// notices.
class AlertTest : public MedicineEntryTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertTest, TheNoticeFollowsTheTags) {
    const AlertCase& c = GetParam();
    // Switched on before the window opens; the notices are tested with this setting active.
    Hospital(QStringLiteral("HighAlert"), 1);
    Hospital(QStringLiteral("Bygeneric"), 1); // a picked code on the fallback route is checked too
    auto w = OpenEntry();
    if (c.picked) {
        const QString code = QString::fromLatin1(c.picked);
        prompter().ExpectModal<components::frmDrugList>([code](components::frmDrugList& list) {
            list.txtSearch->setText(code);
            list.cmdOK->click();
        });
    }
    // Queued after the list's script, in the order in which the two appear: the list closes first,
    // then the picked item's tags are reported.
    if (c.notice) ExpectAlert(QString::fromLatin1(c.notice));
    Type(w.get(), QString::fromLatin1(c.typed));
    prompter().VerifyDone();
    // The notice informs and does not refuse: the item stays in the row.
    EXPECT_FALSE(Cell(w.get(), 1, Role::Description).isEmpty());
}

// One case for each combination of the two tags, including an item with neither. In the last case
// a name is typed, which opens the list, and the picked 10013 brings the same notice as when its
// code is typed.
INSTANTIATE_TEST_SUITE_P(
    Alerts, AlertTest,
    ::testing::Values(AlertCase{"HighAlert", "10012", nullptr, "ITEM IS TAGGED AS HIGH ALERT."},
                      AlertCase{"Both", "10013", nullptr, "ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED."},
                      AlertCase{"Refrigerated", "10016", nullptr, "ITEM IS TAGGED AS REFRIGERATED."},
                      AlertCase{"None", "10014", nullptr, nullptr},
                      AlertCase{"PickedByName", "INSULIN", "10013", "ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED."}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the pick from the list to the same stock rule as a typed code; without it the list would
// be a way round the switch.
TEST_F(MedicineEntryTest, APickedItemWithoutStockIsRefusedToo) {
    StockChecked(true);
    Hospital(QStringLiteral("Bygeneric"), 1);
    auto w = OpenEntry();
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) {
        list.txtSearch->setText(QStringLiteral("10017"));
        list.cmdOK->click();
    });
    prompter().ExpectMessage(QStringLiteral(
        "There is no stock left for Amiodarone 150 mg/3 mL ampule. The system can't process the specified item."));
    // Four letters of the name are no code, so the list opens; the stock message follows once its
    // OK is pressed.
    Type(w.get(), QStringLiteral("AMIO"));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 1, Role::Code).isEmpty());
}

// At the one site that restricts items for cash-basis patients, a typed item is refused in every layout; one picked
// from the list is refused in the base layout only: the frequency and route layouts check typed codes alone.
TEST_F(MedicineEntryTest, ARestrictedItemIsRefusedForACashBasisPatientWhereItsLayoutChecksIt) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyICU = 0 WHERE IDNum = '2612001'"));
    const QString restricted = QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients.");
    // Each case carries a function that builds its window, so every layout starts from a fresh one
    // inside the loop.
    struct Case {
        const char* layout;
        std::function<std::unique_ptr<pharmacy::RequestEntry>()> make;
        bool pickRefused;
    } cases[] = {
        {"base", [] { return std::make_unique<pharmacy::frmPHEntry>(); }, true},
        {"dosage", [] { return std::make_unique<pharmacy::frmPHEntrywithDosage>(); }, false},
        {"route", [] { return std::make_unique<pharmacy::frmPHEntrywithRouting>(); }, false},
    };
    for (const Case& c : cases) {
        // Names the layout in the failure output, since the same checks run for all three.
        SCOPED_TRACE(c.layout);
        std::unique_ptr<pharmacy::RequestEntry> w = c.make();
        w->Form_Load();
        modGlobals::SiteCode = QStringLiteral("ZUL"); // the site the settings named
        prompter().ExpectMessage(restricted);
        Type(w.get(), QStringLiteral("10016")); // vancomycin is restricted
        prompter().VerifyDone();
        EXPECT_TRUE(Cell(w.get(), 1, Role::Description).isEmpty());
        // The refused code left row 1 blank, so the pick from the list is tried on that same row.
        prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) {
            list.txtSearch->setText(QStringLiteral("10016"));
            list.cmdOK->click();
        });
        // Only the base layout queues a second refusal. In the other two the picked item is
        // accepted, and its code and description are expected in the row.
        if (c.pickRefused) prompter().ExpectMessage(restricted);
        Type(w.get(), QStringLiteral("VANCO"));
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w.get(), 1, Role::Code), c.pickRefused ? QString() : QStringLiteral("10016"));
        EXPECT_EQ(Cell(w.get(), 1, Role::Description).isEmpty(), c.pickRefused);
    }
}

// Enter on an empty box opens the list too; leaving it with Cancel puts nothing in the row and
// keeps the box on the code.
TEST_F(MedicineEntryTest, CancellingTheListLeavesTheRow) {
    auto w = OpenEntry();
    prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) { list.cmdCancel->click(); });
    Type(w.get(), QString());
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 1, Role::Code).isEmpty());
    EXPECT_EQ(CurrentCol(w.get()), 1);
}

// Follows one item priced 38.50: TID stands for 3 a day, so the amount becomes 3 x 38.5 = 115.5.
// Typing 4 over the derived quantity reprices it to 154, while the unit price stays as it was.
TEST_F(MedicineEntryTest, TheDosageGivesTheQuantityAndTheAmountFollows) {
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014"));
    Type(w.get(), QStringLiteral("TID"));
    EXPECT_EQ(Cell(w.get(), 1, Role::DosageCode), QStringLiteral("TID"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QStringLiteral("3"));
    // The amount is the unit price times the quantity however the quantity came.
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("115.5"));
    EXPECT_EQ(Cell(w.get(), 1, Role::UnitPrice), QStringLiteral("38.5"));
    // Complete: the next row is there, the box goes on to the quantity.
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(CurrentCol(w.get()), 4);
    Type(w.get(), QStringLiteral("4"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("154"));
    EXPECT_EQ(CurrentCol(w.get()), 6);

    prompter().ExpectMessage(QStringLiteral("Dosage code does not exist."));
    // Home moves the box one stop to the left, so two presses lead from the remarks in column 6
    // over the quantity to the dosage in column 3.
    Key(w.get(), Qt::Key_Home);
    Key(w.get(), Qt::Key_Home);
    ASSERT_EQ(CurrentCol(w.get()), 3);
    Type(w.get(), QStringLiteral("XYZ"));
    prompter().VerifyDone();
    // An unknown dosage code does not overwrite the one already accepted.
    EXPECT_EQ(Cell(w.get(), 1, Role::DosageCode), QStringLiteral("TID"));
}

// Quantities typed into the Quantity column.
struct QuantityCase {
    const char* name;
    const char* typed;
    const char* message; // null: taken
    const char* quantity;
    const char* amount;
};

// Gives each typed quantity a fresh window and row, so one refusal cannot colour the next case.
class QuantityTest : public MedicineEntryTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityTest, TheQuantityIsCheckedAndPriced) {
    const QuantityCase& c = GetParam();
    StockChecked(true);
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10013")); // insulin: 18 in stock at 690.00
    Type(w.get(), QStringLiteral("OD"));
    // OD has already set the quantity to 1 and the amount to 690. Those are the values a refused
    // entry falls back to in the Zero, Empty and Decimal cases.
    ASSERT_EQ(CurrentCol(w.get()), 4);
    if (c.message) prompter().ExpectMessage(QString::fromLatin1(c.message));
    Type(w.get(), QString::fromLatin1(c.typed));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::Quantity), QString::fromLatin1(c.quantity));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QString::fromLatin1(c.amount));
    // A refusal keeps the box on the quantity; an accepted one sends it on to the remarks.
    EXPECT_EQ(CurrentCol(w.get()), c.message ? 4 : 6);
}

// Two vials give 2 x 690 = 1380. An empty entry is treated like zero, a fraction is refused rather
// than rounded, and 20 is refused because 18 are left.
INSTANTIATE_TEST_SUITE_P(
    Quantities, QuantityTest,
    ::testing::Values(QuantityCase{"Taken", "2", nullptr, "2", "1380"},
                      QuantityCase{"Zero", "0", "Quantity should be greater than zero(0).", "1", "690"},
                      QuantityCase{"Empty", "", "Quantity should be greater than zero(0).", "1", "690"},
                      QuantityCase{"Decimal", "2.5", "You are only allowed to enter whole number for quantity.", "1",
                                   "690"},
                      QuantityCase{"AboveStock", "20",
                                   "Stock is not enough for the quantity entered. Remaining stock is: 18", "", "690"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards against checking a quantity with the stock of the item looked up last. Furosemide's 500
// would let 30 pass; insulin's own 18 must refuse it.
TEST_F(MedicineEntryTest, EachRowIsCheckedAgainstItsOwnItem) {
    StockChecked(true);
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10013")); // insulin, 18 in stock
    Type(w.get(), QStringLiteral("OD"));
    Type(w.get(), QStringLiteral("1"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    Type(w.get(), QStringLiteral("10014")); // furosemide, 500 in stock: the catalogue's last item now
    // Back on the insulin's quantity: 30 is above its stock, whatever the last item looked up holds.
    Key(w.get(), Qt::Key_Up);
    // Up keeps the box in the dosage column and End moves it one stop right, which is the
    // insulin's quantity.
    Key(w.get(), Qt::Key_End);
    ASSERT_EQ(CurrentRow(w.get()), 1);
    ASSERT_EQ(CurrentCol(w.get()), 4);
    prompter().ExpectMessage(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 18"));
    Type(w.get(), QStringLiteral("30"));
    prompter().VerifyDone();
}

// With 2 on hand the code itself passes, since some stock is left, but TID needs 3. The check
// therefore falls on the dosage, and neither it nor its quantity is kept.
TEST_F(MedicineEntryTest, AFrequencyAboveTheStockIsRefused) {
    StockChecked(true);
    Db().Execute(
        QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 2 WHERE LocationID = '20' AND ItemID = '10014'"));
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014"));
    prompter().ExpectMessage(QStringLiteral("There is no enough stock left for Furosemide 20 mg/2 mL ampule. Remaining "
                                            "stock is 2. The system can't process the specified item."));
    Type(w.get(), QStringLiteral("TID"));
    prompter().VerifyDone();
    EXPECT_TRUE(Cell(w.get(), 1, Role::DosageCode).isEmpty());
    EXPECT_TRUE(Cell(w.get(), 1, Role::Quantity).isEmpty());
    EXPECT_EQ(CurrentCol(w.get()), 3);
}

// The mark starts as N, and a wrong letter leaves it so. A lower-case y is accepted and stored as
// typed, so code reading this cell has to expect either case.
TEST_F(MedicineEntryTest, TheStatMarkTakesYOrNAsTyped) {
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014"));
    Type(w.get(), QStringLiteral("TID"));
    Type(w.get(), QStringLiteral("3"));
    Type(w.get(), QStringLiteral("FOR EDEMA"));
    ASSERT_EQ(CurrentCol(w.get()), 9);
    prompter().ExpectMessage(QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
    Type(w.get(), QStringLiteral("X"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w.get(), 1, Role::Stat), QStringLiteral("N"));
    Type(w.get(), QStringLiteral("y"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Stat), QStringLiteral("y"));
    // An accepted mark closes the row and takes the box to the next row's code.
    EXPECT_EQ(CurrentRow(w.get()), 2);
    EXPECT_EQ(CurrentCol(w.get()), 1);
}

// With this nursing setting on, a code fills in the mark and the remark by itself. The box then
// leaves the row from the remarks without stopping at the STAT column.
TEST_F(MedicineEntryTest, InStatRequestModeTheRowEndsAtTheRemarks) {
    Nursing(QStringLiteral("ICUClinicalDFSTAT"), 1);
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Stat), QStringLiteral("Y"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Remarks), QStringLiteral("STAT - ICU"));
    Type(w.get(), QStringLiteral("TID"));
    Type(w.get(), QStringLiteral("3"));
    // Typing enters the box's whole text, so the prepared remark is given again to keep it.
    Type(w.get(), QStringLiteral("STAT - ICU"));
    EXPECT_EQ(CurrentRow(w.get()), 2);
    EXPECT_EQ(CurrentCol(w.get()), 1);
    Key(w.get(), Qt::Key_Up);
    Key(w.get(), Qt::Key_End);
    Key(w.get(), Qt::Key_End);
    EXPECT_NE(CurrentCol(w.get()), 9); // the STAT mark is not typed in this mode
}

// The price a company account pays: the company's price where it has one, the selling price otherwise.
TEST_F(MedicineEntryTest, ACompanyAccountPaysTheCompanyPriceWhereThereIsOne) {
    // The setting alone does not change a price: the patient must also belong to a company
    // account, which the next statement arranges.
    Hospital(QStringLiteral("isCompanyPrice"), 1);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C0042' WHERE IDNum = '2612001'"));
    auto w = OpenEntry();
    Type(w.get(), QStringLiteral("10016"));
    EXPECT_EQ(Cell(w.get(), 1, Role::Amount), QStringLiteral("900"));
    Type(w.get(), QStringLiteral("OD"));
    Type(w.get(), QStringLiteral("1"));
    Type(w.get(), QString());
    Type(w.get(), QStringLiteral("N"));
    // This item has no company price, so the same account pays the selling price of 38.5 for it.
    Type(w.get(), QStringLiteral("10014"));
    EXPECT_EQ(Cell(w.get(), 2, Role::Amount), QStringLiteral("38.5"));
}

// Deleting has to move the grid row, its printed number and the item record behind it together; if
// one lagged behind, later rows would carry the wrong medicine.
TEST_F(MedicineEntryTest, TheDeleteButtonAsksAndRenumbers) {
    auto w = TwoItems();
    // The heading, the two items and the blank row waiting for the next one.
    ASSERT_EQ(w->mshflexEntry->Rows(), 4);
    w->mshflexEntry->setCurrentCell(1, 1);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Furosemide 20 mg/2 mL ampule AMP?"),
                             ui::Answer::No);
    // The box has the focus, yet F3 asks the same question as the delete button; answered No, it
    // leaves the grid untouched.
    PressKey(w->txtEntry, Qt::Key_F3); // the window sees F3 before the box
    EXPECT_EQ(w->mshflexEntry->Rows(), 4);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Furosemide 20 mg/2 mL ampule AMP?"),
                             ui::Answer::Yes);
    w->cmdMedOption_Click(2);
    prompter().VerifyDone();
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(Cell(w.get(), 1, Role::Code), QStringLiteral("10011"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
    // The window's own record for row 1 has moved up too, not just the text in the grid.
    EXPECT_EQ(w->Item(1).name, QStringLiteral("Omeprazole 40 mg vial"));

    // Row 2 is now the blank entry row. It cannot be deleted, and the window says so without
    // asking for confirmation.
    w->mshflexEntry->setCurrentCell(2, 1);
    prompter().ExpectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."));
    w->cmdMedOption_Click(2);
    prompter().VerifyDone();
}

// Button 1 closes an untouched window at once. With items entered it asks first: No keeps the
// window open, and Yes closes it.
TEST_F(MedicineEntryTest, CloseAsksOnlyWhenItemsWereEntered) {
    {
        auto w = OpenEntry();
        w->show();
        w->cmdMedOption_Click(1);
        EXPECT_FALSE(w->isVisible());
    }
    // The first window is gone by now, as its block has ended, so the question can come from this
    // one alone.
    auto w = TwoItems();
    w->show();
    prompter().ExpectMessage(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                             ui::Answer::No);
    w->cmdMedOption_Click(1);
    EXPECT_TRUE(w->isVisible());
    prompter().ExpectMessage(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                             ui::Answer::Yes);
    w->cmdMedOption_Click(1);
    prompter().VerifyDone();
    EXPECT_FALSE(w->isVisible());
}

} // namespace

// The patient's medicines ordered and not yet given hold back a new request of the same medicine where the station
// asks for it: each medicine the demo's patients have on order is one the nurse can type whole into the code box,
// and the check finds the one she types.
TEST_F(MedicineEntryTest, EveryMedicineOnOrderInTheDemoIsOneTheCodeBoxTakesWhole) {
    auto w = OpenEntry();
    QString waiting;
    // The third column is what is still to be given: the requested quantity less the administered
    // one.
    for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT DISTINCT ItemID, IDNum, QtyRequested - "
                                                        "QtyAdministered FROM STATION.tbNursePatientMedicines"));
         !rs.Eof(); rs.MoveNext()) {
        const QString code = rs.Fields(0).Text();
        EXPECT_LE(code.size(), w->txtEntry->maxLength()) << code.toStdString();
        w->txtEntry->setText(code);
        // QLineEdit cuts text beyond its maximum length without complaint, so reading the text
        // back shows whether the whole code fitted.
        EXPECT_EQ(w->txtEntry->text(), code);
        // Keeps a medicine of patient 2612001 that still has something to be given; a fully
        // administered one would not hold back a new request.
        if (rs.Fields(1).Text() == QLatin1String("2612001") && rs.Fields(2).Double() > 0) waiting = code;
    }
    // Stops here if the demo data has no such medicine, since the check below would otherwise run
    // with an empty code.
    ASSERT_FALSE(waiting.isEmpty()) << "the demo patient has no medicine on order";
    EXPECT_TRUE(modGlobals::WarnNotAdministeredMeds(QStringLiteral("2612001"), waiting, 2));
}
