// The request layouts a site may choose besides the base pharmacy layout: each is the base layout's columns and
// rules, changed where the layout differs.
#include "pharmacy/RequestEntry.h"

namespace pharmacy {

namespace {

// Finds a column by its role instead of its position, so a layout can change it wherever it
// stands. The first match wins. The result refers into layout.columns itself: writing to it
// changes the layout, and inserting a column afterwards can leave it dangling, so use it at once
// and don't keep it.
RequestColumn& ColumnOfRole(RequestLayout& layout, Role role) {
    for (RequestColumn& c : layout.columns)
        if (c.role == role) return c;
    // A missing role is a mistake in how a layout is built, not something the user did, so it
    // stops the build rather than returning a dummy column.
    throw std::logic_error("the layout has no such column");
}

} // namespace

// Starts from a fresh copy of the base layout, so whatever isn't changed here follows the base.
// The new column goes in at index 4, counted from 0, behind the first four; that place is not
// looked up by role, so reordering the base columns means checking it again.
RequestLayout PHEntryWithDosageLayout() {
    RequestLayout l = PHEntryLayout();
    l.name = QStringLiteral("frmPHEntrywithDosage");
    l.caption = QStringLiteral("Pharmacy Request Entry Dosage");
    ColumnOfRole(l, Role::DosageCode).heading = QStringLiteral("Freq.");
    // The free dosage text follows the frequency code.
    l.columns.insert(l.columns.begin() + 4, RequestColumn{Role::DosageText, QStringLiteral("Dosage"), 800, 15});
    RequestRules& r = l.rules;
    r.followsStatMode = false;
    r.quantityFromFrequency = false;
    r.pdFirstNotice = false;
    r.alwaysAskDoctor = true;
    r.formErrorAsWarning = true;
    r.restrictTypedOnly = true;
    // The base's duplicateItem text stays as it is; the supply layout below replaces both.
    r.duplicatePicked = QStringLiteral("Can't request the same medicine. Please check previous requests.");
    r.fallbackDosage.clear();
    return l;
}

// Built on the dosage layout, so its rules and its "Freq." heading carry over, and a change there
// reaches this one too. The DosageText column must still exist there, or the lookup throws. Once
// it is overwritten, the layout has no DosageText role.
RequestLayout PHEntryWithRoutingLayout() {
    RequestLayout l = PHEntryWithDosageLayout();
    l.name = QStringLiteral("frmPHEntrywithRouting");
    l.caption = QStringLiteral("Pharmacy Request Entry Route");
    // The route from the inventory master stands where the dosage text stands in the dosage layout.
    ColumnOfRole(l, Role::DosageText) = RequestColumn{Role::Route, QStringLiteral("Route"), 800, 0};
    // A generic typed by its code is announced as a brand is; closing the list without a choice empties the box.
    l.rules.typedGenericAlert = true;
    l.rules.cancelEmptiesBox = true;
    return l;
}

// Starts from an empty RequestLayout, not from the pharmacy base: a change to the base doesn't
// reach supplies, and a field not set here keeps its default.
RequestLayout CSREntryLayout() {
    RequestLayout l;
    l.name = QStringLiteral("frmCSREntry");
    l.caption = QStringLiteral("Central Supply Request Entry");
    l.revenue = QStringLiteral("CS");
    l.location = QStringLiteral("21");
    l.formTitle = QStringLiteral("CSSR REQUEST FORM");
    l.notSaved = QStringLiteral("The supply requests were not saved.");
    l.note = QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending "
                            "requests (Nursing Activity) and Central Supplies department will be notified. Once "
                            "processed, requests will be transferred to list of processed requests.");
    // Values are matched by position, so false and QString() are written out where a later value
    // is needed. The third is the width: the dosage column has 0 but stays in the list, so a
    // lookup by role still finds it.
    l.columns = {
        {Role::Number, QStringLiteral("#"), 0, 0},
        {Role::Code, QStringLiteral("Code"), 800, 5, false,
         QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.")},
        {Role::Description, QStringLiteral("Item Description"), 4900, 35, false, QString(), true},
        {Role::DosageCode, QStringLiteral("Dosage"), 0, 8, false, QString(), true},
        {Role::Quantity, QStringLiteral("Quantity"), 1000, 3, true,
         QStringLiteral("Type Quantity to request then Press <Enter>.")},
        {Role::Amount, QStringLiteral("Amount"), AmountWidth, 3, true},
        {Role::Remarks, QStringLiteral("Remarks"), 2200, 30, false,
         QStringLiteral("Type Addition Remarks and then Press <Enter>.")},
        {Role::UnitPrice, QString(), 1, 0},
        {Role::Stat, QStringLiteral("STAT"), 600, 0, false,
         QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>.")},
    };
    RequestRules& r = l.rules;
    r.quantityFromFrequency = false;
    r.pdFirstNotice = false;
    r.genericRoute = false;
    r.formErrorAsWarning = true;
    r.medicineChecks = false;
    r.presetQuantity = true;
    // Goes with the zero width of the dosage column above; change the two together.
    r.dosageRequired = false;
    r.codeCellFirst = true;
    r.nothingToSave = QStringLiteral("Please enter supplies to request.");
    r.duplicateItem = QStringLiteral("Can't request the same supply.");
    r.duplicatePicked = QStringLiteral("Can't Request the Same Supply.");
    r.inactiveItem = QStringLiteral("Record is inactive. Please check build of items.");
    r.inactivePicked = QStringLiteral("Record is inactive. Please check build file of items.");
    r.invalidStat = QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT.");
    r.userRefused = QStringLiteral("You entered invalid user information. Entered request(s) will not be saved! \r\n"
                                   "Do you want to save the request(s)?");
    r.departmentPhrase = QStringLiteral("Central Supply Department");
    r.saveError = QStringLiteral("Error while saving requested supplies.  ");
    r.saveErrorTitle = QStringLiteral("Warning");
    r.saveErrorCritical = true;
    r.entryError = QStringLiteral("Error While Selecting Supply.  ");
    // Repeats the Code column's prompt as a separate literal, so a new wording must be made in
    // both places.
    r.loadPrompt = QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.");
    return l;
}

} // namespace pharmacy
