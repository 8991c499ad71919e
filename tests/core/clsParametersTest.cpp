/*
 * Checks how the rows of STATION..tbNurseSetup become the switches of the shared clsParameters
 * object. The tests write rows, call LoadParameters() directly or through
 * modGlobals::LoadHospitalSettings(), and read the switches back as members or through
 * Properties(). Because that object and the modGlobals settings outlive a single load, several
 * tests look at what a later load does with values left from an earlier one: defaults return, a
 * failed load keeps the old values, and unchanged rows give the same result again. The last tests
 * leave the table as the fixture provides it and check the demo data's own rows.
 */
#include "core/clsParameters.h"
#include "QuellmarTest.h"
#include "core/HospitalSettings.h"

#include <QSet>

namespace {

// Starts each test with an empty tbNurseSetup, so a switch can differ from its default only
// through rows the test adds itself. Added rows take effect at the next load, not at once.
class StationSettings : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        // Comes after the base SetUp(), because the database it deletes from belongs to the base
        // fixture.
        ClearRows();
    }
    void ClearRows() { Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup")); }
    // By default a row is active (status "1") and its Description is null. The value is a QVariant
    // so that a test can pass a null as well as a text; the two are separate cases in the rules
    // below.
    void AddRow(const QString& field, const QVariant& value, const QVariant& status = QStringLiteral("1"),
                const QVariant& description = db::Null<QString>()) {
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) VALUES (?, ?, ?, ?)"),
            {field, value, description, status});
    }
    // Returns the one shared object, so what an earlier load left in it is still there at the next
    // call.
    clsParameters& Params() { return clsParameters::Shared(); }
};

