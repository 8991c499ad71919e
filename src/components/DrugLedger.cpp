// The catalogue's ledger of an account: what was issued to it, and the credit memo numbers of its returns.
#include "components/FamilyComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

namespace components {

double clsDrug::QuantityIssued(const QString& IdNum, const QString& ItemCode) const {
    // Returns are negative lines on the same slips, so the sum is what is left with the patient.
    const db::Recordset rs = CatalogueConnection().Open(
        QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) AS Issued FROM INVENTORY..tbInvStockCard "
                       "WHERE IdNum = ? AND ItemID = ?"),
        {text::Trim(IdNum), text::Trim(ItemCode)});
    return rs.Eof() ? 0 : rs.Fields(QStringLiteral("Issued")).Double();
}

QString clsDrug::clsCreditMemoNumbers::CurrentCreditMemo() const {
    const db::Recordset rs = catalogue_.CatalogueConnection().Open(
        QStringLiteral("SELECT TOP 1 Prefix, NextNumber FROM INVENTORY..tbInvCreditMemoNumber"));
    if (rs.Eof()) return QString();
    return rs.Fields(QStringLiteral("Prefix")).Text() +
           QString::number(qint64(rs.Fields(QStringLiteral("NextNumber")).Double())).rightJustified(6, u'0');
}

void clsDrug::clsCreditMemoNumbers::UpdateCreditMemo() {
    catalogue_.CatalogueConnection().Execute(
        QStringLiteral("UPDATE INVENTORY..tbInvCreditMemoNumber SET NextNumber = NextNumber + 1"));
}

} // namespace components
