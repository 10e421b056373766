#include "runtime/window_state_store.h"

#include <cstdio>
#include <utility>

namespace varnholt {

namespace {

// A window being dragged reports every few milliseconds; one write per pause is enough.
constexpr guint write_delay_ms = 500;

} // namespace

WindowStateStore::WindowStateStore(std::filesystem::path file)
    : file_(std::move(file)), states_(load_window_states(file_)) {}

WindowStateStore::~WindowStateStore() {
    if (pending_write_ != 0) {
        g_source_remove(pending_write_);
    }
}

std::optional<WindowGeometry> WindowStateStore::saved(std::string_view label) const {
    const auto found = states_.find(label);
    if (found == states_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void WindowStateStore::record(std::string_view label, const WindowGeometry& geometry) {
    auto [entry, added] = states_.try_emplace(std::string(label), geometry);
    if (!added && entry->second == geometry) {
        return;
    }
    entry->second = geometry;
    dirty_ = true;
    if (pending_write_ == 0) {
        pending_write_ = g_timeout_add(write_delay_ms, &WindowStateStore::save_later, this);
    }
}

Result<void> WindowStateStore::save_now() {
    if (pending_write_ != 0) {
        g_source_remove(std::exchange(pending_write_, 0));
    }
    if (!dirty_) {
        return {};
    }
    auto saved = save_window_states(file_, states_);
    dirty_ = !saved;
    return saved;
}

gboolean WindowStateStore::save_later(gpointer data) {
    auto& self = *static_cast<WindowStateStore*>(data);
    self.pending_write_ = 0;
    if (auto saved = self.save_now(); !saved) {
        // No window to show it in and no log: standard error is where a desktop session keeps it.
        std::fprintf(stderr, "%s\n", saved.error().c_str());
    }
    return G_SOURCE_REMOVE;
}

} // namespace varnholt
