#include "TabWalk.h"
#include "Gestures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

bool IsTypingBox(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return !line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
               !qobject_cast<QComboBox*>(w->parentWidget());
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return !rich->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
    return false;
}

QString NameOfBox(QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + u' ' +
           (w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName());
}

namespace {

// A grid's cells, a date's parts and a tab bar's arrows take one Tab each: the stop is the grid, the box or the bar.
QWidget* StopOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QTabBar*>(p))
            return p;
    return w;
}

// How many Tabs a stop may take before it moves on: a grid's cells, a date's or time's parts.
int PressesWithin(QWidget* stop) {
    if (auto* grid = qobject_cast<QTableWidget*>(stop)) return grid->rowCount() * grid->columnCount() + 8;
    return 12;
}

// Some of the widget lies inside every widget it stands in, so the nurse can see it.
bool InSight(QWidget* w) {
    QWidget* const top = w->window();
    const auto placed = [top](QWidget* v) { return QRect(v == top ? QPoint() : v->mapTo(top, QPoint()), v->size()); };
    QRect seen = placed(w);
    for (QWidget* p = w; p != top; p = p->parentWidget()) seen &= placed(p->parentWidget());
    return !seen.isEmpty();
}

bool Within(QWidget& window, QWidget* w) {
    return w && (w == &window || window.isAncestorOf(w));
}

// The part of a widget the nurse must see while it holds the keyboard: all of it, or of a box or grid bigger than
// where it stands, its top-left corner, where she starts reading.
QRect MustShow(QWidget* w) {
    const QSize corner(160, 48);
    QRect part = w->rect();
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (part.width() > p->width()) part.setWidth(std::min(part.width(), corner.width()));
        if (part.height() > p->height()) part.setHeight(std::min(part.height(), corner.height()));
    }
    return part;
}

QString Where(const QRect& r) {
    return QStringLiteral("(%1, %2, %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget stacked above `w` that hides some of `part` (in w's own pixels): a control, or anything painting a
// background of its own. A box floated inside a grid, over one of its cells, is the grid's own editor.
QWidget* CoveredBy(QWidget* w, const QRect& part) {
    for (QWidget* v = w; v && !v->isWindow(); v = v->parentWidget()) {
        QWidget* parent = v->parentWidget();
        const QObjectList& kin = parent->children();
        const QRect seen(v->mapTo(parent, part.topLeft()), part.size());
        for (qsizetype i = kin.indexOf(v) + 1; i < kin.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(kin.at(i));
            if (!other || other->isWindow() || !other->isVisible() || !other->geometry().intersects(seen)) continue;
            if (v->geometry().contains(other->geometry()) && v->geometry() != other->geometry()) continue;
            const bool opaque = other->autoFillBackground() || other->testAttribute(Qt::WA_OpaquePaintEvent) ||
                                qobject_cast<QAbstractButton*>(other) || qobject_cast<QAbstractScrollArea*>(other) ||
                                qobject_cast<QLineEdit*>(other) || qobject_cast<QComboBox*>(other) ||
                                qobject_cast<QAbstractSpinBox*>(other);
            if (opaque) return other;
        }
    }
    return nullptr;
}

// Why the nurse cannot see the widget holding the keyboard, or nothing when she can: cut off by a scrolling area or
// a frame it stands in, past its window's edge, covered by another widget, or off the screen's work area (`workArea`,
// when given).
QString OutOfView(QWidget* w, const QRect& workArea) {
    const QRect part = MustShow(w);
    for (QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p; p = p->parentWidget()) {
        const QRect bounds(w->mapTo(p, QPoint()), part.size());
        const QRect placed = bounds.translated(part.topLeft());
        if (!p->rect().contains(placed))
            return QStringLiteral("%1 is cut off by %2 at %3 of %4")
                .arg(NameOfBox(w), NameOfBox(p), Where(placed), Where(p->rect()));
        if (p->isWindow()) break;
    }
    if (QWidget* other = CoveredBy(w, part)) return NameOfBox(w) + QStringLiteral(" is covered by ") + NameOfBox(other);
    const QRect onScreen(w->mapToGlobal(part.topLeft()), part.size());
    if (!workArea.isEmpty() && !workArea.contains(onScreen))
        return QStringLiteral("%1 at %2 is off the screen's work area %3").arg(NameOfBox(w), Where(onScreen), Where(workArea));
    return {};
}

// A button the nurse presses: not a part of another control (a grid's corner, a tab bar's arrows, a date's
// calendar, a list's drop button, a frame's title bar).
bool IsCommand(QWidget* w, QWidget& window) {
    if (!qobject_cast<QAbstractButton*>(w)) return false;
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QTabBar*>(p) || qobject_cast<QScrollBar*>(p) ||
            qobject_cast<QCalendarWidget*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QMdiSubWindow*>(p))
            return false;
    return true;
}

// Options of one group take one Tab: the one picked (or the first) has the keyboard and the arrows pick among them.
QList<QWidget*> GroupOf(QWidget* w) {
    auto* option = qobject_cast<QRadioButton*>(w);
    if (!option) return {w};
    QList<QWidget*> group;
    if (QButtonGroup* g = option->group())
        for (QAbstractButton* b : g->buttons()) group << b;
    else if (option->autoExclusive())
        for (QRadioButton* b : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group()) group << b;
    return group.isEmpty() ? QList<QWidget*>{w} : group;
}

} // namespace

