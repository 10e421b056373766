/*
 * Turns the monitors GDK reports into rectangles in physical pixels and tests whether a point
 * falls inside one of them.
 */
#include "runtime/monitors.h"

#include "runtime/webkit_compat.h"

namespace varnholt {

std::vector<MonitorArea> display_monitors() {
    std::vector<MonitorArea> monitors;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return monitors;
    }
    const int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        const int scale = gdk_monitor_get_scale_factor(monitor);
        const char* model = gdk_monitor_get_model(monitor);
        // GDK gives position and size in logical pixels, so each value is multiplied by the
        // monitor's own scale: 1920 wide at scale 2 becomes 3840. A null or empty model is
        // replaced by a number counted from one, so index 0 gives "Monitor 1".
        monitors.push_back({model != nullptr && model[0] != '\0' ? model : "Monitor " + std::to_string(i + 1),
                            area.x * scale, area.y * scale, area.width * scale, area.height * scale, scale});
    }
    return monitors;
}

bool on_some_monitor(const std::vector<MonitorArea>& monitors, int x, int y) {
    for (const MonitorArea& m : monitors) {
        if (x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height) {
            return true;
        }
    }
    return false;
}

} // namespace varnholt
