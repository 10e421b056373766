#include "runtime/graphics_device.h"

#include "runtime/host_environment.h"

#include <string_view>
#include <system_error>

namespace varnholt {

bool has_graphics_device(const std::filesystem::path& device_folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(device_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (std::string_view(entry->path().filename().native()).starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

void draw_without_emulated_gl() {
    if (has_graphics_device()) {
        return;
    }
    // Without these, GDK sets up GLX to choose its windows' visuals and WebKit makes a GL context to learn
    // the buffer formats of a renderer the web views never use (each view's policy already keeps them from
    // compositing; the last variable says so for the whole process). Each loads and starts the emulating
    // driver before the web process is even asked for, and the first screen waits on it. The web process
    // still opens an EGL display of its own, which no setting leaves out. The browser a link opens gets none
    // of these.
    set_for_host_only("GDK_GL", "disable");
    set_for_host_only("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
    set_for_host_only("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
}

} // namespace varnholt
