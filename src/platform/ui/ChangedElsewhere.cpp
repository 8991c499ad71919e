#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Prompter.h"

namespace ui {

QString ChangedAtAnotherStationText(const QString& what, Elsewhere how) {
    const QString kept = QStringLiteral(" while you were editing, so nothing was saved. Your entries are kept on the "
                                        "screen");
    if (how == Elsewhere::Deleted) return QStringLiteral("Another station deleted ") + what + kept + u'.';
    return QStringLiteral("Another station changed ") + what + kept +
           QStringLiteral("; please look at the other station's change before you save again.");
}

void TellChangedAtAnotherStation(const QString& what, Elsewhere how) {
    MsgBox(ChangedAtAnotherStationText(what, how), Buttons::OKOnly, QStringLiteral("Notification"),
           Icon::Exclamation);
}

} // namespace ui
