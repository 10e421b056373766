#pragma once
// A caret that does not blink, without the web views redrawing for it.

namespace varnholt {

/// When the desktop asks for a caret that does not blink (gtk-cursor-blink off), asks GTK instead for one
/// that blinks once in the longest time it allows, which looks the same: a caret that stays on. WebKit takes
/// a caret that does not blink as one that blinks every instant, and a page with a focused text field then
/// draws a frame at every display refresh, which keeps an idle client busy. Call once GTK is initialised.
void keep_caret_steady();

} // namespace varnholt