// The whole property <- Field map: each row, alone, changes its own property and nothing else.
TEST_F(StationSettings, EveryFieldSetsItsOwnPropertyOnly) {
    // One line per property: the Field name, the value stored, the name under which Properties()
    // lists the switch, and the value expected. Field and property names often differ, as in
    // ICUShowCF4 and ShowCF4, so a new line needs both spelled exactly.
    const struct {
        const char* field;
        const char* value;
        const char* property;
        // Holds true for a flag, an int for a number and a QString for a text, so one comparison
        // serves the three kinds.
        QVariant expected;
    } cases[] = {
        {"NURSEShowCovidPatients", "1", "ShowCovidPatients", true},
        {"AutoAttendingMedicalFeeEntry", "1", "AutoAttendingMedicalFeeEntry", true},
        {"NurseAllowExcludePackageItems", "1", "AllowExcludePackageItems", true},
        {"ICUDontAllowINCPackage", "1", "DontAllowINCPackage", true},
        {"ICUHideAcknowledgeNewPatient", "1", "HideAcknowledgeNewPatient", true},
        {"ICUAllowInternationalRate", "1", "AllowInternationalRate", true},
        {"ICUShowFluidIO", "1", "ShowFluidIO", true},
        {"ICUShowStocksMonitoring", "1", "ShowStocksMonitoring", true},
        {"ICUhowBlankRequestingDoctor", "1", "ShowBlankRequestingDoctor", true},
        {"ICUDontAllowDischargeIfOXOpen", "1", "DontAllowDischargeIfOXOpen", true},
        {"NurseShowDietCounsel", "1", "showDietCounsel", true},
        {"ICUseBFileFixRate", "1", "UseBFileFixRate", true},
        {"BirCSlipFormat", "T-BirCSlipFormat", "BirCSlipFormat", QStringLiteral("T-BirCSlipFormat")},
        {"FifteenCSlipFormat", "1", "FifteenCSlipFormat", true},
        {"HideProcedureSuppliesRpt", "1", "HideProcedureSuppliesRpt", true},
        {"CSlipFormat", "T-CSlipFormat", "NewCSlipFormat", QStringLiteral("T-CSlipFormat")},
        {"AskForHAMADetails", "1", "AskForHAMADetails", true},
        {"CF4RequireStart", "T-CF4RequireStart", "RequireCF4Start", QStringLiteral("T-CF4RequireStart")},
        {"AskForReasonTransfer", "1", "AskForReasonTransfer", true},
        {"NoPNFByPass", "1", "NoPNFByPass", true},
        {"CheckPNF", "1", "CheckPNF", true},
        {"DontRequireICDOnECU", "1", "DontRequireICDOnECU", true},
        {"TestServerIP", "T-TestServerIP", "TestServer", QStringLiteral("T-TestServerIP")},
        {"LiveServerIP", "T-LiveServerIP", "LiveServer", QStringLiteral("T-LiveServerIP")},
        {"HideServerIP", "1", "HideServerIP", true},
        {"NurseERFeeOnDischarge", "1", "ERFeeOnDischarge", true},
        {"MaxRespiratoryRate", "123", "MaxRespiratoryRate", 123},
        {"PipeOXNoInitialCharge", "1", "PipeOXNoInitialCharge", true},
        {"DcrOrderValidateCF4", "1", "DcrOrderValidateCF4", true},
        {"ICUPrintCF4", "1", "NursePrintCF4", true},
        {"DiastolicMin", "123", "DiastolicMin", 123},
        {"SystolicMax", "123", "SystolicMax", 123},
        {"UseHMOICURateField", "1", "UseHMOICURateField", true},
        {"LabTabularSelection", "1", "LabTabularSelection", true},
        {"ICUHideExtraMeal", "1", "HideExtraMeal", true},
        {"ICUShowCF4", "1", "ShowCF4", true},
        {"HistoricalUseLabFormat", "1", "HistoricalUseLabFormat", true},
        {"ICUAssessmentRemarksPerColumn", "1", "AssessmentRemarksPerColumn", true},
        {"ICUAcknowledgeNewPx", "1", "AcknowledgeNewPx", true},
        {"ICUDisableGenie", "1", "DisableGenie", true},
        {"HideReqDocPHCS", "1", "HideReqDocPHCS", true},
        {"NurseReturnERPostedItems", "1", "ReturnERPostedItems", true},
        {"ICUCheckZPDFirstPackage", "1", "CheckZPDFirstPackage", true},
        {"ICUUseNewReportsSetting", "1", "UseNewReportsSetting", true},
        {"HideEQReport", "1", "HideEQReport", true},
        {"HBPSDoctorAccess", "1", "HBPSDoctorAccess", true},
        {"NurseSMSDischargeOrder", "1", "SMSDischargeOrder", true},
        {"HBPSSearchRVS", "1", "HBPSSearchRVS", true},
        {"HideBillingCheckList", "1", "HideBillingCheckList", true},
        {"RetainDataRevokeDischarge", "1", "RetainDataRevokeDischarge", true},
        {"NewDischargeMedication", "1", "NewDischargeMedication", true},
        {"NurseHBPSMoreThan5Dr", "1", "HBPSMoreThan5Dr", true},
        {"NurseShowDoctorRoles", "1", "ShowDoctorRoles", true},
        {"HideCaseRateOptions", "1", "HideCaseRateOptions", true},
        {"ICUDecimalQty", "1", "AllowDecimalQty", true},
        {"ICUNoDefaultRequestingDR", "1", "NoDefaultRequestingDR", true},
        {"RadioPortableAmount", "4500", "PortableAmount", 4500},
        {"ShowMSSReferral", "1", "ShowMSSReferral", true},
        {"ICUOneTimeResultPrint", "1", "EnableOneTimeResultPrint", true},
        {"ICUEnableLabPrintTagging", "1", "EnableLabPrintTagging", true},
        {"ICUDisableLabPrintResult", "1", "DisableLabPrintResult", true},
        {"ICUShowHistopathRequest", "1", "ShowHistopathRequest", true},
        {"ICUShowHemoNotice", "1", "ShowHemoNotice", true},
        {"NurseNotifyRevokedNote", "1", "NurseNotifyRevokedNote", QStringLiteral("Revoked requests are not charged.")},
        {"NurseNotifyRevokedRequests", "1", "NotifyRevokedRequests", true},
        {"ICUShowLBAbnormal", "1", "ShowLBAbnormal", true},
        {"DontPrintToInclude", "1", "DontPrintToInclude", true},
        {"EnableAMPickUPNonLB", "1", "EnableAMPickUPNonLB", true},
        {"ICULabToInclude", "1", "LabToInclude", true},
        {"NurseDcrOrderPendingReturn", "1", "CheckPendingReturnDcrOrder", true},
        {"NurseDcrOrderPendingResult", "1", "CheckPendingResultDcrOrder", true},
        {"ICUOXTankItemCode", "T-ICUOXTankItemCode", "OXTankItemCode", QStringLiteral("T-ICUOXTankItemCode")},
        {"NurseHideCSPHRequestAmt", "1", "HideCSPHRequestAmt", true},
        {"AllowPrintHCPDraft", "1", "AllowPrintHCPDraft", true},
        {"HMOOverrideICURate", "1", "HMOOverrideICURate", true},
        {"NurseHas3rd4thDxFields", "1", "Has3rd4thDxFields", true},
        {"ICUHMORateByRoomClass", "1", "HMORateByRoomClass", true},
        {"EnableICUHMORate", "1", "EnableHMORate", true},
        {"NoChargesAfterDOrder", "1", "NoChargesAfterDOrder", true},
        {"ChkUnpaidAssessDOrder", "1", "ChkUnpaidAssessDOrder", true},
        {"ClinAssessRequireDx", "1", "ClinAssessRequireDx", true},
        {"HidePackageItemPrice", "1", "HidePackageItemPrice", true},
        {"DontMixPackages", "1", "DontMixPackages", true},
        {"OnlyShowPackageCSlip", "1", "OnlyShowPackageCSlip", true},
        {"NoDirectReturnSupplies", "1", "NoDirectReturnSupplies", true},
        {"DisableRoomTransferNotice", "1", "DisableRoomTransferNotice", true},
        {"NoPackageItemExclude", "1", "NoPackageItemExclude", true},
        {"InventoryRoomClassRate", "1", "InventoryRoomClassRate", true},
        {"DisablePackageIfNotTagged", "1", "DisablePackageIfNotTagged", true},
        {"ShowNewFormatIncomeReport", "1", "ShowNewFormatIncomeReport", true},
        {"ShowSummaryProceduralICU", "1", "ShowSummaryProceduralICU", true},
        {"ICUShowAdmissionSpecification", "1", "ShowAdmissionSpecification", true},
        {"DisableAutoUCaseHBPS", "1", "DisableAutoUCaseHBPS", true},
        {"EnablePulmoResultPrint", "1", "EnablePulmoResultPrint", true},
        {"ICUTransInOut", "1", "ShowICUTransInOut", true},
        {"ICUDischarged", "1", "ShowICUDischarged", true},
        {"ICUMonlthlySummaryData", "1", "ShowICUMonlthlySummaryData", true},
        {"ICUMonthlyIncome", "1", "ShowICUMonthlyIncome", true},
        {"ICUPxSummary", "1", "ShowICUPxSummary", true},
        {"ICUAdmissionRec", "1", "ShowICUAdmissionRec", true},
        {"ICU24HrCensus", "1", "Show24HrCensus", true},
        {"ICUShowReprintLab", "1", "ShowReprintLab", true},
        {"DisableLBCancellation", "1", "DisableLBCancellation", true},
        {"ICUEnableCashAssessmentForAll", "1", "EnableCashAssessmentForAll", true},
        {"UseICURates", "1", "UseICURates", true},
        {"UseICURatesClinical", "1", "UseICURatesClinical", true},
        {"ICUSupervisorEditAmountPostCharge", "1", "SupervisorEditAmountPostCharge", true},
        {"ICUShowDosagePostMedicines", "1", "ShowDosagePostMedicines", true},
        {"isAllowByPassCashBasis", "1", "AllowByPassCashBasis", true},
        {"FreeTypingPT", "1", "FreeTypingPT", true},
        {"CheckCredLim", "1", "CheckCredLim", true},
        {"NurseShift6AMTime", "1", "NurseShift6AMTime", true},
        {"NurseShowDosage", "1", "NurseShowDosage", true},
        {"NurseShowRoute", "1", "NurseShowRoute", true},
        {"ShowSchedExamReq", "1", "ShowSchedExamReq", true},
    };
    // The table is still empty here, so this load gives the defaults with which the loop compares
    // the switches that a row must leave alone.
    Params().LoadParameters();
    const QVariantMap defaults = Params().Properties();
    QSet<QString> covered;
    for (const auto& c : cases) {
        // Without this the earlier rows would stay active, and their switches would be reported as
        // changed by the current row.
        ClearRows();
        // Each row carries the same Description. Only NurseNotifyRevokedNote expects that text as
        // its value, so the loop also shows that Description reaches no other switch.
        AddRow(QString::fromUtf8(c.field), QString::fromUtf8(c.value), QStringLiteral("1"),
               QStringLiteral("Revoked requests are not charged."));
        Params().LoadParameters();
        const QVariantMap now = Params().Properties();
        // A misspelled property name stops the test here. In the loop below it would match no key,
        // and its expected value would never be compared.
        ASSERT_TRUE(now.contains(QString::fromUtf8(c.property))) << c.property;
        // Walks the full property map after loading a single row. With ICUShowCF4 = 1, ShowCF4
        // must be true, while SystolicMax, for example, must still be the 300 it had in the
        // defaults.
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (it.key() == QString::fromUtf8(c.property))
                EXPECT_EQ(it.value(), c.expected)
                    << c.field << " -> " << c.property << ": " << it.value().toString().toStdString();
            else
                EXPECT_EQ(it.value(), defaults.value(it.key()))
                    << c.field << " also changed " << it.key().toStdString();
        }
        covered.insert(QString::fromUtf8(c.property));
    }
    // The names come from the class itself, so a switch added to clsParameters fails here until
    // the table above has a line for it.
    const QStringList all = defaults.keys();
    EXPECT_EQ(covered, QSet<QString>(all.begin(), all.end())) << "a property without its row in this table";
}

