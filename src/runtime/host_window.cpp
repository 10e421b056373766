#include "runtime/host_window.h"

#include "lib/page_json.h"
#include "runtime/app_origin.h"
#include "runtime/graphics_device.h"
#include "runtime/injected_scripts.h"
#include "runtime/monitors.h"
#include "runtime/page_call.h"
#include "runtime/page_menu.h"
#include "runtime/steady_caret.h"

#include <algorithm>
#include <vector>

namespace varnholt {

namespace {

/// The name pages post their calls to: window.webkit.messageHandlers.varnholt.
constexpr const char* message_channel = "varnholt";

/// A page's message on its way from WebKit's signal to a later loop turn.
struct PendingMessage {
    std::shared_ptr<HostWindow*> window;
    std::optional<std::string> text;
    ScriptReply reply;
};

struct UserScriptUnref {
    void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};

void add_script(WebKitUserContentManager* content, const char* source) {
    const std::unique_ptr<WebKitUserScript, UserScriptUnref> script(
        webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content, script.get());
}

GdkWindowState window_state(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    return gdk != nullptr ? gdk_window_get_state(gdk) : GdkWindowState{};
}

} // namespace

HostWindow::HostWindow(Key, std::string label, WindowObserver& observer)
    : label_(std::move(label)), observer_(observer), handle_(std::make_shared<HostWindow*>(this)) {}

Result<std::unique_ptr<HostWindow>> HostWindow::open(WebKitWebContext* context, const WindowOptions& options,
                                                     const std::optional<WindowGeometry>& saved,
                                                     GdkPixbuf* icon, WindowObserver& observer,
                                                     bool console_to_stdout) {
    auto window = std::make_unique<HostWindow>(Key{}, options.label, observer);
    if (auto built = window->build(context, options, saved, icon, console_to_stdout); !built) {
        return fail(built.error());
    }
    return window;
}

Result<void> HostWindow::build(WebKitWebContext* context, const WindowOptions& options,
                               const std::optional<WindowGeometry>& saved, GdkPixbuf* icon,
                               bool console_to_stdout) {
    content_ = adopt(webkit_user_content_manager_new());
    // Connected before the channel is registered, so no message can arrive unheard.
    g_signal_connect(content_.get(), "script-message-with-reply-received::varnholt",
                     G_CALLBACK(on_script_message), this);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(),
                                                                                message_channel, nullptr)) {
        return fail("The window " + label_ + " could not open its channel to the host.");
    }
    // This view's own settings first (the label, which the page cannot change), then the host's scripts.
    const std::string view_settings =
        "window.__VARNHOLT_VIEW__ = " + PageJson{{"label", label_}}.dump(-1, ' ', true) + ";";
    add_script(content_.get(), view_settings.c_str());
    for (const InjectedScript& script : injected_scripts()) {
        add_script(content_.get(), script.source.data());
    }
    watch_caret_composition(content_.get());

    view_ = retain(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                "user-content-manager", content_.get(), nullptr)));
    WebKitSettings* settings = webkit_web_view_get_settings(view_.get());
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, console_to_stdout);
    // Without a graphics processor, WebKit's compositing runs GL emulated on the processor (llvmpipe) for
    // every frame: under a game's flood that took half the web process's time and a hundred megabytes, and
    // frames came a second apart. Drawing without it paints more often for less.
    static const bool gpu = has_graphics_device();
    if (!gpu) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    restrict_page_menus(view_.get());

    window_ = retain(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
    GtkWindow* window = window_.get();
    const int s = scale();
    gtk_window_set_title(window, options.title.c_str());
    if (icon != nullptr) {
        gtk_window_set_icon(window, icon);
    }
    if (options.min_width > 0 || options.min_height > 0) {
        GdkGeometry hints{};
        hints.min_width = options.min_width;
        hints.min_height = options.min_height;
        gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    gtk_window_set_resizable(window, options.resizable);
    gtk_window_set_keep_above(window, options.always_on_top);
    gtk_window_set_accept_focus(window, options.focusable);
    gtk_window_set_focus_on_map(window, options.focus && options.focusable);

    int width = options.width, height = options.height;
    bool decorations = options.decorations, maximized = options.maximized, fullscreen = options.fullscreen;
    bool visible = options.visible;
    if (saved) {
        width = std::max(1, saved->width / s);
        height = std::max(1, saved->height / s);
        decorations = saved->decorations;
        maximized = saved->maximized;
        fullscreen = saved->fullscreen;
        // The store may show a window the configuration keeps hidden, never hide one it shows.
        visible = visible || saved->visible;
        // A position on a monitor that is gone would put the window out of reach; the window manager then
        // places it instead.
        if (on_some_monitor(display_monitors(), saved->x + saved->width / 2, saved->y + saved->height / 2)) {
            gtk_window_move(window, saved->x / s, saved->y / s);
        }
    }
    gtk_window_set_default_size(window, width, height);
    gtk_window_set_decorated(window, decorations);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_.get()));

    g_signal_connect(view_.get(), "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view_.get(), "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view_.get(), "close", G_CALLBACK(on_view_close), this);
    g_signal_connect(view_.get(), "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), this);

    webkit_web_view_load_uri(view_.get(), options.url.c_str());
    if (maximized) {
        gtk_window_maximize(window);
    }
    if (fullscreen) {
        gtk_window_fullscreen(window);
    }
    if (visible) {
        gtk_widget_show_all(GTK_WIDGET(window));
    }
    last_position_ = normal_position_ = outer_position();
    last_size_ = normal_size_ = inner_size();
    return {};
}

