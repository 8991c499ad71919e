/*
 * Checks the conversions between the units and colour numbers used by the forms and the pixels and
 * QColor values used by Qt. Lengths are tried in both directions, and so are plain colours. System
 * colours go one way only, from a reference to a colour looked up in a palette.
 */
#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// The result is rounded to the nearest pixel, not cut off: 1000 / 15 is 66.67 and gives 67, while
// 7 / 15 is 0.47 and gives 0.
TEST(Units, TwipsBecomeWholePixelsAtFifteenAPixel) {
    struct Case {
        double twips;
        int pixels;
    } cases[] = {{0, 0}, {15, 1}, {1000, 67}, {1005, 67}, {5000, 333}, {7, 0}, {8, 1}, {22.5, 2}, {-15, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips << " twips";
    EXPECT_EQ(PixelsToTwips(67), 1005);
    // Going from pixels to twips and back loses nothing. The other way does: 1000 twips become 67
    // pixels, which are 1005 twips.
    for (int pixels = 0; pixels < 2000; ++pixels)
        EXPECT_EQ(TwipsToPixels(PixelsToTwips(pixels)), pixels);
}

// The bytes run blue, green, red from high to low, the reverse of QColor's argument order, so
// 0x123456 has red 0x56, green 0x34 and blue 0x12.
TEST(Units, ColourReferencesHoldRedInTheLowByte) {
    struct Case {
        quint32 ref;
        QColor color;
    } cases[] = {
        {vbRed, QColor(255, 0, 0)},       {vbBlue, QColor(0, 0, 255)},          {vbGreen, QColor(0, 255, 0)},
        {0x000080, QColor(128, 0, 0)},    {0x123456, QColor(0x56, 0x34, 0x12)}, {vbBlack, QColor(0, 0, 0)},
        {vbWhite, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ref);
        EXPECT_EQ(ToQColor(c.ref), c.color);
        EXPECT_EQ(ToColorRef(c.color), c.ref);
    }
}

TEST(Units, SystemColoursComeFromThePalette) {
    // A palette whose roles all differ, so a wrong mapping shows.
    QPalette palette;
    const QPalette::ColorRole roles[] = {QPalette::Button,      QPalette::Base,        QPalette::Text,
                                         QPalette::Highlight,   QPalette::ButtonText,  QPalette::HighlightedText,
                                         QPalette::ToolTipBase, QPalette::ToolTipText, QPalette::Window,
                                         QPalette::WindowText};
    int shade = 10;
    for (QPalette::ColorRole role : roles) {
        // Only the Active group is set, and the expectations below read that group. Shades run
        // from 10 to 190 in steps of 20, so all components stay within 0 to 255.
        palette.setColor(QPalette::Active, role, QColor(shade, 255 - shade, shade + 5));
        shade += 20;
    }

    struct Case {
        quint32 ref;
        QPalette::ColorRole role;
    } cases[] = {
        {vbButtonFace, QPalette::Button},
        {vbWindowBackground, QPalette::Base},
        {vbWindowText, QPalette::Text},
        {vbHighlight, QPalette::Highlight},
        {vbHighlightText, QPalette::HighlightedText},
        {vbButtonText, QPalette::ButtonText},
        {vbInfoBackground, QPalette::ToolTipBase},
        {vbInfoText, QPalette::ToolTipText},
        {0x80000004, QPalette::Window},
        {0x80000007, QPalette::WindowText},
        {0x800000FF, QPalette::Window}, // unknown index: window background
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ref);
        EXPECT_EQ(ToQColor(c.ref, palette), palette.color(QPalette::Active, c.role));
    }
    // Without a palette argument the application's own palette is used.
    EXPECT_EQ(ToQColor(vbButtonFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
}

} // namespace
