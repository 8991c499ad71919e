#include "ChargeFixture.h"
#include "billing/frmCdfViewing.h"
#include "billing/modCDF.h"

#include <QLineEdit>
#include <QPushButton>

using modCDF::BillGroup;

namespace {

// A patient of no demo fund or bill, so every figure comes from the case's own rows.
const QString kIdNum = QStringLiteral("2612002");
const QString kHospNum = QStringLiteral("00100002");

} // namespace

class FundBalanceTest : public ChargeTest {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kIdNum});
    }
    void Bill(const QString& revenue, double amount, const QString& item = QString(),
              const QVariant& location = db::Null<QString>(), const QVariant& hemo = db::Null<int>()) {
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, "
                                    "LocationID, HemoRequest) VALUES (?, ?, ?, ?, ?, ?)"),
                     {kIdNum, revenue, item, amount, location, hemo});
    }
    void Credit(const QString& revenue, const QVariant& amount, const QString& item = QString(),
                const QString& drCr = QString(), const QString& lgrp = QString(), const QString& IdNum = kIdNum) {
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillCredit (IDNum, RevenueID, ItemID, Amount, DrCr, LGRP) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {IdNum, revenue, item, amount, drCr, lgrp});
    }
    void Fund(const QVariant& amount) {
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbParsCDFTransaction (HospNum, Amount) VALUES (?, ?)"),
                     {kHospNum, amount});
    }
    void Used(double amount) {
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbParsCDFUtilized (HospNum, Amount) VALUES (?, ?)"),
                     {kHospNum, amount});
    }
};

// The billing department's groups: a row's revenue code, and for drugs, supplies and unlisted codes its other
// columns, decide where it is added; an "SS" row with an unknown sponsor is counted nowhere.
TEST(FundGroups, EachTransactionLandsInItsBillGroup) {
    struct Case {
        const char *code, *location;
        bool hemo;
        const char *item, *drCr, *lgrp;
        int group;
    } cases[] = {
        {"CP", "", false, "", "", "", 26},     {"RA", "", false, "", "", "", 1},
        {"PH", "114", false, "", "", "", 16},  {"PH", "109", false, "", "", "", 8},
        {"PC", "113", false, "", "", "", 14},  {"X2", "103", false, "", "", "", 4},
        {"PH", "20", false, "", "", "", 2},    {"CS", "22", true, "", "", "", 7},
        {"CS", "22", false, "", "", "", 16},   {"NS", "36", false, "", "", "", 4},
        {"CC", "43", false, "", "", "", 8},    {"X3", "41", false, "", "", "", 7},
        {"CS", "31", false, "", "", "", 14},   {"CS", "21", false, "", "", "", 3},
        {"OR", "", false, "SS1", "P", "D", 4}, {"X5", "", false, "", "", "", 5},
        {"X6", "", false, "", "", "", 6},      {"KS", "", false, "", "", "", 7},
        {"CT", "", false, "", "", "", 8},      {"NU", "", false, "", "", "", 9},
        {"LB", "", false, "", "", "", 10},     {"PT", "", false, "", "", "", 11},
        {"NE", "", false, "", "", "", 12},     {"HS", "", false, "", "", "", 13},
        {"PA", "", false, "", "", "", 14},     {"PN", "", false, "", "", "", 15},
        {"SS", "", false, "SS1", "", "", 19},  {"SS", "", false, "SS2", "", "", 18},
        {"SS", "", false, "SS3", "", "", 20},  {"SS", "", false, "SS4", "", "", 21},
        {"SS", "", false, "SS9", "P", "D", 0}, {"Z1", "", false, "", "", "", 19},
        {"Z2", "", false, "", "", "", 18},     {"Z3", "", false, "", "", "", 20},
        {"Z4", "", false, "", "", "", 21},     {"PY", "", false, "", "", "", 22},
        {"CD", "", false, "", "", "", 23},     {"PP", "", false, "", "", "", 25},
        {"QF", "", false, "", "", "", 24},     {"MD", "", false, "", "", "", 17},
        {"QQ", "", false, "SS4", "P", "D", 21}, {"QQ", "", false, "SS9", "P", "D", 17},
        {"QQ", "", false, "SS9", "C", "D", 23}, {"", "", false, "", "", "", 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BillGroup(QString::fromLatin1(c.code), QString::fromLatin1(c.location), c.hemo,
                            QString::fromLatin1(c.item), QString::fromLatin1(c.drCr), QString::fromLatin1(c.lgrp)),
                  c.group)
            << c.code << " " << c.location << " " << c.item;
    }
    EXPECT_EQ(modCDF::NormalizeCode(QStringLiteral(" lb ")), QStringLiteral("LB"));
}

