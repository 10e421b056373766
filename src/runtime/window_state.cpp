/*
 * Converts window geometries between the in-memory map and JSON text, and moves that text to and
 * from disk. Loading passes the file's text to the parser, which checks each entry field by field
 * and builds a geometry only from a complete one. Saving formats the whole map, then writes,
 * flushes, closes and renames a temporary file in that order, where each step runs only if the one
 * before succeeded. Nothing is kept between calls.
 */
#include "runtime/window_state.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace varnholt {

namespace {

using nlohmann::json;

// Larger than any screen, small enough that sums of positions and sizes cannot overflow an int.
constexpr int coordinate_limit = 1 << 20;

// Gives the integer under `key` if it lies between `lowest` and the limit, both included. A number
// written with a fraction, even 10.0, is refused.
std::optional<int> coordinate(const json& entry, const char* key, int lowest) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // Read as 64 bits so that the range is checked before narrowing: 4294967297 is refused here
    // instead of turning into a width of 1.
    const auto value = found->get<std::int64_t>();
    if (value < lowest || value > coordinate_limit) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<bool> flag(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

std::optional<WindowGeometry> geometry_from(const json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto x = coordinate(entry, "x", -coordinate_limit);
    const auto y = coordinate(entry, "y", -coordinate_limit);
    const auto width = coordinate(entry, "width", 1);
    const auto height = coordinate(entry, "height", 1);
    const auto maximized = flag(entry, "maximized");
    const auto visible = flag(entry, "visible");
    const auto decorations = flag(entry, "decorations");
    const auto fullscreen = flag(entry, "fullscreen");
    // One missing field rejects the entry as a whole, so no window gets a mix of saved and default
    // values.
    if (!x || !y || !width || !height || !maximized || !visible || !decorations || !fullscreen) {
        return std::nullopt;
    }
    return WindowGeometry{*x, *y, *width, *height, *maximized, *visible, *decorations, *fullscreen};
}

// Owns a file descriptor and closes it on every way out; a negative value means there is nothing
// to close. Copying is disabled because two owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now so that a failing close (a full disk can show up only here) is reported.
    int close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

// write() may take only part of the text, so the loop drops what was taken and offers the rest: of
// 300 bytes with 200 taken, the next round writes 100. A call interrupted by a signal is repeated
// with the text unchanged.
Result<void> write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(os_error_text(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace

WindowStates parse_window_states(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the empty result below.
    const json document = json::parse(text, nullptr, false);
    WindowStates states;
    if (!document.is_object()) {
        return states;
    }
    for (const auto& [label, entry] : document.items()) {
        if (auto geometry = geometry_from(entry); geometry && !label.empty()) {
            states.emplace(label, *geometry);
        }
    }
    return states;
}

std::string format_window_states(const WindowStates& states) {
    // Starts as an object so that an empty map is written as "{}" and not as "null". The keys
    // below must match those geometry_from() looks up, or saved entries would be dropped on
    // loading.
    json document = json::object();
    for (const auto& [label, g] : states) {
        document[label] = {{"x", g.x},
                           {"y", g.y},
                           {"width", g.width},
                           {"height", g.height},
                           {"maximized", g.maximized},
                           {"visible", g.visible},
                           {"decorations", g.decorations},
                           {"fullscreen", g.fullscreen}};
    }
    return document.dump(2) + "\n";
}

WindowStates load_window_states(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_window_states(text.str());
}

Result<void> save_window_states(const std::filesystem::path& file, const WindowStates& states) {
    const auto failure = [&file](const std::string& reason) {
        return fail("Could not save the window positions in " + file.string() + " (" + reason + ").");
    };
    std::error_code folder_error;
    std::filesystem::create_directories(file.parent_path(), folder_error);
    if (folder_error) {
        return failure(folder_error.message());
    }
    // Appending to the full path keeps the temporary file in the target's folder, and so on the
    // same file system, which rename() needs.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        return failure(os_error_text(errno));
    }
    auto written = write_all(fd.get(), format_window_states(states));
    // Flushed before the rename, so that the final name does not come to point at contents that
    // have not reached the disk.
    if (written && ::fsync(fd.get()) != 0) {
        written = fail(os_error_text(errno));
    }
    if (written && fd.close() != 0) {
        written = fail(os_error_text(errno));
    }
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = fail(os_error_text(errno));
    }
    // The file at the final name is untouched at this point, so only the temporary one has to go.
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(written.error());
    }
    return {};
}

} // namespace varnholt
