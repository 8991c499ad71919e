#include "ChargeFixture.h"

#include "platform/text/Text.h"

#include <QLabel>
#include <QPushButton>

using W = frmCharge;

// Opened from the chart: the header, the departments, one numbered empty row with the box on its department, and
// the patient's posted charges with the revoked one in red, and Save ready.
TEST_F(ChargeTest, OpensWithTheGridThePostedListAndSaveReady) {
    frmCharge* w = OpenCharges();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("POST CHARGES"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612001"));
    EXPECT_EQ(w->lvwDepartments->topLevelItemCount(), 12);
    EXPECT_EQ(w->mshflexEntry->Cols(), 19);
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(Cell(w, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colDept);
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Enter Department Code."));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, W::colDosageID), QStringLiteral("Dosage ID"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_TRUE(w->txtMessage->isHidden());
    ASSERT_EQ(w->mshflexList->Rows(), 4);
    int revoked = 0;
    for (int r = 1; r < 4; ++r) {
        const bool red = w->mshflexList->item(r, 1)->foreground().color() == QColor(255, 0, 0);
        EXPECT_EQ(red, w->mshflexList->TextMatrix(r, 4).startsWith(u'-')) << r;
        revoked += red;
    }
    EXPECT_EQ(revoked, 1);
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 7).size(), 22); // "mm/dd/yyyy hh:mm:ss AM/PM"

    // A second look (activation, then Refresh) gives the same list.
    w->Command1_Click(3);
    EXPECT_EQ(w->mshflexList->Rows(), 4);
}

TEST_F(ChargeTest, PatientWithoutChargesShowsTheNotice) {
    frmCharge* w = OpenCharges(QStringLiteral("2612002"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_FALSE(w->mshflexList->isEnabled());
    EXPECT_EQ(w->mshflexList->Rows(), 2);
}

TEST_F(ChargeTest, DepartmentMustBeOneOfTheList) {
    frmCharge* w = OpenCharges();
    prompter().ExpectMessage(
        QStringLiteral("Department code does not exist. Please refer to the list of department codes."));
    Type(w, QStringLiteral("ZZ"));
    EXPECT_EQ(Cell(w, 1, W::colDept), QString());
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colDept);
    prompter().VerifyDone();
}

// A service priced by the patient's room class (ICU bed, class D), then its quantity; the row is complete and a
// new numbered row waits.
TEST_F(ChargeTest, ServiceIsPricedByTheRoomClassAndTotalled) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 1, W::colDescription), QStringLiteral("Mechanical Ventilator per day"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("3600"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("3600"));
    EXPECT_EQ(Cell(w, 1, W::colLookedUpPrice), QStringLiteral("3600"));
    EXPECT_EQ(Cell(w, 1, W::colFixRate), QStringLiteral("Y"));
    EXPECT_EQ(w->mshflexEntry->Col(), W::colQty);
    Type(w, QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("7200"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(Cell(w, 2, 0), QStringLiteral("2"));
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    EXPECT_EQ(w->mshflexEntry->Col(), W::colDept);
    prompter().VerifyDone();
}

TEST_F(ChargeTest, DrugAndSupplyAtTheirSellingPriceAndLocation) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("PH"), QStringLiteral("MED02"));
    // The hospital joins the unit to the name.
    EXPECT_EQ(Cell(w, 1, W::colDescription), QStringLiteral("Ceftriaxone 1 g vial VIAL"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("380"));
    EXPECT_EQ(Cell(w, 1, W::colLocation), QStringLiteral("MPHARM"));
    Type(w, QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1140"));
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
    EXPECT_EQ(Cell(w, 2, W::colUnitPrice), QStringLiteral("145"));
    EXPECT_EQ(Cell(w, 2, W::colLocation), QStringLiteral("CSR"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("Total: 1,285.00"));
    prompter().VerifyDone();
}

// The refusals of the item column, each leaving the row as the table says.
TEST_F(ChargeTest, ItemRefusals) {
    struct Case {
        QString dept, code, message;
        QString descriptionLeft;
    } cases[] = {
        {QStringLiteral("PH"), QStringLiteral("90017"), QStringLiteral("Item code does not exist."), QString()},
        {QStringLiteral("PH"), QStringLiteral("MED99"),
         QStringLiteral("Record is inactive. Please check build file of items."), QString()},
    };
    for (const Case& c : cases) {
        frmCharge* w = OpenCharges();
        Item(w, c.dept, c.code, [&] { prompter().ExpectMessage(c.message); });
        EXPECT_EQ(Cell(w, 1, W::colDescription), c.descriptionLeft) << c.code.toStdString();
        EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QString()) << c.code.toStdString();
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChargeTest, SameItemTwiceInOneDepartmentIsRefused) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01"));
    Type(w, QStringLiteral("1"));
    // Picked from the list, as a lettered code is.
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01"),
         [&] { prompter().ExpectMessage(QStringLiteral("Can't charge the same Medicine/Supply.")); });
    EXPECT_EQ(Cell(w, 2, W::colDescription), QString());
    prompter().VerifyDone();
    // The same code under another department is another charge.
    w->txtEntry->setText(QStringLiteral("MED01"));
    w->mshflexEntry->SetTextMatrix(2, W::colDept, QStringLiteral("PI"));
    w->lvwDepartments->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("PI"), QStringLiteral("ICU Pharmacy")}));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("MED01"));
    Type(w, QStringLiteral("MED01"));
    EXPECT_EQ(Cell(w, 2, W::colDescription), QStringLiteral("Paracetamol 500 mg tablet TAB"));
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    prompter().ExpectMessage(QStringLiteral("Can't charge the same service."));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    prompter().VerifyDone();
}

