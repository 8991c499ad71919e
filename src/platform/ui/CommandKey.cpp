#include "platform/ui/CommandKey.h"

#include <QAbstractButton>

namespace ui {

void GiveCommandKey(QAbstractButton* button, const QKeySequence& key) {
    button->setShortcut(key);
    QString caption = button->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    button->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
}

} // namespace ui
