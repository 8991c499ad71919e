/*
 * Measures a laid-out window's controls and reports as test failures those whose text is cut
 * short, that an ancestor clips, or that fall outside the window. ForEachPage calls a look on the
 * window as it stands, then WalkTabs switches through the tabs and calls it after each switch;
 * ExpectEveryControlReachable passes CheckShownControls as that look. The walk puts back the tab
 * each widget had, but scroll areas stay where the check scrolled them.
 */
#include "ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSet>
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

// A framed label is a box showing a value (the patient's name, a total): it must show whole, as a read-only box must.
bool IsBox(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->frameShape() != QFrame::NoFrame && !l->text().isEmpty();
    // An editable line is no box: its text may be longer than its width without a failure.
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly() && !e->text().isEmpty();
    return false;
}

// The width the box's text needs.
int TextWidth(const QWidget* w) {
    // A wrapped label gives 0, so the width test in CheckShownControls cannot fail for it.
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->wordWrap() ? 0 : l->minimumSizeHint().width();
    // The widget must have passed IsBox: what is not a label is then a line edit, and the cast is
    // not null.
    const auto* e = qobject_cast<const QLineEdit*>(w);
    const QMargins m = e->textMargins();
    // With text 100 pixels wide and no text margins the need is 106: a box of 105 fails, one of
    // 106 passes.
    return e->fontMetrics().horizontalAdvance(e->text()) + m.left() + m.right() + 6; // the box's frame and margin
}

// Parts of a control (a list's editor, a combo box's line) count with the control.
bool PartOfAControl(const QWidget* w, const QWidget* window) {
    // A button does not count as the owner, so a control placed inside one is still checked on its
    // own.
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
        const bool box = IsBox(w);
        // isVisibleTo leaves out controls on tab pages not picked now; WalkTabs brings those up
        // for a look of their own.
        if ((!IsControl(w) && !box) || !w->isVisibleTo(window) || PartOfAControl(w, window)) continue;
        // Comes before the size test below, so a box squeezed to a single pixel is still reported.
        if (box && TextWidth(w) > w->width())
            ADD_FAILURE() << what.toStdString() << ": " << Path(w, window).toStdString() << " shows \""
                          << (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QLineEdit*>(w)->text())
                                 .trimmed().toStdString()
                          << "\" cut short: " << w->width() << " of the " << TextWidth(w) << " pixels it needs";
        if (w->width() <= 1 || w->height() <= 1) continue; // kept out of sight on purpose
        // Scrolled into view, innermost scroll area first.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                // The whole control, not only a text box's cursor, as ensureWidgetVisible would.
                const QRect c(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
                // Half the size plus one on each side of the center takes in the whole control:
                // 100 wide from x 0 has its center at 49 and margins of 51, which covers -2 to
                // 100.
                area->ensureVisible(c.center().x(), c.center().y(), c.width() / 2 + 1, c.height() / 2 + 1);
            }
        // Measured only now, because the scrolling above moves the control within the window.
        const QRect r = RectIn(w, window);
        bool clipped = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (!RectIn(p, window).contains(r)) {
                ADD_FAILURE() << what.toStdString() << ": " << Path(w, window).toStdString() << " " << Text(r)
                              << " is cut off by " << Path(p, window).toStdString() << " " << Text(RectIn(p, window));
                // The nearest ancestor that cuts the control off is the one named, and the window
                // test below is skipped, so one control gives one position failure.
                clipped = true;
                break;
            }
        if (!clipped)
            EXPECT_TRUE(inside.contains(r)) << what.toStdString() << ": " << Path(w, window).toStdString() << " "
                                            << Text(r) << " outside the window's " << Text(inside);
    }
}

// Each tab the nurse can pick, and the tabs inside it, in turn.
void WalkTabs(QWidget* window, const QString& what, QSet<QTabWidget*>& seen,
              const std::function<void(const QString&)>& look) {
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // Tabs on a hidden page are passed over here and found by the recursion once their page is
        // picked. The seen set also ends the recursion.
        if (seen.contains(tabs) || !tabs->isVisibleTo(window)) continue;
        seen.insert(tabs);
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
            const QString here = what + QStringLiteral(", tab \"") + tabs->tabText(i) + u'"';
            // The page already showing was covered by the look before this walk, but the tabs
            // inside it still need walking.
            if (i != was) {
                tabs->setCurrentIndex(i);
                look(here);
            }
            // This searches the whole window again, so a tab widget beside this one is walked here
            // too, and its failures name this tab first.
            WalkTabs(window, here, seen, look);
        }
        tabs->setCurrentIndex(was);
    }
}

} // namespace

void ForEachPage(QWidget* window, const QString& what, const std::function<void(const QString&)>& look) {
    look(what);
    QSet<QTabWidget*> seen;
    WalkTabs(window, what, seen, look);
}

void ExpectEveryControlReachable(QWidget* window, const QString& what) {
    ForEachPage(window, what, [window](const QString& where) { CheckShownControls(window, where); });
}
