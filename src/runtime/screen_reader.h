#pragma once
// Whether a screen reader runs on this desktop, as the accessibility bus's launcher tells every application
// on the session bus, followed while the client runs.

#include <functional>
#include <memory>

typedef struct _GVariant GVariant;

namespace varnholt {

/// What the desktop says of a screen reader: `Unknown` until it has answered, and when it cannot (no
/// session bus, no accessibility bus, a property it does not hold or of another type).
enum class ScreenReader { Unknown, Off, On };

/// The reader's state from the value of the launcher's `ScreenReaderEnabled` property; null when missing.
ScreenReader screen_reader_from(GVariant* enabled);

/// Follows the `ScreenReaderEnabled` property of `org.a11y.Status` on the session bus's `org.a11y.Bus`
/// and calls `changed` with each state it learns, the first as soon as the bus has answered. It never
/// starts the accessibility bus: a desktop without one runs no screen reader. Create once GTK is
/// initialised; `changed` runs on the main loop and never after the watch is gone.
class ScreenReaderWatch {
  public:
    explicit ScreenReaderWatch(std::function<void(ScreenReader)> changed);
    ~ScreenReaderWatch();
    ScreenReaderWatch(const ScreenReaderWatch&) = delete;
    ScreenReaderWatch& operator=(const ScreenReaderWatch&) = delete;

  private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
};

} // namespace varnholt
