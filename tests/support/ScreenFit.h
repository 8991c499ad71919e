#pragma once
// Checks that a window fits the station's smallest screen: every control it shows can be reached, inside the
// window, or brought into view by the scroll area that holds it. Each page of each tab is looked at in turn.
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// The work area of a 1366x768 screen under a desktop's panel.
inline constexpr QRect kSmallScreenWorkArea{0, 0, 1366, 728};

void ExpectEveryControlReachable(QWidget* window, const QString& what);
// Calls `look` on the window as shown, then once on each other tab the nurse can pick (and the tabs inside it), with
// where it stands ("frmFinal, tab \"Vital Signs\"").
void ForEachPage(QWidget* window, const QString& what, const std::function<void(const QString& where)>& look);

// The work area of a 1920x1080 screen at 1.5 device scale, in the logical pixels layouts work in: 1280x720 less the
// panel. Offscreen tests cannot change the device pixel ratio, so they lay windows out in this logical size.
inline constexpr QRect kScaledScreenWorkArea{0, 0, 1280, 693};