TEST_F(StationSettings, DefaultsBeforeTheFirstLoadAndWithoutRows) {
    // The two checks before the load must stay before it. The object is shared and a load replaces
    // these zeros, so they could not be seen afterwards.
    EXPECT_EQ(Params().SystolicMax, 0) << "the bounds come with the first load";
    // The amount is read by a call here and as a plain member further down; both forms give the
    // switch's value.
    EXPECT_EQ(Params().PortableAmount(), 0);
    Params().LoadParameters();
    // Even without rows a load sets the numeric defaults: SystolicMax goes from 0 to 300 and
    // PortableAmount from 0 to 100.
    EXPECT_EQ(Params().SystolicMax, 300);
    EXPECT_EQ(Params().MaxRespiratoryRate, 200);
    EXPECT_EQ(Params().DiastolicMin, 0);
    EXPECT_EQ(Params().PortableAmount, 100);
    EXPECT_FALSE(Params().ShowCF4);
    EXPECT_TRUE(Params().LiveServer->isEmpty());
}

// One tbNurseSetup row for the table below. The members stand in the order of its brace lists, so
// {"ICUShowCF4", "1", "0"} is an inactive row whose Description stays null.
struct Row {
    const char* field;
    QVariant value;
    const char* status = "1";
    QVariant description = db::Null<QString>();
};

