#pragma once
// A small JSON value for code that must not see the JSON library itself. Objects keep their
// members in insertion order, because save files are compared byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// How Dump writes numbers with a fraction.
enum class JsonFloatFormat {
    Shortest,  // shortest text that reads back to the same double ("0.1", "1.0", "1e+20")
    Fixed,     // printf "%.*f" with `floatPrecision` digits ("0.500")
    General,   // printf "%.*g" with `floatPrecision` significant digits ("0.5")
};

struct JsonDumpOptions {
    /// Negative: compact, no whitespace at all. Zero or more: one member per line, indented.
    int indent = -1;
    /// Write characters beyond ASCII as \uXXXX escapes instead of raw UTF-8.
    bool escapeNonAscii = false;
    JsonFloatFormat floatFormat = JsonFloatFormat::Shortest;
    int floatPrecision = 6;
    /// Give integral doubles a ".0" so that they read back as doubles ("1.0", not "1").
    bool floatKeepsPoint = true;
};

class Json {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };
    using Member = std::pair<std::string, Json>;
    using ArrayItems = std::vector<Json>;
    using ObjectItems = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : v_(b) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Json(T i)
        : v_(static_cast<int64_t>(i)) {}
    template <class T>
    requires std::is_floating_point_v<T> Json(T d) : v_(static_cast<double>(d)) {}
    Json(const char* s) : v_(std::string(s ? s : "")) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(std::string_view s) : v_(std::string(s)) {}

    static Json MakeArray() {
        Json j;
        j.v_ = ArrayItems{};
        return j;
    }
    static Json MakeObject() {
        Json j;
        j.v_ = ObjectItems{};
        return j;
    }

    /// Parses a whole document; anything but one JSON value with optional surrounding
    /// whitespace is refused. Never throws. Nesting deeper than `maxDepth` is refused, so a
    /// hostile file cannot exhaust the stack. Duplicate member names: the last one wins.
    static std::optional<Json> Parse(std::string_view text, int maxDepth = 128);

    std::string Dump(const JsonDumpOptions& options = {}) const;
    std::string DumpPretty(int indent = 2) const {
        JsonDumpOptions o;
        o.indent = indent;
        return Dump(o);
    }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Readers return the fallback when the value has another type; numbers convert between
    // integer and double when the value fits (an int read of 3.0 is 3, of 3.5 the fallback).
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    std::string asString(std::string fallback = {}) const;
    /// The text of a string without a copy; empty for anything else.
    const std::string& str() const;

    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, bool>)
            return asBool();
        else if constexpr (std::is_same_v<T, int>)
            return asInt();
        else if constexpr (std::is_same_v<T, int64_t>)
            return asInt64();
        else if constexpr (std::is_same_v<T, float>)
            return static_cast<float>(asDouble());
        else if constexpr (std::is_same_v<T, double>)
            return asDouble();
        else if constexpr (std::is_same_v<T, std::string>)
            return asString();
        else
            static_assert(sizeof(T) == 0,
                          "Json::get supports bool, int, int64_t, float, double, std::string");
    }

    /// Room for `n` elements or members ahead of a known number of push_back/append calls.
    void reserve(size_t n);

    /// Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Arrays. Reading past the end gives null; push_back turns a null into an array.
    const Json& elementOrNull(size_t index) const;
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) const Json& operator[](
        I index) const {
        if constexpr (std::is_signed_v<I>)
            if (index < 0) return null();
        return elementOrNull(static_cast<size_t>(index));
    }
    const Json& at(size_t index) const { return elementOrNull(index); }
    Json* elementAt(size_t index);
    void push_back(Json value);
    const ArrayItems& elements() const;

    // Objects. A missing member reads as null (reading never inserts). set() turns a null into
    // an object and appends new members at the end, keeping the position of existing ones;
    // find() gives write access to a member that is there.
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    const Json& operator[](std::string_view key) const;
    const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const Json& at(std::string_view key) const { return (*this)[key]; }
    void set(std::string key, Json value);
    /// Appends a member without looking for an existing one of that name: for writers that
    /// build an object from a fixed list of distinct names.
    void append(std::string key, Json value);
    bool erase(std::string_view key);
    const ObjectItems& items() const;

    bool operator==(const Json& other) const = default;

    /// The shared null that missing members and elements read as.
    static const Json& null();

private:
    friend struct JsonBuilder;
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, ArrayItems, ObjectItems> v_;
};

}  // namespace engine
