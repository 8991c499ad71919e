#pragma once
// Entries the nurse changed and did not save. Every window and dialog the station shows knows, for each box, list, tick
// and grid she touched, what it held before her first key or click there; since its last save (a committed write her
// gesture made from it) or its opening, it holds unsaved entries when one of them differs now. Escape and the close box
// then ask before they drop them: "No" keeps the window and every entry as she left them.
#include "platform/ui/Prompter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace ui {

// How a window opened by name closes by Escape, its close box or the main window's exits.
enum class Closing {
    // Asks "Close and lose what you typed?" (No preselected) when it holds unsaved entries.
    AsksAboutUnsavedEntries,
    // Closes at once, entries or not: the window's own rule says so.
    AtOnce,
    // The window's own close handling asks as its Exit does; nothing more is asked for it.
    AsksItself,
};

// The question asked before unsaved entries are dropped.
inline constexpr const char* kLoseEntriesQuestion = "Close and lose what you typed?";

// Watches the window's entries from now on, forgetting what an earlier opening of the same window left.
void WatchEntries(QWidget* window, Closing closing);
// True when an entry the nurse touched in the window differs from what it held before her touch, since the window
// opened or last saved.
bool HasUnsavedEntries(QWidget* window);
// Asks, when the window holds unsaved entries and its rule asks, whether they may be dropped; true when the window
// may close. A window's own Close or Exit asks through here before it closes, as its close box does.
bool MayDropUnsavedEntries(QWidget* window);
// Closes the window as its close box closes it, from outside the window (the station's end reaching a dialog in
// front of the others): it asks about unsaved entries by its rule as it would there, and also where the end asks
// about them though the window's own rule closes it at once. True when it closed.
bool CloseAsItsCloseBox(QWidget* window);
// What she types in the window is her work, though its own Close, Escape and close box drop it at once by its rule:
// the station's end asks about it as about any other window's entries, and keeps it aside when nobody answers.
void EndAsksAbout(QWidget* window);
// What the nurse typed and did not save, window by window: the window's caption, then each entry she changed, by its
// name, with what it holds now. Empty when no window holds unsaved entries.
QString UnsavedEntriesText();
// From now on every window and dialog shown is watched, asking about unsaved entries unless it called WatchEntries
// with its own rule before it showed (a window opened by name takes its registered rule).
void WatchEveryWindow();

// While a window is being opened by name, the first window shown (or loaded) takes its closing rule.
class OpeningWindow {
public:
    explicit OpeningWindow(Closing closing);
    ~OpeningWindow();
    OpeningWindow(const OpeningWindow&) = delete;
    OpeningWindow& operator=(const OpeningWindow&) = delete;
};

// A window's own question before it goes ("Confirmation", Yes and No); true when the nurse answers Yes. Where
// leaving would drop entries she typed (its watch holds unsaved entries, or `typedWork` says so) the safe answer, No,
// is preselected, so Enter keeps them; otherwise `preselected`, the window's own. Escape and the close box answer No.
bool AskToLeave(QWidget* window, const QString& question, bool typedWork = false, Answer preselected = Answer::Yes,
                Icon icon = Icon::Question);
// Escape anywhere in the window leaves it as its own Exit and its close box do (asking first).
void EscapeLeaves(QWidget* window, std::function<void()> leave);

// A write was committed: the part of the window her gesture being answered came from has saved what she entered
// there. That part is the one around the button whose press is answered (unless she has worked in another window
// since, a dialog the press opened), else around where she last pressed, typed, double-clicked or answered: a page's
// or a registered part's save settles that part alone, the window's own settles the window. A timer's tick is no
// gesture of hers and settles nothing; nor does a write made while a window is being opened from there, before she
// works in it (it is the new window's own). The database layer's caller leaves out a write for itself alone (a
// print's lines, a read's scratch rows).
void EntriesSaved();

// A save whose outcome the station cannot tell (its COMMIT's answer lost with the server away) holds the entries it
// saved: the part of the window the nurse saved from, tied to the save's mark, whatever the window. Once the server
// answers (or her next gesture there), the mark is looked for: found, the entries count as saved (the part's `saved`
// runs, or a window with no such part goes as a saved window goes, asking nothing), the gesture that found it does no
// more (a Save sends nothing); not found, they are unsaved as before. Until then no question calls them unsaved. A
// part is a window, or a part of one (a chart's tab), saying here what saving leaves (boxes emptied, a list re-read).
void HoldsEntries(QWidget* part, std::function<void()> saved);
// True while a save made from `part` (or from the part or window that holds it) has an outcome not known yet; looks
// for the outcome first where the server answers. Every window's own question about unsaved entries asks here first.
bool EntriesUnsettled(const QWidget* part);
// Ties the entries the nurse was saving to a save whose outcome is not known (the database layer's hook does it as
// the failure is thrown): the part around the widget she last pressed or typed in.
void TieToUnsettledSave(const QString& mark);
// The save was none of the nurse's entries (a station-log row kept for later): no part waits for it.
void UntieUnsettledSave(const QString& mark);

// Saves whose outcome is not known yet (kept on the workstation until each is settled, whatever run made them), as
// she is told of them: each one's window, patient and entries. Empty when there are none. Once the server answers
// whether it holds one, she is told: kept, always; not kept, where her entries are no longer on the screen.
QString UnsettledSavesText();
// Looks up the saves of earlier runs whose outcome was not known when the station ended, and tells her of each one
// the server answers for.
void SettleSavesOfEarlierRuns();
// The marks of those saves, for the database `connectionString` names; nullopt where they cannot be read.
std::optional<QStringList> UnsettledSaveMarks(const QString& connectionString);

// A window's own save, with the steps the window takes after it (it closes, it closes the chart behind it, it goes
// back to its list). While it lives, a save made within it whose outcome is not known is tied with these steps: found
// kept, they run as after the plain save (nothing more is said, nothing is sent again); not kept, they do not. Any
// other save made from the same part settles without them.
class OwnSave {
public:
    OwnSave(QObject* owner, std::function<void()> afterSaved);
    ~OwnSave();
    OwnSave(const OwnSave&) = delete;
    OwnSave& operator=(const OwnSave&) = delete;
};

} // namespace ui