// The five figures: the deductions take off the size of their sum whichever sign billing stored, so deductions of
// both signs partly cancel; the fund's use starts from the bill's own fund rows and keeps their sign, what other
// bills used pushing it further from zero; the net bill takes off both the fund's total and its use.
TEST_F(FundBalanceTest, FiveFiguresFromTheBillAndTheFund) {
    struct Case {
        const char* name;
        double deductionSign, cpRow, used;
        double hospBill, paid, balance, net;
    } cases[] = {
        {"deductions stored negative", -1, 0, 0, 10000, 0, 5000, 5000},
        {"deductions stored positive", +1, 0, 0, 10000, 0, 5000, 5000},
        {"the bill's fund row negative, more used elsewhere", -1, -1000, 300, 9000, -1300, 6300, 5300},
        // -1,500 - 500 + 1,000: the bill is 12,000 less 1,000.
        {"the bill's fund row positive", -1, 1000, 300, 11000, 1300, 3700, 4700},
        {"a use elsewhere below zero is left out", -1, 500, -200, 10500, 500, 4500, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kIdNum});
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillCredit"));
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbParsCDFTransaction"));
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbParsCDFUtilized"));
        Bill(QStringLiteral("IC"), 9000);
        Bill(QStringLiteral("lb "), 3000);
        Credit(QStringLiteral("PY"), c.deductionSign * 1500);
        Credit(QStringLiteral("Z2"), c.deductionSign * 500);
        if (c.cpRow != 0) Credit(QStringLiteral("CP"), c.cpRow);
        if (c.used != 0) Used(c.used);
        Fund(5000);
        const modCDF::CdfFigures f = modCDF::LoadCDFDetails(kIdNum, kHospNum);
        EXPECT_DOUBLE_EQ(f.HospBill, c.hospBill);
        EXPECT_DOUBLE_EQ(f.TotalCDF, 5000);
        EXPECT_DOUBLE_EQ(f.PaidCDF, c.paid);
        EXPECT_DOUBLE_EQ(f.CDFBalance, c.balance);
        EXPECT_DOUBLE_EQ(f.NetHospBill, c.net);
        EXPECT_TRUE(f.BalanceRemains());
    }
}

// No bill, no fund, a used-up fund: the button is offered only while a balance remains.
TEST_F(FundBalanceTest, NoFundOrASpentFundLeavesNothingToOffer) {
    modCDF::CdfFigures f = modCDF::LoadCDFDetails(kIdNum, kHospNum);
    EXPECT_DOUBLE_EQ(f.HospBill, 0);
    EXPECT_FALSE(f.HasFundRows);
    EXPECT_FALSE(f.BalanceRemains());

    Bill(QStringLiteral("IC"), 2000);
    Bill(QStringLiteral("SS"), 700, QStringLiteral("SS9")); // a sponsor billing does not know: counted nowhere
    Fund(1200);
    Used(1200);
    f = modCDF::LoadCDFDetails(kIdNum, kHospNum);
    EXPECT_DOUBLE_EQ(f.HospBill, 2000);
    EXPECT_TRUE(f.HasFundRows);
    EXPECT_DOUBLE_EQ(f.CDFBalance, 0);
    EXPECT_FALSE(f.BalanceRemains());
}

// An amount billing left empty where the figures need one, or a fund's use that billing does not answer, ends the
// work with an error: no figure is made up from a missing amount.
TEST_F(FundBalanceTest, AMissingAmountEndsTheFiguresWithAnError) {
    const QVariant none = db::Null<double>();
    struct Case {
        const char* name;
        QVariantList fund;
        bool creditWithoutAmount, noAnswerForTheUse;
    } cases[] = {
        {"a counted transaction without an amount", {1000}, true, false},
        {"the one fund row without an amount", {none}, false, false},
        {"fund rows without amounts", {none, none}, false, false},
        // Billing's procedure answers no row (last: the procedure stays so).
        {"no answer for the fund's use", {1000}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillCredit"));
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbParsCDFTransaction"));
        Bill(QStringLiteral("IC"), 2000);
        for (const QVariant& amount : c.fund)
            Fund(amount);
        if (c.creditWithoutAmount) Credit(QStringLiteral("PY"), none);
        if (c.noAnswerForTheUse)
            Db().Execute(QStringLiteral("UPDATE main.catalogue_procedures SET body = ? WHERE name = ?"),
                         {QStringLiteral("SELECT Amount FROM BILLING..tbParsCDFUtilized WHERE 1 = 0;"),
                          QStringLiteral("sp_Pars_Get_UtilizedCDF")});
        EXPECT_THROW(modCDF::LoadCDFDetails(kIdNum, kHospNum), db::Error);
    }
}

// At the site whose charge window offers the fund, a bill row without an amount: the nurse is told the figures
// could not be worked out, the window opens without the button.
TEST_F(FundBalanceTest, AnAmountMissingFromTheBillIsToldAndTheButtonStaysHidden) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    Credit(QStringLiteral("PY"), db::Null<double>(), QString(), QString(), QString(), QStringLiteral("2612001"));
    prompter().ExpectMessageContaining(QStringLiteral("has no amount"));
    frmCharge* w = OpenCharges(QStringLiteral("2612001"));
    prompter().VerifyDone();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cmdCDF->isHidden());
}

