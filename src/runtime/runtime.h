#pragma once
// The client's own web-view runtime: the application with its windows, its web context and scheme, the
// bridge from pages to commands and the events back, the permission gate and the window-geometry store.

#include "lib/page_json.h"
#include "lib/result.h"
#include "runtime/event_hub.h"
#include "runtime/reply.h"

#include <app_context/context.h>
#include <functional>
#include <memory>
#include <string_view>

namespace varnholt {

class WindowRegistry;

enum class WindowEvent {
    close_requested, // the user (or a page) asked the window to close; it is still there
    destroyed,       // the window is gone
};

struct RuntimeHandlers {
    /// The application's own commands: runs `name` and returns true, or returns false, leaving the reply
    /// untouched, when no command has that name.
    std::function<bool(std::string_view name, const PageJson& args, Reply& reply)> invoke;
    /// Every event of every window, with the window's label.
    std::function<void(std::string_view label, WindowEvent event)> window_event;
    /// Runs once when the loop is ready, right after the configured window was created.
    std::function<Result<void>()> setup;
};

struct RuntimeOptions {
    /// Page console messages go to standard output (test builds only).
    bool console_to_stdout = false;
};

class Runtime {
    struct Key {
        explicit Key() = default;
    };

  public:
    struct Impl;
    /// Use build(); the key keeps construction inside the class.
    Runtime(Key, std::unique_ptr<Impl> impl);

    /// Builds the application: the toolkit on X11, the shared web context with its persistent storage, the
    /// application scheme and the geometry store. Fails with the reason when any of it cannot be set up.
    static Result<std::unique_ptr<Runtime>> build(const app_context::Context& context, EventHub& events,
                                                  RuntimeHandlers handlers, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Creates the configured window, runs the setup hook and dispatches events until exit() is called;
    /// returns the exit status then. Fails when the configured window cannot be created.
    Result<int> run();
    /// Ends the application with `status`: the window states are saved, every window closes and run()
    /// returns.
    void exit(int status);

    /// The open windows (for the test build's driver).
    WindowRegistry& windows();

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace varnholt
