/*
 * Paints a push button from a list of palettes through an index: SetFace finds or adds the
 * colour's entry and asks for a repaint, paintEvent draws from that entry, and a palette change
 * rebuilds the list.
 */
#include "platform/ui/FaceButton.h"

#include "platform/ui/Units.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

FaceButton::FaceButton(const QString& text, QWidget* parent) : QPushButton(text, parent), face_(vbButtonFace) {
    // Entry 0 must exist from the start, since shown_ begins at 0 and Drawn() indexes without a
    // check.
    faces_.emplace_back(vbButtonFace, palette());
}

void FaceButton::SetFace(quint32 colorRef) {
    face_ = colorRef;
    size_t at = 0;
    while (at < faces_.size() && faces_[at].first != colorRef) ++at;
    if (at == faces_.size()) {
        QPalette face = palette();
        face.setColor(QPalette::Button, ToQColor(colorRef, palette()));
        faces_.emplace_back(colorRef, face);
    }
    // Blinking between entries 0 and 1 adds nothing to the list; only the index moves.
    if (at == shown_) return;
    shown_ = at;
    update();
}

QColor FaceButton::FaceColor() const { return Drawn().color(QPalette::Button); }

const QPalette& FaceButton::Drawn() const { return faces_[shown_].second; }

void FaceButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = Drawn();
    // The whole button takes its face colour, as the station's buttons draw their own background.
    p.fillRect(rect(), option.palette.button());
    p.drawControl(QStyle::CE_PushButton, option);
}

void FaceButton::changeEvent(QEvent* event) {
    // The palettes follow the application's own colours when those change.
    if (event->type() == QEvent::PaletteChange) {
        const quint32 face = face_;
        faces_.clear();
        shown_ = 0;
        // The emptied list takes this face as entry 0, which equals shown_, so SetFace returns
        // before update().
        SetFace(face);
    }
    QPushButton::changeEvent(event);
}

} // namespace ui
