#pragma once
// Owning handles for GLib, GObject and GTK resources: each resource has exactly one C++ owner and is released
// when that owner goes away. GTK types stay out of this header's users' headers where they can.

#include <glib-object.h>
#include <glib.h>
#include <memory>
#include <utility>

namespace varnholt {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GBytesUnref {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct GSourceUnref {
    void operator()(GSource* source) const { g_source_unref(source); }
};
struct GVariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

/// A strong reference to a GObject of type T.
template <class T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
/// A string or block allocated by GLib.
template <class T> using GPtr = std::unique_ptr<T, GFree>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using GSourcePtr = std::unique_ptr<GSource, GSourceUnref>;
/// A GVariant reference of our own (a floating one is sunk first with g_variant_ref_sink).
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

/// Takes over a reference the caller already owns (a "transfer full" return value).
template <class T> GObjectPtr<T> adopt(T* object) {
    return GObjectPtr<T>(object);
}

/// Takes a reference of our own, sinking a floating one (GTK widgets are created floating).
template <class T> GObjectPtr<T> retain(T* object) {
    return GObjectPtr<T>(static_cast<T*>(g_object_ref_sink(object)));
}

/// Hands `value` to GLib as callback data. GLib owns it from then on and frees it through the destroy
/// notify `release_boxed<T>`, which runs whether or not the callback ever did.
template <class T> gpointer box_for_glib(T value) {
    return std::make_unique<T>(std::move(value)).release();
}
template <class T> void release_boxed(gpointer data) {
    std::unique_ptr<T>(static_cast<T*>(data)).reset();
}
/// Takes boxed data back from GLib, for callbacks that run exactly once and have no destroy notify.
template <class T> std::unique_ptr<T> take_boxed(gpointer data) {
    return std::unique_ptr<T>(static_cast<T*>(data));
}
template <class T> T& unbox(gpointer data) {
    return *static_cast<T*>(data);
}

/// Runs `callback(data)` on a later turn of the loop that owns `context` (never right away, not even on that
/// loop's own thread), then releases `data` with `release`.
inline void post_to_loop(GMainContext* context, GSourceFunc callback, gpointer data, GDestroyNotify release,
                         int priority = G_PRIORITY_DEFAULT) {
    const GSourcePtr source(g_idle_source_new());
    g_source_set_priority(source.get(), priority);
    g_source_set_callback(source.get(), callback, data, release);
    g_source_attach(source.get(), context);
}

} // namespace varnholt