// Only a number as a whole is a quantity: a slash or a doubled point passes the key filter but not the rule.
TEST_F(ChargeTest, QuantityRules) {
    struct Case {
        QString typed, message;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("Quantity should be greater than zero(0).")},
        {QStringLiteral("X"), QStringLiteral("Quantity should be greater than zero(0).")},
        {QStringLiteral("1.5"), QStringLiteral("You are only allowed to enter whole number for quantity.")},
        {QStringLiteral("1/2"), QStringLiteral("You are only allowed to enter whole number for quantity.")},
    };
    for (const Case& c : cases) {
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
        prompter().ExpectMessage(c.message);
        Type(w, c.typed);
        EXPECT_EQ(Cell(w, 1, W::colQty), QStringLiteral("1")) << c.typed.toStdString();
        EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1500")) << c.typed.toStdString();
        EXPECT_EQ(w->mshflexEntry->Col(), W::colQty);
        EXPECT_TRUE(w->isVisible());
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
    // With decimals allowed a fraction still is no number.
    Switch(QStringLiteral("ICUDecimalQty"), true);
    for (const QString& typed : {QStringLiteral("1/2"), QStringLiteral("1..5")}) {
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
        prompter().ExpectMessage(QStringLiteral("You are only allowed to enter whole number for quantity."));
        Type(w, typed);
        EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1500"));
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Type(w, QStringLiteral("1.5"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("2250"));
}

// Stock is checked for this row's own item at this row's own location, after another item was looked up.
TEST_F(ChargeTest, StockCheckReadsTheRowsOwnItem) {
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("PH"), QStringLiteral("MED04")); // 40 at the main pharmacy
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01")); // 5000 at the main pharmacy
    Type(w, QStringLiteral("1"));
    w->entry->MoveTo(1, W::colQty);
    w->entry->mshflexEntry_EnterCell();
    prompter().ExpectMessage(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 40"));
    Type(w, QStringLiteral("41"));
    EXPECT_EQ(Cell(w, 1, W::colQty), QString());
    prompter().VerifyDone();
    w->entry->MoveTo(1, W::colQty);
    w->entry->mshflexEntry_EnterCell();
    Type(w, QStringLiteral("40"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("84000"));
    prompter().VerifyDone();
}

TEST_F(ChargeTest, NoStockRefusesTheItemOnlyWhenStockIsChecked) {
    for (int checked : {0, 1}) {
        Switch(QStringLiteral("NurseAllowZeroOnHand"), checked == 1);
        frmCharge* w = OpenCharges();
        Item(w, QStringLiteral("PH"), QStringLiteral("MED06"), [&] {
            if (checked)
                prompter().ExpectMessage(QStringLiteral("There is no stock left for Albumin 25% 50 mL. The system "
                                                        "can't process the specified item."));
        });
        EXPECT_EQ(Cell(w, 1, W::colDescription).isEmpty(), checked == 1);
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

// The STAT surcharge is one unit's, added to what the quantity rules worked out (the markup included).
TEST_F(ChargeTest, StatSurchargeComesOnTopOfTheMarkup) {
    Hospital(QStringLiteral("isStat"), 1);
    Hospital(QStringLiteral("isListCost"), 1);
    frmCharge* w = OpenCharges(QStringLiteral("2612004")); // admission type 9: cost plus 20%
    Item(w, QStringLiteral("PH"), QStringLiteral("MED01"));
    EXPECT_TRUE(w->MarkupApplies);
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("4.55")); // picked from the list: its average cost
    prompter().ExpectMessage(QStringLiteral("Is it Stat or Holiday?"), ui::Answer::Yes);
    Type(w, QStringLiteral("10"));
    // 10 x 4.55 = 45.5, 20% markup gives 54.6, and 30% of one unit 1.365 on top.
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("55.965"));
    EXPECT_TRUE(w->RowIsStat(1));
    prompter().ExpectMessage(QStringLiteral("Is it Stat or Holiday?"), ui::Answer::No);
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Type(w, QStringLiteral("3"));
    EXPECT_FALSE(w->RowIsStat(2));
    EXPECT_EQ(Cell(w, 2, W::colAmount), QString::number(3 * text::Val(Cell(w, 2, W::colUnitPrice)), 'g', 15));
    prompter().VerifyDone();
}

// A price of 0 without amounts shown empties the row; with amounts shown it stays.
TEST_F(ChargeTest, ZeroPriceIsRefusedWhenAmountsAreHidden) {
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateD = 0 WHERE OtherRevenueID = 'INFP'"));
    for (int shown : {1, 0}) {
        Hospital(QStringLiteral("IsShowAmount"), shown);
        frmCharge* w = OpenCharges();
        if (!shown)
            prompter().ExpectMessage(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                                    "Please contact EDP for further assistance."));
        Item(w, QStringLiteral("IE"), QStringLiteral("INFP"));
        EXPECT_EQ(Cell(w, 1, W::colDescription).isEmpty(), shown == 0);
        if (!shown) {
            EXPECT_EQ(w->mshflexEntry->Col(), W::colDept);
        }
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChargeTest, ChangingThePricedRowsDepartmentAsksFirst) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    w->entry->MoveTo(1, W::colDept);
    w->entry->mshflexEntry_EnterCell();
    prompter().ExpectMessage(QStringLiteral("This will remove Mechanical Ventilator per day.\r\n\r\nAre you sure you "
                                            "want to continue?"),
                             ui::Answer::No);
    Type(w, QStringLiteral("PH"));
    EXPECT_EQ(Cell(w, 1, W::colDept), QStringLiteral("IE"));
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    w->entry->mshflexEntry_EnterCell();
    prompter().ExpectMessage(QStringLiteral("This will remove Mechanical Ventilator per day.\r\n\r\nAre you sure you "
                                            "want to continue?"),
                             ui::Answer::Yes);
    Type(w, QStringLiteral("PH"));
    EXPECT_EQ(Cell(w, 1, W::colDept), QStringLiteral("PH"));
    for (int c = W::colCode; c <= W::colDosageID; ++c) EXPECT_EQ(Cell(w, 1, c), QString()) << c;
    prompter().VerifyDone();
}

// Duplicate rows are whole (department, item, description) keys: pieces that only join up across two rows are not.
TEST_F(ChargeTest, DuplicateRowsCompareWholeKeys) {
    struct Case {
        QList<QStringList> rows;
        bool duplicate;
    } cases[] = {
        {{{"PH", "MED1", "A"}, {"PH", "MED1", "A"}}, true},
        {{{"PH", "MED1", "A"}, {"CS", "MED1", "A"}}, false},
        // "AB" + "C" once and "A" + "BC" elsewhere joined to the same text.
        {{{"A", "B", "C"}, {"AB", "C", ""}, {"A", "BC", ""}}, false},
        {{{"X", "ABC", ""}, {"X", "A", ""}, {"BCX", "A", ""}}, false},
        {{{"   ", "", ""}, {"   ", "", ""}}, false},
    };
    for (const Case& c : cases) {
        frmCharge* w = OpenCharges();
        w->mshflexEntry->SetRows(static_cast<int>(c.rows.size()) + 1);
        for (int r = 0; r < c.rows.size(); ++r)
            for (int col = 0; col < 3; ++col) w->mshflexEntry->SetTextMatrix(r + 1, col + 1, c.rows[r][col]);
        EXPECT_EQ(w->HasDuplicateRows(), c.duplicate) << c.rows.size();
        ui::Forms::DestroyAll();
    }
}

// F3 removes a row and numbers the rows again, so no two rows share a number.
TEST_F(ChargeTest, F3RemovesTheRowAndRenumbers) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Type(w, QStringLiteral("1"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 4);
    w->entry->MoveTo(2, W::colDept);
    w->entry->DeleteRow(2);
    ASSERT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(Cell(w, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 2, 0), QStringLiteral("2"));
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Type(w, QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 3, 0), QStringLiteral("3"));
}

// The unit price takes the box only on rows that allow it, and never below the looked-up price.
TEST_F(ChargeTest, UnitPriceOnlyWhereAllowedAndNeverBelowTheLookup) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    w->entry->MoveTo(1, W::colUnitPrice);
    w->entry->mshflexEntry_EnterCell();
    EXPECT_TRUE(w->txtEntry->isHidden());
    w->entry->MoveTo(1, W::colQty);
    w->entry->mshflexEntry_EnterCell();
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS")); // its price may be changed
    EXPECT_EQ(Cell(w, 2, W::colFixRate), QStringLiteral("Y"));
    ui::Forms::DestroyAll();

    Switch(QStringLiteral("ICUseBFileFixRate"), true);
    w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"));
    EXPECT_EQ(Cell(w, 1, W::colFixRate), QStringLiteral("N"));
    Type(w, QStringLiteral("2"));
    ASSERT_EQ(w->mshflexEntry->Col(), W::colUnitPrice);
    EXPECT_FALSE(w->txtEntry->isHidden());
    prompter().ExpectMessage(QStringLiteral("Unit Price should be greater >= 560"));
    Type(w, QStringLiteral("500"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("560"));
    Type(w, QStringLiteral("1,000"));
    EXPECT_EQ(Cell(w, 1, W::colUnitPrice), QStringLiteral("1000"));
    EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("2000"));
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    prompter().VerifyDone();
}

