#pragma once
// A window or dialog worked as a nurse works it: she types into every box and every grid she types rows into
// (pressing Enter in each, which never closes it) and ticks an item of every list she ticks, then reaches for
// Escape, the close box and the window's own Close or Exit. It asks before it drops what she typed, "No" keeps it open with every entry as she left it, and
// "Yes" lets it go. Every window and every message shown on the way carries a title of its own.
#include "ScriptedPrompter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAbstractButton;
class QDialog;
class QWidget;

namespace db {
class Connection;
}

namespace sweep {

// A window shows a caption of its own: the frame's title is never blank, nor the program's bare name.
void ExpectOwnTitle(const QString& what, const QString& title);

// The prompter of a sweep: the first modal window shown while nothing else is awaited is the one being swept;
// while the nurse types and presses Enter, whatever a box says is answered with its safe button and kept for a look;
// everything else is the scripted prompter's.
class SweepPrompter : public ui::Prompter {
public:
    SweepPrompter(ScriptedPrompter& script, std::function<void(QDialog&)> sweep)
        : script_(script), sweep_(std::move(sweep)) {}

    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override;
    int ShowModal(QDialog& dialog) override;
    QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) override;

    // Every message shown had a title.
    void ExpectTitledMessages() const;

    bool swept = false;
    bool typing = false;
    // While the nurse fills a part for its save: a dialog her entry opens is filled and taken, not left.
    bool filling = false;
    // While the nurse saves: each question takes its preselected answer, a dialog the save opens its safe way out.
    bool saving = false;
    // A dialog the save opened was left by its safe way out: the questions after it take theirs too.
    bool declined = false;
    // While the nurse saves, the nurse's own validation is answered by her sign-in (N1001), and the requesting
    // doctor's by a doctor of the listing (109), instead of their ways out.
    bool signs = false;
    // The dialogs a save opened that were left by their safe way out.
    QStringList declinedDialogs;
    // Messages and dialogs shown while the nurse typed: each is a word said to her.
    int said = 0;
    std::vector<std::pair<QString, QString>> shownTitles;

private:
    ScriptedPrompter& script_;
    std::function<void(QDialog&)> sweep_;
};

// How the window leaves: its rule, and the question it asks.
struct Leaving {
    ui::Closing closing = ui::Closing::AsksAboutUnsavedEntries;
    QString question = QString::fromLatin1(ui::kLoseEntriesQuestion);
    // Its own question comes at every leaving, typed or not.
    bool asksUntouched = false;
    // The answer to its own question that lets the entries go (its Yes may save them instead).
    ui::Answer letsGo = ui::Answer::Yes;
    // It never leaves without what it asks for: Escape and the close box do nothing and ask nothing.
    bool stays = false;
    // Boxes where Enter is the window's OK by its own key rule (a sign-in's access code): typed, not entered.
    QStringList enterSubmits = {};
    // Search boxes whose Enter lists what it finds and shows the first found in the box: what was typed gives way.
    QStringList searches = {};
    // Escape does nothing and asks nothing, by its own rule; it leaves by its close box and its own buttons.
    bool escapeDoesNothing = false;
};

// Types into every box and grid of the shown window, Enter in each, then leaves it by Escape (a dialog, or a window
// that asks itself), the close box and its own Close or Exit, answering No (Enter on the preselected answer, then
// Escape and the question's close box), and at last by the close box answering Yes. Failures name it `name`.
void WorkEntries(QWidget& window, const QString& name, const Leaving& leaving, ScriptedPrompter& prompter,
                 SweepPrompter& sweeper);

// Types a digit into every box the window shows (a date, time or number box is stepped), without Enter, and into a
// cell of every grid she types rows into (Enter there, as a line is finished), and ticks the first item of every list
// she ticks; whatever the boxes say meanwhile is answered with its safe button. True when an entry took it.
bool TypeIntoEveryBox(QWidget& window, SweepPrompter& sweeper);

