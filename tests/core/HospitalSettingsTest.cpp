/*
 * Checks how the rows of the hospital table and the nursing table become the global settings. The
 * tests write a column, call LoadHospitalSettings and compare the globals, which keep their values
 * between loads until a load or a reset changes them. Two kinds of setting behave differently when
 * a column gives no usable value: some fall back to a reset value, others keep what the previous
 * load left. A table that cannot be read at all changes nothing, which differs from a table that
 * is merely empty. A Setting holds a pointer to one global, so a single loop can read and compare
 * settings of different types.
 */
#include "core/HospitalSettings.h"
#include "QuellmarTest.h"
#include "components/clsCurrentuser.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"

#include <variant>

namespace {

using namespace modGlobals;
using Setting = std::variant<bool*, QString*, qint16*, double*, QDateTime*>;

// Reads the global at the time of the call, not when the table of cases was built, because the
// variant holds only its address.
QVariant ValueOf(const Setting& s) {
    return std::visit(
        [](auto* p) -> QVariant {
            // A qint16 is widened to int so that the QVariant has the same type as the plain
            // integer literals in the expected columns.
            if constexpr (std::is_same_v<decltype(p), qint16*>)
                return static_cast<int>(*p);
            else
                return QVariant::fromValue(*p);
        },
        s);
}

// The value before the first load.
QVariant DefaultOf(const Setting& s) {
    // Only the type of the pointer matters here, and the global behind it is not read. T{} gives
    // false, an empty string, 0.0 or an invalid QDateTime.
    return std::visit(
        [](auto* p) -> QVariant {
            using T = std::remove_pointer_t<decltype(p)>;
            // Returns an int zero to match the widening done in ValueOf.
            if constexpr (std::is_same_v<T, qint16>)
                return 0;
            else
                return QVariant::fromValue(T{});
        },
        s);
}

const QString kHospital = QStringLiteral("PATIENT_DATA..tbHospitalInfo");
const QString kNursing = QStringLiteral("STATION..tbNursing_Settings");

class HospitalSettings : public QuellmarTest {
protected:
    // Table and column names cannot be bound as parameters, so they are put into the text, while
    // the value is bound. There is no WHERE clause: every row of the table is changed, which suits
    // tables that hold a single row of settings.
    void SetColumn(const QString& table, const QString& column, const QVariant& value) {
        Db().Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {value});
    }
};

TEST_F(HospitalSettings, DemoHospitalLoads) {
    // This pins the demo values that later tests take as their starting point, among them the 30.0
    // rate, the 17:00 cutoff, the limit of 15 items and the "STAT - ICU" remark.
    LoadHospitalSettings();
    EXPECT_EQ(HospitalName, QStringLiteral("San Rafael Medical Center"));
    EXPECT_EQ(SiteCode, QStringLiteral("SRMC"));
    EXPECT_TRUE(ListDrugsByGeneric);
    EXPECT_TRUE(ShowAmounts);
    EXPECT_EQ(CashStatRate, 30.0);
    EXPECT_EQ(CutoffClearanceTime.time(), QTime(17, 0));
    EXPECT_EQ(RateForClinicalAssessment, QStringLiteral("A"));
    EXPECT_EQ(ICUAutoRemarks, QStringLiteral("STAT - ICU"));
    EXPECT_EQ(AssessmentMaxItems, 15);
    EXPECT_FALSE(AllowZeroOnHand);
    EXPECT_TRUE(NoRequestingAfterFinalNotice);
    EXPECT_EQ(clsParameters::Shared().SystolicMax, 250) << "the station settings load last";
    EXPECT_TRUE(prompter().Messages().empty());
}

