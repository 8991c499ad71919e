#include "platform/ui/CommandKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace ui {

namespace {

constexpr const char* kCommandKey = "quellmarCommandKey";
constexpr const char* kSecondKey = "quellmarSecondKey";

bool Answers(const QAbstractButton* b, const QKeySequence& typed) {
    return (b->property(kCommandKey).toBool() && b->shortcut() == typed) ||
           b->property(kSecondKey).value<QKeySequence>() == typed;
}

QString PlainCaption(const QAbstractButton* button) {
    QString caption = button->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return caption;
}

// A text box takes some Ctrl keys for its own editing (Ctrl+E to the line's end, Ctrl+D to delete, …): where such a
// key is a command of the window the keyboard is in, the command wins, wherever the keyboard stands in the window.
class CommandKeysFirst : public QObject {
public:
    static void Ensure() {
        static QPointer<CommandKeysFirst> instance;
        if (!instance && qApp) {
            instance = new CommandKeysFirst(qApp);
            qApp->installEventFilter(instance);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || key->key() == Qt::Key_Control) return false;
        const QKeySequence typed(key->keyCombination());
        QWidget* window = static_cast<QWidget*>(watched)->window();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (Answers(b, typed) && b->isVisible() && b->isEnabled()) {
                // Not taken by the box: the window's shortcut answers it.
                event->ignore();
                return true;
            }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

void GiveCommandKey(QAbstractButton* button, const QKeySequence& key) {
    CommandKeysFirst::Ensure();
    button->setShortcut(key);
    button->setProperty(kCommandKey, true);
    button->setToolTip(PlainCaption(button) + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
}

void GiveSecondKey(QAbstractButton* button, const QKeySequence& key) {
    CommandKeysFirst::Ensure();
    button->setProperty(kSecondKey, key);
    // Live only while the button shows: the same key on a page not shown belongs to that page's command.
    auto* shortcut = new QShortcut(key, button);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->animateClick();
    });
    button->setToolTip(PlainCaption(button) + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
}

} // namespace ui
