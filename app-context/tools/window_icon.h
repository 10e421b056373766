#pragma once
// The default window icon, drawn rather than stored: a rounded dark square with a gold "V".

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnholt::context_generator {

constexpr std::size_t window_icon_size = 32;

/// 32 x 32 pixels, RGBA with straight alpha, rows top to bottom.
std::array<std::uint8_t, window_icon_size * window_icon_size * 4> draw_window_icon();

} // namespace varnholt::context_generator
