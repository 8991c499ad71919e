#pragma once
// Working a window by Tab alone, as a nurse without a mouse does.
#include <QRect>
#include <QString>
#include <map>

class QWidget;

// The boxes of a window the nurse can type into: line and text boxes, spin and date boxes, editable lists. A grid's
// cell editor is the grid's own business.
bool IsTypingBox(QWidget* w);

// A widget as a failure names it: its class and its name.
QString NameOfBox(QWidget* w);

// Tabs from where the window holds the focus (or its first box) round the window: every box the nurse can type into
// and every command shown is reached, Tab never leaves the window, never stays in one place while others wait, and
// never rests where nothing shows it (a frame, a scrolling area). Wherever it rests the nurse sees the widget holding
// the keyboard: not cut off by a scrolling area or the window's edge, not covered, and on the screen's `workArea`
// (when given). `entries`: what the nurse types into a box that by its rule keeps the keyboard until it holds a
// value, by the box's name. Failures name the window as `name`.
void ExpectTabWalksRound(QWidget& window, const QString& name, const std::map<QString, QString>& entries = {},
                         const QRect& workArea = QRect());