// The whole column -> setting map of both tables: each column, alone in its row, sets its own setting only.
TEST_F(HospitalSettings, EveryColumnSetsItsOwnSettingOnly) {
    // A new column needs a row here with the global it fills. Each row is used twice: once as the
    // column under test, and in every other round as a setting that must stay untouched. That is
    // how a column wired to the wrong global, or to two of them, is caught.
    const struct {
        const QString& table;
        const char* column;
        Setting setting;
    } columns[] = {
        {kHospital, "Company", &HospitalName},
        {kHospital, "Address1", &HospitalAddress},
        {kHospital, "Bygeneric", &ListDrugsByGeneric},
        {kHospital, "MTSServerName", &MTSServerName},
        {kHospital, "IsNursePrint", &NursePrint},
        {kHospital, "PhoneNum", &HospitalPhone},
        {kHospital, "ClientName", &SiteCode},
        {kHospital, "IsLBDirectCharging", &LBDirectCharging},
        {kHospital, "IsXRDirectCharging", &XRDirectCharging},
        {kHospital, "IsUSDirectCharging", &USDirectCharging},
        {kHospital, "IsCTDirectCharging", &CTDirectCharging},
        {kHospital, "IsHSDirectCharging", &HSDirectCharging},
        {kHospital, "IsShowAmount", &ShowAmounts},
        {kHospital, "IsPrintChargeSlip", &PrintChargeSlip},
        {kHospital, "IsCutoffClearance", &CutoffClearance},
        {kHospital, "CutoffClearanceTime", &CutoffClearanceTime},
        {kHospital, "IsValidateRoomTransfer", &ValidateRoomTransfer},
        {kHospital, "IsAllowRoomTransferWithPendingRequest", &AllowRoomTransferWithPendingRequest},
        {kHospital, "IsAllowICUPostChargesIfCashBasis", &AllowICUPostChargesIfCashBasis},
        {kHospital, "IsRateforClinicalAssessmentByAccomodation", &ClinicalRateByAccommodation},
        {kHospital, "RateForClinicalAssessment", &RateForClinicalAssessment},
        {kHospital, "IsAutoSavingOfDischargeOrderDateTime", &AutoSaveDischargeOrderDateTime},
        {kHospital, "IsAllowSupervisorCodeForCancellationOfCharges", &AllowSupervisorCancelCharges},
        {kHospital, "IsAllowPostReturnMedicinesInICU", &AllowPostReturnMedicinesInICU},
        {kHospital, "IsAllowClinicalAssessmentWithoutValidation", &AllowClinicalAssessmentWithoutValidation},
        {kHospital, "IsAllowEntryOfReasonForCancellation", &AllowEntryOfReasonForCancellation},
        {kHospital, "IsAllowByPassClinicalDepartmentCashBasis", &AllowByPassClinicalCashBasis},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType},
        {kHospital, "isAllowOpenCloseTank", &AllowOpenCloseTank},
        {kHospital, "isStat", &StatAllowed},
        {kHospital, "CashStatRate", &CashStatRate},
        {kHospital, "AllowZeroOnHand", &AllowZeroOnHand},
        {kHospital, "isListCost", &UseListCost},
        {kHospital, "isCompanyPrice", &UseCompanyPrice},
        {kHospital, "isAllowEditAmount", &AllowEditAmount},
        {kHospital, "isClearFinalDiag", &ClearFinalDiag},
        {kHospital, "blnRequireRadioReason", &RequireRadioReason},
        {kHospital, "UseICDNurseDischarge", &UseICDNurseDischarge},
        {kHospital, "RequireNurseMedicalFee", &RequireNurseMedicalFee},
        {kHospital, "IsAllowBillingCheckListEntry", &AllowBillingCheckListEntry},
        {kHospital, "MultipleDxNurseCaseRate", &MultipleDxNurseCaseRate},
        {kHospital, "RequireCaseRateTag", &RequireCaseRateTag},
        {kHospital, "EnableSaveButtonDischargeOrder", &EnableSaveButtonDischargeOrder},
        {kHospital, "HighAlert", &HighAlert},
        {kHospital, "IsAllowOPDShowLabSpecimen", &AllowOPDShowLabSpecimen},
        {kHospital, "PHQtyBaseFrequency", &PHQtyBaseFrequency},
        {kHospital, "TakeHomeMeds", &TakeHomeMeds},
        {kHospital, "IsAllowNurseToDischarge", &AllowNurseToDischarge},
        {kHospital, "IsShowBillClaimSlip", &ShowBillClaimSlip},
        {kHospital, "AutoBillingDate", &AutoBillingDate},
        {kNursing, "ICUNoPreprinted", &ICUNoPreprinted},
        {kNursing, "ValidateUnusedMedClearance", &ValidateUnusedMedClearance},
        {kNursing, "ICU_RadioExams_ICURate", &RadioExamsAtICURate},
        {kNursing, "ICUClinicalDFSTAT", &ICUClinicalDFStat},
        {kNursing, "ICUAutoRemarks", &ICUAutoRemarks},
        {kNursing, "ShowPrecautions", &ShowPrecautions},
        {kNursing, "DOrderCaseRate", &DOrderCaseRate},
        {kNursing, "AdmMedsAdvQty", &AdmMedsAdvQty},
        {kNursing, "NoRoomTransfer", &NoRoomTransfer},
        {kNursing, "NoRequestingAfterFinalNotice", &NoRequestingAfterFinalNotice},
        {kNursing, "PrintPHCSRequest", &PrintPHCSRequest},
        {kNursing, "AppendDrugDescCharge", &AppendDrugDescCharge},
        {kNursing, "AssessmentMaxItems", &AssessmentMaxItems},
        {kNursing, "NurseResultDispositionOnly", &NurseResultDispositionOnly},
        {kNursing, "EditVSByAuthor", &EditVSByAuthor},
        {kNursing, "VSAllowINC", &VSAllowINC},
        {kNursing, "AllowEditDeleteVitalSigns", &AllowEditDeleteVitalSigns},
        {kNursing, "ShowDischargeInstructions", &ShowDischargeInstructions},
        {kNursing, "PHICOneDay", &PHICOneDay},
    };
    // A value of each type and what the setting must read.
    const auto sample = [](const Setting& s, const char* column) -> std::pair<QVariant, QVariant> {
        // The index follows the order of the types in Setting, so reordering the variant means
        // reordering these cases. Each sample differs from the default of its type, since a sample
        // equal to the default would pass even if the column were never read. Texts include the
        // column name, so two swapped text columns give different values.
        switch (s.index()) {
        case 0:
            return {1, true};
        case 1:
            return {QStringLiteral("V-") + QLatin1String(column), QStringLiteral("V-") + QLatin1String(column)};
        case 2:
            return {7, 7};
        case 3:
            return {12.5, 12.5};
        default:
            return {QStringLiteral("1900-01-01 17:30:00.000"), QDateTime(QDate(1900, 1, 1), QTime(17, 30))};
        }
    };
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup")); // its rows would decide two settings
    for (const auto& c : columns) {
        // Settings that survive a load without a value would otherwise still hold the sample from
        // an earlier round and look as if the current column had set them.
        ResetSettingsAndRights();
        Db().Execute(QStringLiteral("DELETE FROM ") + kHospital);
        Db().Execute(QStringLiteral("DELETE FROM ") + kNursing);
        const auto [stored, expected] = sample(c.setting, c.column);
        // The row is inserted with just this one column, after both tables were emptied, so no
        // demo value can fill another setting.
        Db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, QLatin1String(c.column)), {stored});
        LoadHospitalSettings();
        // Compares variants, which are equal only if they hold the same type and the same address,
        // so exactly one entry matches the column under test. RateForClinicalAssessment is the
        // exception to the type defaults: without a value of its own it reads "A" after a load.
        for (const auto& other : columns) {
            const QVariant now = ValueOf(other.setting);
            if (other.setting == c.setting)
                EXPECT_EQ(now, expected) << c.column << ": " << now.toString().toStdString();
            else if (other.setting == Setting(&RateForClinicalAssessment))
                EXPECT_EQ(now, QStringLiteral("A")) << c.column;
            else
                EXPECT_EQ(now, DefaultOf(other.setting))
                    << c.column << " also changed " << other.column << ": " << now.toString().toStdString();
        }
    }
}

