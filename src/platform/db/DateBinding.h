#pragma once
// Dates as statements take and give them: the day and time of day the nurse typed, as the server's datetime keeps
// them, without the station's time zone.
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"
#include "platform/text/ZoneFree.h"

#include <QVariant>

namespace db {

// A date the server's datetime cannot hold is refused before the statement runs, in words the nurse can act on; the
// save's transaction is undone with it, so nothing of the save is written.
inline void RefuseUnstorableDate(const QVariant& v) {
    if (v.isNull()) return;
    QDate date;
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime at = v.toDateTime();
        if (at.isNull()) return; // no date at all: bound as before, as no date
        if (!at.date().isValid() || !at.time().isValid())
            throw Error(QStringLiteral("A date and time to be saved is not a date and time the station can read."));
        date = at.date();
    } else if (v.typeId() == QMetaType::QDate) {
        date = v.toDate();
        if (date.isNull()) return;
    } else {
        return;
    }
    if (!text::Storable(date))
        throw Error(QStringLiteral("The date %1 cannot be saved: the hospital database keeps dates from 01/01/1753 to "
                                   "12/31/9999. Please enter the date again.")
                        .arg(text::FormatDate(date)));
}

// A date and time the server's driver gives back, as the station keeps every one: without the zone.
inline QVariant ZoneFreeValue(const QVariant& v) {
    if (v.typeId() != QMetaType::QDateTime || v.isNull()) return v;
    return text::ZoneFree(v.toDateTime());
}

} // namespace db
