/*
 * Owns the open windows through unique pointers in one vector and lends them out as raw pointers,
 * which stay valid until take() passes the ownership on and the receiver drops the window.
 */
#include "runtime/window_registry.h"

#include "runtime/host_window.h"

#include <algorithm>

namespace varnholt {

// Defined here because the header only forward-declares HostWindow, and destroying the vector's
// unique pointers needs the complete type.
WindowRegistry::WindowRegistry() = default;
WindowRegistry::~WindowRegistry() = default;

HostWindow* WindowRegistry::find(std::string_view label) const {
    const auto found =
        std::ranges::find_if(windows_, [label](const auto& window) { return window->label() == label; });
    return found == windows_.end() ? nullptr : found->get();
}

std::vector<HostWindow*> WindowRegistry::all() const {
    std::vector<HostWindow*> windows;
    windows.reserve(windows_.size());
    for (const auto& window : windows_) {
        windows.push_back(window.get());
    }
    return windows;
}

void WindowRegistry::add(std::unique_ptr<HostWindow> window) {
    windows_.push_back(std::move(window));
}

std::unique_ptr<HostWindow> WindowRegistry::take(const HostWindow& window) {
    const auto found =
        std::ranges::find_if(windows_, [&window](const auto& w) { return w.get() == &window; });
    if (found == windows_.end()) {
        return nullptr;
    }
    // Moved out first, since erasing a filled entry would destroy the window.
    std::unique_ptr<HostWindow> taken = std::move(*found);
    windows_.erase(found);
    return taken;
}

} // namespace varnholt