HostWindow::~HostWindow() {
    *handle_ = nullptr;
    if (content_) {
        g_signal_handlers_disconnect_by_data(content_.get(), this);
    }
    if (view_) {
        g_signal_handlers_disconnect_by_data(view_.get(), this);
    }
    if (window_) {
        g_signal_handlers_disconnect_by_data(window_.get(), this);
        if (!destroyed_) {
            gtk_widget_destroy(GTK_WIDGET(window_.get()));
        }
    }
}

std::string HostWindow::page_uri() const {
    const char* uri = webkit_web_view_get_uri(view_.get());
    return uri != nullptr ? uri : "";
}

int HostWindow::scale() const {
    return std::max(1, gtk_widget_get_scale_factor(GTK_WIDGET(window_.get())));
}

PixelPoint HostWindow::outer_position() const {
    const int s = scale();
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_.get())); gdk != nullptr) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk, &frame);
        return {frame.x * s, frame.y * s};
    }
    int x = 0, y = 0;
    gtk_window_get_position(window_.get(), &x, &y);
    return {x * s, y * s};
}

PixelSize HostWindow::outer_size() const {
    const int s = scale();
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_.get())); gdk != nullptr) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk, &frame);
        return {frame.width * s, frame.height * s};
    }
    return inner_size();
}

PixelSize HostWindow::inner_size() const {
    const int s = scale();
    int width = 0, height = 0;
    gtk_window_get_size(window_.get(), &width, &height);
    return {width * s, height * s};
}

bool HostWindow::visible() const {
    return gtk_widget_get_visible(GTK_WIDGET(window_.get()));
}

WindowGeometry HostWindow::geometry() const {
    const GdkWindowState state = window_state(window_.get());
    return {normal_position_.x,
            normal_position_.y,
            normal_size_.width,
            normal_size_.height,
            (state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
            visible(),
            static_cast<bool>(gtk_window_get_decorated(window_.get())),
            (state & GDK_WINDOW_STATE_FULLSCREEN) != 0};
}

void HostWindow::move_to(PixelPoint outer) {
    const int s = scale();
    gtk_window_move(window_.get(), outer.x / s, outer.y / s);
}

void HostWindow::resize_inner(PixelSize inner) {
    const int s = scale();
    // The geometry hints keep the minimum size; GTK clamps the request to them.
    gtk_window_resize(window_.get(), std::max(1, inner.width / s), std::max(1, inner.height / s));
}

void HostWindow::show() {
    gtk_widget_show(GTK_WIDGET(window_.get()));
}

void HostWindow::unminimize() {
    gtk_window_deiconify(window_.get());
}

void HostWindow::focus() {
    gtk_window_present(window_.get());
}

void HostWindow::set_always_on_top(bool on_top) {
    gtk_window_set_keep_above(window_.get(), on_top);
}

void HostWindow::set_title(const std::string& title) {
    gtk_window_set_title(window_.get(), title.c_str());
}

void HostWindow::request_close() {
    if (destroyed_) {
        return;
    }
    if (close_requested_) {
        destroy();
        return;
    }
    close_requested_ = true;
    observer_.closing(*this);
    // WebKit runs the page's beforeunload handlers and, unless the page keeps itself open, emits "close".
    webkit_web_view_try_close(view_.get());
}

void HostWindow::destroy() {
    if (!destroyed_) {
        gtk_widget_destroy(GTK_WIDGET(window_.get()));
    }
}

bool HostWindow::listens(std::string_view event) const {
    return listening_.contains(event);
}

void HostWindow::listen(std::string event) {
    listening_.insert(std::move(event));
}

void HostWindow::unlisten(std::string_view event) {
    if (const auto found = listening_.find(event); found != listening_.end()) {
        listening_.erase(found);
    }
}

void HostWindow::deliver(std::span<const HostEvent* const> events) {
    // Each name and payload is an argument of its own (WebKit passes string arguments to the page as they
    // are); the function's text only names the arguments, in order, never holds their contents.
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    std::string names;
    std::string payloads;
    std::vector<DeliveryToken> tokens;
    for (std::size_t index = 0; index < events.size(); ++index) {
        const HostEvent& event = *events[index];
        const std::string number = std::to_string(index);
        g_variant_dict_insert_value(
            &arguments, ("n" + number).c_str(),
            g_variant_new_take_string(g_strndup(event.name.data(), event.name.size())));
        g_variant_dict_insert_value(
            &arguments, ("p" + number).c_str(),
            g_variant_new_take_string(g_strndup(event.payload_json.data(), event.payload_json.size())));
        names += (index == 0 ? "n" : ",n") + number;
        payloads += (index == 0 ? "p" : ",p") + number;
        if (event.token) {
            tokens.push_back(event.token);
        }
    }
    const std::string body = "return __VARNHOLT_EVENTS__([" + names + "],[" + payloads + "]);";
    // WebKit only reads the arguments (it copies them into its message to the page before the call returns)
    // and never takes the dictionary's floating reference, so it is sunk here and dropped after the call.
    // Left floating, a dictionary would never be freed, nor the serialised copy of the payloads that WebKit's
    // reading makes inside it: a flood's every byte would stay in the host as its text.
    const GVariantPtr call_arguments(g_variant_ref_sink(g_variant_dict_end(&arguments)));
    // WebKit calls back once the page has run the call and the promise it returned has settled (the page has
    // handled the events), or once it failed to (the page is gone); only then are the tokens let go.
    GAsyncReadyCallback handled = nullptr;
    gpointer held = nullptr;
    if (!tokens.empty()) {
        handled = [](GObject* view, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                                        result, &error)) {
                g_object_unref(value);
            }
            g_clear_error(&error);
            release_boxed<std::vector<DeliveryToken>>(data);
        };
        held = box_for_glib(std::move(tokens));
    }
    webkit_web_view_call_async_javascript_function(view_.get(), body.c_str(), -1, call_arguments.get(),
                                                   nullptr, nullptr, nullptr, handled, held);
}

