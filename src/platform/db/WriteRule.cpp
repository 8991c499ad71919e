#include "platform/db/WriteRule.h"

namespace db {

const std::vector<UnreadTable>& TablesChangedWithoutReading() {
    using enum UnreadChange;
    static const std::vector<UnreadTable> tables{
        {"TBICUCHARGESLIP", Counter, "the unit's charge-slip and assessment numbers, taken by stepping them on"},
        {"TBNURSEREQUESTCOUNTER", Counter, "the request numbers, taken by stepping the counter on"},
        {"TBNURSEVITALSIGNSCOUNTER", Counter, "the vital-sign reading numbers, taken by stepping the counter on"},
        {"TBASSESSMENTNUM", Counter, "billing's assessment numbers, taken by stepping the counter on"},
        {"TBINVSTOCK", Counter, "the stock on hand, moved by the quantity each posting or return takes"},
        {"TBUPDATEDRLOGS", AppendOnly,
         "the dates each doctor slot last changed, set beside the doctors the save has compared"},
        {"TBBILLCLAIMSLIP", AppendOnly, "the claim slip's printed mark, set only where it is not yet set"},
        {"TBLABLOGBOOK", AppendOnly, "the laboratory's printed-at-the-station mark, never cleared"},
        {"TBNURSE_STATREQUEST", OwnWorkRows, "the STAT lines of the nurse's own request save, cleared as it begins"},
        {"TBRADIORESULT", OwnWorkRows, "the lines of the nurse's own radiology result print"},
        {"TBINVCREDITMEMO", OwnWorkRows, "the nurse's own credit memo lines being entered"},
        {"TBLABREQUESTFORM", OwnWorkRows, "the lines of the nurse's own laboratory request form print"},
        {"TBICUCHARGEPRINT", OwnWorkRows, "the lines of the charge slip being printed, under the number just taken"},
        {"TBICUASSESSPRINT", OwnWorkRows, "the lines of the assessment being printed, under the number just taken"},
    };
    return tables;
}

bool ChangedWithoutReading(const QString& table, bool stepsOnly) {
    for (const UnreadTable& t : TablesChangedWithoutReading())
        if (table == QLatin1String(t.table)) return t.kind != UnreadChange::Counter || stepsOnly;
    return false;
}

} // namespace db
