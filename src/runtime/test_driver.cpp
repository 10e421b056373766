/*
 * Lets a test steer the running application over a Unix socket, with one JSON object per line in
 * each direction. GLib watches on the main loop accept connections and collect input; each
 * complete line goes to `handle`, which picks the work by `op` and answers with the request's own
 * `id`. Some answers are sent at once, while scripts, snapshots and context menus answer from a
 * later callback, so answers can come in another order than the requests. `Pending` carries the id
 * and a weak link to the connection until then.
 */
#include "runtime/test_driver.h"

#include "runtime/command_args.h"
#include "runtime/glib_ptr.h"
#include "runtime/host_window.h"
#include "runtime/runtime.h"
#include "runtime/window_registry.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <glib-unix.h>
#include <iterator>
#include <malloc.h>
#include <map>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varnholt {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Owns one file descriptor and closes it once; -1 stands for none. It can be moved but not copied,
// as a second owner would close a number that the system may have given to another file by then.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        // Swapping leaves the old descriptor with `other`, whose destructor closes it.
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

/// Milliseconds from the process's start (as the kernel recorded it) to `moment`.
std::optional<double> ms_since_process_start(Clock::time_point moment) {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name stands in parentheses and may hold spaces and parentheses itself, so only
    // the last one marks where the fields can be split at blanks.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // After the command name: field 3 (state) onwards; the start time is field 22, in clock ticks since boot.
    std::istringstream stream(text.substr(close + 1));
    const std::vector<std::string> fields{std::istream_iterator<std::string>(stream), {}};
    // The list starts at field 3, so field 22 has index 19 and at least 20 entries are needed.
    constexpr std::size_t start_time = 22 - 3;
    if (fields.size() <= start_time) {
        return std::nullopt;
    }
    const double start_s =
        std::strtod(fields[start_time].c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double now_s = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
    const double since_moment_s = std::chrono::duration<double>(Clock::now() - moment).count();
    // The moment is on the steady clock and the start on the boot clock, so the moment's age is
    // taken off the present boot time. With 100 ticks a second, a start at 5000 ticks is 50 s; at
    // 53.2 s since boot, a moment 0.7 s old gives 53.2 - 0.7 - 50 = 2.5 s, or 2500 ms.
    return (now_s - since_moment_s - start_s) * 1000.0;
}

} // namespace

// The socket, its connections and the work behind each op. GLib holds its plain address as
// callback data, so it must stay in one place while the watches live.
struct TestDriver::Impl {
    /// One connected test.
    struct Client {
        explicit Client(int descriptor) : fd(descriptor) {}
        Descriptor fd;
        std::string input;
        guint watch = 0;
    };

    /// Where an answer that comes later goes.
    struct Pending {
        // Weak, so that an answer finishing after its test has gone is dropped; a stored
        // descriptor number could belong to a newer connection by then.
        std::weak_ptr<Client> client;
        json id;
    };

    explicit Impl(Runtime& app) : runtime(app) {}
    // The watches go first, in the body, while the descriptors they poll are still open; the
    // members close those afterwards.
    ~Impl() {
        for (auto& [fd, client] : clients) {
            g_source_remove(client->watch);
        }
        if (accept_watch != 0) {
            g_source_remove(accept_watch);
        }
        if (!path.empty()) {
            ::unlink(path.c_str());
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Runtime& runtime;
    std::string path;
    Descriptor listener;
    guint accept_watch = 0;
    std::map<int, std::shared_ptr<Client>> clients;

    Result<void> listen_on(std::string socket_path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path needs room for its closing zero: with the 108 bytes Linux has here, 107
        // characters fit and 108 are refused. `copy` writes no zero; the zeroed `address` supplies
        // it.
        if (socket_path.empty() || socket_path.size() >= sizeof address.sun_path) {
            return fail("The test driver's socket path is empty or too long: " + socket_path);
        }
        socket_path.copy(address.sun_path, socket_path.size());
        listener = Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (listener.get() < 0) {
            return fail("The test driver could not make its socket: " + os_error_text(errno));
        }
        ::unlink(socket_path.c_str());
        if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener.get(), 8) != 0) {
            return fail("The test driver could not listen on " + socket_path + ": " + os_error_text(errno));
        }
        // Set only once the socket listens, as a path that is not empty tells the destructor to
        // remove the file.
        path = std::move(socket_path);
        accept_watch = g_unix_fd_add(listener.get(), G_IO_IN, &Impl::on_accept, this);
        return {};
    }