// Pins the rules by which rows become values. A flag is on when at least one active row holds
// exactly "1": a blank, the word true or a Field in other letter case does not count, and a later
// "0" does not switch it off. Numbers may have blanks around them and are rounded; an empty,
// unreadable or too large one is skipped. For numbers and texts the last usable row wins, and
// texts keep their blanks.
TEST_F(StationSettings, RowRules) {
    const struct {
        const char* what;
        // The rows are inserted in this order, and the cases about the last row rely on the load
        // reading them in the same order.
        std::vector<Row> rows;
        const char* property;
        // Halves round to the even number: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2.
        // SystolicMax accepts up to 32767, so 32768 leaves its default 300. PortableAmount accepts
        // up to 2147483647, and one more leaves its default 100.
        QVariant expected;
    } cases[] = {
        {"flag by 1", {{"ICUShowCF4", "1"}}, "ShowCF4", true},
        {"1 with a blank after", {{"ICUShowCF4", "1 "}}, "ShowCF4", false},
        {"1 with a blank before", {{"ICUShowCF4", " 1"}}, "ShowCF4", false},
        {"the word true", {{"ICUShowCF4", "true"}}, "ShowCF4", false},
        {"a null value", {{"ICUShowCF4", db::Null<QString>()}}, "ShowCF4", false},
        {"field in lower case", {{"icushowcf4", "1"}}, "ShowCF4", false},
        {"field with a blank", {{"ICUShowCF4 ", "1"}}, "ShowCF4", false},
        {"1 then 0", {{"ICUShowCF4", "1"}, {"ICUShowCF4", "0"}}, "ShowCF4", true},
        {"0 then 1", {{"ICUShowCF4", "0"}, {"ICUShowCF4", "1"}}, "ShowCF4", true},
        {"inactive row", {{"ICUShowCF4", "1", "0"}}, "ShowCF4", false},
        {"inactive row, status blank", {{"ICUShowCF4", "1", ""}}, "ShowCF4", false},
        {"empty number", {{"SystolicMax", ""}}, "SystolicMax", 300},
        {"number", {{"SystolicMax", "250"}}, "SystolicMax", 250},
        {"number in blanks", {{"SystolicMax", " 250 "}}, "SystolicMax", 250},
        {"number with leading zeros", {{"SystolicMax", "0250"}}, "SystolicMax", 250},
        {"largest 16-bit", {{"SystolicMax", "32767"}}, "SystolicMax", 32767},
        {"half to even, down", {{"SystolicMax", "12.5"}}, "SystolicMax", 12},
        {"half to even, up", {{"SystolicMax", "13.5"}}, "SystolicMax", 14},
        {"negative", {{"DiastolicMin", "-2.5"}}, "DiastolicMin", -2},
        {"16-bit overflow skips the row", {{"SystolicMax", "32768"}}, "SystolicMax", 300},
        {"last non-empty number",
         {{"SystolicMax", "200"}, {"SystolicMax", ""}, {"SystolicMax", "180"}},
         "SystolicMax",
         180},
        {"32-bit rounds", {{"RadioPortableAmount", "150.6"}}, "PortableAmount", 151},
        {"32-bit holds more than 16 bits", {{"RadioPortableAmount", "70000"}}, "PortableAmount", 70000},
        {"32-bit overflow skips the row", {{"RadioPortableAmount", "2147483648"}}, "PortableAmount", 100},
        {"largest 32-bit", {{"RadioPortableAmount", "2147483647"}}, "PortableAmount", 2147483647},
        {"32-bit with leading zeros", {{"RadioPortableAmount", "000000150"}}, "PortableAmount", 150},
        {"not a number skips only its row", {{"SystolicMax", "abc"}, {"ICUShowCF4", "1"}}, "SystolicMax", 300},
        {"rows after a bad number still load", {{"SystolicMax", "abc"}, {"ICUShowCF4", "1"}}, "ShowCF4", true},
        {"bad number after a good one", {{"SystolicMax", "220"}, {"SystolicMax", "1e9"}}, "SystolicMax", 220},
        {"text", {{"LiveServerIP", "SRMC-DB01"}}, "LiveServer", QStringLiteral("SRMC-DB01")},
        {"text kept as typed", {{"CSlipFormat", " 00000 "}}, "NewCSlipFormat", QStringLiteral(" 00000 ")},
        {"empty text does not replace",
         {{"LiveServerIP", "A"}, {"LiveServerIP", ""}},
         "LiveServer",
         QStringLiteral("A")},
        {"last text wins", {{"LiveServerIP", "A"}, {"LiveServerIP", "B"}}, "LiveServer", QStringLiteral("B")},
        {"note from Description",
         {{"NurseNotifyRevokedNote", "1", "1", QStringLiteral("Return unused items.")}},
         "NurseNotifyRevokedNote",
         QStringLiteral("Return unused items.")},
        {"note switched off",
         {{"NurseNotifyRevokedNote", "0", "1", QStringLiteral("Return unused items.")}},
         "NurseNotifyRevokedNote",
         QString()},
        {"note with a null Description",
         {{"NurseNotifyRevokedNote", "1", "1", db::Null<QString>()}},
         "NurseNotifyRevokedNote",
         QString()},
        {"last note with 1",
         {{"NurseNotifyRevokedNote", "1", "1", QStringLiteral("First")},
          {"NurseNotifyRevokedNote", "1", "1", QStringLiteral("Second")},
          {"NurseNotifyRevokedNote", "0", "1", QStringLiteral("Third")}},
         "NurseNotifyRevokedNote",
         QStringLiteral("Second")},
        {"decimal quantities", {{"ICUDecimalQty", "1"}}, "AllowDecimalQty", true},
    };
    for (const auto& c : cases) {
        ClearRows();
        // The rows of one case go in together, so a case can show how two rows act on each other.
        // With "abc" for SystolicMax and "1" for ICUShowCF4, the number stays 300 and the flag
        // still comes on.
        for (const Row& r : c.rows)
            AddRow(QString::fromUtf8(r.field), r.value, QString::fromUtf8(r.status), r.description);
        // The object is not reset between cases. That works because a load starts from the
        // defaults, which EveryLoadStartsFromTheDefaults checks.
        Params().LoadParameters();
        // Looked up by name, so that one loop can check flags, numbers and texts.
        const QVariant got = Params().Properties().value(QString::fromUtf8(c.property));
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.toString().toStdString();
    }
}

