#include "TabWalk.h"
#include "Gestures.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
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

// A grid's cells and a date's parts take one Tab each: the stop is the grid or the box.
QWidget* StopOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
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

} // namespace

void ExpectTabWalksRound(QWidget& window, const QString& name, const std::map<QString, QString>& entries) {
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
    QStringList missed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        const bool command = qobject_cast<QPushButton*>(w) && (w->focusPolicy() & Qt::TabFocus);
        if (!IsTypingBox(w) && !command) continue;
        if (!reached.contains(StopOf(w))) missed << NameOfBox(w);
    }
    EXPECT_TRUE(missed.isEmpty()) << what << ": Tab never reaches " << missed.join(QStringLiteral(", ")).toStdString();
}