// Flags from bits, numbers and texts; 16-bit integers rounded half to even with overflow; doubles; dates. A value
// that does not convert leaves the reset value, or the previous one for the kept settings.
TEST_F(HospitalSettings, ColumnConversions) {
    // The same bad input ends differently by kind of setting: "yes" gives false for IsNursePrint,
    // which is reset, but leaves Bygeneric at true, which is kept. Rounding goes to the even
    // neighbour, so 12.5 gives 12 and 13.5 gives 14. 32767.5 would round to 32768, one above the
    // 16-bit maximum, and so reads 0, as does 70000, while -32768 still fits. For texts an empty
    // string is a value and clears the hospital name, but NULL keeps it.
    const struct {
        const QString& table;
        const char* column;
        Setting setting;
        QVariant stored;
        QVariant expected;
    } cases[] = {
        {kHospital, "IsNursePrint", &NursePrint, 1, true},
        {kHospital, "IsNursePrint", &NursePrint, 0, false},
        {kHospital, "IsNursePrint", &NursePrint, -1, true},
        {kHospital, "IsNursePrint", &NursePrint, 2.5, true},
        {kHospital, "IsNursePrint", &NursePrint, QStringLiteral("True"), true},
        {kHospital, "IsNursePrint", &NursePrint, QStringLiteral(" true "), true},
        {kHospital, "IsNursePrint", &NursePrint, QStringLiteral("FALSE"), false},
        {kHospital, "IsNursePrint", &NursePrint, QStringLiteral("yes"), false},
        {kHospital, "IsNursePrint", &NursePrint, QStringLiteral(""), false},
        {kHospital, "IsNursePrint", &NursePrint, db::Null<int>(), false},
        {kHospital, "Bygeneric", &ListDrugsByGeneric, 0, false},
        {kHospital, "Bygeneric", &ListDrugsByGeneric, QStringLiteral("yes"), true}, // kept from the demo's 1
        {kHospital, "Bygeneric", &ListDrugsByGeneric, db::Null<int>(), true},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, 1, 1},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, 12.5, 12},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, 13.5, 14},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, QStringLiteral("2.5x"), 0},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, -32768, -32768},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, 32767.5, 0},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, 70000, 0},
        {kHospital, "PSIOxygenComputationType", &PSIOxygenComputationType, db::Null<int>(), 0},
        {kNursing, "AssessmentMaxItems", &AssessmentMaxItems, QStringLiteral("abc"), 0},
        {kHospital, "CashStatRate", &CashStatRate, 12.75, 12.75},
        {kHospital, "CashStatRate", &CashStatRate, QStringLiteral("1,000"), 1000.0},
        {kHospital, "CashStatRate", &CashStatRate, QStringLiteral("abc"), 30.0},
        {kHospital, "CashStatRate", &CashStatRate, db::Null<double>(), 30.0},
        {kHospital, "CutoffClearanceTime", &CutoffClearanceTime, QStringLiteral("1900-01-01 18:30:00.000"),
         QDateTime(QDate(1900, 1, 1), QTime(18, 30))},
        {kHospital, "CutoffClearanceTime", &CutoffClearanceTime, QStringLiteral("05/01/2026 03:15:00 PM"),
         QDateTime(QDate(2026, 5, 1), QTime(15, 15))},
        {kHospital, "CutoffClearanceTime", &CutoffClearanceTime, QStringLiteral("not a date"),
         QDateTime(QDate(1900, 1, 1), QTime(17, 0))},
        {kHospital, "CutoffClearanceTime", &CutoffClearanceTime, 5, QDateTime(QDate(1900, 1, 1), QTime(17, 0))},
        {kHospital, "Company", &HospitalName, QStringLiteral("St. Luke's"), QStringLiteral("St. Luke's")},
        {kHospital, "Company", &HospitalName, QStringLiteral(""), QStringLiteral("")},
        {kHospital, "Company", &HospitalName, db::Null<QString>(), QStringLiteral("San Rafael Medical Center")},
        {kHospital, "ClientName", &SiteCode, db::Null<QString>(), QStringLiteral("SRMC")},
        {kHospital, "RateForClinicalAssessment", &RateForClinicalAssessment, QStringLiteral("C"), QStringLiteral("C")},
        {kHospital, "RateForClinicalAssessment", &RateForClinicalAssessment, db::Null<QString>(), QStringLiteral("A")},
        {kNursing, "ICUAutoRemarks", &ICUAutoRemarks, db::Null<QString>(), QStringLiteral("STAT - ICU")},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        // The demo value is saved before the column is overwritten and written back at the end of
        // the round, so that each case changes one column of an otherwise unchanged demo row.
        const QVariant demo = Scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, c.table));
        // Clearing the globals and loading the demo row first gives every case the same previous
        // values. Otherwise a kept setting could hold the result of the case before: CashStatRate
        // would still be 1000.0 when the text "abc" is expected to leave 30.0.
        ResetSettingsAndRights();
        LoadHospitalSettings(); // the previous run the kept settings keep
        SetColumn(c.table, column, c.stored);
        LoadHospitalSettings();
        EXPECT_EQ(ValueOf(c.setting), c.expected) << c.column << " = " << c.stored.toString().toStdString() << ": "
                                                  << ValueOf(c.setting).toString().toStdString();
        // Must come after the comparison and before the next case, whose first load expects the
        // demo row.
        SetColumn(c.table, column, demo);
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(HospitalSettings, AnEmptyTableResetsAndKeeps) {
    LoadHospitalSettings();
    // These two are moved off their reset values, 0 and "A", because otherwise the checks after
    // the delete could not tell a reset from a setting left alone.
    SetColumn(kHospital, QStringLiteral("PSIOxygenComputationType"), 1);
    SetColumn(kHospital, QStringLiteral("RateForClinicalAssessment"), QStringLiteral("C"));
    LoadHospitalSettings();
    ASSERT_EQ(PSIOxygenComputationType, 1);
    // The table still exists and can be read but has no row. Flags such as ShowAmounts, the
    // computation type and the assessment rate return to their reset values, while the hospital's
    // name, address, phone, server, site code, drug listing, cutoff time and cash rate stay as
    // loaded.
    Db().Execute(QStringLiteral("DELETE FROM ") + kHospital);
    LoadHospitalSettings();
    EXPECT_FALSE(ShowAmounts);
    EXPECT_FALSE(PrintChargeSlip);
    EXPECT_EQ(PSIOxygenComputationType, 0);
    EXPECT_EQ(RateForClinicalAssessment, QStringLiteral("A"));
    EXPECT_EQ(HospitalName, QStringLiteral("San Rafael Medical Center"));
    EXPECT_EQ(HospitalAddress, QStringLiteral("1120 Rizal Avenue, Santa Cruz, Manila"));
    EXPECT_EQ(MTSServerName, QStringLiteral("SRMC-APP01"));
    EXPECT_EQ(HospitalPhone, QStringLiteral("(02) 8711-4500"));
    EXPECT_EQ(SiteCode, QStringLiteral("SRMC"));
    EXPECT_TRUE(ListDrugsByGeneric);
    EXPECT_EQ(CutoffClearanceTime.time(), QTime(17, 0));
    EXPECT_EQ(CashStatRate, 30.0);
    EXPECT_TRUE(ShowPrecautions) << "the station's table still loads";
}