// A switch whose row no longer counts must fall back to its default and not keep the value of the
// load before. Three ways of taking a row out of effect are tried: an emptied value, status '0'
// and a deleted row.
TEST_F(StationSettings, EveryLoadStartsFromTheDefaults) {
    AddRow(QStringLiteral("LiveServerIP"), QStringLiteral("SRMC-DB01"));
    AddRow(QStringLiteral("ICUDecimalQty"), QStringLiteral("1"));
    AddRow(QStringLiteral("SystolicMax"), QStringLiteral("250"));
    Params().LoadParameters();
    // Asserted, because the second half proves nothing unless the first load really moved the
    // switches away from their defaults.
    ASSERT_EQ(Params().LiveServer(), QStringLiteral("SRMC-DB01"));
    ASSERT_TRUE(Params().AllowDecimalQty);

    // Within one load an empty text does not replace an earlier one, so LiveServer can come back
    // empty only if the load first drops "SRMC-DB01".
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '' WHERE Field = 'LiveServerIP'"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET status = '0' WHERE Field = 'ICUDecimalQty'"));
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'SystolicMax'"));
    Params().LoadParameters();
    EXPECT_EQ(Params().LiveServer(), QString());
    EXPECT_FALSE(Params().AllowDecimalQty);
    // The fallback is the loaded default of 300, not the 0 that stands before the first load.
    EXPECT_EQ(Params().SystolicMax, 300);
}

