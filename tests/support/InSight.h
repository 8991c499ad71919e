#pragma once
// What of a widget the nurse sees on the screen.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QScreen>
#include <QWidget>

// The part of `r` (in `w`'s terms) on the screen that `w`'s window, its scroll areas and the screen show, less what the
// station's windows stacked above its own hide (the chart behind a work window opened over it); as a rectangle on
// the screen, empty when nothing of it is in sight.
inline QRect InSight(const QWidget* w, QRect r) {
    r = QRect(w->mapToGlobal(r.topLeft()), r.size()) & w->screen()->geometry();
    for (const QWidget* p = w; p && !r.isEmpty(); p = p->parentWidget()) {
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        const auto* frame = qobject_cast<const QMdiSubWindow*>(p);
        if (!frame || !frame->mdiArea()) continue;
        const QList<QMdiSubWindow*> stacked = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        QRegion left(r);
        for (qsizetype i = stacked.indexOf(frame) + 1; i < stacked.size(); ++i)
            if (stacked[i]->isVisible()) left -= QRect(stacked[i]->mapToGlobal(QPoint(0, 0)), stacked[i]->size());
        r = left.boundingRect();
    }
    return r;
}
