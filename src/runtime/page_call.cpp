/*
 * Checks the JSON text of a page's call before anything acts on it, and turns a call's result back
 * into JSON text.
 */
#include "runtime/page_call.h"

namespace varnholt {

Result<PageCall> parse_page_call(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the same check as an array or a number.
    PageJson message = PageJson::parse(text, nullptr, false);
    if (!message.is_object()) {
        return fail("The host received a call it could not read.");
    }
    const auto command = message.find("cmd");
    if (command == message.end() || !command->is_string() || command->get_ref<const std::string&>().empty()) {
        return fail("The host received a call without a command name.");
    }
    PageCall call{command->get<std::string>(), PageJson::object()};
    // Missing or null args leave the empty object set above, so commands can look up keys without
    // checking the type.
    if (const auto args = message.find("args"); args != message.end() && !args->is_null()) {
        if (!args->is_object()) {
            return fail("The arguments of " + call.command + " must be an object.");
        }
        call.args = std::move(*args);
    }
    return call;
}

std::string reply_envelope(const Result<PageJson>& result) {
    const PageJson envelope = result ? PageJson{{"ok", *result}} : PageJson{{"error", result.error()}};
    // Text from the operating system or the game may not be valid UTF-8; it is replaced, never a failure.
    return envelope.dump(-1, ' ', false, PageJson::error_handler_t::replace);
}

} // namespace varnholt
