#include "credentials/secret_store.h"

#include "lib/utf8.h"

#include <libsecret/secret.h>
#include <memory>

namespace varnholt::credentials {
namespace {

constexpr std::string_view unavailable = "The password store is unavailable.";
constexpr std::string_view read_failed = "Could not read the password from this computer's credential store.";
constexpr std::string_view remove_failed =
    "Could not remove the password from this computer's credential store.";

template <auto free_function> struct Deleter {
    template <class T> void operator()(T* pointer) const { free_function(pointer); }
};
template <class T> using GObjectPtr = std::unique_ptr<T, Deleter<g_object_unref>>;
using ErrorPtr = std::unique_ptr<GError, Deleter<g_error_free>>;
using HashTablePtr = std::unique_ptr<GHashTable, Deleter<g_hash_table_unref>>;
using MainContextPtr = std::unique_ptr<GMainContext, Deleter<g_main_context_unref>>;
using SecretValuePtr = std::unique_ptr<SecretValue, Deleter<secret_value_unref>>;

void destroy_source(GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
}
using SourcePtr = std::unique_ptr<GSource, Deleter<destroy_source>>;

// The entry's identity is its service and account; the schema name keeps our entries apart from other
// programs' entries that happen to use the same attribute names.
const SecretSchema login_schema = {
    "com.varnholt.newclient.Login",
    SECRET_SCHEMA_NONE,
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

HashTablePtr attributes_of(const CredentialEntry& entry) {
    return HashTablePtr(secret_attributes_build(&login_schema, "service", entry.service.c_str(), "account",
                                                entry.account.c_str(), nullptr));
}

void log_failure(std::string_view step, const ErrorPtr& error) {
    g_warning("credential store: %.*s: %s", static_cast<int>(step.size()), step.data(),
              error ? error->message : "no answer");
}

// One command's exchange with the store. It runs the asynchronous calls on a main context of its own, so
// nothing else of the client runs in between (the commands are synchronous), and a timer on that context
// cancels whatever is still waiting once the bound has passed. libsecret's own blocking calls work the same
// way but offer no bound.
class Conversation {
  public:
    explicit Conversation(std::chrono::milliseconds bound)
        : context_(g_main_context_new()), cancellable_(g_cancellable_new()),
          deadline_(g_timeout_source_new(static_cast<guint>(bound.count()))) {
        g_main_context_push_thread_default(context_.get());
        g_source_set_callback(
            deadline_.get(),
            [](gpointer cancellable) {
                g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
                return gboolean{G_SOURCE_REMOVE};
            },
            cancellable_.get(), nullptr);
        g_source_attach(deadline_.get(), context_.get());
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    /// Runs what the finished calls left behind on this context before it goes: GDBus releases the data of a
    /// signal subscription (the proxy's weak references) on the context the subscription was made on, once
    /// the proxy is gone. Dropped undispatched, that release would never happen. Every object of the
    /// conversation (the service, the results) must be gone by now, so declare them after the conversation.
    ~Conversation() {
        g_source_destroy(deadline_.get());
        while (g_main_context_iteration(context_.get(), FALSE)) {
        }
        g_main_context_pop_thread_default(context_.get());
    }

    /// Starts a call with `start(cancellable, callback, user_data)` and runs this conversation's context
    /// until the call has finished; a cancelled call finishes too, with an error.
    template <class Start> GObjectPtr<GAsyncResult> await(Start&& start) {
        GObjectPtr<GAsyncResult> result;
        std::forward<Start>(start)(cancellable_.get(), &on_ready, &result);
        while (!result) {
            g_main_context_iteration(context_.get(), TRUE);
        }
        return result;
    }

  private:
    static void on_ready(GObject*, GAsyncResult* result, gpointer slot) {
        static_cast<GObjectPtr<GAsyncResult>*>(slot)->reset(
            static_cast<GAsyncResult*>((g_object_ref)(result)));
    }

    MainContextPtr context_;
    GObjectPtr<GCancellable> cancellable_;
    SourcePtr deadline_;
};

// A service object of its own for every command rather than libsecret's shared one: the store may have been
// restarted since the last call, and a shared object would keep talking to a session that no longer exists.
Result<GObjectPtr<SecretService>> open_service(Conversation& conversation) {
    const auto result =
        conversation.await([](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable, done,
                                data);
        });
    GError* raw_error = nullptr;
    GObjectPtr<SecretService> service(secret_service_open_finish(result.get(), &raw_error));
    const ErrorPtr error(raw_error);
    if (!service) {
        log_failure("connect", error);
        return fail(std::string(unavailable));
    }
    return service;
}

} // namespace

Result<std::optional<std::string>> store_lookup(const CredentialEntry& entry,
                                                std::chrono::milliseconds bound) {
    Conversation conversation(bound);
    const auto service = open_service(conversation);
    if (!service) {
        return fail(service.error());
    }
    const auto attributes = attributes_of(entry);
    const auto result =
        conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_lookup(service->get(), &login_schema, attributes.get(), cancellable, done, data);
        });
    GError* raw_error = nullptr;
    const SecretValuePtr value(secret_service_lookup_finish(service->get(), result.get(), &raw_error));
    const ErrorPtr error(raw_error);
    if (error) {
        log_failure("read", error);
        return fail(std::string(read_failed));
    }
    if (!value) {
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    const std::string_view secret(bytes, length);
    if (!is_utf8(secret)) {
        g_warning("credential store: read: the stored secret is not UTF-8 text");
        return fail(std::string(read_failed));
    }
    return std::string(secret);
}

Result<void> store_save(const CredentialEntry& entry, std::string_view secret,
                        std::chrono::milliseconds bound) {
    Conversation conversation(bound);
    const auto service = open_service(conversation);
    if (!service) {
        return fail(service.error());
    }
    const auto attributes = attributes_of(entry);
    const std::string label =
        "Varnholt New Client password for " + entry.account + " (" + entry.service + ")";
    const SecretValuePtr value(
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    const auto result =
        conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_store(service->get(), &login_schema, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                 label.c_str(), value.get(), cancellable, done, data);
        });
    GError* raw_error = nullptr;
    const bool stored = secret_service_store_finish(service->get(), result.get(), &raw_error);
    const ErrorPtr error(raw_error);
    if (!stored) {
        log_failure("save", error);
        return fail(std::string(save_failed));
    }
    return {};
}

Result<void> store_remove(const CredentialEntry& entry, std::chrono::milliseconds bound) {
    Conversation conversation(bound);
    const auto service = open_service(conversation);
    if (!service) {
        return fail(service.error());
    }
    const auto attributes = attributes_of(entry);
    const auto result =
        conversation.await([&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_clear(service->get(), &login_schema, attributes.get(), cancellable, done, data);
        });
    GError* raw_error = nullptr;
    // False without an error: there was nothing to delete.
    secret_service_clear_finish(service->get(), result.get(), &raw_error);
    const ErrorPtr error(raw_error);
    if (error) {
        log_failure("remove", error);
        return fail(std::string(remove_failed));
    }
    return {};
}

} // namespace varnholt::credentials
