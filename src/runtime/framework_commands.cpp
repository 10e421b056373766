/*
 * Runs the built-in commands that a page calls by name. A constant table pairs each name with a
 * handler; the dispatcher finds the entry, bundles the host, the calling window and the command
 * name into a Scope, and finishes the reply with whatever the handler returns. Handlers read their
 * arguments through the shared argument helpers, so a bad argument becomes a sentence naming the
 * command. Listening changes the calling window itself, while the commands that act on a window
 * find it by its label argument. Emitted events go through the host's event queue to keep their
 * order.
 */
#include "runtime/framework_commands.h"

#include "runtime/command_args.h"
#include "runtime/host_window.h"
#include "runtime/monitors.h"
#include "runtime/window_registry.h"

#include <algorithm>
#include <array>

namespace varnholt {

namespace {

// Holds references and a view, so it is good only while the handler runs. Work that outlives the
// call must take its own copies, as emit_to does.
struct Scope {
    FrameworkHost& host;
    HostWindow& sender;
    std::string_view command;
};

using Handler = Result<PageJson> (*)(Scope&, const PageJson& args);

// The wording of the rule that is_valid_name applies; the two have to change together.
constexpr std::string_view name_rule = "letters, digits, '-', '/', ':' and '_'";

Result<std::string> event_name(Scope& scope, const PageJson& args) {
    auto event = string_arg(scope.command, args, "event");
    // The name is tested only if a string was found; otherwise the failure from string_arg passes
    // through unchanged.
    if (event && !is_valid_name(*event)) {
        return fail("The event name " + *event + " may only hold " + std::string(name_rule) + ".");
    }
    return event;
}

/// The window a window command acts on, named by its `label` argument.
Result<HostWindow*> target_window(Scope& scope, const PageJson& args) {
    auto label = string_arg(scope.command, args, "label");
    if (!label) {
        return fail(label.error());
    }
    HostWindow* window = scope.host.windows().find(*label);
    if (window == nullptr) {
        return fail("There is no window labelled " + *label + ".");
    }
    return window;
}

PageJson position_json(PixelPoint p) {
    return {{"x", p.x}, {"y", p.y}};
}
PageJson size_json(PixelSize s) {
    return {{"width", s.width}, {"height", s.height}};
}

// --- event ---

/// Null for a step that succeeded, else its failure.
Result<PageJson> null_or(const Result<void>& step) {
    if (!step) {
        return fail(step.error());
    }
    return PageJson(nullptr);
}

// The subscription belongs to the calling window, so a page cannot subscribe another window from
// here.
Result<PageJson> listen(Scope& scope, const PageJson& args) {
    auto event = event_name(scope, args);
    if (!event) {
        return fail(event.error());
    }
    scope.sender.listen(std::move(*event));
    return PageJson(nullptr);
}

Result<PageJson> unlisten(Scope& scope, const PageJson& args) {
    auto event = event_name(scope, args);
    if (!event) {
        return fail(event.error());
    }
    scope.sender.unlisten(*event);
    return PageJson(nullptr);
}

Result<PageJson> emit(Scope& scope, const PageJson& args) {
    auto event = event_name(scope, args);
    if (!event) {
        return fail(event.error());
    }
    // A missing payload is sent as null. Calling value() on something that is not an object would
    // throw, but event_name has already failed for such arguments.
    const PageJson payload = args.value("payload", PageJson(nullptr));
    return null_or(scope.host.events().emit(*event, payload));
}

/// The label an emit_to target names: a label, or an object with a label.
Result<std::string> target_label(Scope& scope, const PageJson& args) {
    // Both {"target": "main"} and {"target": {"label": "main"}} give "main". If the object has no
    // label, the failure names the key "label" rather than "target".
    const auto target = args.find("target");
    if (target != args.end() && target->is_object()) {
        return string_arg(scope.command, *target, "label");
    }
    return string_arg(scope.command, args, "target");
}

Result<PageJson> emit_to(Scope& scope, const PageJson& args) {
    auto label = target_label(scope, args);
    if (!label) {
        return fail(label.error());
    }
    auto event = event_name(scope, args);
    if (!event) {
        return fail(event.error());
    }
    // Turned into text now, so the task owns a plain string and needs nothing from `args` later.
    // Invalid UTF-8 is replaced because the default handling in dump() would throw.
    std::string payload =
        args.value("payload", PageJson(nullptr)).dump(-1, ' ', false, PageJson::error_handler_t::replace);
    // Through the hub's queue, so it keeps its place among the events emitted before it.
    WindowRegistry& windows = scope.host.windows();
    // The window is looked up when the task runs, not when it is posted, so the label's meaning is
    // settled at the event's turn in the queue. The registry is captured by reference and must
    // outlive the queued tasks; the strings are owned by the task.
    return null_or(scope.host.events().post(
        [&windows, label = std::move(*label), event = std::move(*event), payload = std::move(payload)] {
            // A label without a window, or a window not listening for the event, is passed over
            // silently. The call does not fail for it, since its answer tells only whether the
            // task was queued.
            if (HostWindow* window = windows.find(label); window != nullptr && window->listens(event)) {
                // The event carries an empty token, so nobody is told when the window has handled
                // it. The array holds one pointer because deliver() takes a run of events.
                const HostEvent single{event, payload, {}};
                const HostEvent* const events[] = {&single};
                window->deliver(events);
            }
        }));
}

// --- webview ---

Result<PageJson> create_webview_window(Scope& scope, const PageJson& args) {
    auto options_arg = object_arg(scope.command, args, "options");
    if (!options_arg) {
        return fail(options_arg.error());
    }
    const PageJson& given = options_arg->get();
    const std::string_view command = scope.command;
    WindowOptions options;
    options.title = std::string(scope.host.identity().product_name);
    options.url = "index.html";
    // Each option given replaces its default; the first one of the wrong type is the error.
    std::string error;
    // A failure is noted instead of returned, so the options can be read one after another without
    // a check between them. The first star opens the Result and the second the optional inside it.
    // With a "width" of "wide" and a "height" of true, the sentence about the width is kept and
    // the one about the height is dropped.
    const auto take = [&error](auto result, auto& into) {
        if (!result) {
            error = error.empty() ? result.error() : error;
        } else if (*result) {
            into = **result;
        }
    };
    // The label is the one option that must be given, so its failure ends the command before the
    // others are read.
    if (auto label = string_arg(command, given, "label"); label) {
        options.label = *label;
    } else {
        return fail(label.error());
    }
    take(optional_string_arg(command, given, "url"), options.url);
    take(optional_string_arg(command, given, "title"), options.title);
    take(optional_pixel_arg(command, given, "width"), options.width);
    take(optional_pixel_arg(command, given, "height"), options.height);
    take(optional_pixel_arg(command, given, "minWidth"), options.min_width);
    take(optional_pixel_arg(command, given, "minHeight"), options.min_height);
    take(optional_bool_arg(command, given, "resizable"), options.resizable);
    take(optional_bool_arg(command, given, "decorations"), options.decorations);
    take(optional_bool_arg(command, given, "focus"), options.focus);
    take(optional_bool_arg(command, given, "focusable"), options.focusable);
    take(optional_bool_arg(command, given, "alwaysOnTop"), options.always_on_top);
    take(optional_bool_arg(command, given, "visible"), options.visible);
    // By now `options` may be partly filled in, but it is local, so one bad option means that no
    // window is asked for at all.
    if (!error.empty()) {
        return fail(error);
    }
    // The null answer says only that the request was handed to the host; a page cannot take it as
    // a sign that the window is already there.
    scope.host.open_window_later(std::move(options));
    return PageJson(nullptr);
}

Result<PageJson> get_all_webviews(Scope& scope, const PageJson&) {
    PageJson views = PageJson::array();
    for (const HostWindow* window : scope.host.windows().all()) {
        // Both keys carry the same label, as a web view has no label apart from its window's.
        views.push_back({{"label", window->label()}, {"windowLabel", window->label()}});
    }
    return views;
}

// --- window ---

Result<PageJson> get_all_windows(Scope& scope, const PageJson&) {
    PageJson labels = PageJson::array();
    for (const HostWindow* window : scope.host.windows().all()) {
        labels.push_back(window->label());
    }
    return labels;
}

Result<PageJson> available_monitors(Scope&, const PageJson&) {
    PageJson monitors = PageJson::array();
    for (const MonitorArea& m : display_monitors()) {
        monitors.push_back({{"name", m.name},
                            {"position", {{"x", m.x}, {"y", m.y}}},
                            {"size", {{"width", m.width}, {"height", m.height}}},
                            {"scaleFactor", m.scale_factor}});
    }
    return monitors;
}

/// A command on the target window that takes nothing else and answers null.
template <void (*act)(HostWindow&)> Result<PageJson> window_action(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    if (!window) {
        return fail(window.error());
    }
    // The first star opens the Result, the second follows the window pointer, which target_window
    // never leaves null on success.
    act(**window);
    return PageJson(nullptr);
}

/// A query of the target window.
template <PageJson (*read)(const HostWindow&)>
Result<PageJson> window_query(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    if (!window) {
        return fail(window.error());
    }
    return read(**window);
}

Result<PageJson> set_position(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    auto x = pixel_arg(scope.command, args, "x");
    auto y = pixel_arg(scope.command, args, "y");
    // All three are read before anything is done, so the window moves only when each is usable.
    // When several are wrong the window's failure is reported first, then that of x, then y: an
    // unknown label with no x gives the sentence about the label.
    if (!window || !x || !y) {
        return fail(!window ? window.error() : !x ? x.error() : y.error());
    }
    (*window)->move_to({*x, *y});
    return PageJson(nullptr);
}

Result<PageJson> set_size(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    auto width = pixel_arg(scope.command, args, "width");
    auto height = pixel_arg(scope.command, args, "height");
    // As in set_position, one bad argument leaves the window untouched, and the label's failure
    // comes before those of the sizes.
    if (!window || !width || !height) {
        return fail(!window ? window.error() : !width ? width.error() : height.error());
    }
    (*window)->resize_inner({*width, *height});
    return PageJson(nullptr);
}

Result<PageJson> set_always_on_top(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    // Only a JSON true or false will do; 1 or "true" is refused.
    auto value = bool_arg(scope.command, args, "value");
    if (!window || !value) {
        return fail(!window ? window.error() : value.error());
    }
    (*window)->set_always_on_top(*value);
    return PageJson(nullptr);
}

Result<PageJson> set_title(Scope& scope, const PageJson& args) {
    auto window = target_window(scope, args);
    // An empty string is accepted as a title; an absent key, a null or another type is not.
    auto value = string_arg(scope.command, args, "value");
    if (!window || !value) {
        return fail(!window ? window.error() : value.error());
    }
    (*window)->set_title(*value);
    return PageJson(nullptr);
}

// --- app ---

template <std::string_view app_context::Identity::*field>
Result<PageJson> identity_field(Scope& scope, const PageJson&) {
    // The field is chosen by a member pointer in the template, so one function body serves the
    // three identity commands.
    return PageJson(std::string(scope.host.identity().*field));
}

// The handler is a plain function pointer and can hold no state; what it needs arrives in the
// Scope and the arguments.
struct Command {
    std::string_view name;
    Handler run;
};

// The captureless lambdas are template arguments, so each use of window_query or window_action is
// an ordinary function that fits Handler, and the table can be a compile-time constant. A new
// command needs its entry here to be reachable.
constexpr std::array commands{
    Command{"plugin:event|listen", listen},
    Command{"plugin:event|unlisten", unlisten},
    Command{"plugin:event|emit", emit},
    Command{"plugin:event|emit_to", emit_to},
    Command{"plugin:webview|create_webview_window", create_webview_window},
    Command{"plugin:webview|get_all_webviews", get_all_webviews},
    Command{"plugin:window|get_all_windows", get_all_windows},
    Command{"plugin:window|available_monitors", available_monitors},
    Command{"plugin:window|outer_position",
            window_query<[](const HostWindow& w) { return position_json(w.outer_position()); }>},
    Command{"plugin:window|outer_size",
            window_query<[](const HostWindow& w) { return size_json(w.outer_size()); }>},
    Command{"plugin:window|inner_size",
            window_query<[](const HostWindow& w) { return size_json(w.inner_size()); }>},
    Command{"plugin:window|set_position", set_position},
    Command{"plugin:window|set_size", set_size},
    Command{"plugin:window|show", window_action<[](HostWindow& w) { w.show(); }>},
    Command{"plugin:window|unminimize", window_action<[](HostWindow& w) { w.unminimize(); }>},
    Command{"plugin:window|set_focus", window_action<[](HostWindow& w) { w.focus(); }>},
    Command{"plugin:window|close", window_action<[](HostWindow& w) { w.request_close(); }>},
    Command{"plugin:window|set_always_on_top", set_always_on_top},
    Command{"plugin:window|set_title", set_title},
    Command{"plugin:app|version", identity_field<&app_context::Identity::version>},
    Command{"plugin:app|name", identity_field<&app_context::Identity::product_name>},
    Command{"plugin:app|identifier", identity_field<&app_context::Identity::identifier>},
};

} // namespace

bool run_framework_command(FrameworkHost& host, HostWindow& sender, std::string_view command,
                           const PageJson& args, Reply& reply) {
    // Names must match in full, with case and the "plugin:" prefix included.
    const auto found = std::ranges::find(commands, command, &Command::name);
    // The reply is left untouched here, so the caller can still have the command answered some
    // other way.
    if (found == commands.end()) {
        return false;
    }
    Scope scope{host, sender, command};
    // Success and failure both finish the reply. The true below therefore means that the command
    // was known, not that it succeeded.
    reply.finish(found->run(scope, args));
    return true;
}

// The empty check is needed because all_of is true for an empty range. The ASCII test ignores the
// locale, so the bytes of an accented letter are refused. For example, "tab:opened/1" passes,
// while "tab opened" fails on its space.
bool is_valid_name(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return g_ascii_isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
    });
}

} // namespace varnholt
