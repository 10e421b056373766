#include "lib/run.h"

#include "lib/command_table.h"
#include "lib/host_state.h"
#include "runtime/event_hub.h"
#include "runtime/runtime.h"
#include "runtime/task_pool.h"

#include <app_context/context.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <pthread.h>
#include <string>

#ifdef VARNHOLT_TEST_BUILD
#include "runtime/test_driver.h"
#endif

namespace varnholt {

namespace {

// The generated context is large; building it wants more stack than a default thread may have.
constexpr std::size_t context_stack_bytes = std::size_t{8} * 1024 * 1024;
// Threads for the asynchronous commands (update checks, link opening): they mostly wait on the network.
constexpr std::size_t blocking_threads = 4;

/// Ends the process with `status`. Through exit(), not _Exit(): WebKit's exit handlers are what make its
/// storage process write the pages' last localStorage changes to disk; without them the changes of the
/// last second or so before the main window closed are lost.
[[noreturn]] void end_process(int status) {
    std::exit(status);
}

[[noreturn]] void fail_start(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    end_process(101);
}

/// What the context thread hands back.
struct ContextBuild {
    std::optional<app_context::Context> context;
    std::string panic;
};

void* build_context_thread(void* data) {
    pthread_setname_np(pthread_self(), "build-context");
    auto& build = *static_cast<ContextBuild*>(data);
    try {
        build.context = app_context::build_context();
    } catch (const std::exception& error) {
        build.panic = error.what();
    } catch (...) {
        build.panic = "unknown error";
    }
    return nullptr;
}

class ThreadAttributes {
  public:
    ThreadAttributes() { created_ = pthread_attr_init(&attributes_) == 0; }
    ~ThreadAttributes() {
        if (created_) {
            pthread_attr_destroy(&attributes_);
        }
    }
    ThreadAttributes(const ThreadAttributes&) = delete;
    ThreadAttributes& operator=(const ThreadAttributes&) = delete;
    pthread_attr_t* get() { return created_ ? &attributes_ : nullptr; }

  private:
    pthread_attr_t attributes_{};
    bool created_ = false;
};

/// Builds the application context on a thread of its own with an 8 MiB stack and waits for it.
app_context::Context build_context_on_own_thread() {
    const auto cannot_start = [](int error) {
        fail_start("unable to create thread with 8MiB stack: " + os_error_text(error));
    };
    ThreadAttributes attributes;
    if (attributes.get() == nullptr) {
        cannot_start(ENOMEM);
    }
    if (const int error = pthread_attr_setstacksize(attributes.get(), context_stack_bytes); error != 0) {
        cannot_start(error);
    }
    ContextBuild build;
    pthread_t thread;
    if (const int error = pthread_create(&thread, attributes.get(), build_context_thread, &build);
        error != 0) {
        cannot_start(error);
    }
    pthread_join(thread, nullptr);
    if (!build.context) {
        fail_start("the generated application context panicked during creation: " + build.panic);
    }
    return std::move(*build.context);
}

/// Only the event that reports the window labelled exactly "main" destroyed ends the application; closing
/// requests, pop-outs and every other event change nothing here.
void handle_window_event(Runtime& runtime, std::string_view label, WindowEvent event) {
    if (label == "main" && event == WindowEvent::destroyed) {
        runtime.exit(0);
    }
}

/// The setup hook: nothing to do once the configured window exists.
Result<void> setup_app() {
    return {};
}

#ifdef VARNHOLT_TEST_BUILD
/// The test build can be pointed at a local feed: its address, the key its packages are signed with and the
/// certificate authority of its server. Each setting is replaced only when its variable is set.
void use_test_update_feed(UpdateSettings& settings) {
    const auto take = [](const char* name, std::string& into) {
        if (const char* value = std::getenv(name); value != nullptr) {
            into = value;
        }
    };
    take("VARNHOLT_TEST_UPDATE_FEED", settings.endpoint);
    take("VARNHOLT_TEST_UPDATE_KEY", settings.pubkey_base64);
    take("VARNHOLT_TEST_UPDATE_CA", settings.ca_file);
}
#endif

} // namespace

void run() {
    // Managed state, before anything that could hand it to a command.
    EventHub events;
    TaskPool blocking(blocking_threads);
    HostState state{{}, {}, events, blocking};

    Runtime* application = nullptr;
    RuntimeHandlers handlers{
        .invoke = [&state](std::string_view name, const PageJson& args,
                           Reply& reply) { return handle_invoke(state, name, args, reply); },
        .window_event =
            [&application](std::string_view label, WindowEvent event) {
                if (application != nullptr) {
                    handle_window_event(*application, label, event);
                }
            },
        .setup = setup_app,
    };

    const app_context::Context context = build_context_on_own_thread();
    state.update_settings = UpdateSettings{
        .endpoint = std::string(context.updater.endpoint),
        .pubkey_base64 = std::string(context.updater.pubkey),
        .current_version = std::string(context.identity.version),
        .executable_path = "/proc/self/exe",
        .ca_file = {},
    };
#ifdef VARNHOLT_TEST_BUILD
    use_test_update_feed(state.update_settings);
#endif

    RuntimeOptions options;
#ifdef VARNHOLT_TEST_BUILD
    options.console_to_stdout = true;
#endif
    auto built = Runtime::build(context, events, std::move(handlers), options);
    if (!built) {
        fail_start("error while building the new client: " + built.error());
    }
    std::unique_ptr<Runtime> runtime = std::move(*built);
    application = runtime.get();

#ifdef VARNHOLT_TEST_BUILD
    auto driver = TestDriver::start(*runtime);
    if (!driver) {
        fail_start(driver.error());
    }
#endif

    const Result<int> ended = runtime->run();
    if (!ended) {
        fail_start("Failed to setup app: " + ended.error());
    }
#ifdef VARNHOLT_TEST_BUILD
    driver->reset();
#endif
    application = nullptr;
    runtime.reset();
    events.shut_down();
    end_process(*ended);
}

} // namespace varnholt
