#include "runtime/steady_caret.h"

#include <memory>

namespace varnholt {

void keep_caret_steady() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return;
    }
    gboolean blinks = TRUE;
    g_object_get(settings, "gtk-cursor-blink", &blinks, nullptr);
    if (!blinks) {
        g_object_set(settings, "gtk-cursor-blink-time", CaretRest::kLongestBlink, "gtk-cursor-blink", TRUE,
                     nullptr);
    }
}

CaretRest::CaretRest(CaretBlinkSettings desktop)
    : blink_time_ms_(desktop.blink_time_ms),
      applies_(desktop.blinks && desktop.blink_time_ms > 0 && desktop.blink_time_ms < kLongestBlink &&
               desktop.timeout_s > 0) {}

std::optional<int> CaretRest::on_input() {
    if (!applies_ || !resting_) {
        return std::nullopt;
    }
    resting_ = false;
    return blink_time_ms_;
}

std::optional<int> CaretRest::on_timeout() {
    if (!applies_ || resting_ || reader_ == ScreenReader::On) {
        return std::nullopt;
    }
    resting_ = true;
    return kLongestBlink;
}

std::optional<int> CaretRest::on_screen_reader(ScreenReader reader) {
    reader_ = reader;
    if (reader != ScreenReader::On || !resting_) {
        return std::nullopt;
    }
    resting_ = false;
    return blink_time_ms_;
}

namespace {

constexpr const char* kCaretWorld = "varnholt-caret";

// Runs at each page's start in the caret's world: it follows whether an input method is composing text,
// since moving the selection then would commit or cancel what the player is composing.
constexpr const char* kWatchComposition = R"((() => {
  let composing = false;
  addEventListener('compositionstart', () => { composing = true; }, true);
  addEventListener('compositionend', () => { composing = false; }, true);
  globalThis.varnholtComposing = () => composing;
})();)";

// Run in a world of its own, which page scripts cannot see. WebKit restarts a caret's blink, caret shown,
// when the selection in the focused field moves; it moves away and back, and nothing the page listens to
// (input, focus) fires. Only an editable field with a caret blinks: a read-only field, or one holding a
// selection, is left alone, as is a field an input method is composing in. An empty field has nowhere to
// move to: the page's selection is cleared and put back. Changing its value for that moment instead showed
// and hid the field's placeholder, and WebKit painted the whole window again for it, at every rest and at
// the first key after one.
constexpr const char* kRestartCaret = R"((() => {
  if (globalThis.varnholtComposing?.()) return;
  const field = document.activeElement;
  if (!(field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement)) return;
  if (field.readOnly || field.disabled) return;
  const caret = field.selectionStart;
  if (caret === null || caret !== field.selectionEnd) return;
  if (field.value === '') {
    getSelection().removeAllRanges();
    field.setSelectionRange(0, 0);
    return;
  }
  const direction = field.selectionDirection;
  const away = caret === 0 ? 1 : 0;
  field.setSelectionRange(away, away);
  field.setSelectionRange(caret, caret, direction);
})();)";

void restart_carets() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (child != nullptr && WEBKIT_IS_WEB_VIEW(child)) {
            webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(child), kRestartCaret, -1, kCaretWorld,
                                                nullptr, nullptr, nullptr, nullptr);
        }
    }
    g_list_free(windows);
}

// GTK's own handling of every event, what the event handler is when nothing watches.
void handle_event(GdkEvent* event, gpointer) {
    gtk_main_do_event(event);
}

CaretBlinkSettings desktop_caret(GtkSettings* settings) {
    gboolean blinks = TRUE;
    int time = 0, timeout = 0;
    g_object_get(settings, "gtk-cursor-blink", &blinks, "gtk-cursor-blink-time", &time,
                 "gtk-cursor-blink-timeout", &timeout, nullptr);
    return {blinks != FALSE, time, timeout};
}

} // namespace

void watch_caret_composition(WebKitUserContentManager* content) {
    const std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script(
        webkit_user_script_new_for_world(kWatchComposition, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kCaretWorld, nullptr,
                                         nullptr),
        &webkit_user_script_unref);
    webkit_user_content_manager_add_script(content, script.get());
}

struct RestingCaret::Watch {
    GtkSettings* settings;
    CaretRest rest;
    guint timeout_s;
    guint timer = 0;
    ScreenReaderWatch reader;

    Watch(GtkSettings* desktop_settings, CaretRest caret, guint timeout)
        : settings(desktop_settings), rest(caret), timeout_s(timeout),
          reader([this](ScreenReader state) { on_screen_reader(state); }) {}

    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    ~Watch() {
        if (timer != 0) {
            g_source_remove(timer);
        }
    }

    void arm() {
        if (timer != 0) {
            g_source_remove(timer);
        }
        timer = g_timeout_add_seconds(timeout_s, on_timeout, this);
    }

    void set_blink_time(int ms) const { g_object_set(settings, "gtk-cursor-blink-time", ms, nullptr); }

    // The caret shown now stays shown until the next key moves it, which restarts its blink at this pace:
    // no selection is moved for it, as the reader would announce that.
    void on_screen_reader(ScreenReader state) {
        if (const auto time = rest.on_screen_reader(state)) {
            set_blink_time(*time);
        }
        arm();
    }

    static gboolean on_timeout(gpointer data) {
        auto* self = static_cast<Watch*>(data);
        self->timer = 0;
        if (const auto time = self->rest.on_timeout()) {
            self->set_blink_time(*time);
            restart_carets();
        }
        return G_SOURCE_REMOVE;
    }

    static void on_event(GdkEvent* event, gpointer data) {
        auto* self = static_cast<Watch*>(data);
        const GdkEventType type = event->type;
        if (type == GDK_KEY_PRESS || type == GDK_BUTTON_PRESS ||
            (type == GDK_FOCUS_CHANGE && event->focus_change.in)) {
            // Before the event reaches the page, so that the caret it restarts blinks at the desktop's pace.
            // A key that moves nothing (a modifier) would leave the resting caret as it is: it restarts too.
            if (const auto time = self->rest.on_input()) {
                self->set_blink_time(*time);
                restart_carets();
            }
            self->arm();
        }
        gtk_main_do_event(event);
    }
};

RestingCaret::RestingCaret() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return;
    }
    const CaretBlinkSettings desktop = desktop_caret(settings);
    CaretRest rest(desktop);
    if (!rest.applies()) {
        return;
    }
    watch_ = std::make_unique<Watch>(settings, rest, static_cast<guint>(desktop.timeout_s));
    watch_->arm();
    gdk_event_handler_set(Watch::on_event, watch_.get(), nullptr);
}

RestingCaret::~RestingCaret() {
    if (watch_ != nullptr) {
        gdk_event_handler_set(handle_event, nullptr, nullptr);
    }
}

} // namespace varnholt