// An out-patient visit's number ending in an upper-case B, blanks after it too, reads the visit's consolidated
// transactions; a lower-case b is an admission number like any other.
TEST_F(FundBalanceTest, OutPatientVisitReadsTheConsolidatedTransactions) {
    Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('2612060B', 'LB', 'CBC1', 700)"));
    Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                                "('2612060b', 'LB', 'CBC1', 900)"));
    EXPECT_DOUBLE_EQ(modCDF::LoadCDFDetails(QStringLiteral("2612060B  "), kHospNum).HospBill, 700);
    EXPECT_DOUBLE_EQ(modCDF::LoadCDFDetails(QStringLiteral("2612060B"), kHospNum).HospBill, 700);
}

// At BRAV the charge window offers the button for a patient with a balance and shows the figures of its own
// patient, negatives in parentheses; elsewhere the button never shows.
TEST_F(FundBalanceTest, ChargeWindowOffersTheFundAtItsSite) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmCharge* w = OpenCharges(QStringLiteral("2612001"));
    ASSERT_FALSE(w->cmdCDF->isHidden());
    ASSERT_TRUE(w->cmdCDF->isEnabled());
    prompter().ExpectModal<frmCdfViewing>([](frmCdfViewing& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("CDF"));
        EXPECT_EQ(v.txtTotalCDF->text(), QStringLiteral("20,000.00"));
        EXPECT_EQ(v.txtPaidCDF->text(), QStringLiteral("3,000.00"));
        EXPECT_EQ(v.txtCDFBalance->text(), QStringLiteral("17,000.00"));
        v.cmdClose->click();
    });
    w->cmdCDF->click();
    prompter().VerifyDone();
    ui::Forms::DestroyAll();

    // Another patient without a fund: no button.
    w = OpenCharges(QStringLiteral("2612002"));
    EXPECT_TRUE(w->cmdCDF->isHidden());
    ui::Forms::DestroyAll();

    Hospital(QStringLiteral("ClientName"), QStringLiteral("ZENTO"));
    w = OpenCharges(QStringLiteral("2612001"));
    EXPECT_TRUE(w->cmdCDF->isHidden());
    EXPECT_FALSE(w->cmdCDF->isEnabled());
}

TEST_F(FundBalanceTest, ViewShowsNegativeFiguresInParentheses) {
    modCDF::CdfFigures f;
    f.HospBill = 1234.5;
    f.NetHospBill = -20;
    prompter().ExpectModal<frmCdfViewing>([](frmCdfViewing& v) {
        EXPECT_EQ(v.txtHospBill->text(), QStringLiteral("1,234.50"));
        EXPECT_EQ(v.txtNetHospBill->text(), QStringLiteral("(20.00)"));
        EXPECT_EQ(v.txtTotalCDF->text(), QStringLiteral("0.00"));
        v.cmdClose->click();
    });
    ui::OpenWindow(QStringLiteral("frmCdfViewing"), f.ToInputs());
    prompter().VerifyDone();
}

// The billing database failing while the window loads: the nurse is told, the window stays open without the
// button, and charges can still be entered.
TEST_F(FundBalanceTest, FundFailureNeverBlocksTheChargeWindow) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    Db().Execute(QStringLiteral("DROP TABLE BILLING..tbParsCDFTransaction"));
    prompter().ExpectMessageContaining(QStringLiteral("tbParsCDFTransaction"));
    frmCharge* w = OpenCharges(QStringLiteral("2612001"));
    prompter().VerifyDone();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cmdCDF->isHidden());
    Item(w, QStringLiteral("IE"), QStringLiteral("CVPM"));
    EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("CVPM"));
}
