// gen_context <version> <application.json> <endpoints.json> <allow-list.json> <updater.pub> <inject folder>
//             <output.cpp>
// Turns the configuration files into the generated part of the application context: identity, main window,
// content security policy with the hashes of the injected scripts, allow-list, updater settings and icon.

#include "content_policy.h"
#include "cpp_literal.h"
#include "window_icon.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sodium.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::context_generator {

namespace {

namespace fs = std::filesystem;
using generated_source::cpp_literal;
using nlohmann::json;

// Reads in binary mode so that the bytes arrive unchanged: script hashes and the encoded key file
// are computed over this text, and a translated line ending would change both.
Result<std::string> read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("The file \"" + file.string() + "\" cannot be read: " + os_error_text(errno) + ".");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return fail("The file \"" + file.string() + "\" cannot be read.");
    return text;
}

Result<json> read_json(const fs::path& file) {
    Result<std::string> text = read_text(file);
    if (!text)
        return fail(text.error());
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded
    // value, which is turned into a message naming the file.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded())
        return fail("The file \"" + file.string() + "\" is not valid JSON.");
    return document;
}

// The length libsodium reports includes a terminating NUL. A 32-byte digest needs 44 characters,
// so 45 are allocated and written, and the last is cut off again.
std::string base64(std::span<const unsigned char> bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1); // the terminating NUL
    return out;
}

/// Reads the members of one JSON object, keeping the first problem as the sentence to report.
class ObjectReader {
  public:
    // A value that is not an object is noted here once; the reads that follow return defaults, so
    // a caller can read all members and ask for the error at the end.
    ObjectReader(json object, std::string where) : object_(std::move(object)), where_(std::move(where)) {
        if (!object_.is_object())
            note("is not a JSON object");
    }

    std::string text(const char* key) { return read<std::string>(key, &json::is_string, "text"); }
    int number(const char* key) {
        // Read as long long so that the range is tested before narrowing to int. A missing or
        // mistyped entry arrives as 0 and fails the range test too, but the message noted first by
        // read is the one that stays.
        const auto value = read<long long>(key, &json::is_number_integer, "whole number");
        if (value < 1 || value > 100000) {
            note(std::string("has an out-of-range \"") + key + "\"");
            return 0;
        }
        return static_cast<int>(value);
    }
    bool flag(const char* key) { return read<bool>(key, &json::is_boolean, "true or false"); }

    // To be checked before the values read are used: after a problem they may be the defaults "",
    // 0 or false.
    [[nodiscard]] const std::optional<std::string>& error() const { return error_; }

  private:
    // Looks the key up and tests its kind through a pointer to one of the json::is_... members, so
    // get<T> is reached only with a matching kind and does not throw a type error.
    template <class T> T read(const char* key, bool (json::*is_kind)() const noexcept, const char* kind) {
        if (!object_.is_object())
            return T{};
        const auto found = object_.find(key);
        if (found == object_.end() || !((*found).*is_kind)()) {
            note(std::string("needs \"") + key + "\" as " + kind);
            return T{};
        }
        return found->template get<T>();
    }
    // Later problems are dropped. With the place "The application file", a missing title reads:
    // The application file needs "title" as text.
    void note(const std::string& problem) {
        if (!error_)
            error_ = where_ + " " + problem + ".";
    }

    json object_;
    std::string where_;
    std::optional<std::string> error_;
};

// The checked content of the application file. The four sizes lie between 1 and 100000, and
// neither minimum exceeds its size, once parse_application has succeeded.
struct Application {
    std::string product_name, package_name, authors, description, identifier;
    std::string label, page, title;
    int width, height, min_width, min_height;
    bool resizable, maximizable, minimizable, closable, fullscreen, maximized, visible, focus, decorations,
        always_on_top;
};

Result<Application> parse_application(const json& document) {
    ObjectReader identity(document, "The application file");
    Application a{};
    a.product_name = identity.text("productName");
    a.package_name = identity.text("packageName");
    a.authors = identity.text("authors");
    a.description = identity.text("description");
    a.identifier = identity.text("identifier");
    // Must come before the window is looked up: json::value throws on a document that is not an
    // object, and this return has already dealt with that case.
    if (identity.error())
        return fail(*identity.error());
    // A missing "mainWindow" becomes a null value, which the reader reports as not being a JSON
    // object.
    ObjectReader window(document.value("mainWindow", json()), "The main window of the application file");
    a.label = window.text("label");
    a.page = window.text("page");
    a.title = window.text("title");
    a.width = window.number("width");
    a.height = window.number("height");
    a.min_width = window.number("minWidth");
    a.min_height = window.number("minHeight");
    a.resizable = window.flag("resizable");
    a.maximizable = window.flag("maximizable");
    a.minimizable = window.flag("minimizable");
    a.closable = window.flag("closable");
    a.fullscreen = window.flag("fullscreen");
    a.maximized = window.flag("maximized");
    a.visible = window.flag("visible");
    a.focus = window.flag("focus");
    a.decorations = window.flag("decorations");
    a.always_on_top = window.flag("alwaysOnTop");
    if (window.error())
        return fail(*window.error());
    // Compared only after the error check, so both sides are real sizes and not the 0 of a failed
    // read. A minimum equal to the size is accepted.
    if (a.min_width > a.width || a.min_height > a.height)
        return fail("The main window of the application file is smaller than its own minimum size.");
    return a;
}