// The rows may come back in another order, with other fields in the places of the last load's: each row still
// sets its own switch and no other.
TEST_F(StationSettings, RowsInAnotherOrderEachSetTheirOwnSwitch) {
    // Each inner list is a whole table, given in the order of insertion. NurseAllowZeroOnHand
    // stands among them as a Field without a switch in Properties(); in the second load it takes
    // the place that SystolicMax had in the first.
    const std::vector<std::pair<const char*, const char*>> loads[] = {
        {{"ICUShowCF4", "1"}, {"SystolicMax", "250"}, {"LiveServerIP", "A"}, {"NurseAllowZeroOnHand", "1"}},
        {{"LiveServerIP", "B"}, {"NurseAllowZeroOnHand", "1"}, {"ICUShowCF4", "0"}, {"SystolicMax", "220"}},
        {{"SystolicMax", "210"}, {"icushowcf4", "1"}, {"CheckCredLim", "1"}},
        // The same places again, the Field told apart from the last load's only by its letter case.
        {{"SystolicMax", "205"}, {"ICUShowCF4", "1"}, {"CheckCredLim", "0"}},
        {{"SystolicMax", "205"}, {"icushowcf4", "1"}, {"CheckCredLim", "1"}},
    };
    // Entry i belongs to loads[i]. A Field missing from a load means its default: the third load
    // has no LiveServerIP and expects an empty text, and its lower-case icushowcf4 leaves ShowCF4
    // false.
    const struct {
        bool cf4;
        int systolic;
        const char* live;
        bool credit;
    } expected[] = {{true, 250, "A", false},
                    {false, 220, "B", false},
                    {false, 210, "", true},
                    {true, 205, "", false},
                    {false, 205, "", true}};
    // The loop counts loads and uses the same index for expected, so the two arrays must keep the
    // same length.
    for (size_t i = 0; i < std::size(loads); ++i) {
        ClearRows();
        for (const auto& [field, value] : loads[i]) AddRow(QString::fromUtf8(field), QString::fromUtf8(value));
        // The loads follow one another on the same object. If a load reused the last one's match
        // for a row by its place, or compared Field without regard to case, a switch of the wrong
        // round would show here.
        Params().LoadParameters();
        EXPECT_EQ(Params().ShowCF4, expected[i].cf4) << i;
        EXPECT_EQ(Params().SystolicMax, expected[i].systolic) << i;
        EXPECT_EQ(Params().LiveServer(), QString::fromUtf8(expected[i].live)) << i;
        EXPECT_EQ(Params().CheckCredLim, expected[i].credit) << i;
    }
}

