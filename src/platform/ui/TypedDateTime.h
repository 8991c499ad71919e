#pragma once
// Date and time boxes that keep what the nurse types as she typed it.
#include <QDateTimeEdit>
#include <QWidget>

namespace ui {

// The box keeps its date and time without the station's time zone, as the server's datetime does: a time inside the
// hour a clock change skips can be typed and is kept as typed, and a day whose midnight the zone skips is still that
// day. It takes only dates the server keeps. What it shows stays as it was.
void KeepAsTyped(QDateTimeEdit* box);

// A new QDateEdit, QTimeEdit or QDateTimeEdit kept as typed: every date or time box of the station is made so.
template <class Box>
Box* NewTypedBox(QWidget* parent) {
    auto* box = new Box(parent);
    KeepAsTyped(box);
    return box;
}

} // namespace ui
