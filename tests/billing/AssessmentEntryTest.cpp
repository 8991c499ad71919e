// The cash assessment window: what it shows when it opens, and items typed by department, priced for the patient,
// with their quantities, oxygen readings and STAT surcharge.
#include "AssessmentFixture.h"

#include "billing/frmCdfViewing.h"

#include <QLabel>
#include <QPushButton>

namespace {

TEST_F(AssessmentTest, OpensWithOneEmptyNumberedRowAndNoAssessments) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbCashAssessment WHERE IDNum = '2612004'"));
    frmCashAssessment* w = OpenCash();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cash Assessment Entry"));
    EXPECT_EQ(w->mshflexEntry->Cols(), 16);
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colNumber), QStringLiteral("1"));
    EXPECT_EQ(w->Command1[1]->text(), QStringLiteral("&Ignore All"));
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_FALSE(w->mshflexList->isEnabled());
    // No fund for this patient: no fund balance to show.
    EXPECT_FALSE(w->cmdCDF->isEnabled());
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Enter Department Code."));
    // Without amounts shown the price columns are hidden and never take the box.
    Hospital(QStringLiteral("IsShowAmount"), 0);
    w->Form_Load();
    EXPECT_EQ(w->mshflexEntry->ColWidth(AssessmentFrame::colUnitPrice), 0);
    EXPECT_TRUE(w->entry->ExcemptCol(AssessmentFrame::colUnitPrice));
    prompter().VerifyDone();
}

// A patient whose fund has a balance: "CDF" shows the fund's figures for the window's own patient.
TEST_F(AssessmentTest, FundBalanceOfTheWindowsPatient) {
    frmCashAssessment* w = OpenCash(QStringLiteral("2612001"));
    ASSERT_TRUE(w->cmdCDF->isEnabled());
    prompter().ExpectModal<frmCdfViewing>([](frmCdfViewing& v) {
        EXPECT_EQ(v.txtCDFBalance->text(), QStringLiteral("17,000.00"));
        v.cmdClose->click();
    });
    w->cmdCDF->click();
    prompter().VerifyDone();
}

// Each kind of department priced for a patient in a class-D room.
TEST_F(AssessmentTest, ItemsArePricedByDepartmentKind) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    struct Case {
        const char* dept;
        const char* code;
        const char* description;
        const char* price;
        const char* location;
        const char* fixRate;
    } cases[] = {
        {"IE", "MVEN", "Mechanical Ventilator per day", "3600", "", "Y"}, // the room's class D
        {"IE", "NURS", "Bedside nursing procedure", "560", "", "N"},
        {"CS", "CSR02", "Foley catheter Fr 16", "145", "CSR", "Y"}, // picked from the list of items
        {"OX", "OXTK", "Oxygen tank (per 100 PSI)", "460", "", "Y"},
    };
    Switch(QStringLiteral("ICUseBFileFixRate"), true);
    for (const Case& c : cases) {
        frmCashAssessment* w = OpenCash();
        Item(w, QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QString::fromLatin1(c.code));
        EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colDescription).startsWith(QString::fromUtf8(c.description)));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral("1"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QString::fromLatin1(c.price));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QString::fromLatin1(c.price));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colLocation), QString::fromLatin1(c.location));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colFixRate), QString::fromLatin1(c.fixRate));
        // The box waits on the quantity, and a complete row opened the next one.
        EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
        EXPECT_EQ(w->mshflexEntry->Rows(), 3);
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

// At site YPLAN the pharmacy's items sell to cash patients at the out-patient price; elsewhere at the selling price.
TEST_F(AssessmentTest, PharmacyPriceBySite) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    for (const auto& [site, price] : {std::pair{"ZENTO", "380"}, std::pair{"YPLAN", "418"}}) {
        Hospital(QStringLiteral("ClientName"), QString::fromLatin1(site));
        frmCashAssessment* w = OpenCash();
        Item(w, QStringLiteral("PH"), QStringLiteral("MED02"));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QString::fromLatin1(price)) << site;
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

