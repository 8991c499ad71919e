#include "platform/ui/TypedDateTime.h"

#include "platform/text/ZoneFree.h"
#include "platform/text/ZoneFree.h"

namespace ui {

void KeepAsTyped(QDateTimeEdit* box) {
    // Taken as day and time of day before the zone goes: changing it alone would move them by the zone's offset.
    const QDateTime low = box->minimumDateTime(), high = box->maximumDateTime(), value = box->dateTime();
    box->setTimeSpec(Qt::UTC);
    const QDate earliest(1753, 1, 1);
    box->setDateTimeRange(text::ZoneFree(std::max(low.date(), earliest), low.time()),
                          text::ZoneFree(high.date(), high.time()));
    box->setDateTime(text::ZoneFree(value.date(), value.time()));
}

} // namespace ui
