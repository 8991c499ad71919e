#pragma once
// A button whose face colour changes many times a second for a whole shift (the notification buttons' blink, the
// chart's precautions button). Setting a new palette on a widget keeps memory in the toolkit at every change, so this
// button never changes its own palette: it paints its face from a palette made once for each colour it shows, and a
// blink step only says which one.
#include <QPalette>
#include <QPushButton>
#include <vector>

namespace ui {

class FaceButton : public QPushButton {
public:
    explicit FaceButton(const QString& text, QWidget* parent = nullptr);

    // The face's colour as a colour reference (0xBBGGRR, or a system colour such as the button face); the button
    // face until set.
    void SetFace(quint32 colorRef);
    quint32 Face() const { return face_; }
    // The face as drawn.
    QColor FaceColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QPalette& Drawn() const;

    quint32 face_;
    // Each colour shown so far with the palette its face is drawn in, made the first time it is shown.
    std::vector<std::pair<quint32, QPalette>> faces_;
    size_t shown_ = 0;
};

} // namespace ui
