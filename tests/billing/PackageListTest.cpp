#include "ChargeFixture.h"
#include "billing/charges/frmListPackage.h"
#include "billing/charges/frmSpecimenEntry.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using W = frmCharge;
using P = frmListPackage;

namespace {

// The unit's packages, listed by code.
constexpr int kCVC = 1, kSEP = 2, kVENT = 3;

void Choose(P& d, int packageRow) {
    d.mshflexPackage->setCurrentCell(packageRow, 1);
    d.mshflexPackage_Click();
}

void ClickItem(P& d, int row) {
    d.mshflexPackageItems->setCurrentCell(row, 2);
    d.mshflexPackageItems_Click();
}

} // namespace

class PackageListTest : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        Hospital(QStringLiteral("AllowZeroOnHand"), 0);
        Switch(QStringLiteral("NurseAllowZeroOnHand"), false);
        Hospital(QStringLiteral("IsAllowOPDShowLabSpecimen"), 0);
    }
    // The nurse opens the package list from the charge window and acts in it.
    void Packages(frmCharge* w, std::function<void(P&)> act) {
        prompter().ExpectModal<P>(std::move(act));
        w->Command1_Click(1);
    }
    static QStringList Codes(frmCharge* w) {
        QStringList codes;
        for (int r = 1; r < w->mshflexEntry->Rows(); ++r)
            codes << Cell(w, r, W::colCode);
        return codes;
    }
};

// Accepting a package on an empty slip: one row per item from row 1, numbered, priced per unit (fifteen
// significant digits), carrying the package code; the rows are coloured as package rows.
TEST_F(PackageListTest, AcceptedPackageFillsTheSlipFromTheFirstRow) {
    frmCharge* w = OpenCharges();
    ASSERT_TRUE(w->Command1[1]->isEnabled());
    Packages(w, [](P& d) {
        EXPECT_FALSE(d.cmdOption[1]->isEnabled());
        // The view shows every package and, once one is chosen, every item (not only the grid's model).
        EXPECT_EQ(d.mshflexPackage->verticalHeader()->count(), 4);
        Choose(d, kSEP);
        EXPECT_EQ(d.mshflexPackageItems->verticalHeader()->count(), 8);
        EXPECT_EQ(d.lblInfo[1]->text(), QStringLiteral("(ICU-SEP)ICU Sepsis Bundle, first 24 hours"));
        EXPECT_EQ(d.lblInfo[2]->text(), QStringLiteral("Gross: 9850"));
        EXPECT_EQ(d.mshflexPackageItems->Rows(), 8);
        d.cmdOption_Click(1);
    });
    prompter().VerifyDone();
    EXPECT_EQ(Codes(w).mid(0, 7), (QStringList{QStringLiteral("CBC1"), QStringLiteral("LACT"), QStringLiteral("BLDC"),
                                              QStringLiteral("MED02"), QStringLiteral("MED03"),
                                              QStringLiteral("MED06"), QStringLiteral("CSR01")}));
    EXPECT_EQ(Cell(w, 1, W::colNumber), QStringLiteral(" 1"));
    EXPECT_EQ(Cell(w, 2, W::colQty), QStringLiteral("2"));
    EXPECT_EQ(Cell(w, 2, W::colUnitPrice), QStringLiteral("650"));
    EXPECT_EQ(Cell(w, 2, W::colPackagePrice), QStringLiteral("650"));
    EXPECT_EQ(Cell(w, 2, W::colAmount), QStringLiteral("1300"));
    EXPECT_EQ(Cell(w, 4, W::colLocation), QStringLiteral("MPHARM"));
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(Cell(w, r, W::colPackageID), QStringLiteral("ICU-SEP"));
    EXPECT_EQ(w->mshflexEntry->item(1, W::colDept)->background().color(), QColor(255, 192, 192));
    EXPECT_TRUE(Cell(w, 1, W::colDosageID).isEmpty());
    // A medicine of the package comes with its dosage.
    EXPECT_EQ(Cell(w, 4, W::colDosageID), QStringLiteral("BID"));
    EXPECT_TRUE(Cell(w, 4, W::colLabSection).isEmpty());
}

