#pragma once
// Dates and times as the nurse typed them and as the server's datetime keeps them: without the station's time zone,
// so every time of day exists on every day (the hour a clock change skips included) and no day has 23 or 25 hours.
// Every date and time the station reads (text::ParseDateTime, text::StoredDateTime, a field's DateTime), parses or
// is given by a date or time box is of this kind.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace text {

QDateTime ZoneFree(const QDate& date, const QTime& time = QTime(0, 0));
// The same date and time of day without the zone; a local time inside a skipped hour (which the zone's rules call
// invalid) keeps the time it was given.
QDateTime ZoneFree(const QDateTime& dateTime);
// The dates a server's datetime holds, 01/01/1753 to 12/31/9999: a date outside them cannot be stored.
bool Storable(const QDate& date);
// The stored form of a date and time, "yyyy-MM-dd hh:mm:ss.zzz", from its own day and time of day.
QString StoredText(const QDateTime& dateTime);

} // namespace text
