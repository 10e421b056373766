/*
 * Tells by name prefix which commands need a grant, and lets such a command through only when its
 * name, the window's label and the page's address all pass.
 */
#include "runtime/permission_gate.h"

#include "runtime/app_origin.h"

#include <app_context/context.h>
#include <string>

namespace varnholt {

bool is_framework_command(std::string_view command) {
    return command.starts_with("plugin:");
}

Result<void> check_framework_call(std::string_view command, std::string_view sender_label,
                                  std::string_view sender_page_uri) {
    using app_context::AllowList;
    if (AllowList::grants(command) && AllowList::covers_label(sender_label) &&
        is_application_uri(sender_page_uri)) {
        return {};
    }
    return fail("This window is not allowed to use " + std::string(command) + ".");
}

} // namespace varnholt