// A slip already holding a charge gets the package after it; a unit price of a third keeps fifteen digits.
TEST_F(PackageListTest, PackageAfterAnOrdinaryChargeAndPricesPerUnit) {
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoAdmPackageItem SET Quantity = 3, Amount = 100 WHERE "
                                "PackageID = 'ICU-CVC' AND [LineNo] = 2"));
    frmCharge* w = OpenCharges();
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    Packages(w, [](P& d) {
        Choose(d, kCVC);
        d.cmdOption_Click(1);
    });
    prompter().VerifyDone();
    const QStringList codes = Codes(w);
    ASSERT_GE(codes.size(), 4);
    EXPECT_EQ(codes.mid(0, 4), (QStringList{QStringLiteral("CVPM"), QStringLiteral("CSR04"),
                                            QStringLiteral("CSR01"), QStringLiteral("CXR1")}));
    EXPECT_EQ(Cell(w, 3, W::colUnitPrice), QStringLiteral("33.3333333333333"));
    EXPECT_TRUE(Cell(w, 1, W::colPackageID).isEmpty());
}

// The package rules of Accept, in their order, with the mixing switch on and off.
TEST_F(PackageListTest, AcceptRefusesAsTheSlipAndTheSwitchesSay) {
    struct Case {
        const char* name;
        bool dontMix;
        bool ordinaryFirst;
        int firstPackage; // 0: none accepted before
        int package;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"ordinary charge first, mixing allowed", false, true, 0, kSEP, ""},
        {"ordinary charge first, no mixing", true, true, 0, kSEP, "Please don't mix non-package and package items."},
        {"the same package twice", false, false, kSEP, kSEP, "Package was previously added to the list of charges."},
        {"the same package twice, no mixing", true, false, kSEP, kSEP,
         "Package was previously added to the list of charges."},
        {"a second package, no mixing", true, false, kSEP, kVENT,
         "Please don't mix two or more packages in a single chargeslip."},
        {"a second package, mixing allowed", false, false, kSEP, kVENT, ""},
        {"one package on an empty slip, no mixing", true, false, 0, kVENT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switch(QStringLiteral("DontMixPackages"), c.dontMix);
        frmCharge* w = OpenCharges();
        if (c.ordinaryFirst) Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
        if (c.firstPackage) {
            Packages(w, [&](P& d) {
                Choose(d, c.firstPackage);
                d.cmdOption_Click(1);
            });
        }
        const int rowsBefore = w->mshflexEntry->Rows();
        bool stillOpen = false;
        Packages(w, [&](P& d) {
            Choose(d, c.package);
            if (*c.refusal) prompter().ExpectMessage(QString::fromUtf8(c.refusal));
            d.cmdOption_Click(1);
            stillOpen = d.result() != QDialog::Accepted;
            if (stillOpen) d.cmdOption_Click(0);
        });
        prompter().VerifyDone();
        EXPECT_EQ(stillOpen, *c.refusal != 0);
        if (*c.refusal) EXPECT_EQ(w->mshflexEntry->Rows(), rowsBefore);
        else EXPECT_GT(w->mshflexEntry->Rows(), rowsBefore);
        ui::Forms::DestroyAll();
    }
}

// Items left out stay off the slip; every item left out is refused; a quantity that is not a positive number
// refuses the whole package.
TEST_F(PackageListTest, LeftOutItemsAndUnusableQuantities) {
    frmCharge* w = OpenCharges();
    Packages(w, [this](P& d) {
        Choose(d, kCVC);
        for (int r = 1; r <= 3; ++r)
            ClickItem(d, r);
        EXPECT_EQ(d.mshflexPackageItems->TextMatrix(1, P::itemStatus), QStringLiteral("2"));
        prompter().ExpectMessage(QStringLiteral("Please select package items."));
        d.cmdOption_Click(1);
        ClickItem(d, 2);
        d.cmdOption_Click(1);
    });
    prompter().VerifyDone();
    EXPECT_EQ(Codes(w).first(), QStringLiteral("CSR01"));
    EXPECT_EQ(Codes(w).value(1), QString());
    ui::Forms::DestroyAll();

    for (const char* quantity : {"0", "TWO"}) {
        SCOPED_TRACE(quantity);
        Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoAdmPackageItem SET Quantity = ? WHERE PackageID = "
                                    "'ICU-CVC' AND [LineNo] = 2"),
                     {QString::fromLatin1(quantity)});
        w = OpenCharges();
        Packages(w, [&](P& d) {
            Choose(d, kCVC);
            prompter().ExpectMessage(QStringLiteral("The quantity of Syringe 10 mL (") + QString::fromLatin1(quantity) +
                                     QStringLiteral(") in this package is not valid. The package cannot be added; "
                                                    "please ask the Admitting Department to correct the package."));
            d.cmdOption_Click(1);
            d.cmdOption_Click(0);
        });
        prompter().VerifyDone();
        EXPECT_TRUE(Codes(w).join(QString()).isEmpty());
        ui::Forms::DestroyAll();
    }
}