void ExpectTabWalksRound(QWidget& window, const QString& name, const std::map<QString, QString>& entries,
                         const QRect& workArea) {
    const std::string what = name.toStdString();
    QWidget* first = QApplication::focusWidget();
    if (!Within(window, first)) {
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && IsTypingBox(w)) {
                gesture::Click(w);
                break;
            }
        first = QApplication::focusWidget();
    }
    if (!Within(window, first)) return; // nothing in it takes the keyboard

    QSet<QWidget*> reached{StopOf(first)};
    QStringList path{NameOfBox(StopOf(first))};
    const auto walked = [&path] {
        return path.mid(std::max(0, int(path.size()) - 12)).join(QStringLiteral(" > ")).toStdString();
    };
    QStringList unseen;
    // Each place Tab brings the keyboard to, as the nurse sees it then; the place the walk starts from is reached
    // again on the way round.
    QStringList outOfView;
    const auto look = [&](QWidget* stop) {
        const QString why = OutOfView(stop, workArea);
        if (!why.isEmpty() && !outOfView.contains(why)) outOfView << why;
    };
    QWidget* at = StopOf(first);
    int sameStop = 0;
    int movesWithoutNew = 0;
    for (int press = 0; press < 5000; ++press) {
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            box && box->text().isEmpty() && entries.count(box->objectName()))
            gesture::Type(entries.at(box->objectName()));
        gesture::Tab();
        QWidget* f = QApplication::focusWidget();
        if (!Within(window, f)) {
            ADD_FAILURE() << what << ": Tab left the window after " << walked() << " for "
                          << (f ? NameOfBox(f) : QStringLiteral("nothing")).toStdString();
            break;
        }
        QWidget* stop = StopOf(f);
        const bool shows = f->isVisible() && InSight(f) &&
                           f->metaObject() != &QScrollArea::staticMetaObject &&
                           f->metaObject() != &QWidget::staticMetaObject &&
                           f->metaObject() != &QFrame::staticMetaObject;
        if (!shows && !unseen.contains(NameOfBox(f))) unseen << NameOfBox(f);
        else if (shows && stop != at) look(stop);
        if (stop == at) {
            if (++sameStop > PressesWithin(stop)) {
                // A window with one place for the keyboard keeps it there.
                const bool elsewhere = std::any_of(reached.begin(), reached.end(), [&](QWidget* other) {
                    return other != stop && other->isVisible() && other->isEnabled();
                });
                if (elsewhere) ADD_FAILURE() << what << ": Tab stays in " << walked();
                break;
            }
            continue;
        }
        sameStop = 0;
        at = stop;
        path << NameOfBox(stop);
        if (reached.contains(stop)) {
            // Once round the window with nothing new: every place Tab goes is known.
            if (++movesWithoutNew > reached.size() + 1) break;
            continue;
        }
        movesWithoutNew = 0;
        reached.insert(stop);
    }
    EXPECT_TRUE(unseen.isEmpty()) << what << ": Tab rests where nothing shows it: "
                                  << unseen.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(outOfView.isEmpty()) << what << ": Tab rests out of view: "
                                     << outOfView.join(QStringLiteral("; ")).toStdString();
    // Every box and every command shown, whether it takes the keyboard or not: a command the mouse alone reaches
    // is lost to a nurse working by keys.
    QStringList missed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (!IsTypingBox(w) && !IsCommand(w, window)) continue;
        const QList<QWidget*> group = GroupOf(w);
        if (std::none_of(group.begin(), group.end(), [&](QWidget* g) { return reached.contains(StopOf(g)); }))
            missed << NameOfBox(w);
    }
    EXPECT_TRUE(missed.isEmpty()) << what << ": Tab never reaches " << missed.join(QStringLiteral(", ")).toStdString();
}
