#pragma once
// The live window-geometry store: the saved states, updated as windows change and written to disk shortly
// after each change, so that a crash loses at most the last moment's movement.

#include "runtime/window_state.h"

#include <filesystem>
#include <glib.h>
#include <optional>
#include <string_view>

namespace varnholt {

class WindowStateStore {
  public:
    /// Reads `file`; a missing or corrupt file starts an empty store.
    explicit WindowStateStore(std::filesystem::path file);
    /// Cancels a pending write (call save_now first to keep the latest changes).
    ~WindowStateStore();
    WindowStateStore(const WindowStateStore&) = delete;
    WindowStateStore& operator=(const WindowStateStore&) = delete;

    std::optional<WindowGeometry> saved(std::string_view label) const;
    /// Keeps `geometry` for `label` and writes the store a moment later (changes in between share a write).
    void record(std::string_view label, const WindowGeometry& geometry);
    /// Writes now if anything changed since the last write.
    Result<void> save_now();

  private:
    static gboolean save_later(gpointer self);

    std::filesystem::path file_;
    WindowStates states_;
    bool dirty_ = false;
    guint pending_write_ = 0;
};

} // namespace varnholt
