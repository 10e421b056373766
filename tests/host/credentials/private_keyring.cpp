/*
 * Prepares and inspects the keyring for the credential tests. One function makes the default
 * collection through raw D-Bus calls, passing the session path from the first reply into the
 * second call and the collection path from that into the third. The others search for items by
 * service and account through libsecret, then read, count or overwrite them. GLib and libsecret
 * objects are held in unique_ptr types, so early returns release them.
 */
#include "private_keyring.h"

#include <libsecret/secret.h>
#include <memory>

namespace varnholt::test {
namespace {

// unique_ptr does not call its deleter for a null pointer, so g_error_free and the unref functions
// are not handed one after a call that set no error.
template <auto free_function> struct Deleter {
    template <class T> void operator()(T* pointer) const { free_function(pointer); }
};
using ErrorPtr = std::unique_ptr<GError, Deleter<g_error_free>>;
using VariantPtr = std::unique_ptr<GVariant, Deleter<g_variant_unref>>;
using ConnectionPtr = std::unique_ptr<GDBusConnection, Deleter<g_object_unref>>;
using HashTablePtr = std::unique_ptr<GHashTable, Deleter<g_hash_table_unref>>;
using SecretValuePtr = std::unique_ptr<SecretValue, Deleter<secret_value_unref>>;

// Releases the items as well as the list nodes; g_list_free alone would leak the reference held on
// each item. The wrapper gives Deleter a function with a single argument.
void free_item_list(GList* items) {
    g_list_free_full(items, g_object_unref);
}
using ItemListPtr = std::unique_ptr<GList, Deleter<free_item_list>>;

// Matches on the two attributes alone, whatever schema name the client gives its items.
const SecretSchema attribute_schema = {
    "org.example.AnySchema",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

ItemListPtr find_items(std::string_view service, std::string_view account) {
    // A string_view need not end in a NUL, which the C functions below require, so both are copied
    // first.
    const std::string service_text(service), account_text(account);
    const HashTablePtr attributes(secret_attributes_build(&attribute_schema, "service", service_text.c_str(),
                                                          "account", account_text.c_str(), nullptr));
    GError* error = nullptr;
    // SECRET_SEARCH_ALL returns every match instead of just one, which the item count depends on.
    // Loading the secrets here lets stored_secret read them without another call to the service.
    ItemListPtr items(secret_service_search_sync(
        nullptr, &attribute_schema, attributes.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        nullptr, &error));
    // Frees the error without reporting it. A failed search therefore looks like one without
    // matches: both give an empty list.
    ErrorPtr owned(error);
    return items;
}

// Makes one blocking call on the service's root object. A reply of another type than reply_type
// counts as a failure. The failure text is written only when null is returned, so callers test the
// reply first.
VariantPtr call(GDBusConnection* bus, const char* interface, const char* method, GVariant* parameters,
                const char* reply_type, std::string& failure) {
    GError* error = nullptr;
    VariantPtr reply(g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                 interface, method, parameters, G_VARIANT_TYPE(reply_type),
                                                 G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error));
    const ErrorPtr owned(error);
    if (!reply) {
        // The message is copied while "owned" still holds the error.
        failure = std::string(method) + ": " + (error ? error->message : "no reply");
    }
    return reply;
}

} // namespace

// Stops at the first failing step and returns its text. The order is fixed, as each call needs a
// path from the reply before it.
std::optional<std::string> create_login_collection() {
    GError* error = nullptr;
    const ConnectionPtr bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
    const ErrorPtr owned(error);
    if (!bus) {
        return std::string("no session bus: ") + error->message;
    }
    std::string failure;
    // A plain session: the master password travels unencrypted, which is fine for an empty one.
    const auto session = call(bus.get(), "org.freedesktop.Secret.Service", "OpenSession",
                              g_variant_new("(sv)", "plain", g_variant_new_string("")), "(vo)", failure);
    if (!session) {
        return failure;
    }
    // The "&o" format borrows the string from the reply, so the path is valid only as long as the
    // session variable lives.
    const gchar* session_path = nullptr;
    g_variant_get_child(session.get(), 1, "&o", &session_path);

    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Collection.Label",
                          g_variant_new_string("login"));
    // The secret is a structure of session path, parameters, value and content type. A plain
    // session needs no parameters, so that array is empty, and the empty value is the empty
    // password.
    GVariant* no_bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, nullptr, 0, 1);
    // The new variants are floating references, which the enclosing g_variant_new and finally the
    // D-Bus call take over. That is why none of them is released here.
    GVariant* master =
        g_variant_new("(o@ay@ays)", session_path, no_bytes,
                      g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, nullptr, 0, 1), "text/plain");
    const auto created = call(bus.get(), "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                              "CreateWithMasterPassword",
                              g_variant_new("(a{sv}@(oayays))", &properties, master), "(o)", failure);
    if (!created) {
        return failure;
    }
    // Borrowed from the reply as well, so "created" must outlive the SetAlias call.
    const gchar* collection = nullptr;
    g_variant_get_child(created.get(), 0, "&o", &collection);
    const auto aliased = call(bus.get(), "org.freedesktop.Secret.Service", "SetAlias",
                              g_variant_new("(so)", "default", collection), "()", failure);
    if (!aliased) {
        return failure;
    }
    return std::nullopt;
}

std::optional<std::string> stored_secret(std::string_view service, std::string_view account) {
    const auto items = find_items(service, account);
    if (!items) {
        return std::nullopt;
    }
    // Looks at the first match only; a test that cares about duplicates has to call
    // stored_item_count too.
    const SecretValuePtr value(secret_item_get_secret(static_cast<SecretItem*>(items->data)));
    if (!value) {
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // Built with the length, so a secret containing NUL bytes comes back whole.
    return std::string(bytes, length);
}

int stored_item_count(std::string_view service, std::string_view account) {
    const auto items = find_items(service, account);
    // A null list has length 0, so no matches needs no special case.
    return static_cast<int>(g_list_length(items.get()));
}

bool replace_secret_with_bytes(std::string_view service, std::string_view account, std::string_view bytes) {
    const auto items = find_items(service, account);
    bool replaced = false;
    for (GList* item = items.get(); item != nullptr; item = item->next) {
        const SecretValuePtr value(
            secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream"));
        GError* error = nullptr;
        // The call stands before "|| replaced" so that it is made for each item. The other way
        // round, the first success would short-circuit the rest and leave their old secrets in
        // place.
        replaced =
            secret_item_set_secret_sync(static_cast<SecretItem*>(item->data), value.get(), nullptr, &error) ||
            replaced;
        // Declared inside the loop, so each item's error is freed before the next one starts with
        // a null pointer.
        const ErrorPtr owned(error);
    }
    return replaced;
}

} // namespace varnholt::test
