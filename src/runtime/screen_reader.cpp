/*
 * Asks the session bus asynchronously for a proxy of the accessibility launcher and turns its
 * cached property into one of three states. The constructor starts the request, `on_ready` keeps
 * the proxy and connects two signals, and from then on both signals lead to `report`, which
 * rereads the property and passes it on. The `Bus` is the data pointer of these callbacks, so the
 * destructor has to cut them off before it is freed.
 */
#include "runtime/screen_reader.h"

#include "runtime/glib_ptr.h"

#include <gio/gio.h>

namespace varnholt {

ScreenReader screen_reader_from(GVariant* enabled) {
    if (enabled == nullptr || !g_variant_is_of_type(enabled, G_VARIANT_TYPE_BOOLEAN)) {
        return ScreenReader::Unknown;
    }
    return g_variant_get_boolean(enabled) ? ScreenReader::On : ScreenReader::Off;
}

struct ScreenReaderWatch::Bus {
    explicit Bus(std::function<void(ScreenReader)> on_change) : changed(std::move(on_change)) {}

    std::function<void(ScreenReader)> changed;
    GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    GObjectPtr<GDBusProxy> proxy;
    gulong properties_handler = 0;
    gulong owner_handler = 0;

    // The proxy keeps the launcher's properties, forgets them when the launcher leaves the bus (a change of
    // properties) and loads them again when it comes back (a change of owner); each of those passes here.
    void report() const {
        GVariantPtr enabled(g_dbus_proxy_get_cached_property(proxy.get(), "ScreenReaderEnabled"));
        changed(screen_reader_from(enabled.get()));
    }

    static void on_properties(GDBusProxy*, GVariant*, GStrv, gpointer data) {
        static_cast<Bus*>(data)->report();
    }

    static void on_owner(GObject*, GParamSpec*, gpointer data) { static_cast<Bus*>(data)->report(); }

    static void on_ready(GObject*, GAsyncResult* result, gpointer data) {
        GError* raw_error = nullptr;
        GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, &raw_error);
        GErrorPtr error(raw_error);
        // Cancelling still completes the call, later and on the main loop, when the `Bus` behind
        // `data` has been freed. So this test comes before `data` is touched.
        if (error != nullptr && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            return; // the watch is gone
        }
        auto* self = static_cast<Bus*>(data);
        if (proxy == nullptr) {
            self->changed(ScreenReader::Unknown);
            return;
        }
        self->proxy = adopt(proxy);
        self->properties_handler =
            g_signal_connect(proxy, "g-properties-changed", G_CALLBACK(on_properties), self);
        self->owner_handler = g_signal_connect(proxy, "notify::g-name-owner", G_CALLBACK(on_owner), self);
        // No signal tells of the properties loaded while the proxy was being made, so the first
        // state is reported by hand.
        self->report();
    }
};

ScreenReaderWatch::ScreenReaderWatch(std::function<void(ScreenReader)> changed)
    : bus_(std::make_unique<Bus>(std::move(changed))) {
    g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START, nullptr,
                             "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", bus_->cancellable.get(),
                             Bus::on_ready, bus_.get());
}

ScreenReaderWatch::~ScreenReaderWatch() {
    g_cancellable_cancel(bus_->cancellable.get());
    if (bus_->proxy != nullptr) {
        // Something else may still hold the proxy, and a later signal would call back with a freed
        // `Bus`.
        g_signal_handler_disconnect(bus_->proxy.get(), bus_->properties_handler);
        g_signal_handler_disconnect(bus_->proxy.get(), bus_->owner_handler);
    }
}

} // namespace varnholt
