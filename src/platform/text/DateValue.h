#pragma once
#include "platform/text/Text.h"

#include <QVariant>

namespace text {

// A date as shown or typed ("mm/dd/yyyy", a time after it or not) made the value a statement sends: a date (or a
// date and time) that the server takes as one whatever its login's date order. Empty or unreadable text gives a
// null date.
inline QVariant DateValue(const QString& shown) {
    const std::optional<QDateTime> at = shown.trimmed().isEmpty() ? std::nullopt : ParseDateTime(shown);
    if (!at) return QVariant(QMetaType(QMetaType::QDate));
    return at->time() == QTime(0, 0) ? QVariant(at->date()) : QVariant(*at);
}

} // namespace text
