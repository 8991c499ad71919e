#include "platform/ui/ScreenFit.h"
#include "platform/ui/Prompter.h"

#include <QDialog>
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

void BringIntoSight(QWidget* reached) {
    // The corner of a box or grid bigger than the area that is brought into sight: its heading and first row.
    const QSize corner(240, 64);
    for (QWidget* p = reached->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(reached)) continue;
        const QRect whole(reached->mapTo(area->widget(), QPoint()), reached->size());
        const QSize room = area->viewport()->size();
        const QRect shown(whole.topLeft(), QSize(whole.width() <= room.width() ? whole.width() : corner.width(),
                                                 whole.height() <= room.height() ? whole.height() : corner.height())
                                               .boundedTo(whole.size()));
        area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
    }
}

void FitOnScreen(QWidget* window, const QRect& area) {
    // A maximized window fills the work area the window manager gives it; a resize would only un-maximize it.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    QRect room = area;
    if (room.isEmpty()) {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        room = screen->availableGeometry();
    }
    const QSize most(room.width() - kFrameWidth, room.height() - kFrameHeight);
    // A small dialog reads its whole title beside the frame's icon and buttons, as far as the screen allows.
    if (qobject_cast<QDialog*>(window) && window->isWindow()) {
        const int titled = std::min(TitleBarWidth(window->windowTitle()), most.width());
        if (const int extra = titled - window->width(); extra > 0) {
            // Controls placed by hand stay in the middle of the wider window.
            if (!window->layout())
                for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (!child->isWindow()) child->move(child->x() + extra / 2, child->y());
            if (window->minimumWidth() == window->maximumWidth()) window->setFixedWidth(titled);
            else window->resize(titled, window->height());
        }
    }
    if (window->width() > most.width() || window->height() > most.height()) window->resize(window->size().boundedTo(most));
    QPoint at = window->pos();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window->width() - kFrameWidth)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window->height() - kFrameHeight)));
    if (window->isWindow() && at != window->pos()) window->move(at);
}

} // namespace ui