TEST_F(HospitalSettings, AMissingColumnSkipsOnlyThatSetting) {
    // HighAlert is switched on and loaded first, so the false after the column is dropped shows a
    // reset and not merely a setting that was never true.
    SetColumn(kHospital, QStringLiteral("HighAlert"), 1);
    LoadHospitalSettings();
    ASSERT_TRUE(HighAlert);
    Db().Execute(QStringLiteral("ALTER TABLE PATIENT_DATA..tbHospitalInfo DROP COLUMN HighAlert"));
    // Two other columns of the same table are set after the drop. Both must still load, so the
    // missing column may not end the reading of the row.
    SetColumn(kHospital, QStringLiteral("IsAllowOPDShowLabSpecimen"), 1);
    SetColumn(kHospital, QStringLiteral("AutoBillingDate"), 1);
    LoadHospitalSettings();
    EXPECT_FALSE(HighAlert);
    EXPECT_TRUE(AllowOPDShowLabSpecimen);
    EXPECT_TRUE(AutoBillingDate);
}

// A read that fails as a whole (missing table, lost connection) must not switch the hospital's guards off: the
// previous values stay, the next table and the station settings still load, and nothing is shown.
TEST_F(HospitalSettings, AnUnreadableTableKeepsItsPreviousSettings) {
    LoadHospitalSettings();
    // ASSERTs make sure that the settings are on beforehand; if they were already off, the checks
    // for kept values would prove nothing.
    ASSERT_TRUE(NoRequestingAfterFinalNotice);
    ASSERT_TRUE(AllowSupervisorCancelCharges);

    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNursing_Settings"));
    // The changes to the hospital table and to SystolicMax, from 250 to 200, are markers: they
    // show that loading went on past the dropped nursing table instead of stopping there.
    SetColumn(kHospital, QStringLiteral("isAllowEditAmount"), 1);
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '200' WHERE Field = 'SystolicMax'"));
    // With this row gone it cannot be the source of the value when NoRequestingAfterFinalNotice is
    // checked below; the true has to come from the previous load.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'NoChargesAfterDOrder'"));
    LoadHospitalSettings();
    EXPECT_TRUE(NoRequestingAfterFinalNotice);
    EXPECT_TRUE(ICUNoPreprinted);
    EXPECT_EQ(AssessmentMaxItems, 15);
    EXPECT_EQ(ICUAutoRemarks, QStringLiteral("STAT - ICU"));
    EXPECT_TRUE(AllowEditAmount) << "the hospital's table still loads";
    EXPECT_EQ(clsParameters::Shared().SystolicMax, 200) << "the station settings still load";

    // From here on both tables are missing. AllowEditAmount was loaded as true a moment ago, so it
    // also shows that the latest loaded value is kept and not the demo one.
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbHospitalInfo"));
    LoadHospitalSettings();
    EXPECT_TRUE(AllowSupervisorCancelCharges);
    EXPECT_TRUE(AllowEditAmount);
    EXPECT_EQ(HospitalName, QStringLiteral("San Rafael Medical Center"));

    // Loads once more with no current user at all, which must neither crash nor change a setting
    // nor show a message. The local copy keeps the user so that it can be put back right after the
    // load.
    auto user = modGlobals::CurrentUser;
    modGlobals::CurrentUser.reset();
    LoadHospitalSettings();
    modGlobals::CurrentUser = user;
    EXPECT_TRUE(AllowSupervisorCancelCharges);
    EXPECT_EQ(clsParameters::Shared().SystolicMax, 200);
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(HospitalSettings, AChangeAppliesAtTheNextLoad) {
    LoadHospitalSettings();
    ASSERT_FALSE(AllowEditAmount);
    SetColumn(kHospital, QStringLiteral("isAllowEditAmount"), 1);
    SetColumn(kNursing, QStringLiteral("ICUClinicalDFSTAT"), 1);
    // The tables have changed but the global has not: code that reads a setting sees the value of
    // the last load until LoadHospitalSettings runs again.
    EXPECT_FALSE(AllowEditAmount);
    LoadHospitalSettings();
    EXPECT_TRUE(AllowEditAmount);
    EXPECT_TRUE(ICUClinicalDFStat);
    // Clears the global directly, without touching the column. The next load overwrites it with
    // the stored 1, so a change made only in memory lasts no longer than until the next load.
    ICUClinicalDFStat = false; // a STAT bypass that ended
    LoadHospitalSettings();
    EXPECT_TRUE(ICUClinicalDFStat) << "the column decides again at every load";
}

} // namespace
