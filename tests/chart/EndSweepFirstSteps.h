#pragma once
// What the nurse does in a window before it takes her typing, for the sweep of the station's ends: a row picked from
// its list, the command that opens its entry. And, for a window that takes no typing at all, why.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <string>

class QWidget;
class ScriptedPrompter;

namespace end_sweep {

struct FirstSteps {
    // Her gestures in the shown window before she types; true when they typed an entry themselves.
    std::function<bool(QWidget&, ScriptedPrompter&)> act;
    // What the window's opener hands it beyond the chart's patient.
    QVariantMap inputs = {};
    // Where she types in the window one of its commands opens: presses the command and, while that window stands
    // before this one, does her work there.
    std::function<void(QWidget&, ScriptedPrompter&, const std::function<void(QWidget&)>&)> opens = {};
};

// By the window's registered name.
const std::map<std::string, FirstSteps>& BeforeTyping();

// The question the window asks when an end closes it as its close box closes it: its Exit's, `itsExitAsks`, unless
// its close box asks another.
QString AskedAtTheEnd(const std::string& window, const QString& itsExitAsks);

// Windows she types nothing in, whatever she picks or presses there, each with its reason.
const std::map<std::string, const char*>& TakesNoTyping();

// Windows where what she types is no work of hers to keep (it finds or looks up), each with its reason.
const std::map<std::string, const char*>& TypedThereIsNoWork();

} // namespace end_sweep
