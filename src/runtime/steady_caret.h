#pragma once
// A caret that does not blink, without the web views redrawing for it, and one that stops blinking once the
// player has left the window alone for the desktop's blink timeout, as GTK's own text fields do.

#include "runtime/screen_reader.h"
#include "runtime/webkit_compat.h"

#include <memory>
#include <optional>

namespace varnholt {

/// When the desktop asks for a caret that does not blink (gtk-cursor-blink off), asks GTK instead for one
/// that blinks once in the longest time it allows, which looks the same: a caret that stays on. WebKit takes
/// a caret that does not blink as one that blinks every instant, and a page with a focused text field then
/// draws a frame at every display refresh, which keeps an idle client busy. Call once GTK is initialised.
void keep_caret_steady();

/// The desktop's caret settings as GtkSettings holds them.
struct CaretBlinkSettings {
    bool blinks = true;
    int blink_time_ms = 1200; // one whole blink
    int timeout_s = 10;       // seconds without input after which the caret stops blinking, shown
};

/// When the caret blinks and when it rests. WebKit ignores the desktop's blink timeout and blinks for as
/// long as a field has the focus; resting means asking for a blink in GTK's longest time, `kLongestBlink`.
/// A caret rests by moving the selection, which a screen reader announces, so it never rests while a
/// screen reader is known to run; a reader that starts while it rests brings the desktop's pace back.
class CaretRest {
  public:
    static constexpr int kLongestBlink = 0x7fffffff;

    explicit CaretRest(CaretBlinkSettings desktop);

    /// Whether the caret ever rests: it blinks, not already once in the longest time, and times out.
    bool applies() const { return applies_; }
    bool resting() const { return resting_; }

    /// A key, click or focus change: the blink time to set now, when the caret was resting.
    std::optional<int> on_input();
    /// The timeout passed without input: the blink time to set now, when the caret was blinking.
    std::optional<int> on_timeout();
    /// The desktop told whether a screen reader runs: the blink time to set now, without moving any
    /// selection, when the caret was resting.
    std::optional<int> on_screen_reader(ScreenReader reader);

  private:
    int blink_time_ms_;
    bool applies_;
    bool resting_ = false;
    ScreenReader reader_ = ScreenReader::Unknown;
};

/// Lets the caret's rest see, in a page, whether an input method is composing text there, so that it leaves
/// such a field alone. Call for each window's content manager before its page loads.
void watch_caret_composition(WebKitUserContentManager* content);

/// Watches input to every window and lets the caret rest after the desktop's blink timeout: the blink time
/// becomes the longest, and each page's focused field restarts its caret, shown, so that it rests drawn.
/// The next key, click or focus change brings the desktop's blink time back. Does nothing when the caret
/// does not blink or does not time out, nor while a screen reader runs. Create once GTK is initialised;
/// one at a time.
class RestingCaret {
  public:
    RestingCaret();
    ~RestingCaret();
    RestingCaret(const RestingCaret&) = delete;
    RestingCaret& operator=(const RestingCaret&) = delete;

  private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

} // namespace varnholt