// A load that cannot read the rows must not switch the station's checks off.
TEST_F(StationSettings, AFailedLoadKeepsThePreviousSwitches) {
    // The four rows are chosen so that each result checked at the end differs from what the
    // defaults, or the hospital's columns as changed below, would give.
    AddRow(QStringLiteral("CheckCredLim"), QStringLiteral("1"));
    AddRow(QStringLiteral("SystolicMax"), QStringLiteral("250"));
    AddRow(QStringLiteral("NurseAllowZeroOnHand"), QStringLiteral("0"));
    AddRow(QStringLiteral("NoChargesAfterDOrder"), QStringLiteral("1"));
    // This load has to succeed, since it supplies the values that the failed one must keep.
    modGlobals::LoadHospitalSettings();
    ASSERT_TRUE(Params().CheckCredLim);

    // The columns are turned against the station's rows. Taken alone they would now give
    // AllowZeroOnHand true and NoRequestingAfterFinalNotice false, the opposite of what is
    // expected below.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = 0"));
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseSetup"));
    // Called directly, LoadParameters() lets the database error out to its caller.
    // LoadHospitalSettings() on the next line must not, as an exception there would end the test.
    EXPECT_THROW(Params().LoadParameters(), db::Error);
    modGlobals::LoadHospitalSettings(); // no message: the failure goes to the log
    EXPECT_TRUE(Params().CheckCredLim);
    EXPECT_EQ(Params().SystolicMax, 250);
    // The column now reads 1 and the row can no longer be read, so false can only come from the
    // earlier load.
    EXPECT_FALSE(modGlobals::AllowZeroOnHand) << "the station's row still decides";
    EXPECT_TRUE(modGlobals::NoRequestingAfterFinalNotice);
}

// NurseAllowZeroOnHand decides over the hospital's column when it reads "1" or "0"; NoChargesAfterDOrder "1" adds
// to the station's NoRequestingAfterFinalNotice.
TEST_F(StationSettings, StationRowsDecideTwoHospitalWideSettings) {
    // Here rows lists NurseAllowZeroOnHand values in the order of insertion. Only an exact "1" or
    // "0" counts, and the last such row wins: {"0", "1", "x"} gives true. {"1", " 0"} gives true
    // over a column of 0, because the blank keeps " 0" from counting. Without a usable row the
    // column stands.
    const struct {
        int column;
        std::vector<const char*> rows;
        bool expected;
    } zeroOnHand[] = {
        {1, {"0"}, false},      {1, {"x"}, true}, {1, {""}, true},        {0, {"1"}, true},
        {0, {}, false},         {1, {}, true},    {1, {"1", "0"}, false}, {1, {"0", "1", "x"}, true},
        {0, {"1", " 0"}, true},
    };
    for (const auto& c : zeroOnHand) {
        ClearRows();
        // Written anew for each case, because the case before left its own column value behind.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = ?"), {c.column});
        for (const char* v : c.rows)
            AddRow(QStringLiteral("NurseAllowZeroOnHand"), QString::fromUtf8(v));
        modGlobals::LoadHospitalSettings();
        EXPECT_EQ(modGlobals::AllowZeroOnHand, c.expected) << c.column << " / " << c.rows.size();
    }

    // Here a row can only add. "1" turns the setting on over a column of 0, but "0" leaves a
    // column of 1 as it is, so the third case has property false and expected true together.
    const struct {
        int column;
        const char* row;
        bool property;
        bool expected;
    } finalNotice[] = {{0, "1", true, true}, {0, "0", false, false}, {1, "0", false, true}, {0, "true", false, false}};
    for (const auto& c : finalNotice) {
        ClearRows();
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = ?"),
                     {c.column});
        AddRow(QStringLiteral("NoChargesAfterDOrder"), QString::fromUtf8(c.row));
        modGlobals::LoadHospitalSettings();
        // The station's own switch and the combined setting are checked apart; the combined one
        // alone would not tell which source turned it on.
        EXPECT_EQ(Params().NoChargesAfterDOrder, c.property) << c.column << " " << c.row;
        EXPECT_EQ(modGlobals::NoRequestingAfterFinalNotice, c.expected) << c.column << " " << c.row;
    }
}

