#pragma once
// The framework's own commands ("plugin:<family>|<command>") that the client supports: events, windows,
// web views and the application's identity. They run on the event-loop thread after the permission gate.

#include "lib/page_json.h"
#include "runtime/event_hub.h"
#include "runtime/reply.h"

#include <app_context/context.h>
#include <string_view>

namespace varnholt {

class HostWindow;
class WindowRegistry;
struct WindowOptions;

/// What the framework commands act on; the runtime provides it.
class FrameworkHost {
  public:
    virtual ~FrameworkHost() = default;
    virtual WindowRegistry& windows() = 0;
    virtual EventHub& events() = 0;
    virtual const app_context::Identity& identity() const = 0;
    /// Opens a window on a later loop turn, then emits "window-created" {label}, or "window-error"
    /// {label, error} when it cannot (a label in use or not allowed, a page not of the client).
    virtual void open_window_later(WindowOptions options) = 0;
};

/// Runs `command` for a page shown in `sender`. Returns false, leaving `reply` untouched, when the client
/// does not support the command.
bool run_framework_command(FrameworkHost& host, HostWindow& sender, std::string_view command,
                           const PageJson& args, Reply& reply);

/// Names of events and windows: one or more letters, digits, '-', '/', ':' and '_'.
bool is_valid_name(std::string_view name);

} // namespace varnholt
