#pragma once
// Taking a command's arguments by key. Each failure is the sentence the call rejects with; it names the
// command and the key.

#include "lib/page_json.h"
#include "lib/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

Result<std::string> string_arg(std::string_view command, const PageJson& args, std::string_view key);
Result<bool> bool_arg(std::string_view command, const PageJson& args, std::string_view key);
/// A finite number, rounded to the nearest integer, within what a screen coordinate can be.
Result<int> pixel_arg(std::string_view command, const PageJson& args, std::string_view key);
Result<std::reference_wrapper<const PageJson>> object_arg(std::string_view command, const PageJson& args,
                                                          std::string_view key);
/// Any JSON value; a missing key is an error, an explicit null is a value.
Result<std::reference_wrapper<const PageJson>> value_arg(std::string_view command, const PageJson& args,
                                                         std::string_view key);

/// Optional keys: nothing when absent or null, an error when present with the wrong type.
Result<std::optional<std::string>> optional_string_arg(std::string_view command, const PageJson& args,
                                                       std::string_view key);
Result<std::optional<bool>> optional_bool_arg(std::string_view command, const PageJson& args,
                                              std::string_view key);
Result<std::optional<int>> optional_pixel_arg(std::string_view command, const PageJson& args,
                                              std::string_view key);

} // namespace varnholt
