/*
 * Sets up GTK and one shared web context, opens the main window and runs the GLib main loop. One
 * object observes every window and hosts the framework commands: a page's message arrives in
 * page_called, is parsed, passes the gate if it is a framework command, and is answered through
 * the event hub. Events go the other way, from the hub to the windows that listen for them. The
 * loop ends only by way of exit(), once the last window is destroyed or the grace period has run
 * out.
 */
#include "runtime/runtime.h"

#include "runtime/app_folders.h"
#include "runtime/app_origin.h"
#include "runtime/app_scheme.h"
#include "runtime/framework_commands.h"
#include "runtime/glib_ptr.h"
#include "runtime/graphics_device.h"
#include "runtime/host_window.h"
#include "runtime/page_call.h"
#include "runtime/permission_gate.h"
#include "runtime/script_heap.h"
#include "runtime/steady_caret.h"
#include "runtime/webkit_compat.h"
#include "runtime/window_registry.h"
#include "runtime/window_state_store.h"

#include <cstdio>
#include <span>
#include <vector>

namespace varnholt {

namespace {

// How long pages closing at exit may take over their unload handlers before their windows go anyway.
constexpr guint exit_grace_ms = 3000;

struct MainLoopUnref {
    void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
};

GObjectPtr<WebKitWebContext> shared_web_context(const AppFolders& folders) {
    // One context for every window: one storage (localStorage, IndexedDB, BroadcastChannel) that all windows
    // share, kept on disk under the application identifier so it survives restarts.
    const GObjectPtr<WebKitWebsiteDataManager> data = adopt(webkit_website_data_manager_new(
        "base-data-directory", folders.data.c_str(), "base-cache-directory", folders.cache.c_str(), nullptr));
    GObjectPtr<WebKitWebContext> context =
        adopt(webkit_web_context_new_with_website_data_manager(data.get()));
    // Done before the context is handed out, so no window can load a page through it earlier.
    register_application_scheme(context.get());
    return context;
}

GObjectPtr<GdkPixbuf> window_icon(const app_context::Icon& icon) {
    // Four bytes per pixel and no row padding are required: a 32 by 32 icon needs exactly 4096
    // bytes. The sides are widened before they are multiplied, so the product cannot overflow an
    // int. A mismatch gives no icon rather than a pixbuf that reads past its data.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() !=
            static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) {
        return nullptr;
    }
    // The bytes are not copied, so the icon's pixel data must stay in place for as long as the
    // pixbuf lives.
    const GBytesPtr pixels(g_bytes_new_static(icon.rgba.data(), icon.rgba.size()));
    return adopt(gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height,
                                           icon.width * 4));
}

} // namespace

// The hub is held by reference and must outlive this object, since the destructor still calls it.
// Members are destroyed in reverse order, so the registry and its windows go before the icon and
// the web context declared above them.
struct Runtime::Impl final : WindowObserver, FrameworkHost {
    Impl(const app_context::Context& app, EventHub& hub, RuntimeHandlers given_handlers,
         RuntimeOptions given_options, const AppFolders& folders)
        : context(app), events_(hub), handlers(std::move(given_handlers)), options(given_options),
          web_context(shared_web_context(folders)), icon(window_icon(app.icon)),
          store(folders.config / window_state_file_name), loop(g_main_loop_new(nullptr, FALSE)) {
        // Each window gets its own selection of the batch: one that listens for two of five events
        // receives a single call with those two in their order, and one that listens for none
        // receives no call. The selection holds pointers into the batch, not copies.
        events_.set_delivery([this](std::span<const HostEvent> events) {
            std::vector<const HostEvent*> heard;
            for (HostWindow* window : registry.all()) {
                heard.clear();
                for (const HostEvent& event : events) {
                    if (window->listens(event.name)) {
                        heard.push_back(&event);
                    }
                }
                if (!heard.empty()) {
                    window->deliver(heard);
                }
            }
        });
    }

