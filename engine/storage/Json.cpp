/*
 * Parses JSON text into a tree of Json values, gives forgiving access to it and writes it back as
 * text. Parse feeds the events of the nlohmann parser to a JsonBuilder, which keeps a stack of
 * open containers and moves each one into its parent when it closes. Readers answer a wrong type
 * or a missing entry with a fallback, a null pointer or a shared empty value rather than an error.
 * Dump walks the tree recursively and appends to one string, keeping object members in their
 * stored order.
 */
#include "engine/storage/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Up to 32 members the pairwise scan makes at most 32 * 31 / 2 = 496 comparisons and allocates
// nothing; larger objects use a hash set, so the cost does not grow with the square.
constexpr size_t kInlineDedupeLimit = 32;

bool HasDuplicateNames(const Json::ObjectItems& members) {
    if (members.size() <= kInlineDedupeLimit) {
        for (size_t i = 1; i < members.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (members[i].first == members[j].first) return true;
        return false;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(members.size());
    for (auto& m : members)
        if (!seen.insert(m.first).second) return true;
    return false;
}

// Duplicate member names: the last value wins, at the position the name first appeared.
void DedupeMembers(Json::ObjectItems& members) {
    if (!HasDuplicateNames(members)) return;
    Json::ObjectItems out;
    out.reserve(members.size());
    std::unordered_map<std::string, size_t> at;
    at.reserve(members.size());
    for (auto& m : members) {
        // `at` maps a name to its index in `out`, and emplace copies the name, so m can still be
        // moved afterwards. For a=1, b=2, a=3 the third member finds index 0 and overwrites the
        // value there, giving a=3, b=2.
        auto [it, fresh] = at.emplace(m.first, out.size());
        if (fresh)
            out.push_back(std::move(m));
        else
            out[it->second].second = std::move(m.second);
    }
    members = std::move(out);
}

}  // namespace

// Builds our value straight from the library's event stream: no intermediate tree, and the
// depth check stops a hostile document before it is built.
struct JsonBuilder {
    using nj = nlohmann::json;
    using number_integer_t = nj::number_integer_t;
    using number_unsigned_t = nj::number_unsigned_t;
    using number_float_t = nj::number_float_t;
    using string_t = nj::string_t;
    using binary_t = nj::binary_t;

    explicit JsonBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    // Containers begun but not yet ended, outermost first.
    std::vector<Json> open_;
    std::vector<std::string> keys_;  // pending member name, one per open container
    std::optional<Json> root_;
    int maxDepth_;

    // Puts a finished value into the innermost open container, or into root_ when none is open.
    // Returning true tells the parser to go on. In [1,{"a":2}] the 2 goes into the object under a,
    // and the object joins the array when it ends.
    bool add(Json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Json& top = open_.back();
        if (auto* arr = std::get_if<Json::ArrayItems>(&top.v_))
            arr->push_back(std::move(v));
        else
            std::get<Json::ObjectItems>(top.v_).emplace_back(std::move(keys_.back()), std::move(v));
        return true;
    }
    bool null() { return add(Json()); }
    bool boolean(bool b) { return add(Json(b)); }
    bool number_integer(number_integer_t i) { return add(Json(static_cast<int64_t>(i))); }
    // The parser reports integers without a minus sign here. Up to 9223372036854775807 they are
    // stored as int64; larger ones become doubles, which may round them.
    bool number_unsigned(number_unsigned_t u) {
        if (u > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return add(Json(static_cast<double>(u)));
        return add(Json(static_cast<int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t&) {
        return add(Json(static_cast<double>(d)));
    }
    bool string(string_t& s) { return add(Json(std::move(s))); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Json::MakeObject()); }
    bool key(string_t& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() {
        // Names are made unique once, when the object is complete, so add can append without
        // searching.
        DedupeMembers(std::get<Json::ObjectItems>(open_.back().v_));
        return close();
    }
    bool start_array(std::size_t) { return open(Json::MakeArray()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    bool open(Json container) {
        // The limit counts containers open at once: with maxDepth_ 2, [[1]] passes and [[[1]]] is
        // refused at the third bracket.
        if (static_cast<int>(open_.size()) >= maxDepth_) return false;
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        // The container must leave both stacks before add runs, so that add sees the parent on top
        // and the key waiting in the parent's slot.
        Json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return add(std::move(done));
    }
};

// Gives nothing on a syntax error, too deep nesting or empty text. A maxDepth below 1 counts as 1,
// so a flat array or object still parses.
std::optional<Json> Json::Parse(std::string_view text, int maxDepth) {
    JsonBuilder builder(maxDepth < 1 ? 1 : maxDepth);
    try {
        // The `true` demands that the whole input is consumed, so text after the value is an
        // error; the `false` makes comments errors too.
        bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                            nlohmann::json::input_format_t::json, true, false);
        if (!ok || !builder.root_ || !builder.open_.empty()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // root_ is a member, so without the move the return would copy the whole tree.
    return std::move(builder.root_);
}

// ---- readers ----

const Json& Json::null() {
    static const Json n;
    return n;
}

bool Json::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return fallback;
}

// A double counts as an integer when it has no fraction and fits: 3.0 gives 3, while 2.5, NaN and
// 1e19 give the fallback.
int64_t Json::asInt64(int64_t fallback) const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 &&
            *d < 9223372036854775808.0)
            return static_cast<int64_t>(*d);
    }
    return fallback;
}

int Json::asInt(int fallback) const {
    if (!isNumber()) return fallback;
    // The smallest int64 serves as the failure mark. It lies outside the range of int, so a
    // genuine one ends in the fallback as well, through the range check.
    constexpr int64_t kNoFit = std::numeric_limits<int64_t>::min();
    int64_t v = asInt64(kNoFit);
    if (v == kNoFit && !(isInt() && std::get<int64_t>(v_) == kNoFit)) return fallback;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

double Json::asDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    return fallback;
}

const std::string& Json::str() const {
    static const std::string none;
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return none;
}

std::string Json::asString(std::string fallback) const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return fallback;
}

void Json::reserve(size_t n) {
    if (auto* a = std::get_if<ArrayItems>(&v_)) a->reserve(n);
    if (auto* o = std::get_if<ObjectItems>(&v_)) o->reserve(n);
}

size_t Json::size() const {
    if (auto* a = std::get_if<ArrayItems>(&v_)) return a->size();
    if (auto* o = std::get_if<ObjectItems>(&v_)) return o->size();
    return 0;
}

// ---- arrays ----

const Json& Json::elementOrNull(size_t index) const {
    if (auto* a = std::get_if<ArrayItems>(&v_))
        if (index < a->size()) return (*a)[index];
    return null();
}

Json* Json::elementAt(size_t index) {
    if (auto* a = std::get_if<ArrayItems>(&v_))
        if (index < a->size()) return &(*a)[index];
    return nullptr;
}

void Json::push_back(Json value) {
    // A null turns into an array on the first push. On a bool, number, string or object the value
    // is dropped.
    if (isNull()) v_ = ArrayItems{};
    if (auto* a = std::get_if<ArrayItems>(&v_)) a->push_back(std::move(value));
}

const Json::ArrayItems& Json::elements() const {
    static const ArrayItems none;
    if (auto* a = std::get_if<ArrayItems>(&v_)) return *a;
    return none;
}

// ---- objects ----

const Json* Json::find(std::string_view key) const {
    if (auto* o = std::get_if<ObjectItems>(&v_))
        for (auto& m : *o)
            if (m.first == key) return &m.second;
    return nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->find(key));
}

// A miss yields the shared null, so lookups chain without checks: j["a"]["b"] is null when a is
// absent.
const Json& Json::operator[](std::string_view key) const {
    const Json* j = find(key);
    return j ? *j : null();
}

// Replaces in place, so an existing member keeps its position; a new name goes to the end. A null
// becomes an object first, and other non-object types are left alone.
void Json::set(std::string key, Json value) {
    if (isNull()) v_ = ObjectItems{};
    auto* o = std::get_if<ObjectItems>(&v_);
    if (!o) return;
    for (auto& m : *o)
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    o->emplace_back(std::move(key), std::move(value));
}

// Skips the search that set makes, which saves time when filling large objects. The caller must
// know the name is new, as a repeat would be stored twice and find would return the first.
void Json::append(std::string key, Json value) {
    if (isNull()) v_ = ObjectItems{};
    if (auto* o = std::get_if<ObjectItems>(&v_)) o->emplace_back(std::move(key), std::move(value));
}

bool Json::erase(std::string_view key) {
    auto* o = std::get_if<ObjectItems>(&v_);
    if (!o) return false;
    for (auto it = o->begin(); it != o->end(); ++it)
        if (it->first == key) {
            o->erase(it);
            return true;
        }
    return false;
}

const Json::ObjectItems& Json::items() const {
    static const ObjectItems none;
    if (auto* o = std::get_if<ObjectItems>(&v_)) return *o;
    return none;
}

// ---- writer ----

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes one 16-bit unit as four hex digits, highest first: 0x1F gives 001f. Higher bits are
// ignored, so larger code points must be split by the caller.
void AppendEscape(std::string& out, uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// The lead byte carries the length and the top bits, each following byte six more. U+20AC takes
// three bytes: 0x2 gives E2, 0x02 gives 82 and 0x2C gives AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i. A malformed
// sequence yields U+FFFD and consumes one byte, so a damaged text still writes valid JSON.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    // `min` is the smallest code point that needs this many bytes; a lower result means an
    // overlong form, such as C0 80 for 0.
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, values above U+10FFFF and surrogates. ED A0 80 decodes to 0xD800 and
    // fails here; its last two bytes are then refused as lead bytes, making three U+FFFD in all.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// Bytes from 0x80 up are included even when they are not to be escaped, because DecodeUtf8 must
// check them.
bool NeedsCare(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

void AppendString(std::string& out, std::string_view s, bool escapeNonAscii) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        // Plain runs go in one piece; most texts are nothing but.
        size_t run = i;
        while (run < s.size() && !NeedsCare(static_cast<unsigned char>(s[run]))) ++run;
        out.append(s.data() + i, run - i);
        i = run;
        if (i >= s.size()) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    AppendEscape(out, c);
            }
            continue;
        }
        uint32_t cp = DecodeUtf8(s, i);
        if (!escapeNonAscii) {
            AppendUtf8(out, cp);
        } else if (cp < 0x10000) {
            AppendEscape(out, cp);
        } else {
            // Above U+FFFF an escape needs a surrogate pair. U+1F600 leaves 0xF600: the top ten
            // bits, 0x3D, give D83D and the low ten, 0x200, give DE00.
            cp -= 0x10000;
            AppendEscape(out, 0xD800 + (cp >> 10));
            AppendEscape(out, 0xDC00 + (cp & 0x3FF));
        }
    }
    out += '"';
}

