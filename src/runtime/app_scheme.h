#pragma once
// The application scheme varnholt://localhost/: every page and file of the client, answered from the
// embedded asset table.

#include "runtime/webkit_compat.h"

namespace varnholt {

/// Registers the scheme on `context`, secure (so storage, crypto and workers behave as on https) and
/// CORS-enabled (so module scripts and workers load from it).
void register_application_scheme(WebKitWebContext* context);

} // namespace varnholt