TEST_F(AssessmentTest, OutPatientPaysTheFirstClass) {
    frmCashAssessment* w = OpenCash();
    w->txtRoom->setText(QStringLiteral("ER/OPD"));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("3000"));
    Switch(QStringLiteral("UseICURates"), true);
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colUnitPrice), QStringLiteral("570")); // the ICU rate
    prompter().VerifyDone();
}

// What the item column refuses, and what each refusal leaves.
TEST_F(AssessmentTest, ItemColumnRefusals) {
    frmCashAssessment* w = OpenCash();
    prompter().ExpectMessage(
        QStringLiteral("Department code does not exist. Please refer to the list of department codes."));
    Type(w, QStringLiteral("ZZ"));
    EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colDept).isEmpty());

    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    prompter().ExpectMessage(QStringLiteral("Can't charge the same Service."));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    EXPECT_TRUE(Cell(w, 2, AssessmentFrame::colCode).isEmpty());

    // Changing the department of a priced row asks first; No keeps the row.
    w->entry->MoveTo(1, AssessmentFrame::colDept);
    prompter().ExpectMessage(QStringLiteral("This will remove Mechanical Ventilator per day.\r\n\r\nAre you sure you "
                                            "want to continue?"),
                             ui::Answer::No);
    Type(w, QStringLiteral("CS"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colDept), QStringLiteral("IE"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
    prompter().VerifyDone();
}

TEST_F(AssessmentTest, AnItemWithoutAPriceIsRefusedAtEntry) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET RateD = 0 WHERE OtherRevenueID = 'MVEN'"));
    frmCashAssessment* w = OpenCash();
    prompter().ExpectMessage(QStringLiteral("Record(s) indicate that the amount of the item is zero. \r\nPlease "
                                            "contact EDP for further assistance."));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    for (int c = 0; c < w->mshflexEntry->Cols(); ++c)
        EXPECT_TRUE(Cell(w, 1, c).isEmpty()) << c;
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colDept);
    prompter().VerifyDone();
}

TEST_F(AssessmentTest, QuantityRefusals) {
    Hospital(QStringLiteral("AllowZeroOnHand"), 1);
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    struct Case {
        const char* typed;
        const char* message;
        const char* left;
    } cases[] = {
        {"0", "Quantity should be greater than zero(0).", "1"},
        {"0.5", "You are only allowed to enter whole number for quantity.", "1"},
        {"500", "Stock is not enough for the quantity entered. Remaining stock is: 160", ""},
    };
    for (const Case& c : cases) {
        frmCashAssessment* w = OpenCash();
        Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
        prompter().ExpectMessage(QString::fromLatin1(c.message));
        Type(w, QString::fromLatin1(c.typed));
        EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QString::fromLatin1(c.left)) << c.typed;
        EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
        prompter().VerifyDone();
        ui::Forms::DestroyAll();
    }
}

// The surcharge is one unit's, on top of the amount already worked out, and stays with its row.
TEST_F(AssessmentTest, StatSurchargeBelongsToItsRow) {
    Hospital(QStringLiteral("isStat"), 1);
    Hospital(QStringLiteral("CashStatRate"), 30);
    Hospital(QStringLiteral("IsShowAmount"), 1);
    frmCashAssessment* w = OpenCash();
    Item(w, QStringLiteral("CS"), QStringLiteral("CSR02"));
    prompter().ExpectMessage(QStringLiteral("Is it Stat/Holiday?"), ui::Answer::Yes);
    Type(w, QStringLiteral("3"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("478.5")); // 3 x 145 + 43.5
    EXPECT_TRUE(w->RowIsStat(1));
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Is it Stat/Holiday?"), ui::Answer::No);
    Type(w, QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colAmount), QStringLiteral("7200"));
    EXPECT_FALSE(w->RowIsStat(2));
    EXPECT_TRUE(w->RowIsStat(1));
    prompter().VerifyDone();
}