void AppendDouble(std::string& out, double d, const JsonDumpOptions& o) {
    if (!std::isfinite(d)) {
        out += "null";  // JSON has no infinities; null is what readers expect instead
        return;
    }
    // Holds the longest case, Fixed with 60 decimals: a sign, 309 digits, the point and 60 more
    // make 371 characters.
    char buf[400];
    std::to_chars_result r{};
    int precision = std::clamp(o.floatPrecision, 0, 60);
    switch (o.floatFormat) {
        case JsonFloatFormat::Shortest:
            r = std::to_chars(buf, buf + sizeof buf, d);
            break;
        case JsonFloatFormat::Fixed:
            r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, precision);
            break;
        case JsonFloatFormat::General:
            // Precision means significant digits here, not decimals, so 0 is raised to 1. With
            // precision 2, 1234.5 gives 1.2e+03, where Fixed gives 1234.50.
            r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general,
                              precision == 0 ? 1 : precision);
            break;
    }
    if (r.ec != std::errc()) {
        r = std::to_chars(buf, buf + sizeof buf, d);
    }
    std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    out += text;
    // Keeps a double a double when the text is parsed again: 5 becomes 5.0, while 0.5 and 1e+20
    // already read as floating point.
    if (o.floatKeepsPoint && text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void Newline(std::string& out, const JsonDumpOptions& o, int depth) {
    // A negative indent keeps everything on one line; 0 still breaks lines, without spaces.
    if (o.indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(o.indent) * static_cast<size_t>(depth), ' ');
}

// `depth` is the level of the value's own line: children go one deeper and the closing bracket
// returns to it. Each nesting level adds a call, so stack use follows the depth of the tree.
void DumpValue(std::string& out, const Json& j, const JsonDumpOptions& o, int depth) {
    switch (j.type()) {
        case Json::Type::Null:
            out += "null";
            break;
        case Json::Type::Bool:
            out += j.asBool() ? "true" : "false";
            break;
        case Json::Type::Int: {
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, j.asInt64());
            out.append(buf, r.ptr);
            break;
        }
        case Json::Type::Double:
            AppendDouble(out, j.asDouble(), o);
            break;
        case Json::Type::String:
            AppendString(out, j.str(), o.escapeNonAscii);
            break;
        case Json::Type::Array: {
            const auto& items = j.elements();
            out += '[';
            for (size_t k = 0; k < items.size(); ++k) {
                if (k) out += ',';
                Newline(out, o, depth + 1);
                DumpValue(out, items[k], o, depth + 1);
            }
            // Skipped for an empty array, which stays [] in indented output as well.
            if (!items.empty()) Newline(out, o, depth);
            out += ']';
            break;
        }
        case Json::Type::Object: {
            const auto& members = j.items();
            out += '{';
            for (size_t k = 0; k < members.size(); ++k) {
                if (k) out += ',';
                Newline(out, o, depth + 1);
                AppendString(out, members[k].first, o.escapeNonAscii);
                out += o.indent < 0 ? ":" : ": ";
                DumpValue(out, members[k].second, o, depth + 1);
            }
            if (!members.empty()) Newline(out, o, depth);
            out += '}';
            break;
        }
    }
}

}  // namespace

// Infinities and NaN are written as null and malformed UTF-8 as U+FFFD, so those do not come back
// unchanged through Parse.
std::string Json::Dump(const JsonDumpOptions& options) const {
    std::string out;
    out.reserve(256);
    DumpValue(out, *this, options, 0);
    return out;
}

}  // namespace engine
