#pragma once
// The open windows by label, in the order they opened (the order events are handed out in).

#include <memory>
#include <string_view>
#include <vector>

namespace varnholt {

class HostWindow;

class WindowRegistry {
  public:
    WindowRegistry();
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    HostWindow* find(std::string_view label) const;
    /// The open windows in opening order; a copy, so windows may open and close while it is walked.
    std::vector<HostWindow*> all() const;
    void add(std::unique_ptr<HostWindow> window);
    /// Removes `window` from the registry and hands it back.
    std::unique_ptr<HostWindow> take(const HostWindow& window);

  private:
    std::vector<std::unique_ptr<HostWindow>> windows_;
};

} // namespace varnholt