// The open window keeps its patient and her rows: opened again for another patient, it says so and stays as it was.
TEST_F(ChargeTest, OpenWindowKeepsItsPatient) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Charges are being entered for Demo patient (2612001). Please finish or "
                                            "close them before posting charges for another patient."));
    EXPECT_EQ(OpenCharges(QStringLiteral("2612002")), w);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2612001"));
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    // The same patient again: the same window, rows kept.
    EXPECT_EQ(OpenCharges(), w);
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    prompter().VerifyDone();
}

// A failure while an item is entered is reported; the window and the rows already typed stay.
TEST_F(ChargeTest, FailureWhileEnteringKeepsTheWindowAndItsRows) {
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbCoMarkUp"));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AdmissionTypeID = '9' WHERE IDNum = '2612001'"));
    prompter().ExpectMessageContaining(QStringLiteral("tbCoMarkUp"));
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    EXPECT_EQ(ui::Forms::Find<frmCharge>(), w);
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, W::colUnitPrice), QString());
    prompter().VerifyDone();
}

// Package rows are coloured; with the station's switches their prices are hidden and the rows cannot be edited.
TEST_F(ChargeTest, PackageRowsColouredHiddenAndLocked) {
    Switch(QStringLiteral("HidePackageItemPrice"), true);
    Switch(QStringLiteral("NoPackageItemExclude"), true);
    frmCharge* w = OpenCharges();
    w->mshflexEntry->SetRows(3);
    for (auto [col, text] : {std::pair{W::colDept, QStringLiteral("PH")}, {W::colCode, QStringLiteral("MED02")},
                             {W::colDescription, QStringLiteral("Ceftriaxone 1 g vial")}, {W::colQty, QStringLiteral("1")},
                             {W::colUnitPrice, QStringLiteral("380")}, {W::colAmount, QStringLiteral("380")},
                             {W::colPackageID, QStringLiteral("CVCP")}})
        w->mshflexEntry->SetTextMatrix(1, col, text);
    w->ColorPackageRows();
    const QColor pink(255, 192, 192);
    EXPECT_EQ(w->mshflexEntry->item(1, W::colDescription)->background().color(), pink);
    EXPECT_EQ(w->mshflexEntry->item(1, W::colAmount)->foreground().color(), pink);
    EXPECT_NE(w->mshflexEntry->item(1, W::colDescription)->foreground().color(), pink);
    w->entry->MoveTo(1, W::colQty);
    w->entry->mshflexEntry_EnterCell();
    EXPECT_TRUE(w->txtEntry->isHidden());
    w->entry->MoveTo(2, W::colDept);
    w->entry->mshflexEntry_EnterCell();
    EXPECT_FALSE(w->txtEntry->isHidden());
}
