#pragma once
// One window of the client: a GTK window holding one web view with a user-content manager of its own, the
// host's script interface injected into its pages and one script-message channel for their calls.

#include "lib/result.h"
#include "runtime/event_sink.h"
#include "runtime/glib_ptr.h"
#include "runtime/script_reply.h"
#include "runtime/webkit_compat.h"
#include "runtime/window_state.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace varnholt {

struct WindowOptions {
    std::string label;
    std::string url; // the page, a full address on the application origin
    std::string title;
    int width = 800, height = 600; // inner size, logical pixels
    int min_width = 0, min_height = 0;
    bool resizable = true;
    bool decorations = true;
    bool focus = true;     // take the focus when shown
    bool focusable = true; // accept the focus at all
    bool always_on_top = false;
    bool visible = true;
    bool maximized = false;
    bool fullscreen = false;
};

struct PixelPoint {
    int x, y;
    bool operator==(const PixelPoint&) const = default;
};
struct PixelSize {
    int width, height;
    bool operator==(const PixelSize&) const = default;
};

class HostWindow;

/// What a window reports to the runtime. Called on the event-loop thread.
class WindowObserver {
  public:
    virtual ~WindowObserver() = default;
    /// A message the page posted, handed over on a later loop turn (never inside WebKit's signal). `text` is
    /// empty when the page posted something other than a string.
    virtual void page_called(HostWindow& window, std::optional<std::string> text, ScriptReply reply) = 0;
    /// The outer position or inner size changed, or the window was maximized, restored or made full screen.
    virtual void geometry_changed(HostWindow& window, bool moved, bool resized) = 0;
    /// The window was asked to close (its close button, the close command); it is still on screen.
    virtual void closing(HostWindow& window) = 0;
    /// The window is being destroyed; it must leave every list now.
    virtual void destroyed(HostWindow& window) = 0;
};

class HostWindow {
    struct Key {
        explicit Key() = default;
    };

  public:
    /// Use open(); the key keeps construction inside the class.
    HostWindow(Key, std::string label, WindowObserver& observer);

    /// Creates the window, starts loading its page and shows it. `saved` is the geometry the store kept for
    /// this label: its size, decorations and maximized and full-screen states are restored, its position
    /// only while it still lies on a monitor.
    static Result<std::unique_ptr<HostWindow>> open(WebKitWebContext* context, const WindowOptions& options,
                                                    const std::optional<WindowGeometry>& saved,
                                                    GdkPixbuf* icon, WindowObserver& observer,
                                                    bool console_to_stdout);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    const std::string& label() const { return label_; }
    /// The address of the page the view shows now.
    std::string page_uri() const;
    GtkWindow* gtk_window() const { return window_.get(); }
    WebKitWebView* web_view() const { return view_.get(); }
    /// A handle that reads null once this window is gone, for work that may outlive it.
    std::shared_ptr<HostWindow*> handle() const { return handle_; }

    PixelPoint outer_position() const;
    PixelSize outer_size() const;
    PixelSize inner_size() const;
    bool visible() const;
    /// The state the store keeps: the last normal (not maximized, not full-screen) position and size and
    /// the current flags.
    WindowGeometry geometry() const;

    void move_to(PixelPoint outer);
    void resize_inner(PixelSize inner);
    void show();
    void unminimize();
    void focus();
    void set_always_on_top(bool on_top);
    void set_title(const std::string& title);
    /// Closes the window as its close button does: the page gets its unload events, then the window goes.
    /// A page that does not let go is closed anyway on the second request.
    void request_close();
    /// Destroys the window at once.
    void destroy();

    bool listens(std::string_view event) const;
    void listen(std::string event);
    void unlisten(std::string_view event);
    /// Hands `events` to the page's handlers in their order, in one function call: the names and the
    /// payloads' JSON texts are passed as its arguments, never spliced into script source. Their tokens are
    /// held until the page's handlers of all of them have run (or the page is gone), so whoever emitted an
    /// event can tell when the page has taken it.
    void deliver(std::span<const HostEvent* const> events);

    /// When the view first finished loading a page, if it has.
    std::optional<std::chrono::steady_clock::time_point> first_load_finished() const { return first_load_; }

  private:
    Result<void> build(WebKitWebContext* context, const WindowOptions& options,
                       const std::optional<WindowGeometry>& saved, GdkPixbuf* icon, bool console_to_stdout);
    int scale() const;
    void note_geometry();

    static gboolean hand_over_message(gpointer message);
    static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                      WebKitScriptMessageReply* reply, gpointer self);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer self);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void on_view_close(WebKitWebView*, gpointer self);
    static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static void on_destroy(GtkWidget*, gpointer self);
    static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean on_window_state(GtkWidget*, GdkEvent*, gpointer self);

    std::string label_;
    WindowObserver& observer_;
    std::shared_ptr<HostWindow*> handle_;
    GObjectPtr<WebKitUserContentManager> content_;
    GObjectPtr<WebKitWebView> view_;
    GObjectPtr<GtkWindow> window_;
    std::set<std::string, std::less<>> listening_;
    std::optional<std::chrono::steady_clock::time_point> first_load_;
    bool close_requested_ = false;
    bool destroyed_ = false;
    PixelPoint last_position_{0, 0};
    PixelSize last_size_{0, 0};
    PixelPoint normal_position_{0, 0};
    PixelSize normal_size_{0, 0};
};

} // namespace varnholt