    // The handle is cleared so that callbacks still queued on the loop read null and do nothing.
    // The delivery function captures this object, so it has to be taken back from the hub as well.
    ~Impl() override {
        *handle = nullptr;
        events_.set_delivery(nullptr);
    }

    // The handle and the delivery function hold this object's address, so it can be neither copied
    // nor moved.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    const app_context::Context context;
    EventHub& events_;
    RuntimeHandlers handlers;
    const RuntimeOptions options;
    GObjectPtr<WebKitWebContext> web_context;
    GObjectPtr<GdkPixbuf> icon;
    WindowStateStore store;
    WindowRegistry registry;
    RestingCaret resting_caret;
    /// Windows already destroyed, released on the next loop turn (never inside their own destroy signal).
    std::vector<std::unique_ptr<HostWindow>> closed;
    std::unique_ptr<GMainLoop, MainLoopUnref> loop;
    /// Reads null once the runtime is gone, for loop work that may outlive it.
    std::shared_ptr<Impl*> handle = std::make_shared<Impl*>(this);
    // Set once by exit() and not cleared again; from then on queued window requests are dropped.
    bool exiting = false;
    int status = 0;

    // Label, duplicates, size and address are checked in turn, and nothing is created until all of
    // them pass. The registry owns the new window; the pointer returned is only borrowed.
    Result<HostWindow*> open_window(WindowOptions window_options) {
        const std::string& label = window_options.label;
        if (!is_valid_name(label)) {
            return fail("The window label " + label +
                        " may only hold letters, digits, '-', '/', ':' and '_'.");
        }
        if (registry.find(label) != nullptr) {
            return fail("A window labelled " + label + " is already open.");
        }
        if (window_options.width < 1 || window_options.height < 1) {
            return fail("The window " + label + " needs a width and a height of at least one pixel.");
        }
        auto url = application_page_url(window_options.url);
        if (!url) {
            return fail(url.error());
        }
        window_options.url = std::move(*url);
        auto window = HostWindow::open(web_context.get(), window_options, store.saved(label), icon.get(),
                                       *this, options.console_to_stdout);
        if (!window) {
            return fail(window.error());
        }
        // Read before the move below, which leaves the unique_ptr empty.
        HostWindow* opened = window->get();
        registry.add(std::move(*window));
        return opened;
    }

    // --- FrameworkHost ---

    WindowRegistry& windows() override { return registry; }
    EventHub& events() override { return events_; }
    const app_context::Identity& identity() const override { return context.identity; }

    // The window is created from a loop callback, after this call has returned, so the outcome is
    // reported as an event, window-created or window-error, both carrying the label. If the
    // runtime is gone or exiting by then, the request is dropped without an event.
    void open_window_later(WindowOptions window_options) override {
        struct Request {
            std::shared_ptr<Impl*> runtime;
            WindowOptions options;
        };
        const auto run = [](gpointer data) -> gboolean {
            auto& request = unbox<Request>(data);
            if (Impl* self = *request.runtime; self != nullptr && !self->exiting) {
                // Copied first, because the options are moved into open_window and both events
                // still need the label.
                const std::string label = request.options.label;
                auto opened = self->open_window(std::move(request.options));
                (void)(opened ? self->events_.emit("window-created", {{"label", label}})
                              : self->events_.emit("window-error",
                                                   {{"label", label}, {"error", opened.error()}}));
            }
            return G_SOURCE_REMOVE;
        };
        post_to_loop(nullptr, run, box_for_glib(Request{handle, std::move(window_options)}),
                     &release_boxed<Request>);
    }

    // --- WindowObserver ---

