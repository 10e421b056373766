/*
 * Looks up one key in a command's JSON arguments, checks its type and turns it into a C++ value or
 * a sentence of failure. Most of the public functions pair a lookup rule with a converter: one
 * helper makes an absent or null key a failure, the other makes it an empty optional. Both use the
 * same converters, so a required and an optional argument follow the same type rules. Objects and
 * free-form values come back as references into the arguments, which must outlive them.
 */
#include "runtime/command_args.h"

#include <cmath>

namespace varnholt {

namespace {

// No screen is wider than this; larger values are a mistake, not a place.
constexpr double pixel_limit = 1 << 20;

std::string missing(std::string_view command, std::string_view key) {
    return "The command " + std::string(command) + " needs the argument " + std::string(key) + ".";
}

std::string mistyped(std::string_view command, std::string_view key, std::string_view kind) {
    return "The argument " + std::string(key) + " of " + std::string(command) + " must be " +
           std::string(kind) + ".";
}

/// The value under `key`, or nothing when the key is absent or null.
const PageJson* present(const PageJson& args, std::string_view key) {
    // Arguments that are not an object, such as an array, count as holding no keys, so a required
    // key is then reported as missing.
    if (!args.is_object()) {
        return nullptr;
    }
    const auto found = args.find(key);
    return found == args.end() || found->is_null() ? nullptr : &*found;
}

Result<std::string> as_string(std::string_view command, std::string_view key, const PageJson& value) {
    if (!value.is_string()) {
        return fail(mistyped(command, key, "a string"));
    }
    return value.get<std::string>();
}

Result<bool> as_bool(std::string_view command, std::string_view key, const PageJson& value) {
    if (!value.is_boolean()) {
        return fail(mistyped(command, key, "true or false"));
    }
    return value.get<bool>();
}

// Halves round away from zero: 99.5 gives 100 and -99.5 gives -100. Negative numbers pass, as a
// coordinate may be negative.
Result<int> as_pixel(std::string_view command, std::string_view key, const PageJson& value) {
    if (!value.is_number()) {
        return fail(mistyped(command, key, "a number"));
    }
    const double number = value.get<double>();
    // The finite test is needed besides the limit, since a NaN compares false with everything and
    // would slip past it. The range is checked before rounding, so the cast to int below cannot
    // overflow: 1048576 passes and 1048577 is refused.
    if (!std::isfinite(number) || std::fabs(number) > pixel_limit) {
        return fail(mistyped(command, key, "a number of pixels a screen can have"));
    }
    return static_cast<int>(std::lround(number));
}

template <class T, class Convert>
Result<T> required(std::string_view command, const PageJson& args, std::string_view key, Convert convert) {
    const PageJson* value = present(args, key);
    if (value == nullptr) {
        return fail(missing(command, key));
    }
    return convert(command, key, *value);
}

template <class T, class Convert>
Result<std::optional<T>> optional(std::string_view command, const PageJson& args, std::string_view key,
                                  Convert convert) {
    const PageJson* value = present(args, key);
    if (value == nullptr) {
        // A success holding nothing, which callers can tell apart from the failure returned below
        // for a wrong type.
        return std::optional<T>();
    }
    auto converted = convert(command, key, *value);
    if (!converted) {
        return fail(converted.error());
    }
    return std::optional<T>(std::move(*converted));
}

} // namespace

Result<std::string> string_arg(std::string_view command, const PageJson& args, std::string_view key) {
    return required<std::string>(command, args, key, as_string);
}

Result<bool> bool_arg(std::string_view command, const PageJson& args, std::string_view key) {
    return required<bool>(command, args, key, as_bool);
}

Result<int> pixel_arg(std::string_view command, const PageJson& args, std::string_view key) {
    return required<int>(command, args, key, as_pixel);
}

Result<std::reference_wrapper<const PageJson>> object_arg(std::string_view command, const PageJson& args,
                                                          std::string_view key) {
    // An explicit null is reported as a missing argument, not as one of the wrong type.
    const PageJson* value = present(args, key);
    if (value == nullptr) {
        return fail(missing(command, key));
    }
    if (!value->is_object()) {
        return fail(mistyped(command, key, "an object"));
    }
    return std::cref(*value);
}

Result<std::reference_wrapper<const PageJson>> value_arg(std::string_view command, const PageJson& args,
                                                         std::string_view key) {
    // This does not go through present(), which would turn an explicit null into an absent key.
    if (!args.is_object() || !args.contains(key)) {
        return fail(missing(command, key));
    }
    return std::cref(*args.find(key));
}

Result<std::optional<std::string>> optional_string_arg(std::string_view command, const PageJson& args,
                                                       std::string_view key) {
    return optional<std::string>(command, args, key, as_string);
}

Result<std::optional<bool>> optional_bool_arg(std::string_view command, const PageJson& args,
                                              std::string_view key) {
    return optional<bool>(command, args, key, as_bool);
}

Result<std::optional<int>> optional_pixel_arg(std::string_view command, const PageJson& args,
                                              std::string_view key) {
    return optional<int>(command, args, key, as_pixel);
}

} // namespace varnholt
