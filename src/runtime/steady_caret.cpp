#include "runtime/steady_caret.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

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
    if (!applies_ || resting_) {
        return std::nullopt;
    }
    resting_ = true;
    return kLongestBlink;
}

namespace {

// Run in a world of its own, which page scripts cannot see. WebKit restarts a caret's blink, caret shown,
// when the selection in the focused field moves; it moves away and back, and nothing the page listens to
// (input, focus) fires. An empty field has nowhere to move to, so its value changes for that moment.
constexpr const char* kRestartCaret = R"((() => {
  const field = document.activeElement;
  if (!(field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement)) return;
  const start = field.selectionStart;
  if (start === null) return;
  const end = field.selectionEnd;
  const direction = field.selectionDirection;
  if (field.value === '') {
    field.value = ' ';
    field.value = '';
    return;
  }
  field.setSelectionRange(start === 0 ? 1 : 0, start === 0 ? 1 : 0);
  field.setSelectionRange(start, end, direction);
})();)";

constexpr const char* kCaretWorld = "varnholt-caret";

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

struct RestingCaret::Watch {
    GtkSettings* settings;
    CaretRest rest;
    guint timeout_s;
    guint timer = 0;

    void arm() {
        if (timer != 0) {
            g_source_remove(timer);
        }
        timer = g_timeout_add_seconds(timeout_s, on_timeout, this);
    }

    void set_blink_time(int ms) const { g_object_set(settings, "gtk-cursor-blink-time", ms, nullptr); }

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
    watch_ = std::make_unique<Watch>(Watch{settings, rest, static_cast<guint>(desktop.timeout_s)});
    watch_->arm();
    gdk_event_handler_set(Watch::on_event, watch_.get(), nullptr);
}

RestingCaret::~RestingCaret() {
    if (watch_ == nullptr) {
        return;
    }
    gdk_event_handler_set(handle_event, nullptr, nullptr);
    if (watch_->timer != 0) {
        g_source_remove(watch_->timer);
    }
}

} // namespace varnholt