    void page_called(HostWindow& window, std::optional<std::string> text, ScriptReply script_reply) override {
        // Answers go through the hub's queue: from the loop thread at once, from a pool thread in order after
        // the events that thread emitted first.
        Reply reply([hub = &events_, answer = std::move(script_reply)](Result<PageJson> result) mutable {
            (void)hub->post(
                [answer = std::move(answer), text = reply_envelope(result)]() mutable { answer.send(text); });
        });
        if (!text) {
            reply.reject("The host received a call it could not read.");
            return;
        }
        auto call = parse_page_call(*text);
        if (!call) {
            reply.reject(call.error());
            return;
        }
        if (is_framework_command(call->command)) {
            // The label and page are the sending view's own, never anything the message says.
            if (auto allowed = check_framework_call(call->command, window.label(), window.page_uri());
                !allowed) {
                reply.reject(allowed.error());
            } else if (!run_framework_command(*this, window, call->command, call->args, reply)) {
                // Reached when the gate let the command through but nothing took it. A reply
                // accepts only its first answer, so this text has no effect if one was already
                // given.
                reply.reject(call->command + " is not supported by this client.");
            }
            return;
        }
        // No handler at all and a handler that returns false get the same answer. Returning true
        // means the handler has taken charge of the reply, which it may also complete later.
        if (!handlers.invoke || !handlers.invoke(call->command, call->args, reply)) {
            reply.reject("The command " + call->command + " was not found.");
        }
    }

    // The geometry is recorded even when neither flag is set, because the maximized and
    // full-screen states belong to it too. The events differ in what they measure: x and y are the
    // outer position, width and height the inner size.
    void geometry_changed(HostWindow& window, bool moved, bool resized) override {
        store.record(window.label(), window.geometry());
        if (moved) {
            const PixelPoint p = window.outer_position();
            (void)events_.emit("window-moved", {{"label", window.label()}, {"x", p.x}, {"y", p.y}});
        }
        if (resized) {
            const PixelSize s = window.inner_size();
            (void)events_.emit("window-resized",
                               {{"label", window.label()}, {"width", s.width}, {"height", s.height}});
        }
    }

    // destroyed() saves the store without recording anything, so the geometry is taken here, while
    // the window is still on screen.
    void closing(HostWindow& window) override {
        store.record(window.label(), window.geometry());
        if (handlers.window_event) {
            handlers.window_event(window.label(), WindowEvent::close_requested);
        }
    }

    // This runs inside the window's own destroy signal, so the object must not be freed here. It
    // moves from the registry to the closed list, which keeps it alive until a later loop turn.
    void destroyed(HostWindow& window) override {
        const std::string label = window.label();
        if (auto owned = registry.take(window)) {
            closed.push_back(std::move(owned));
            post_to_loop(nullptr, &release_closed, box_for_glib(handle),
                         &release_boxed<std::shared_ptr<Impl*>>);
        }
        save_states();
        if (handlers.window_event) {
            handlers.window_event(label, WindowEvent::destroyed);
        }
        // The window has already left the registry, so the last one to go finds it empty. Outside
        // an exit the loop keeps running even with no window open.
        if (exiting && registry.all().empty()) {
            g_main_loop_quit(loop.get());
        }
    }

    // One call empties the whole list: if two windows close in the same turn, the second call
    // finds nothing left to do.
    static gboolean release_closed(gpointer data) {
        if (Impl* self = *unbox<std::shared_ptr<Impl*>>(data); self != nullptr) {
            self->closed.clear();
        }
        return G_SOURCE_REMOVE;
    }

    // A failed save is only printed, so closing a window or exiting goes on regardless.
    void save_states() {
        if (auto saved = store.save_now(); !saved) {
            std::fprintf(stderr, "%s\n", saved.error().c_str());
        }
    }