// Accepts lower-case letters, digits and the characters in `extra`; capitals and empty text are
// refused.
bool is_name(std::string_view text, std::string_view extra) {
    return !text.empty() && std::ranges::all_of(text, [extra](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || extra.find(c) != std::string_view::npos;
    });
}

// What the allow-list file grants. Patterns keep the order of the file, with their "*"; commands
// are in full form and free of duplicates.
struct Grant {
    std::vector<std::string> window_patterns;
    std::vector<std::string> commands; // sorted
};

/// Window patterns are names, or a name prefix followed by one "*"; commands are "plugin:<family>|<command>".
Result<Grant> parse_allow_list(const json& document) {
    // The tests run from left to right, and each contains must precede its [] because the document
    // is const: [] on a const object with an absent key is undefined behaviour.
    if (!document.is_object() || !document.contains("windows") || !document["windows"].is_array() ||
        !document.contains("families") || !document["families"].is_object())
        return fail("The allow-list file needs a \"windows\" list and a \"families\" object.");
    Grant grant;
    for (const json& pattern : document["windows"]) {
        // An entry that is not text becomes an empty string, which is_name refuses, so one message
        // covers both cases.
        const std::string text = pattern.is_string() ? pattern.get<std::string>() : std::string();
        // Takes off at most one trailing "*". "main-*" is checked as "main-"; "*" alone leaves
        // nothing and "a**" leaves "a*", so both are refused.
        const std::string_view name =
            std::string_view(text).substr(0, text.ends_with('*') ? text.size() - 1 : text.size());
        if (!is_name(name, "-_"))
            return fail("The allow-list window pattern " + pattern.dump() +
                        " is not a label or a label prefix and \"*\".");
        grant.window_patterns.push_back(text);
    }
    for (const auto& [family, commands] : document["families"].items()) {
        if (!is_name(family, "-_") || !commands.is_array())
            return fail("The allow-list family \"" + family +
                        "\" needs a plain name and a list of commands.");
        for (const json& command : commands) {
            if (!command.is_string() || !is_name(command.get<std::string>(), "_"))
                return fail("The allow-list family \"" + family + "\" holds the command " + command.dump() +
                            ", which is not a plain name.");
            // Family "window" with command "set_title" gives "plugin:window|set_title". Neither
            // name can contain ":" or "|", so the joined text can be split in one way only.
            grant.commands.push_back("plugin:" + family + "|" + command.get<std::string>());
        }
    }
    // Sorting puts equal commands side by side, which the search for neighbours below depends on,
    // and makes the output independent of the order in the file.
    std::ranges::sort(grant.commands);
    if (const auto twice = std::ranges::adjacent_find(grant.commands); twice != grant.commands.end())
        return fail("The allow-list names \"" + *twice + "\" twice.");
    return grant;
}

