#include "lib/result.h"

#include <cstring>

namespace varnholt {

std::string os_error_text(int errnum) {
    char buffer[256];
    // The GNU strerror_r returns the message, which may or may not live in `buffer`.
    const char* message = strerror_r(errnum, buffer, sizeof buffer);
    return std::string(message) + " (os error " + std::to_string(errnum) + ")";
}

} // namespace varnholt