void HostWindow::note_geometry() {
    const PixelPoint position = outer_position();
    const PixelSize size = inner_size();
    const bool moved = position != last_position_;
    const bool resized = size != last_size_;
    last_position_ = position;
    last_size_ = size;
    if ((window_state(window_.get()) & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) == 0) {
        normal_position_ = position;
        normal_size_ = size;
    }
    observer_.geometry_changed(*this, moved, resized);
}

gboolean HostWindow::hand_over_message(gpointer data) {
    auto& message = unbox<PendingMessage>(data);
    if (HostWindow* window = *message.window; window != nullptr) {
        window->observer_.page_called(*window, std::move(message.text), std::move(message.reply));
    } else {
        message.reply.send(reply_envelope(fail("The window closed before its call ran.")));
    }
    return G_SOURCE_REMOVE;
}

gboolean HostWindow::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                       WebKitScriptMessageReply* reply, gpointer data) {
    auto& self = *static_cast<HostWindow*>(data);
    std::optional<std::string> text;
    if (jsc_value_is_string(value)) {
        const GPtr<char> chars(jsc_value_to_string(value));
        text = chars ? std::string(chars.get()) : std::string();
    }
    // Handled on a later loop turn: a command may open windows, run nested loops or take its time, none of
    // which belongs inside WebKit's signal.
    post_to_loop(nullptr, &hand_over_message,
                 box_for_glib(PendingMessage{self.handle_, std::move(text),
                                             ScriptReply(reply, jsc_value_get_context(value))}),
                 &release_boxed<PendingMessage>);
    return TRUE;
}

gboolean HostWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer) {
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (uri != nullptr && is_application_uri(uri)) {
            return FALSE; // WebKit's default: go ahead
        }
        // A window of the client shows the client and nothing else; links leave through the link opener.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        // Pages open windows through the window command, which gives them a label and a grant.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
        // A reply the view cannot show would otherwise become a download.
        if (!webkit_response_policy_decision_is_mime_type_supported(
                WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void HostWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto& self = *static_cast<HostWindow*>(data);
    if (event == WEBKIT_LOAD_COMMITTED) {
        // A new document starts without handlers; it subscribes again as it runs.
        self.listening_.clear();
    } else if (event == WEBKIT_LOAD_FINISHED && !self.first_load_) {
        self.first_load_ = std::chrono::steady_clock::now();
    }
}

void HostWindow::on_view_close(WebKitWebView*, gpointer data) {
    static_cast<HostWindow*>(data)->destroy();
}

void HostWindow::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto& self = *static_cast<HostWindow*>(data);
    // A page that died cannot run its unload handlers; a close it was asked for happens now.
    if (self.close_requested_) {
        self.destroy();
    }
}

gboolean HostWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<HostWindow*>(data)->request_close();
    return TRUE; // the window goes when the page has let go
}

void HostWindow::on_destroy(GtkWidget*, gpointer data) {
    auto& self = *static_cast<HostWindow*>(data);
    self.destroyed_ = true;
    self.observer_.destroyed(self);
}

gboolean HostWindow::on_configure(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<HostWindow*>(data)->note_geometry();
    return FALSE;
}

gboolean HostWindow::on_window_state(GtkWidget*, GdkEvent* event, gpointer data) {
    if ((event->window_state.changed_mask & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) !=
        0) {
        static_cast<HostWindow*>(data)->note_geometry();
    }
    return FALSE;
}

} // namespace varnholt
