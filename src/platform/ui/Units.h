#pragma once
// Window geometry is written in twips and colours as 0xBBGGRR references; these convert them for Qt.
#include <QColor>
#include <QPalette>

namespace ui {

inline constexpr int TwipsPerPixel = 15;

int TwipsToPixels(double twips); // to the nearest pixel
int PixelsToTwips(int pixels);

// Colour references: red in the low byte. Values 0x800000nn name a system colour by its index nn.
inline constexpr quint32 vbBlack = 0x000000;
inline constexpr quint32 vbWhite = 0xFFFFFF;
inline constexpr quint32 vbRed = 0x0000FF;
inline constexpr quint32 vbGreen = 0x00FF00;
inline constexpr quint32 vbBlue = 0xFF0000;
inline constexpr quint32 vbYellow = 0x00FFFF;
inline constexpr quint32 vbWindowBackground = 0x80000005;
inline constexpr quint32 vbWindowText = 0x80000008;
inline constexpr quint32 vbHighlight = 0x8000000D;
inline constexpr quint32 vbHighlightText = 0x8000000E;
inline constexpr quint32 vbButtonFace = 0x8000000F;
inline constexpr quint32 vbButtonText = 0x80000012;
inline constexpr quint32 vbInfoText = 0x80000017;
inline constexpr quint32 vbInfoBackground = 0x80000018;

// A system colour is taken from `palette` (the application's when none is given); an unknown system index
// falls back to the window background. Any other value is a plain 0xBBGGRR colour.
QColor ToQColor(quint32 colorRef);
QColor ToQColor(quint32 colorRef, const QPalette& palette);
quint32 ToColorRef(const QColor& color); // 0xBBGGRR of the colour's red, green and blue

} // namespace ui
