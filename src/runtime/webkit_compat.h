#pragma once
// The one place that knows which WebKitGTK and GTK versions the runtime needs. Every GTK or WebKit source
// of the runtime includes this header instead of the toolkit headers.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

// Script messages with replies and webkit_web_view_call_async_javascript_function arrived in 2.40.
#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "The host needs WebKitGTK 4.1 at version 2.40 or later."
#endif

#if !GTK_CHECK_VERSION(3, 24, 0)
#error "The host needs GTK 3.24 or later."
#endif
