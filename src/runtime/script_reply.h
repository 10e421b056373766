#pragma once
// The WebKit side of one call's answer: the page's promise waiting in WebKit for a value.

#include "runtime/glib_ptr.h"
#include "runtime/webkit_compat.h"

#include <jsc/jsc.h>
#include <memory>
#include <string_view>

namespace varnholt {

/// Owns the reply handle WebKit gave with a script message and the script context to build the answer in.
/// Sends at most once; main thread only.
class ScriptReply {
  public:
    ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)),
          context_(static_cast<JSCContext*>(g_object_ref(context))) {}

    /// Answers with `text`, which the page reads with JSON.parse.
    void send(std::string_view text) {
        if (!reply_) {
            return;
        }
        const GObjectPtr<JSCValue> value(jsc_value_new_string_from_bytes(
            context_.get(), GBytesPtr(g_bytes_new(text.data(), text.size())).get()));
        webkit_script_message_reply_return_value(reply_.get(), value.get());
        reply_.reset();
    }

  private:
    struct ReplyUnref {
        void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
    };
    std::unique_ptr<WebKitScriptMessageReply, ReplyUnref> reply_;
    GObjectPtr<JSCContext> context_;
};

} // namespace varnholt