    // Only the first call counts; a later one with another status changes nothing.
    void exit(int exit_status) {
        if (exiting) {
            return;
        }
        exiting = true;
        status = exit_status;
        // Every window's state is kept before any of them goes.
        for (HostWindow* window : registry.all()) {
            store.record(window->label(), window->geometry());
        }
        save_states();
        // The other windows close as if the user closed them, so their pages still get their unload events;
        // the loop ends when the last one is gone, or after a short grace for pages that do not let go.
        for (HostWindow* window : registry.all()) {
            window->request_close();
        }
        // When no window is left, no further destroyed() call will come to quit the loop, so it is
        // quit here instead of waiting out the grace period.
        if (registry.all().empty()) {
            g_main_loop_quit(loop.get());
            return;
        }
        // The timer carries the shared handle, not a bare pointer, so it reads null if it fires
        // after the runtime is gone. The main context takes its own reference on attach, which
        // lets the local one be dropped.
        const GSourcePtr grace(g_timeout_source_new(exit_grace_ms));
        g_source_set_callback(grace.get(), &close_the_rest, box_for_glib(handle),
                              &release_boxed<std::shared_ptr<Impl*>>);
        g_source_attach(grace.get(), nullptr);
    }

    // The quit does not rely on destroyed() having seen an empty registry; quitting a second time
    // does no harm.
    static gboolean close_the_rest(gpointer data) {
        if (Impl* self = *unbox<std::shared_ptr<Impl*>>(data); self != nullptr) {
            for (HostWindow* window : self->registry.all()) {
                window->destroy();
            }
            g_main_loop_quit(self->loop.get());
        }
        return G_SOURCE_REMOVE;
    }
};

Runtime::Runtime(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Runtime::~Runtime() = default;

Result<std::unique_ptr<Runtime>> Runtime::build(const app_context::Context& context, EventHub& events,
                                                RuntimeHandlers handlers, RuntimeOptions options) {
    // The runtime speaks X11 (window placement and frame extents as a window manager reports them).
    gdk_set_allowed_backends("x11");
    draw_without_emulated_gl();
    collect_script_garbage_early();
    // GDK picks its backend when it opens the display, so the limit to X11 works only because it
    // is set before this call. Unlike gtk_init, this variant returns false instead of ending the
    // process, which lets the caller report the failure.
    if (!gtk_init_check(nullptr, nullptr)) {
        return fail("the X11 display could not be opened");
    }
    keep_caret_steady();
    const AppFolders folders = app_folders(context.identity.identifier);
    auto impl = std::make_unique<Impl>(context, events, std::move(handlers), options, folders);
    return std::make_unique<Runtime>(Key{}, std::move(impl));
}

// The main window is opened before setup runs, so setup finds it in the registry. A failure in
// either returns before the loop starts; otherwise this blocks until the loop ends and returns the
// status given to exit(), or 0.
Result<int> Runtime::run() {
    const app_context::MainWindow& main = impl_->context.main_window;
    WindowOptions options;
    options.label = std::string(main.label);
    options.url = std::string(main.page);
    options.title = std::string(main.title);
    options.width = main.width;
    options.height = main.height;
    options.min_width = main.min_width;
    options.min_height = main.min_height;
    options.resizable = main.resizable;
    options.decorations = main.decorations;
    options.focus = main.focus;
    options.always_on_top = main.always_on_top;
    options.visible = main.visible;
    options.maximized = main.maximized;
    options.fullscreen = main.fullscreen;
    if (auto opened = impl_->open_window(std::move(options)); !opened) {
        return fail(opened.error());
    }
    if (impl_->handlers.setup) {
        if (auto setup = impl_->handlers.setup(); !setup) {
            return fail(setup.error());
        }
    }
    // Setup may already have called exit(). A quit issued before the loop runs is lost, because
    // g_main_loop_run marks the loop as running again, so with no window left it might never
    // return.
    if (!impl_->exiting) {
        g_main_loop_run(impl_->loop.get());
    }
    // The window whose end quit the loop was waiting for a loop turn that may not come, so it is
    // released here.
    impl_->closed.clear();
    return impl_->status;
}

void Runtime::exit(int status) {
    impl_->exit(status);
}

WindowRegistry& Runtime::windows() {
    return impl_->registry;
}

} // namespace varnholt