// The rows read again unchanged, at the next opening, give the switches they gave before, whatever was done to the
// switches and the hospital-wide settings in between; a row changed since gives its new value.
TEST_F(StationSettings, RowsReadAgainGiveTheSameSwitchesAndAChangeIsSeen) {
    // The rows cover a flag and a text held by clsParameters and a value that ends up in
    // modGlobals, so both places are followed through the repeated loads.
    AddRow(QStringLiteral("ICUDecimalQty"), QStringLiteral("1"));
    AddRow(QStringLiteral("NurseAllowZeroOnHand"), QStringLiteral("0"));
    AddRow(QStringLiteral("LiveServerIP"), QStringLiteral("LIVE1"));
    // The column says 1 and the station's row "0", so a false AllowZeroOnHand shows that the row
    // was applied.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));
    modGlobals::LoadHospitalSettings();
    ASSERT_TRUE(Params().AllowDecimalQty);
    ASSERT_FALSE(modGlobals::AllowZeroOnHand);
    // Both values are now changed by hand while the rows stay as they were. A load that did
    // nothing on finding the same rows would leave the switch off and AllowZeroOnHand true.
    Params().AllowDecimalQty = false;
    modGlobals::AllowZeroOnHand = true;
    modGlobals::LoadHospitalSettings();
    EXPECT_TRUE(Params().AllowDecimalQty);
    EXPECT_FALSE(modGlobals::AllowZeroOnHand);
    EXPECT_EQ(Params().LiveServer(), QStringLiteral("LIVE1"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = 'LIVE2' WHERE Field = 'LiveServerIP'"));
    modGlobals::LoadHospitalSettings();
    EXPECT_EQ(Params().LiveServer(), QStringLiteral("LIVE2"));
    // Back to the first value. The row as it is now must count, so LIVE1 has to replace LIVE2
    // although it was already loaded once before.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = 'LIVE1' WHERE Field = 'LiveServerIP'"));
    modGlobals::LoadHospitalSettings();
    EXPECT_EQ(Params().LiveServer(), QStringLiteral("LIVE1"));
    // The rows are still the ones last loaded, but after Reset() the next load must set the
    // switches from them all the same.
    Params().Reset();
    modGlobals::LoadHospitalSettings();
    EXPECT_TRUE(Params().AllowDecimalQty);
    EXPECT_EQ(Params().LiveServer(), QStringLiteral("LIVE1"));
}

// The demo unit's switch rows are written under the fields the station reads, so their menus show on the demo data.
class DemoUnit : public QuellmarTest {};

// Gathers the Field names the station knows and checks the active demo rows against them. A load
// passes over a Field it does not know without an error, so a misspelt demo row would otherwise go
// unnoticed.
TEST_F(DemoUnit, EveryActiveSwitchRowIsOneTheStationReads) {
    QSet<QString> read;
// QUELLMAR_STATION_SWITCHES applies the macro it is given to the switches in its list. This one
// takes only the field name, so the test follows that list without keeping a copy.
#define QUELLMAR_FIELD_OF_SWITCH(kind, property, field, byDefault) read.insert(QStringLiteral(field).toLower());
    QUELLMAR_STATION_SWITCHES(QUELLMAR_FIELD_OF_SWITCH)
#undef QUELLMAR_FIELD_OF_SWITCH
    read.insert(QStringLiteral("nurseallowzeroonhand")); // decides the hospital-wide setting
    // Inactive rows are left out by the query. Names are compared trimmed and in lower case, so
    // this loop is about unknown names only; the checks after the load show that switches really
    // come on.
    for (db::Recordset r = Db().Open(QStringLiteral("SELECT Field FROM STATION..tbNurseSetup WHERE status = '1'"));
         !r.Eof(); r.MoveNext())
        EXPECT_TRUE(read.contains(r.Fields(0).Text().trimmed().toLower())) << r.Fields(0).Text().toStdString();
    clsParameters::Shared().LoadParameters();
    EXPECT_TRUE(clsParameters::Shared().ShowICUDischarged);
    EXPECT_TRUE(clsParameters::Shared().Show24HrCensus);
    EXPECT_TRUE(clsParameters::Shared().ShowICUTransInOut);
}

// The demo posts medicines with their dosage, so the guide's medicine posting goes through its charge window.
TEST_F(DemoUnit, TheDemoPostsMedicinesWithTheirDosage) {
    // DemoUnit does not clear tbNurseSetup as StationSettings does, so this load reads the demo
    // data's own rows.
    clsParameters::Shared().LoadParameters();
    EXPECT_TRUE(clsParameters::Shared().ShowDosagePostMedicines);
}

// The demo shows the chart's histopathology request, so the command is reached in the demo as the README says.
TEST_F(DemoUnit, TheDemoShowsTheHistopathologyRequest) {
    clsParameters::Shared().LoadParameters();
    EXPECT_TRUE(clsParameters::Shared().ShowHistopathRequest);
}

} // namespace
