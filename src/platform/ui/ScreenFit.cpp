#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {

namespace {
// What a window manager's title bar and borders take around a window.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;
} // namespace

QWidget* ScrollingContent(QWidget* window) {
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrContent"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The area only scrolls: Tab passes it by for the boxes it holds, which it brings into sight.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("content"));
    area->setWidget(content);
    outer->addWidget(area);
    return content;
}

void WidenToText(QLineEdit* box) {
    const QMargins m = box->textMargins();
    // The frame and the box's own margin on either side of the text.
    const int needed = box->fontMetrics().horizontalAdvance(box->text()) + m.left() + m.right() + 8;
    if (needed > box->minimumWidth()) box->setMinimumWidth(needed);
}

void ShowFromStart(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->isReadOnly()) box->setCursorPosition(0);
    });
}

void FitOnScreen(QWidget* window, const QRect& area) {
    QRect room = area;
    if (room.isEmpty()) {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        room = screen->availableGeometry();
    }
    const QSize most(room.width() - kFrameWidth, room.height() - kFrameHeight);
    if (window->width() > most.width() || window->height() > most.height()) window->resize(window->size().boundedTo(most));
    QPoint at = window->pos();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window->width() - kFrameWidth)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window->height() - kFrameHeight)));
    if (window->isWindow() && at != window->pos()) window->move(at);
}

} // namespace ui
