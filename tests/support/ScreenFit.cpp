#include "ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// Parts of a control (a list's editor, a combo box's line) count with the control.
bool PartOfAControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (IsControl(p) && !qobject_cast<const QAbstractButton*>(p)) return true;
    return false;
}

QRect RectIn(const QWidget* w, const QWidget* window) { return {w->mapTo(window, QPoint(0, 0)), w->size()}; }

std::string Text(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + "x" +
           std::to_string(r.height()) + ")";
}

QString Path(const QWidget* w, const QWidget* window) {
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) path += " \"" + b->text() + '"';
    return path;
}

void CheckShownControls(QWidget* window, const QString& what) {
    // A page just shown lays out in steps: its scroll areas learn their range last.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QRect inside(QPoint(0, 0), window->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(window) || PartOfAControl(w, window)) continue;
        if (w->width() <= 1 || w->height() <= 1) continue; // kept out of sight on purpose
        // Scrolled into view, innermost scroll area first.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                // The whole control, not only a text box's cursor, as ensureWidgetVisible would.
                const QRect c(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
                area->ensureVisible(c.center().x(), c.center().y(), c.width() / 2 + 1, c.height() / 2 + 1);
            }
        const QRect r = RectIn(w, window);
        bool clipped = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (!RectIn(p, window).contains(r)) {
                ADD_FAILURE() << what.toStdString() << ": " << Path(w, window).toStdString() << " " << Text(r)
                              << " is cut off by " << Path(p, window).toStdString() << " " << Text(RectIn(p, window));
                clipped = true;
                break;
            }
        if (!clipped)
            EXPECT_TRUE(inside.contains(r)) << what.toStdString() << ": " << Path(w, window).toStdString() << " "
                                            << Text(r) << " outside the window's " << Text(inside);
    }
}

} // namespace

void ExpectEveryControlReachable(QWidget* window, const QString& what) {
    CheckShownControls(window, what);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || i == was) continue;
            tabs->setCurrentIndex(i);
            CheckShownControls(window, what + QStringLiteral(", tab \"") + tabs->tabText(i) + u'"');
        }
        tabs->setCurrentIndex(was);
    }
}
