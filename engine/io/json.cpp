/*
 * Parses JSON text into values that can be walked, and escapes strings for writing JSON.
 * JsonDocument::Parse tries simdjson first and passes a refused text on to nlohmann unless it
 * nests too deep, so callers ask fast() whether to walk root() or tree(). A JsonValue is a
 * simdjson element copied as bytes; it points into its document's parser and goes stale when that
 * document parses again or ends.
 */
#include "engine/io/json.h"

#include <cstring>

#include <simdjson.h>

namespace engine {

namespace {

namespace dom = simdjson::dom;
static_assert(sizeof(dom::element) == sizeof(JsonValue) && std::is_trivially_copyable_v<dom::element>,
              "a JsonValue holds the reader's element as it is");

// Copying the bytes into a real element avoids the aliasing trouble of a pointer cast. They must
// come from Wrap; an unfilled JsonValue holds indeterminate bytes.
dom::element El(const unsigned char* raw) {
    dom::element e;
    std::memcpy(static_cast<void*>(&e), raw, sizeof e);
    return e;
}

JsonValue Wrap(const dom::element& e);

}  // namespace

// Defined here so that the header needs no simdjson. The document's constructor and destructor are
// here too, since unique_ptr must see the whole type to delete it.
struct JsonDocument::Reader {
    Reader() {
        // The fast reader holds the readers' nesting bound itself (and keeps it as it grows),
        // so a text it takes needs no second scan.
        const simdjson::error_code ignored = parser.allocate(simdjson::SIMDJSON_PADDING, kMaxJsonNesting);
        (void)ignored;
    }
    dom::parser parser;
};

namespace {
// A parser keeps the room it grew to; documents read one after another on a thread take turns
// with one, and only a document read while another lives makes its own.
thread_local std::unique_ptr<JsonDocument::Reader> spareReader;
}  // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() {
    // When two documents on a thread overlap, the first to end fills the empty slot and the
    // other's parser is freed.
    if (reader_ && !spareReader) spareReader = std::move(reader_);
}

bool JsonDocument::Parse(std::string_view text, std::string* error) {
    // Clears what an earlier Parse left, so a failure leaves no old tree. root_ is not cleared and
    // means something only while fast() is true.
    fast_ = false;
    tree_ = Json();
    if (!reader_) reader_ = spareReader ? std::move(spareReader) : std::make_unique<Reader>();
    dom::element root;
    // The last argument lets simdjson copy the text into a padded buffer of its own, so the
    // caller's view needs no spare bytes after its end.
    const simdjson::error_code failed = reader_->parser.parse(text.data(), text.size(), true).get(root);
    if (!failed) {
        root_ = Wrap(root);
        fast_ = true;
        return true;
    }
    // simdjson may stop on another error before it reaches the deep part, so every other refusal
    // is scanned before nlohmann builds a tree: 600 open brackets exceed 512 and end here.
    if (failed == simdjson::DEPTH_ERROR || !JsonNestingWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return false;
    }
    // What the fast reader refuses, the reader the records were always read with decides.
    tree_ = Json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, nlohmann marks bad text by a discarded value; null replaces it so that
    // tree() does not hand it out.
    if (tree_.is_discarded()) {
        tree_ = Json();
        if (error) *error = "not valid JSON";
        return false;
    }
    return true;
}

namespace {
JsonValue Wrap(const dom::element& e) {
    JsonValue v;
    static_assert(sizeof e == 16);
    std::memcpy(reinterpret_cast<unsigned char*>(&v), static_cast<const void*>(&e), sizeof e);
    return v;
}
}  // namespace

// simdjson uses UINT64 only for whole numbers too big for INT64, so 5 is Int here but Uint in
// nlohmann's tree. ReadInteger accepts both.
JsonValue::Kind JsonValue::kind() const {
    switch (El(raw_).type()) {
        case dom::element_type::BOOL: return Kind::Bool;
        case dom::element_type::INT64: return Kind::Int;
        case dom::element_type::UINT64: return Kind::Uint;
        case dom::element_type::DOUBLE: return Kind::Double;
        case dom::element_type::STRING: return Kind::String;
        case dom::element_type::ARRAY: return Kind::Array;
        case dom::element_type::OBJECT: return Kind::Object;
        case dom::element_type::NULL_VALUE: return Kind::Null;
    }
    return Kind::Null;
}

