#pragma once
// Checks that a window fits the station's smallest screen: every control it shows can be reached, inside the
// window, or brought into view by the scroll area that holds it. Each page of each tab is looked at in turn.
#include <QRect>
#include <QString>

class QWidget;

// The work area of a 1366x768 screen under a desktop's panel.
inline constexpr QRect kSmallScreenWorkArea{0, 0, 1366, 728};

void ExpectEveryControlReachable(QWidget* window, const QString& what);
