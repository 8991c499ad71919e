#include "CommandKeys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The widget belongs to `window` itself, not to a dialog or a child window standing inside it.
bool OwnedBy(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
        if (p->isWindow() || p->inherits("QMdiSubWindow")) return false;
    return w->isVisibleTo(&window);
}

bool IsCommand(const QAbstractButton* b) {
    return qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b);
}

} // namespace

void ExpectEachCommandHasItsOwnKey(QWidget& window, const QString& what) {
    const std::string where = what.toStdString();
    QMap<QKeySequence, QString> taken;
    const auto take = [&](const QKeySequence& key, const QString& caption) {
        if (key.isEmpty()) return;
        EXPECT_FALSE(taken.contains(key)) << where << ": \"" << caption.toStdString() << "\" and \""
                                          << taken.value(key).toStdString() << "\" share "
                                          << key.toString().toStdString();
        taken.insert(key, caption);
    };
    // A label's letter takes the nurse to its box: the buttons' letters must differ from it.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && OwnedBy(label, window) && label->buddy()->isEnabled())
            take(QKeySequence::mnemonic(label->text()), label->text());
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!IsCommand(b) || !OwnedBy(b, window) || !b->isEnabled()) continue;
        if (qobject_cast<QToolButton*>(b) && (b->text().isEmpty() || b->objectName().startsWith(u"qt_")))
            continue; // a scroll or tab-bar arrow, a calendar's own month and year
        const QString caption = b->text();
        const QString name = caption.isEmpty() ? b->objectName() : caption;
        const bool lettered = std::any_of(caption.cbegin(), caption.cend(), [](QChar c) { return c.isLetter(); });
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        if (caption.isEmpty() || !lettered) {
            continue;
        }
        EXPECT_FALSE(mnemonic.isEmpty() && b->shortcut().isEmpty())
            << where << ": \"" << name.toStdString() << "\" (" << b->metaObject()->className() << ' '
            << b->objectName().toStdString() << ") has no key";
        take(mnemonic, name);
    }
}
