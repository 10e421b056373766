#pragma once
// The window-geometry store: every window's size, position, maximized, visible, decorations and full-screen
// state by label, kept in ".window-state.json" of the configuration folder so that a window opens where a
// window with its label last was.

#include "lib/result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace varnholt {

struct WindowGeometry {
    int x = 0, y = 0;          // outer position, physical pixels
    int width = 0, height = 0; // inner size, physical pixels
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool fullscreen = false;

    bool operator==(const WindowGeometry&) const = default;
};

using WindowStates = std::map<std::string, WindowGeometry, std::less<>>;

inline constexpr std::string_view window_state_file_name = ".window-state.json";

/// Reads the store's text. A text that is not a JSON object gives no states; an entry with a missing or
/// mistyped field or an impossible size is dropped on its own, the other entries are kept.
WindowStates parse_window_states(std::string_view text);
std::string format_window_states(const WindowStates& states);

/// The states saved in `file`; none when it is missing, unreadable or corrupt.
WindowStates load_window_states(const std::filesystem::path& file);
/// Replaces `file` atomically (a sibling ".tmp" file written, flushed and renamed over it), creating its
/// folder when needed, so a crash never leaves a half-written store.
Result<void> save_window_states(const std::filesystem::path& file, const WindowStates& states);

} // namespace varnholt
