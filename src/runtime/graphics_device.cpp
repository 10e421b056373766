#include "runtime/graphics_device.h"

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

} // namespace varnholt
