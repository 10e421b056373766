#pragma once
// Whether the computer has a graphics processor that web views can draw with.

#include <filesystem>

namespace varnholt {

/// True when `device_folder` (the kernel's folder of graphics devices) holds a render node ("renderD" and a
/// number), through which GL reaches a graphics processor. Without one, GL is emulated on the processor.
bool has_graphics_device(const std::filesystem::path& device_folder = "/dev/dri");

/// Where the computer has no graphics processor, tells GTK and WebKit to leave out the GL they would only
/// emulate on the processor. Call it before GTK starts: they read what it sets as they start.
void draw_without_emulated_gl();

} // namespace varnholt