    static gboolean on_accept(gint fd, GIOCondition, gpointer data) {
        auto& self = *static_cast<Impl*>(data);
        const int accepted = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // A failed accept is passed over and the watch stays. One connection per call is enough,
        // since GLib calls again while more are waiting.
        if (accepted >= 0) {
            auto client = std::make_shared<Client>(accepted);
            client->watch = g_unix_fd_add(accepted, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                          &Impl::on_readable, &self);
            self.clients.emplace(accepted, std::move(client));
        }
        return G_SOURCE_CONTINUE;
    }

    static gboolean on_readable(gint fd, GIOCondition, gpointer data) {
        auto& self = *static_cast<Impl*>(data);
        const auto found = self.clients.find(fd);
        if (found == self.clients.end()) {
            return G_SOURCE_REMOVE;
        }
        const std::shared_ptr<Client> client = found->second;
        std::array<char, 16384> buffer;
        for (;;) {
            const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (got > 0) {
                client->input.append(buffer.data(), static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            }
            // End of stream or a broken connection: the test went away.
            self.clients.erase(found);
            return G_SOURCE_REMOVE;
        }
        // One read can bring several requests or part of one. From two whole lines and a half, two
        // are handled and the half stays in `input` until its newline comes.
        for (auto end = client->input.find('\n'); end != std::string::npos; end = client->input.find('\n')) {
            const std::string line = client->input.substr(0, end);
            client->input.erase(0, end + 1);
            self.handle(client, line);
        }
        return G_SOURCE_CONTINUE;
    }

    static void send_line(Client& client, const json& message) {
        // JSON escapes line breaks inside strings, so the compact form is a single line. Bytes
        // that are not valid UTF-8 are replaced, where the default would throw.
        const std::string text = message.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
        std::string_view rest = text;
        while (!rest.empty()) {
            // The socket may take only part of the text, so the loop goes on with the rest and
            // waits when the buffer is full. MSG_NOSIGNAL turns a closed connection into an error
            // here instead of a SIGPIPE, which by default ends the process.
            const ssize_t sent = ::send(client.fd.get(), rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent >= 0) {
                rest.remove_prefix(static_cast<std::size_t>(sent));
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd writable{client.fd.get(), POLLOUT, 0};
                ::poll(&writable, 1, -1);
            } else if (errno != EINTR) {
                return; // the test went away; its watch sees the end of stream
            }
        }
    }

    static void answer(const Pending& pending, const Result<json>& result) {
        if (const auto client = pending.client.lock()) {
            send_line(*client, result ? json{{"id", pending.id}, {"ok", true}, {"value", *result}}
                                      : json{{"id", pending.id}, {"ok", false}, {"error", result.error()}});
        }
    }

    void handle(const std::shared_ptr<Client>& client, const std::string& line) {
        // With exceptions off, text that cannot be parsed becomes a discarded value, which is no
        // object either and gets the same answer, with a null id.
        const json request = json::parse(line, nullptr, false);
        Pending pending{client, request.is_object() ? request.value("id", json(nullptr)) : json(nullptr)};
        if (!request.is_object()) {
            answer(pending, fail("The request is not a JSON object."));
            return;
        }
        const auto op = string_arg("driver", request, "op");
        if (!op) {
            answer(pending, fail(op.error()));
            return;
        }
        if (*op == "windows") {
            answer(pending, windows());
        } else if (*op == "timing") {
            answer(pending, timing());
        } else if (*op == "heap") {
            answer(pending, heap());
        } else if (*op == "eval" || *op == "close" || *op == "resize" || *op == "snapshot" ||
                   *op == "contextMenu") {
            const auto label = string_arg(*op, request, "label");
            HostWindow* window = label ? runtime.windows().find(*label) : nullptr;
            if (!label) {
                answer(pending, fail(label.error()));
            } else if (window == nullptr) {
                answer(pending, fail("There is no window labelled " + *label + "."));
            } else if (*op == "eval") {
                evaluate(*window, request, std::move(pending));
            } else if (*op == "close") {
                // Asks the window to close as its title bar button would, so the answer means that
                // the request was made, not that the window is gone.
                gtk_window_close(window->gtk_window());
                answer(pending, json(nullptr));
            } else if (*op == "resize") {
                answer(pending, resize(*window, request));
            } else if (*op == "contextMenu") {
                next_context_menu(*window, std::move(pending));
            } else {
                snapshot(*window, request, std::move(pending));
            }
        } else {
            answer(pending, fail("The driver has no op " + *op + "."));
        }
    }

    json windows() const {
        json list = json::array();
        for (const HostWindow* window : runtime.windows().all()) {
            const PixelPoint position = window->outer_position();
            const PixelSize inner = window->inner_size();
            const PixelSize outer = window->outer_size();
            list.push_back({{"label", window->label()},
                            {"uri", window->page_uri()},
                            {"x", position.x},
                            {"y", position.y},
                            {"width", inner.width},
                            {"height", inner.height},
                            {"outerWidth", outer.width},
                            {"outerHeight", outer.height},
                            {"visible", window->visible()}});
        }
        return list;
    }

    json timing() const {
        const HostWindow* main = runtime.windows().find("main");
        const auto loaded = main != nullptr ? main->first_load_finished() : std::nullopt;
        // Null until the main window has finished its first load, and also when the process's
        // start cannot be read.
        const auto ms = loaded ? ms_since_process_start(*loaded) : std::nullopt;
        return {{"firstPageLoadMs", ms ? json(*ms) : json(nullptr)}};
    }

    /// The bytes the host's allocator has handed out and not had back, in all its arenas.
    static json heap() {
        const struct mallinfo2 info = mallinfo2();
        // Large blocks that the allocator maps on their own are counted apart from those in the
        // arenas, so both go into the sum.
        return {{"inUseBytes", info.uordblks + info.hblkhd}};
    }

    static Result<json> resize(HostWindow& window, const json& request) {
        const auto width = pixel_arg("resize", request, "width");
        const auto height = pixel_arg("resize", request, "height");
        if (!width || !height) {
            return fail(!width ? width.error() : height.error());
        }
        window.resize_inner({*width, *height});
        return json(nullptr);
    }

    // The script is the body of an async function: it hands its value back with `return`, and a
    // promise it returns is waited for before the answer goes out.
    static void evaluate(HostWindow& window, const json& request, Pending pending) {
        const auto script = string_arg("eval", request, "script");
        if (!script) {
            answer(pending, fail(script.error()));
            return;
        }
        // GIO calls the callback exactly once, so it owns and releases the box.
        const auto done = [](GObject* view, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Pending> owned = take_boxed<Pending>(data);
            GError* raw_error = nullptr;
            const GObjectPtr<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(view), result, &raw_error));
            const GErrorPtr error(raw_error);
            if (!value) {
                answer(*owned, fail(error ? error->message : "The script failed."));
                return;
            }
            const GPtr<char> text(jsc_value_to_json(value.get(), 0));
            // A value with no JSON form, such as undefined, gives no text and is answered as null.
            answer(*owned, text ? json::parse(text.get(), nullptr, false) : json(nullptr));
        };
        webkit_web_view_call_async_javascript_function(window.web_view(), script->c_str(), -1, nullptr,
                                                       nullptr, nullptr, nullptr, done,
                                                       box_for_glib(std::move(pending)));
    }

    /// Answers with the entries of the next context menu the view shows, as the window's own handler left it
    /// (this handler is connected after it), and keeps that menu from popping up and holding the pointer.
    static void next_context_menu(HostWindow& window, Pending pending) {
        const auto on_menu = [](WebKitWebView* view, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                gpointer data) -> gboolean {
            json entries = json::array();
            // The class must be held while its values are looked up; the list copies each name, so
            // it can be let go before the answer.
            auto* actions = static_cast<GEnumClass*>(g_type_class_ref(WEBKIT_TYPE_CONTEXT_MENU_ACTION));
            for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
                auto* item = static_cast<WebKitContextMenuItem*>(node->data);
                const GEnumValue* action =
                    g_enum_get_value(actions, webkit_context_menu_item_get_stock_action(item));
                entries.push_back(webkit_context_menu_item_is_separator(item) ? "separator"
                                  : action != nullptr                         ? action->value_nick
                                                                              : "unknown");
            }
            g_type_class_unref(actions);
            answer(unbox<Pending>(data), entries);
            // One menu only; GLib frees the box once this emission is over.
            g_signal_handlers_disconnect_by_data(view, data);
            // Handled: the emission stops here, so with two requests waiting, the first takes this
            // menu and the second the next one.
            return TRUE;
        };
        const auto release = [](gpointer data, GClosure*) { release_boxed<Pending>(data); };
        // GLib calls `release` whenever the handler goes, so the box is also freed when the view
        // is destroyed without having shown a menu.
        g_signal_connect_data(window.web_view(), "context-menu", G_CALLBACK(+on_menu),
                              box_for_glib(std::move(pending)), +release, GConnectFlags{});
    }

    static void snapshot(HostWindow& window, const json& request, Pending pending) {
        auto file = string_arg("snapshot", request, "path");
        if (!file) {
            answer(pending, fail(file.error()));
            return;
        }
        // The file's path travels with the pending answer, as `request` is gone by the time the
        // image is ready.
        struct Shot {
            Pending pending;
            std::string file;
        };
        const auto done = [](GObject* view, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<Shot> shot = take_boxed<Shot>(data);
            GError* raw_error = nullptr;
            cairo_surface_t* surface =
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &raw_error);
            const GErrorPtr error(raw_error);
            if (surface == nullptr) {
                answer(shot->pending, fail(error ? error->message : "The snapshot failed."));
                return;
            }
            const cairo_status_t written = cairo_surface_write_to_png(surface, shot->file.c_str());
            cairo_surface_destroy(surface);
            answer(shot->pending, written == CAIRO_STATUS_SUCCESS ? Result<json>(json(nullptr))
                                                                  : fail(cairo_status_to_string(written)));
        };
        webkit_web_view_get_snapshot(window.web_view(), WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                     WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, done,
                                     box_for_glib(Shot{std::move(pending), std::move(*file)}));
    }
};

TestDriver::TestDriver(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TestDriver::~TestDriver() = default;

Result<std::unique_ptr<TestDriver>> TestDriver::start(Runtime& runtime) {
    const char* socket_path = std::getenv("VARNHOLT_TEST_DRIVER");
    if (socket_path == nullptr) {
        // A null driver is a success: no test asked for one. Once the variable is set, failing to
        // listen is an error.
        return nullptr;
    }
    // Made on the heap before it listens, so that the address given to GLib stays valid when
    // ownership moves to the driver.
    auto impl = std::make_unique<Impl>(runtime);
    if (auto listening = impl->listen_on(socket_path); !listening) {
        return fail(listening.error());
    }
    return std::make_unique<TestDriver>(Key{}, std::move(impl));
}

} // namespace varnholt
