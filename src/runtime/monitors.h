#pragma once
// The screens of the display, in physical pixels.

#include <string>
#include <vector>

namespace varnholt {

struct MonitorArea {
    std::string name;
    int x, y, width, height; // physical pixels
    int scale_factor;
};

/// The display's monitors in its own order; empty when there is no display.
std::vector<MonitorArea> display_monitors();

/// Whether the point lies on some monitor (left and top edges in, right and bottom edges out).
bool on_some_monitor(const std::vector<MonitorArea>& monitors, int x, int y);

} // namespace varnholt
