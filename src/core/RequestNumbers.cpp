#include "core/RequestNumbers.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include <QSet>

namespace modGlobals {

namespace {

// The pending requests of one item of the admission, as the hospital's callers look a new request up.
QStringList PendingRequests(const QString& IdNum, const QString& RevenueID, const QString& ItemID) {
    db::Recordset rs = Db().OpenLocked(
        QStringLiteral("SELECT ISNULL(RequestNum, '') AS RequestNum FROM STATION..tbNurseCommunicationFile WHERE IDNum "
                       "= ? AND RevenueID = ? AND ItemID = ? AND ISNULL(RecordStatus, '') = ''"),
        {text::Trim(IdNum), RevenueID, text::Trim(ItemID)});
    QStringList numbers;
    for (; !rs.Eof(); rs.MoveNext())
        numbers << rs.Fields(QStringLiteral("RequestNum")).Text();
    return numbers;
}

} // namespace

QString AppendNurseLogBook(const db::Params& args, const QString& IdNum, const QString& RevenueID,
                           const QString& ItemID) {
    // A pending request of the same item may be there already: the new one is the one that was not.
    const QStringList before = PendingRequests(IdNum, RevenueID, ItemID);
    // The procedure answers nothing: the request it wrote is the pending one that was not there before.
    Db().Execute(QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") +
                     QStringLiteral(", ?").repeated(static_cast<int>(args.size()) - 1),
                 args);
    const QSet<QString> earlier(before.begin(), before.end());
    for (const QString& number : PendingRequests(IdNum, RevenueID, ItemID))
        if (!number.isEmpty() && !earlier.contains(number)) return number;
    return {};
}

} // namespace modGlobals