/// The configured key is the whole public-key file in base64: a comment line and the key line, which
/// holds "Ed", the key id and the 32-byte Ed25519 key.
Result<std::string> updater_public_key(const std::string& file) {
    // The third getline looks for anything after the key line. One final line break is optional,
    // but a further line fails the test below even when blank, because the stream is then not at
    // its end.
    std::istringstream lines(file);
    std::string comment, key, rest;
    std::getline(lines, comment);
    std::getline(lines, key);
    std::getline(lines, rest);
    std::array<unsigned char, 64> decoded{};
    std::size_t decoded_size = 0;
    // With no characters to ignore and no end pointer, decoding fails on any stray character, a
    // carriage return included. The size 42 is 2 bytes of "Ed", 8 of key id and 32 of key.
    const bool key_ok = sodium_base642bin(decoded.data(), decoded.size(), key.data(), key.size(), nullptr,
                                          &decoded_size, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
                        decoded_size == 42 && decoded[0] == 'E' && decoded[1] == 'd';
    if (!comment.starts_with("untrusted comment:") || !key_ok || !rest.empty() || !lines.eof())
        return fail("The updater key file is not a minisign public key: a comment line and a key line.");
    // Encodes the file as read, comment line and line breaks included, not the decoded key bytes.
    return base64({reinterpret_cast<const unsigned char*>(file.data()), file.size()});
}

/// "'sha256-<base64>'" of every file in the folder of injected scripts, in name order; none when the folder
/// is absent.
Result<std::vector<std::string>> script_hashes(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error code is looked at only inside this branch, so an absent folder ends up as an empty
    // list and not as a failure.
    if (fs::is_directory(folder, error)) {
        // The error-code forms of the constructor, increment and file test do not throw on a file
        // system error; the loop stops and the message below is returned. Subfolders are not
        // entered.
        for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
             it.increment(error))
            if (it->is_regular_file(error))
                files.push_back(it->path());
        if (error)
            return fail("The folder \"" + folder.string() + "\" cannot be read: " + error.message() + ".");
    }
    // Directory order is unspecified, so without the sort the same scripts could give a different
    // policy and generated file on another machine.
    std::ranges::sort(files, {}, [](const fs::path& p) { return p.filename().string(); });
    std::vector<std::string> hashes;
    for (const fs::path& file : files) {
        Result<std::string> text = read_text(file);
        if (!text)
            return fail(text.error());
        // The digest covers the exact bytes of the file. A browser hashes the script text it is
        // given, so a script changed after this step, even by one space, no longer matches.
        std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
        crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text->data()), text->size());
        hashes.push_back("'sha256-" + base64(digest) + "'");
    }
    return hashes;
}

// One escaped literal per line. C++ allows the comma after the last element, and an empty list
// yields no text, which suits the zero-length arrays emit can write.
std::string literal_list(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += "    " + cpp_literal(text) + ",\n";
    return out;
}

/// Passes a value on to the next step, or the error past it (std::expected of g++ 12 has no and_then).
template <class T, class Step> auto then(Result<T> value, Step step) -> decltype(step(*value)) {
    if (!value)
        return fail(value.error());
    return step(*value);
}

// All that emit needs. read_inputs fills everything except `build`, which run sets afterwards from
// the command line.
struct Inputs {
    std::string version;
    Application application;
    Endpoints endpoints;
    Grant grant;
    std::string updater_key;
    std::vector<std::string> script_hashes;
    PolicyBuild build = PolicyBuild::shipped;
};

