/*
 * Decides whether a framework command or a window label falls under the grant, by searching the
 * generated tables.
 */
#include "app_context/context.h"
#include "generated.h"

#include <algorithm>

namespace varnholt::app_context {

bool AllowList::grants(std::string_view command) {
    // The binary search needs the generated commands to be sorted; an unsorted list would make
    // granted commands fail.
    return std::ranges::binary_search(generated::allowed_commands, command);
}

bool AllowList::covers_label(std::string_view label) {
    return std::ranges::any_of(generated::window_patterns, [label](std::string_view pattern) {
        if (pattern.ends_with('*'))
            return label.starts_with(pattern.substr(0, pattern.size() - 1));
        return label == pattern;
    });
}

std::span<const std::string_view> AllowList::commands() {
    return generated::allowed_commands;
}

} // namespace varnholt::app_context