// The walk by Tab, with whatever the boxes say meanwhile answered by its safe button; the window then goes without
// its questions.
void WalkByTab(QWidget& window, const QString& name, const std::map<QString, QString>& entries,
               SweepPrompter& sweeper);

// The text the nurse copies from elsewhere into a number, date or code box: a number with a sign and markup about it.
inline const QString kPastedJunk = QStringLiteral("-99999<b>");

// Brings text into every box the window shows by each road that comes without typing it: the box's own menu's Paste,
// Ctrl+V and an input method's commit (dead keys, compose, an on-screen keyboard). The texts: kPastedJunk, two
// readings copied together with a line break or a tab between them, a reading with a direction mark or another
// format character in it, and a reading with a composed letter after it. Each box is expected to take only what its
// keys would type: what came in types the same by the keys, holds no line break, tab or format character, and of two
// readings is at most the first, never the two run together; a date box keeps the date it showed. Whatever the
// boxes say meanwhile is answered by its safe button. Failures name the window as `name`.
void ExpectPastesTakenAsTyped(QWidget& window, const QString& name, SweepPrompter& sweeper);

// The same, then the window goes without its questions.
void PasteIntoEveryBox(QWidget& window, const QString& name, SweepPrompter& sweeper);

// The window's Save: the shown command whose caption saves, posts, sends or confirms; with `orAnyCommand`, else its
// first command that does not leave the window.
QAbstractButton* SaveCommand(QWidget& window, bool orAnyCommand);

// Brings into the window's boxes, one text a box by the roads of the paste sweep, values copied two together with a
// line break or tab between them, readings with a format character, a composed letter and kPastedJunk, leaves them
// there and saves by `save` (a click on it, as the nurse saves), the questions taking their preselected answers.
// Every row the save writes into the station's databases holds only what keys type: no line break, tab or format
// character, no two readings run together ("8892" of "88" and "92"). A window that refuses the save with a message
// has kept nothing, which is well. Failures name the window as `name`.
void ExpectSaveStoresOnlyTyped(QWidget& window, QAbstractButton& save, const QString& name, SweepPrompter& sweeper,
                               db::Connection& db);
// Why a value a save stored is not one the keys typed (a line break, a tab, a format character, two readings run
// together); empty when it may be.
QString UntypedStored(const QVariant& value);

// A text of the patients' stored rows, given what another system may store in it: a second line, a tab, a format
// character, a length beyond any box's, and every kind of character of the table of character classes
// (StoredTexts.h).
struct StoredText {
    QString table; // database.table
    qint64 row = 0;
    QString column;
    QString seeded;
};

// Gives every free text and every measurement kept as text of the patients' rows (those that name a stay or a
// patient) a second line, a tab, a format character and every character class; returns what it gave.
std::vector<StoredText> SeedStoredTexts(db::Connection& db);

// The first box of `within` the nurse can type into that shows none of the seeded texts, or null.
QWidget* BoxHoldingNoStoredText(QWidget& within);

// Every seeded text reads back as it was seeded byte for byte, or changed by more than a cut: never cut at its line
// break, its tab or format character taken out, trimmed, nor any kind of its characters lost (a CR LF as LF, a
// no-break space as a space, a byte-order mark dropped). Failures name the window as `name`.
void ExpectStoredTextsWhole(const std::vector<StoredText>& texts, db::Connection& db, const QString& name);

// Every row of the station's databases, each known by a print of its values, to tell what a save changed.
using RowPrints = std::map<QString, QSet<size_t>>;
RowPrints PrintRows(db::Connection& db);
// What changed since `before`: each row added or changed as "database.table: value|value|…", and each row gone as
// "database.table: a row gone".
QStringList RowsChangedSince(const RowPrints& before, db::Connection& db);

// How many rows each table of the station's databases holds.
using RowCounts = std::map<QString, qint64>;
RowCounts CountRows(db::Connection& db);

} // namespace sweep
