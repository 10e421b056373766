/*
 * Assembles the context from generated constants; the initializer order must match the members of
 * Context.
 */
#include "app_context/context.h"
#include "generated.h"

namespace varnholt::app_context {

Context build_context() {
    return Context{generated::identity, generated::main_window, generated::content_security_policy,
                   generated::updater, generated::icon};
}

} // namespace varnholt::app_context
