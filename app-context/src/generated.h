#pragma once
// The data the build generates from the configuration files (gen_context) and from the web build
// (pack_assets). Only this library's sources read it; everybody else goes through context.h.

#include "app_context/context.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt::app_context::generated {

struct PageHashes {
    std::string_view page;
    std::span<const std::string_view> hashes;
};

extern const Identity identity;
extern const MainWindow main_window;
/// The policy as configured, and the policy that goes with pages: the same text with the script hashes
/// added to script-src.
extern const std::string_view content_security_policy;
extern const std::string_view page_content_security_policy;
extern const Updater updater;
extern const Icon icon;
extern const std::span<const std::string_view> script_hashes;
extern const std::span<const PageHashes> page_hashes;
/// Every granted framework command, sorted.
extern const std::span<const std::string_view> allowed_commands;
/// The label patterns of the grant: a name, or a prefix followed by "*".
extern const std::span<const std::string_view> window_patterns;

} // namespace varnholt::app_context::generated
