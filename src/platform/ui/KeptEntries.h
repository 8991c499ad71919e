#pragma once
// What an end nobody answers keeps of the nurse's unsaved entries (UnsavedEntriesText) is something she can read:
// each window's entries under its caption and the patient they were typed for, each box named as the window labels
// it (the label beside it, a tick's own caption), a grid's lines she typed or changed by the captions of the columns
// she sees. What she types only to find or filter is none of her work.
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace ui {

// What the nurse types or picks in the widget (a box, a list, a window's every box) finds or filters what a window
// shows: no work of hers. No question asks about it, and an end nobody answers keeps none of it.
void TypedToFind(QWidget* widget);
// True when what is typed or picked in the widget finds or filters (it or a widget around it in its window says so).
bool IsTypedToFind(QWidget* widget);

// The patient the window's entries are typed for, as the kept entries name her; empty for no patient's. A window
// that moves on from one patient to another while it stays open (the chart) says so each time.
void EntriesTypedFor(QWidget* window, const QString& patient);
// How the layer that knows the patients names the patient a window opening now works for, from what its opener
// hands it (nothing for a window shown by another): a window takes her once, when it opens. A window shown by
// another takes the patient of the window the nurse worked in, where that one names one.
void NamePatientsBy(std::function<QString(const QVariantMap& inputs)> name);
// The patient as the kept entries name her: "SANTOS, JUAN (hospital no. 0012345, admission no. 2611201A)", without
// what is not known.
QString KeptEntriesPatient(const QString& name, const QString& hospNum, const QString& idNum);

// The window being opened by name now was handed these inputs (the patient it works for among them).
void OpeningWith(const QVariantMap& inputs);

} // namespace ui
