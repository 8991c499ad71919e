#pragma once
// The window frames' own pictures (a child window's restore, minimize and close buttons, the message boxes' icons)
// are read from the style's picture files each time a frame is made; every slip shown makes one.

namespace ui {

// Puts a style over the application's own that reads each of those pictures once for the run and hands the same
// picture to every frame after; everything else is drawn by the application's style as before. Once is enough.
void KeepStandardIcons();

} // namespace ui
