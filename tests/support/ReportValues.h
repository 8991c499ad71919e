#pragma once
#include <QDate>
#include <QVariant>

// A report's parameter value as a test reads it: a date value as "date yyyy-mm-dd" (a date sent as a date, which
// the server reads alike under any login), a date left empty as "no date", anything else as its text.
inline QString ValueText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QStringLiteral("date ") + v.toDate().toString(Qt::ISODate) : QStringLiteral("no date");
    return v.toString();
}