// An oxygen row read off a tank; a row answered No is an ordinary quantity, checked as one.
TEST_F(AssessmentTest, OxygenRowsReadOffATankOrTyped) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    frmCashAssessment* w = OpenCash();
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::Yes);
    prompter().ExpectModal<frmPSIReading>([](frmPSIReading& d) {
        d.txtTank->setText(QStringLiteral("T-200"));
        d.LookUpTank();
        d.txtInitialReading->setText(QStringLiteral("2000"));
        d.txtLastReading->setText(QStringLiteral("1750"));
        d.lblExit_Click(1);
    });
    Type(w, QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colQty), QStringLiteral(" 250"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("1150")); // 460 per hundred PSI
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colPSI), QStringLiteral("1"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colTankNum), QStringLiteral("T-200"));

    Item(w, QStringLiteral("OX"), QStringLiteral("OXCN"));
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    prompter().ExpectMessage(QStringLiteral("Quantity should be greater than zero(0)."));
    Type(w, QStringLiteral("0"));
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    Type(w, QStringLiteral("4"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colAmount), QStringLiteral("300"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colPSI), QStringLiteral("0"));
    prompter().VerifyDone();
}

// A doctor's fee is picked from the doctor's fees; its price may be typed.
TEST_F(AssessmentTest, DoctorsFeeFromThePicker) {
    Hospital(QStringLiteral("IsShowAmount"), 1);
    frmCashAssessment* w = OpenCash();
    prompter().ExpectModal<frmDoctorsFee>([](frmDoctorsFee& d) {
        d.mshFlexDoctorsFee->SetRow(1);
        d.mshFlexDoctorsFee_DblClick();
    });
    Item(w, QStringLiteral("MD"), QStringLiteral("103"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colUnitPrice), QStringLiteral("5000"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("5000"));
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colQty);
    Type(w, QStringLiteral("1"));
    // The unit price of a doctor's row is the nurse's to change.
    EXPECT_EQ(w->mshflexEntry->Col(), AssessmentFrame::colUnitPrice);
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Enter unit price."));
    Type(w, QStringLiteral("4500"));
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colAmount), QStringLiteral("4500"));
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    prompter().VerifyDone();
}

// F3 removes the row the nurse stands on; the Delete button asks first.
TEST_F(AssessmentTest, RowsRemovedByF3AndDelete) {
    frmCashAssessment* w = OpenCash();
    for (const char* code : {"MVEN", "NURS", "CVPM"}) {
        Item(w, QStringLiteral("IE"), QString::fromLatin1(code));
        Type(w, QStringLiteral("1"));
    }
    w->entry->MoveTo(3, AssessmentFrame::colDept);
    w->entry->DeleteRow(3);
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, AssessmentFrame::colCode), QStringLiteral("NURS"));
    EXPECT_TRUE(Cell(w, 3, AssessmentFrame::colCode).isEmpty());
    w->entry->MoveTo(1, AssessmentFrame::colDept);
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Mechanical Ventilator per day?"), ui::Answer::No);
    w->Command1[4]->click();
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("MVEN"));
    prompter().ExpectMessage(QStringLiteral("Are you sure to delete Mechanical Ventilator per day?"), ui::Answer::Yes);
    w->Command1[4]->click();
    EXPECT_EQ(Cell(w, 1, AssessmentFrame::colCode), QStringLiteral("NURS"));
    // Ignore All leaves one empty row.
    w->Command1[1]->click();
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_TRUE(Cell(w, 1, AssessmentFrame::colCode).isEmpty());
    prompter().VerifyDone();
}

TEST_F(AssessmentTest, RowLimitStopsNewRows) {
    Nursing(QStringLiteral("AssessmentMaxItems"), 2);
    frmCashAssessment* w = OpenCash();
    Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
    Type(w, QStringLiteral("1"));
    Item(w, QStringLiteral("IE"), QStringLiteral("NURS"));
    Type(w, QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 3); // two items, no third row
    prompter().VerifyDone();
}

} // namespace
