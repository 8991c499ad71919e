/*
 * Keeps the exceptions to the save rule as fixed lists and answers by name whether one applies.
 * Two lists lift the rule, for tables that may be changed unread and for procedures that write for
 * the user's own print or read; the third instead tells which tables a procedure call counts as
 * having read. Each lookup walks its list from the start, and a name not found gets false or an
 * empty list, so an exception holds only once it is entered here.
 */
#include "platform/db/WriteRule.h"

namespace db {

// The kind steers the lookups, while the reason is text they pass over. Counter makes the
// exemption depend on the statement, PrintLines also makes HoldsPrintLines true, and the other
// four kinds are treated alike. Names must be entered in upper case with their database, since
// they are compared exactly.
const std::vector<UnreadTable>& TablesChangedWithoutReading() {
    using enum UnreadChange;
    static const std::vector<UnreadTable> tables{
        {"STATION..TBICUCHARGESLIP", Counter,
         "the unit's charge-slip and assessment numbers, taken by stepping them on"},
        {"STATION..TBNURSEREQUESTCOUNTER", Counter, "the request numbers, taken by stepping the counter on"},
        {"STATION..TBNURSEVITALSIGNSCOUNTER", Counter,
         "the vital-sign reading numbers, taken by stepping the counter on"},
        {"BILLING..TBASSESSMENTNUM", Counter, "billing's assessment numbers, taken by stepping the counter on"},
        {"STATION..TBUPDATEDRLOGS", ChangeDates,
         "the date each doctor slot last changed, overwritten where the save changes the doctor beside it, which it "
         "has compared under the lock"},
        {"LABORATORY..TBLABLOGBOOK", AppendOnly, "the laboratory's printed-at-the-station mark, never cleared"},
        {"STATION..TBSTATIONSAVEMARK", AppendOnly,
         "the station's mark of each save on a server, only added inside a save"},
        // Keyed by the nurse, not the workstation. The lines are laid down in one transaction and printed after its
        // commit: one nurse signed in at two workstations printing results of the same admission at the same moment
        // may print the other workstation's lines. The radiology system's report reads them by user and admission
        // alone, so no key of the workstation's can be added; nothing stored is lost.
        {"RADIOLOGY..TBRADIORESULT", PrintLines, "the lines of the nurse's own radiology result print"},
        {"INVENTORY..TBINVCREDITMEMO", OwnWorkRows, "the nurse's own credit memo lines being entered"},
        {"LABORATORY..TBLABREQUESTFORM", PrintLines, "the lines of the nurse's own laboratory request form print"},
        {"STATION..TBICUCHARGEPRINT", PrintLines,
         "the lines of the one charge slip being printed: emptied, filled and read back by the save that takes the "
         "slip's number, or by a reprint, in its own transaction, which another station's waits for"},
        {"STATION..TBICUASSESSPRINT", PrintLines,
         "the lines of the assessment being printed, under the number just taken"},
        {"INVENTORY..TBINVSTOCK", ProcedureOwn,
         "the stock on hand, moved by the inventory itself from each stock-card line the station writes; the station "
         "only reads it, under the save's lock where the stock check holds an issue to what is left"},
        {"STATION..TBNURSEMONITORMARKER", ProcedureOwn,
         "the monitor board's latest readings of each admission, kept by the hospital's vital-sign procedure: each new "
         "set replaces them, and the readings themselves stay in the vital-signs record"},
    };
    return tables;
}

bool ChangedWithoutReading(const QString& table, bool stepsOnly) {
    // The first row with the name decides. A Counter row gives back `stepsOnly` itself:
    // STATION..TBICUCHARGESLIP is exempt when it is true and not when it is false, while
    // STATION..TBUPDATEDRLOGS, a ChangeDates row, is exempt either way.
    for (const UnreadTable& t : TablesChangedWithoutReading())
        if (table == QLatin1String(t.table)) return t.kind != UnreadChange::Counter || stepsOnly;
    return false;
}

// Narrower than ChangedWithoutReading: INVENTORY..TBINVCREDITMEMO may be changed unread, yet gives
// false here, because its OwnWorkRows are entries being made and not lines of a print.
bool HoldsPrintLines(const QString& table) {
    for (const UnreadTable& t : TablesChangedWithoutReading())
        if (table == QLatin1String(t.table)) return t.kind == UnreadChange::PrintLines;
    return false;
}

// An entry vouches for the whole procedure, whatever tables it writes, so one that also stores
// what a nurse typed does not belong here.
const std::vector<ForItselfProcedure>& ProceduresWritingForThemselves() {
    static const std::vector<ForItselfProcedure> procedures{
        {"STATION..NURSE_GETPOSTEDMEDICINES", "gathers a stay's posted medicines for the clinical summary being read"},
        {"RADIOLOGY..SPRADIO_RESULTPRINT", "the lines of the nurse's own radiology result print"},
        {"RADIOLOGY..SPMRI_RESULTPRINT", "the lines of the nurse's own MRI result print"},
        {"RADIOLOGY..SPWC_RESULTPRINT", "the lines of the nurse's own women's centre result print"},
        {"STATION..NURSE_ADDECG_REP", "the heart station's ECG report form being printed"},
        {"STATION..NURSE_ADDPULMO_REP", "the heart station's pulmonary report form being printed"},
        {"LABORATORY..LAB_CLEANUP_TBLABREQUESTFORM", "empties the nurse's own laboratory request form print"},
        {"LABORATORY..LAB_SAVEREQUESTFORM", "the lines of the nurse's own laboratory request form print"},
        {"PATIENT_DATA..SP_ADM_CENSUSBYSTATION", "the rows of the station's census report being printed"},
        {"STATION..NURSE_DISCHARGELIST", "the rows of the station's discharge list being printed"},
        {"STATION..SP_SAVE_ROOMOCCUPANCY", "the month's room occupancy laid down for its report being printed"},
        {"STATION..INVENTORYMONITORING", "the period's stock movement laid down for its report being printed"},
        {"STATION..SP_ICU_PRINTASSESSMENT", "the lines of an assessment slip being printed again"},
        {"STATION..SP_ICU_REPRINTCHARGESLIP", "the lines of a charge slip being printed again"},
    };
    return procedures;
}

bool WritesForItself(const QString& procedure) {
    // Case is ignored, unlike in the table lookups, but the database is still needed:
    // station..nurse_dischargelist matches, NURSE_DISCHARGELIST alone does not.
    for (const ForItselfProcedure& p : ProceduresWritingForThemselves())
        if (procedure.compare(QLatin1String(p.procedure), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Table names are entered in the form dialect::QualifiedTable gives, since TablesHeldBy hands them
// on unchanged.
const std::vector<HoldingProcedure>& ProceduresHoldingTables() {
    static const std::vector<HoldingProcedure> procedures{
        {"PATIENT_DATA..SP_CHECK_PATIENT_FOR_RECEIVABLEUPDATE",
         {"PATIENT_DATA..TBPATIENT", "PATIENT_DATA..TBOUTPATIENT"},
         "whether the admission or visit may still take late charges, read from its own row; the late-charge save "
         "then clears that row's flag"},
        {"STATION..SP_NURSE_GET_PATIENT_BILLINGCHECKLIST",
         {"STATION..TBNURSE_BILLINGCHECKLIST"},
         "the admission's billing checklist, each item with whether it was marked done; the discharge order's send "
         "then writes the items done afresh"},
    };
    return procedures;
}

QStringList TablesHeldBy(const QString& procedure) {
    QStringList tables;
    // The walk does not stop at a match: were a procedure entered twice, the tables of both rows
    // would be gathered, and a table named in both would appear twice.
    for (const HoldingProcedure& p : ProceduresHoldingTables())
        if (procedure.compare(QLatin1String(p.procedure), Qt::CaseInsensitive) == 0)
            for (const char* t : p.tables)
                tables << QLatin1String(t);
    return tables;
}

} // namespace db
