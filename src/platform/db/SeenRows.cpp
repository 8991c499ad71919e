#include "platform/db/SeenRows.h"

#include <algorithm>

namespace db {

namespace {
// A null is told apart from an empty text: a box emptied at another station is a change.
QString Seen(const QVariant& v) {
    return v.isNull() ? QString() : QStringLiteral("=") + TextOf(v);
}
} // namespace

QStringList SeenValues(const Recordset& rows, int columns) {
    QStringList values;
    const int width = columns < 0 ? rows.FieldCount() : std::min(columns, rows.FieldCount());
    for (qsizetype r = 0; r < rows.RecordCount(); ++r) {
        const Row row = rows.RowAt(r);
        for (int c = 0; c < width; ++c) values << Seen(row[static_cast<size_t>(c)]);
    }
    return values;
}

QStringList SeenRow(const Recordset& rows, const QStringList& columns) {
    QStringList values;
    if (rows.Eof()) return values;
    for (const QString& c : columns) values << Seen(rows.Fields(c).Value());
    return values;
}

bool StillAsSeen(Connection& connection, const QString& sql, const Params& params, const QStringList& seen) {
    return SeenValues(connection.OpenLocked(sql, params)) == seen;
}

} // namespace db