// These getters do not check the type: the caller must have seen the matching kind() first, as
// ReadValue does.
bool JsonValue::boolean() const { return El(raw_).get_bool().value_unsafe(); }
std::int64_t JsonValue::int64() const { return El(raw_).get_int64().value_unsafe(); }
std::uint64_t JsonValue::uint64() const { return El(raw_).get_uint64().value_unsafe(); }

double JsonValue::number() const {
    const dom::element e = El(raw_);
    switch (e.type()) {
        case dom::element_type::INT64: return static_cast<double>(e.get_int64().value_unsafe());
        case dom::element_type::UINT64: return static_cast<double>(e.get_uint64().value_unsafe());
        default: return e.get_double().value_unsafe();
    }
}

std::string_view JsonValue::text() const { return El(raw_).get_string().value_unsafe(); }

std::size_t JsonValue::size() const {
    const dom::element e = El(raw_);
    if (e.type() == dom::element_type::ARRAY) {
        const dom::array a = e.get_array().value_unsafe();
        return a.size();
    }
    if (e.type() == dom::element_type::OBJECT) {
        const dom::object o = e.get_object().value_unsafe();
        return o.size();
    }
    return 0;
}

// The function pointer and context let the header's templates iterate without seeing simdjson.
// Each value passed is a temporary, so a callback that keeps one must copy it, as ReadRecord does.
void JsonValue::Elements(void (*fn)(void*, const JsonValue&), void* context) const {
    const dom::element e = El(raw_);
    if (e.type() != dom::element_type::ARRAY) return;
    const dom::array a = e.get_array().value_unsafe();
    for (dom::element item : a) fn(context, Wrap(item));
}

void JsonValue::Members(void (*fn)(void*, std::string_view, const JsonValue&), void* context) const {
    const dom::element e = El(raw_);
    if (e.type() != dom::element_type::OBJECT) return;
    const dom::object o = e.get_object().value_unsafe();
    for (dom::key_value_pair member : o) fn(context, member.key, Wrap(member.value));
}

// Recursion goes one call per nesting level, which Parse has bounded. Strings are copied, so the
// result outlives the document. A key given twice keeps its last value.
Json JsonValue::ToJson() const {
    switch (kind()) {
        case Kind::Null: return Json();
        case Kind::Bool: return Json(boolean());
        case Kind::Int: return Json(int64());
        case Kind::Uint: return Json(uint64());
        case Kind::Double: return Json(number());
        case Kind::String: return Json(std::string(text()));
        case Kind::Array: {
            Json out = Json::array();
            EachElement([&](const JsonValue& v) { out.push_back(v.ToJson()); });
            return out;
        }
        case Kind::Object: {
            Json out = Json::object();
            EachMember([&](std::string_view k, const JsonValue& v) { out[std::string(k)] = v.ToJson(); });
            return out;
        }
    }
    return Json();
}

}  // namespace engine

namespace engine::json_detail {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    // Needs at least one byte. Leads 0x80 to 0xC1 and above 0xF4 match no branch and give 0.
    const unsigned char c = b(0);
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(1) > 0x9F) return 0;  // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        // F0 with a second byte below 0x90 would be an overlong form of something under U+10000;
        // F4 with one above 0x8F would pass U+10FFFF.
        if (c == 0xF0 && b(1) < 0x90) return 0;
        if (c == 0xF4 && b(1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain printable ASCII goes in whole runs.
        std::size_t run = i;
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A text that is not UTF-8 would make the whole record unreadable JSON; such bytes
            // become the replacement character instead.
            const std::size_t n = Utf8Length(text.substr(i));
            // Only one byte is given up, so a good character right after is kept: the cut-off
            // sequence E2 82 becomes two replacement characters.
            if (n == 0) {
                out.append("\xEF\xBF\xBD");
                ++i;
            } else {
                out.append(text.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
        }
        ++i;
    }
    out.push_back('"');
}

}  // namespace engine::json_detail