// Writes the source text in two parts: tables in an unnamed namespace, then the public constants.
// The tables come first because the spans and the icon below refer to them by name.
std::string emit(const Inputs& in) {
    const Application& a = in.application;
    const char* yes = "true";
    const char* no = "false";
    auto b = [&](bool value) { return value ? yes : no; };
    const auto icon = draw_window_icon();

    std::ostringstream out;
    // Array lengths are taken from the same vectors as their elements, so the two cannot drift
    // apart when the configuration grows.
    out << "// Generated by gen_context from the files in app-context/ and src/runtime/inject/.\n"
        << "#include \"generated.h\"\n\n#include <array>\n\n"
        << "namespace varnholt::app_context::generated {\n\nnamespace {\n\n"
        << "constexpr std::array<std::string_view, " << in.script_hashes.size() << "> script_hash_list{\n"
        << literal_list(in.script_hashes) << "};\n\n"
        << "constexpr std::array<std::string_view, 0> index_page_hashes{};\n"
        << "constexpr std::array<PageHashes, 1> page_hash_list{{{\"/index.html\", index_page_hashes}}};\n\n"
        << "constexpr std::array<std::string_view, " << in.grant.commands.size() << "> command_list{\n"
        << literal_list(in.grant.commands) << "};\n\n"
        << "constexpr std::array<std::string_view, " << in.grant.window_patterns.size()
        << "> window_pattern_list{\n"
        << literal_list(in.grant.window_patterns) << "};\n\n"
        << "constexpr std::array<std::uint8_t, " << icon.size() << "> icon_rgba{";
    // Sixteen numbers a line, which is four RGBA pixels. The cast to int matters: a std::uint8_t
    // would be streamed as a character.
    for (std::size_t i = 0; i < icon.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(icon[i]) << ",";
    // Values are written by position, so their order has to follow the types they initialise;
    // swapping two texts or two flags would still compile. Of the two policies, the first has no
    // script hashes and the second has them in script-src; both use the same endpoints and build.
    out << "\n};\n\n} // namespace\n\n"
        << "constinit const Identity identity{" << cpp_literal(a.product_name) << ", "
        << cpp_literal(a.package_name) << ", " << cpp_literal(in.version) << ", " << cpp_literal(a.authors)
        << ", " << cpp_literal(a.description) << ", " << cpp_literal(a.identifier) << "};\n\n"
        << "constinit const MainWindow main_window{" << cpp_literal(a.label) << ", " << cpp_literal(a.page)
        << ", " << cpp_literal(a.title) << ", " << a.width << ", " << a.height << ", " << a.min_width << ", "
        << a.min_height << ",\n    " << b(a.resizable) << ", " << b(a.maximizable) << ", " << b(a.minimizable)
        << ", " << b(a.closable) << ", " << b(a.fullscreen) << ", " << b(a.maximized) << ", " << b(a.visible)
        << ", " << b(a.focus) << ", " << b(a.decorations) << ", " << b(a.always_on_top) << "};\n\n"
        << "constinit const std::string_view content_security_policy{\n    "
        << cpp_literal(content_security_policy(in.endpoints, {}, in.build)) << "};\n\n"
        << "constinit const std::string_view page_content_security_policy{\n    "
        << cpp_literal(content_security_policy(in.endpoints, in.script_hashes, in.build)) << "};\n\n"
        << "constinit const Updater updater{"
        << cpp_literal("https://" + in.endpoints.downloads_host + "/client-updates/update.json") << ",\n    "
        << cpp_literal(in.updater_key) << "};\n\n"
        << "constinit const Icon icon{" << window_icon_size << ", " << window_icon_size << ", icon_rgba};\n\n"
        << "constinit const std::span<const std::string_view> script_hashes{script_hash_list};\n"
        << "constinit const std::span<const PageHashes> page_hashes{page_hash_list};\n"
        << "constinit const std::span<const std::string_view> allowed_commands{command_list};\n"
        << "constinit const std::span<const std::string_view> window_patterns{window_pattern_list};\n\n"
        << "} // namespace varnholt::app_context::generated\n";
    return out.str();
}

// Reads argv[1] to argv[6] without checking that they exist; run has compared argc first. Files
// are read in command-line order and the first failure is returned.
Result<Inputs> read_inputs(char** argv) {
    Inputs in;
    in.version = argv[1];
    auto application = then(read_json(argv[2]), parse_application);
    if (!application)
        return fail(application.error());
    in.application = std::move(*application);
    auto endpoints = then(read_json(argv[3]), parse_endpoints);
    if (!endpoints)
        return fail(endpoints.error());
    in.endpoints = std::move(*endpoints);
    auto grant = then(read_json(argv[4]), parse_allow_list);
    if (!grant)
        return fail(grant.error());
    in.grant = std::move(*grant);
    auto key = then(read_text(argv[5]), updater_public_key);
    if (!key)
        return fail(key.error());
    in.updater_key = std::move(*key);
    // No call to then here: script_hashes takes the folder itself, and an absent one gives an
    // empty list.
    auto hashes = script_hashes(argv[6]);
    if (!hashes)
        return fail(hashes.error());
    in.script_hashes = std::move(*hashes);
    return in;
}

// Returns 2 for a wrong command line, 1 for a failure while working and 0 on success.
int run(int argc, char** argv) {
    // "--demo" at the end builds the demo's policy, which also lets pages reach the local engine over http.
    const bool demo = argc == 9 && std::string_view(argv[8]) == "--demo";
    // argc counts the program name, so seven arguments make 8. A ninth entry other than "--demo"
    // also ends in the usage text.
    if (argc != 8 && !demo) {
        std::fprintf(stderr,
                     "usage: gen_context <version> <application.json> <endpoints.json> <allow-list.json> "
                     "<updater.pub> <inject folder> <output.cpp> [--demo]\n");
        return 2;
    }
    // Comes before any other libsodium call. The function returns 1 when the library was already
    // initialised, so only a negative result is a failure.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "gen_context: libsodium cannot be initialised.\n");
        return 1;
    }
    // Everything is read and checked before the output is opened, so a bad configuration leaves an
    // existing output file as it was.
    Result<Inputs> inputs = read_inputs(argv);
    if (!inputs) {
        std::fprintf(stderr, "gen_context: %s\n", inputs.error().c_str());
        return 1;
    }
    if (demo)
        inputs->build = PolicyBuild::demo;
    const std::string source = emit(*inputs);
    std::ofstream out(argv[7], std::ios::binary | std::ios::trunc);
    out << source;
    // Closing flushes the buffer, and a full disk may show only then. The stream keeps its failure
    // state, so the one test below covers opening, writing and closing.
    out.close();
    if (!out) {
        std::fprintf(stderr, "gen_context: The file \"%s\" cannot be written.\n", argv[7]);
        return 1;
    }
    return 0;
}

} // namespace

} // namespace varnholt::context_generator

int main(int argc, char** argv) {
    // Turns what is still thrown, such as running out of memory, into a message and exit code 1
    // instead of an abrupt termination.
    try {
        return varnholt::context_generator::run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gen_context: %s\n", error.what());
        return 1;
    }
}
