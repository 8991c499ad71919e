/*
 * Wraps the application's style in a proxy that keeps each standard icon asked for without an
 * option and answers repeats from a hash.
 */
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace ui {

namespace {

class IconKeepingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // A picture asked for with an option may depend on it (its state, its direction): made afresh.
        if (option) return QProxyStyle::standardIcon(which, option, widget);
        // The low bit holds the layout direction: picture 5 is key 10 left-to-right and 11
        // right-to-left.
        const int key = int(which) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        auto it = icons_.constFind(key);
        if (it == icons_.cend()) it = icons_.insert(key, QProxyStyle::standardIcon(which, nullptr, widget));
        return *it;
    }

private:
    mutable QHash<int, QIcon> icons_;
};

} // namespace

void KeepStandardIcons() {
    QStyle* current = QApplication::style();
    if (!current || dynamic_cast<IconKeepingStyle*>(current)) return;
    // The proxy owns its base and setStyle deletes the style it replaces, so the base is a new
    // instance, not `current`.
    QStyle* base = QStyleFactory::create(current->name());
    if (!base) return;
    QApplication::setStyle(new IconKeepingStyle(base));
}

} // namespace ui
