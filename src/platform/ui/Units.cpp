#include "platform/ui/Units.h"

#include <QApplication>
#include <cmath>

namespace ui {

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

int PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

QColor ToQColor(quint32 colorRef) {
    return ToQColor(colorRef, QApplication::palette());
}

QColor ToQColor(quint32 colorRef, const QPalette& palette) {
    if ((colorRef & 0xFF000000u) != 0x80000000u)
        return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);

    // The system colour indexes of the original desktop, matched to the nearest palette role.
    struct System {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static const System roles[] = {
        {QPalette::Active, QPalette::Button},            // 0 scroll bars
        {QPalette::Active, QPalette::Dark},              // 1 desktop
        {QPalette::Active, QPalette::Highlight},         // 2 active title bar
        {QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
        {QPalette::Active, QPalette::Window},            // 4 menu bar
        {QPalette::Active, QPalette::Base},              // 5 window background
        {QPalette::Active, QPalette::WindowText},        // 6 window frame
        {QPalette::Active, QPalette::WindowText},        // 7 menu text
        {QPalette::Active, QPalette::Text},              // 8 window text
        {QPalette::Active, QPalette::HighlightedText},   // 9 title bar text
        {QPalette::Active, QPalette::Button},            // 10 active border
        {QPalette::Active, QPalette::Button},            // 11 inactive border
        {QPalette::Active, QPalette::Dark},              // 12 application workspace
        {QPalette::Active, QPalette::Highlight},         // 13 highlight
        {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
        {QPalette::Active, QPalette::Button},            // 15 button face
        {QPalette::Active, QPalette::Dark},              // 16 button shadow
        {QPalette::Disabled, QPalette::Text},            // 17 grey text
        {QPalette::Active, QPalette::ButtonText},        // 18 button text
        {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title bar text
        {QPalette::Active, QPalette::Light},             // 20 button highlight
        {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},          // 22 3-D light
        {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
        {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    };
    const quint32 index = colorRef & 0x00FFFFFFu;
    if (index >= std::size(roles)) return palette.color(QPalette::Active, QPalette::Window);
    return palette.color(roles[index].group, roles[index].role);
}

quint32 ToColorRef(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace ui
