/*
 * Computes the window icon as RGBA bytes from geometry alone. For each pixel draw_window_icon asks
 * sample for the colour at 16 points, averages the hits and turns their share into the alpha
 * value. The shapes are laid out in a square of 32 units with one unit to a pixel, so another icon
 * size would need new coordinates.
 */
#include "window_icon.h"

#include <algorithm>
#include <cmath>

namespace varnholt::context_generator {

namespace {

struct Colour {
    double r, g, b;
};

constexpr Colour top_colour{0x1d, 0x4e, 0x5f};
constexpr Colour bottom_colour{0x14, 0x2a, 0x3a};
constexpr Colour rim_colour{0x3c, 0x7d, 0x8f};
constexpr Colour emblem_colour{0xe8, 0xb6, 0x4c};
constexpr std::size_t samples = 4; // per axis and pixel, for smooth edges

/// Signed distance to a square of half-size `half` centred at (16, 16) with corners rounded by `radius`.
double rounded_square_distance(double x, double y, double half, double radius) {
    const double qx = std::abs(x - 16.0) - (half - radius);
    const double qy = std::abs(y - 16.0) - (half - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Negative inside, 0 on the outline. With half 15 and radius 6, the centre gives -9 - 6 = -15
    // and the point (31, 16) gives 6 - 6 = 0.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // Clamping to 0..1 keeps the nearest point on the segment, which rounds the stroke's ends. The
    // two end points must differ, or this divides by zero.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

/// The colour at one sample point, or nothing outside the icon's shape.
bool sample(double x, double y, Colour& out) {
    const double edge = rounded_square_distance(x, y, 15.0, 6.0);
    if (edge > 0.0)
        return false;
    // Two strokes that meet at (16, 24) form a V, as y grows downwards.
    const double v =
        std::min(segment_distance(x, y, 9.0, 8.5, 16.0, 24.0), segment_distance(x, y, 23.0, 8.5, 16.0, 24.0));
    // Tested before the rim, so the emblem would win where they meet. The stroke is 3.4 units
    // wide.
    if (v <= 1.7) {
        out = emblem_colour;
    } else if (edge > -1.2) {
        out = rim_colour;
    } else {
        const double t = y / 32.0;
        out = {top_colour.r + (bottom_colour.r - top_colour.r) * t,
               top_colour.g + (bottom_colour.g - top_colour.g) * t,
               top_colour.b + (bottom_colour.b - top_colour.b) * t};
    }
    return true;
}

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

} // namespace

std::array<std::uint8_t, window_icon_size * window_icon_size * 4> draw_window_icon() {
    std::array<std::uint8_t, window_icon_size * window_icon_size * 4> rgba{};
    for (std::size_t py = 0; py < window_icon_size; ++py) {
        for (std::size_t px = 0; px < window_icon_size; ++px) {
            Colour sum{0, 0, 0};
            double covered = 0;
            for (std::size_t sy = 0; sy < samples; ++sy) {
                for (std::size_t sx = 0; sx < samples; ++sx) {
                    Colour c{};
                    // Samples sit in the middle of their quarter: 0.125, 0.375, 0.625 and 0.875
                    // into the pixel.
                    const double x = static_cast<double>(px) + (static_cast<double>(sx) + 0.5) / samples;
                    const double y = static_cast<double>(py) + (static_cast<double>(sy) + 0.5) / samples;
                    if (sample(x, y, c)) {
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                        ++covered;
                    }
                }
            }
            std::uint8_t* pixel = &rgba[(py * window_icon_size + px) * 4];
            // Colour is divided by the hits, not by 16, so edge pixels do not darken; only alpha
            // drops, with 8 hits giving 128. A pixel without hits stays fully transparent and
            // avoids a division by zero.
            if (covered > 0) {
                pixel[0] = channel(sum.r / covered);
                pixel[1] = channel(sum.g / covered);
                pixel[2] = channel(sum.b / covered);
                pixel[3] = channel(255.0 * covered / static_cast<double>(samples * samples));
            }
        }
    }
    return rgba;
}

} // namespace varnholt::context_generator