// With the stock check on, an item short of stock is crossed out when the list loads and stays out however often
// it is clicked; with the incomplete-package switch the package cannot be accepted at all. An equal quantity is
// not short.
TEST_F(PackageListTest, StockCheckLeavesShortItemsOut) {
    Hospital(QStringLiteral("AllowZeroOnHand"), 1);
    Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 2 WHERE LocationID = 'MPHARM' AND ItemID = "
                                "'MED02'"));
    const QString albumin = QStringLiteral("There is no stock left for Albumin 25% 50 mL. The item will not be "
                                           "included in the request.");
    for (const bool incomplete : {false, true}) {
        SCOPED_TRACE(incomplete);
        Switch(QStringLiteral("ICUDontAllowINCPackage"), incomplete);
        frmCharge* w = OpenCharges();
        Packages(w, [&](P& d) {
            prompter().ExpectMessage(albumin);
            Choose(d, kSEP);
            EXPECT_EQ(d.mshflexPackageItems->TextMatrix(4, P::itemStatus), QStringLiteral("1")); // 2 of 2 on hand
            EXPECT_EQ(d.mshflexPackageItems->TextMatrix(6, P::itemStatus), QStringLiteral("2"));
            EXPECT_EQ(d.cmdOption[1]->isEnabled(), !incomplete);
            prompter().ExpectMessage(albumin);
            ClickItem(d, 6);
            EXPECT_EQ(d.mshflexPackageItems->TextMatrix(6, P::itemStatus), QStringLiteral("2"));
            if (incomplete) d.cmdOption_Click(0);
            else d.cmdOption_Click(1);
        });
        prompter().VerifyDone();
        EXPECT_EQ(Codes(w).contains(QStringLiteral("MED06")), false);
        EXPECT_EQ(Codes(w).contains(QStringLiteral("MED02")), !incomplete);
        ui::Forms::DestroyAll();
    }
}

// Items cannot be left out where the station says so; the amounts column hides with the package prices.
TEST_F(PackageListTest, SwitchesThatLockTheItemsAndHideThePrices) {
    for (const char* field : {"NurseAllowExcludePackageItems", "NoPackageItemExclude"}) {
        SCOPED_TRACE(field);
        Switch(QString::fromLatin1(field), true);
        Switch(QStringLiteral("HidePackageItemPrice"), true);
        frmCharge* w = OpenCharges();
        Packages(w, [](P& d) {
            Choose(d, kVENT);
            EXPECT_EQ(d.mshflexPackageItems->ColWidth(P::itemMark), 0);
            EXPECT_EQ(d.mshflexPackageItems->ColWidth(P::itemAmount), 0);
            ClickItem(d, 1);
            EXPECT_EQ(d.mshflexPackageItems->TextMatrix(1, P::itemStatus), QStringLiteral("1"));
            d.cmdOption_Click(1);
        });
        prompter().VerifyDone();
        EXPECT_EQ(Cell(w, 1, W::colAmount), QStringLiteral("1450"));
        Switch(QString::fromLatin1(field), false);
        ui::Forms::DestroyAll();
    }
}

