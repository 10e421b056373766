#pragma once
// Whether the computer has a graphics processor that web views can draw with.

#include <filesystem>

namespace varnholt {

/// True when `device_folder` (the kernel's folder of graphics devices) holds a render node ("renderD" and a
/// number), through which GL reaches a graphics processor. Without one, GL is emulated on the processor.
bool has_graphics_device(const std::filesystem::path& device_folder = "/dev/dri");

} // namespace varnholt
