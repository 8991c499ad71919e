/*
 * Words and shows the notices for a save, or an act such as a deletion, refused because of another
 * station: a text function builds the sentence round the caller's name for the entry, and its Tell
 * partner puts it in a message box with an OK button.
 */
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Prompter.h"

namespace ui {

QString ChangedAtAnotherStationText(const QString& what, Elsewhere how) {
    // Both endings follow this piece, so it closes without a stop: one adds a full stop, the other
    // a semicolon and a request.
    const QString kept = QStringLiteral(" while you were editing, so nothing was saved. Your entries are kept on the "
                                        "screen");
    if (how == Elsewhere::Deleted) return QStringLiteral("Another station deleted ") + what + kept + u'.';
    return QStringLiteral("Another station changed ") + what + kept +
           QStringLiteral("; please look at the other station's change before you save again.");
}

void TellChangedAtAnotherStation(const QString& what, Elsewhere how) {
    MsgBox(ChangedAtAnotherStationText(what, how), Buttons::OKOnly, QStringLiteral("Notification"), Icon::Exclamation);
}

QString ChangedBeforeItWentText(const QString& what, Gone gone, Elsewhere how) {
    struct Words {
        const char* done;
        const char* act;
    };
    // Indexed by the integer value of Gone, so the rows must keep the enum's order and a new value
    // needs its row: Gone::Cancelled is 2 and picks "cancelled" and "cancel".
    static constexpr Words kWords[] = {{"deleted", "delete"},
                                       {"revoked", "revoke"},
                                       {"cancelled", "cancel"},
                                       {"confirmed", "confirm"},
                                       {"acknowledged", "acknowledge"}};
    const QString done = QLatin1String(kWords[int(gone)].done);
    const QString act = QLatin1String(kWords[int(gone)].act);
    QString subject = what;
    // The caller words the entry for the middle of a sentence, but here it opens one: "this note"
    // becomes "This note". An empty text has no first letter to raise.
    if (!subject.isEmpty()) subject[0] = subject[0].toUpper();
    if (how == Elsewhere::Deleted)
        return subject +
               QStringLiteral(" is no longer on file: another station deleted it after you were asked. "
                              "Nothing was ") +
               done + u'.';
    return subject + QStringLiteral(" was changed at another station after you were asked; nothing was ") + done +
           QStringLiteral(". What is on file now is shown again: look at the change before you ") + act +
           QStringLiteral(" it.");
}

void TellChangedBeforeItWent(const QString& what, Gone gone, Elsewhere how) {
    MsgBox(ChangedBeforeItWentText(what, gone, how), Buttons::OKOnly, QStringLiteral("Notification"),
           Icon::Exclamation);
}

} // namespace ui
