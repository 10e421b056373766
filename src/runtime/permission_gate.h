#pragma once
// The gate every framework command ("plugin:<family>|<command>") passes before it runs.

#include "lib/result.h"

#include <string_view>

namespace varnholt {

/// Whether `command` is a framework command, which needs a grant, rather than one of the host's own.
bool is_framework_command(std::string_view command);

/// Allows `command` when the allow-list grants it, the window that sent it has a label the grant covers and
/// that window's current page is on the application origin. The label and page are those of the web view the
/// message actually came from; nothing a page sends can stand in for them. Every refusal is the same
/// sentence, so a page learns nothing about which condition failed.
Result<void> check_framework_call(std::string_view command, std::string_view sender_label,
                                  std::string_view sender_page_uri);

} // namespace varnholt