// The laboratory items get their specimen (asked only when the exam has several) and their section, which goes
// into the slip's laboratory-section column; the dosage column stays the dosage's.
TEST_F(PackageListTest, LaboratoryItemsTakeSpecimenAndSection) {
    Hospital(QStringLiteral("IsAllowOPDShowLabSpecimen"), 1);
    frmCharge* w = OpenCharges();
    Packages(w, [this](P& d) {
        // Serum Lactate may be drawn as arterial blood or plasma: the nurse picks plasma.
        prompter().ExpectModal<frmSpecimenEntry>([](frmSpecimenEntry& s) {
            ASSERT_TRUE(s.Morethan1());
            ASSERT_EQ(s.grdSpecimen->Rows(), 2);
            EXPECT_EQ(s.grdSpecimen->TextMatrix(1, 1), QStringLiteral("Plasma"));
            s.grdSpecimen->setCurrentCell(1, 1);
            s.grdSpecimen_DblClick();
            EXPECT_EQ(s.txtSpecimen->text(), QStringLiteral("Plasma"));
            s.cmdEnter_Click();
        });
        Choose(d, kSEP);
        EXPECT_EQ(d.mshflexPackageItems->TextMatrix(1, P::itemSpecimen), QStringLiteral("BLD"));
        EXPECT_EQ(d.mshflexPackageItems->TextMatrix(2, P::itemSpecimen), QStringLiteral("PLS"));
        EXPECT_EQ(d.mshflexPackageItems->TextMatrix(2, P::itemLabSection), QStringLiteral("BG"));
        EXPECT_TRUE(d.mshflexPackageItems->TextMatrix(4, P::itemSpecimen).isEmpty());
        d.cmdOption_Click(1);
    });
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, W::colLabSection), QStringLiteral("HE"));
    EXPECT_EQ(Cell(w, 3, W::colLabSection), QStringLiteral("MB"));
    EXPECT_TRUE(Cell(w, 1, W::colDosageID).isEmpty());
    EXPECT_TRUE(billing::PackageItemSpecimen.isEmpty());
}

// A patient without a tagged package, where the station requires one: told, and no list.
TEST_F(PackageListTest, UntaggedPatientIsToldWhenPackagesNeedATag) {
    Switch(QStringLiteral("DisablePackageIfNotTagged"), true);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = NULL WHERE IDNum = '2612001'"));
    frmCharge* w = OpenCharges();
    prompter().ExpectMessage(
        QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the Admitting Department."));
    w->Command1_Click(1);
    prompter().VerifyDone();
    EXPECT_TRUE(Codes(w).join(QString()).isEmpty());
}

// The specimen picker on its own: one specimen answers at once, none answers nothing, an exam row without its
// specimen gives "47", a specimen missing from the master is "NONE"; typing never answers, Enter without a pick
// leaves it empty, and emptying the box offers the list again.
TEST_F(PackageListTest, SpecimenPickerAnswers) {
    Db().Execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES "
                                "('TROP', NULL), ('PCT', 'XXX')"));
    struct Case {
        const char *exam, *answer, *shown;
        bool several;
    } cases[] = {
        {"CBC1", "BLD", "Whole Blood", false},
        {"NOSUCH", "", "", false},
        {"TROP", "47", "NONE", false},
        {"ELEC", "", "", true},
    };
    frmSpecimenEntry picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam);
        picker.ItemID = QString::fromLatin1(c.exam);
        picker.LoadData();
        EXPECT_EQ(picker.Morethan1(), c.several);
        EXPECT_EQ(billing::PackageItemSpecimen, QString::fromLatin1(c.answer));
        EXPECT_EQ(picker.txtSpecimen->text(), QString::fromLatin1(c.shown));
    }
    picker.ItemID = QStringLiteral("PCT");
    picker.LoadData();
    ASSERT_TRUE(picker.Morethan1());
    EXPECT_EQ(picker.grdSpecimen->TextMatrix(0, 1), QStringLiteral("NONE"));

    picker.ItemID = QStringLiteral("ELEC");
    picker.LoadData();
    picker.txtSpecimen->setText(QStringLiteral("SERUM"));
    picker.cmdEnter_Click();
    EXPECT_TRUE(billing::PackageItemSpecimen.isEmpty());
    picker.grdSpecimen->setCurrentCell(1, 1);
    picker.grdSpecimen_DblClick();
    EXPECT_EQ(billing::PackageItemSpecimen, QStringLiteral("SER"));
    picker.txtSpecimen->clear();
    EXPECT_FALSE(picker.grdSpecimen->isHidden());
    EXPECT_EQ(picker.grdSpecimen->Row(), 0);
    EXPECT_EQ(billing::PackageItemSpecimen, QStringLiteral("SER"));
}
