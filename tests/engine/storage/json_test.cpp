/*
 * Checks the JSON value type from both ends: text goes through Json::Parse, which returns an
 * optional, and comes back through Dump or DumpPretty. Tables of cases drive the round-trip,
 * refusal and float-format checks, while plain tests cover nesting depth, encodings, number
 * conversion and container edits. Many checks feed the dumped text to Parse again, so the reader
 * and the writer are held to each other. The last test does this with thousands of randomly
 * damaged documents. Tests share no state, so their order does not matter.
 */
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

using engine::Json;
using engine::JsonDumpOptions;
using engine::JsonFloatFormat;

namespace {

// Puts all opening brackets before all closing ones, so Nested(3) is "[[[]]]": valid JSON in which
// depth is the only thing that can be refused.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// ---- round trips ----

struct RoundTrip {
    const char* input;
    const char* compact;
};

class JsonRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(JsonRoundTrip, ParsesAndDumpsCompactly) {
    auto parsed = Json::Parse(GetParam().input);
    // An ASSERT, because the lines below dereference the optional; a failed parse must end this
    // case here.
    ASSERT_TRUE(parsed.has_value()) << GetParam().input;
    EXPECT_EQ(parsed->Dump(), GetParam().compact);
    // The compact text is a fixed point: reading it back gives the same value and bytes.
    auto again = Json::Parse(parsed->Dump());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *parsed);
    EXPECT_EQ(again->Dump(), GetParam().compact);
}

// Rows whose output differs from the input show the writer's rules. "-0" loses its sign, "1e2"
// becomes a double and keeps a decimal part, an escaped slash comes back plain, and a leading byte
// order mark is dropped. The two 19-digit rows are the limits of a signed 64-bit integer and must
// survive digit for digit, which a double could not do.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonRoundTrip,
    ::testing::Values(RoundTrip{R"({ "a" : 1 , "b" : [ true , false , null ] , "c" : "x" })",
                                R"({"a":1,"b":[true,false,null],"c":"x"})"},
                      RoundTrip{"[]", "[]"}, RoundTrip{"{}", "{}"}, RoundTrip{" \n\t42\r\n", "42"},
                      RoundTrip{"-0", "0"}, RoundTrip{"-17", "-17"}, RoundTrip{"2.5", "2.5"},
                      RoundTrip{"1e2", "100.0"},
                      RoundTrip{"9223372036854775807", "9223372036854775807"},
                      RoundTrip{"-9223372036854775808", "-9223372036854775808"},
                      RoundTrip{R"("a\"b\\c\/d\n\t")", R"("a\"b\\c/d\n\t")"},
                      RoundTrip{R"("\u0001")", R"("\u0001")"},
                      RoundTrip{R"({"z":1,"a":2,"m":{"y":[],"b":{}}})",
                                R"({"z":1,"a":2,"m":{"y":[],"b":{}}})"},
                      RoundTrip{"\xEF\xBB\xBF{\"bom\":true}", R"({"bom":true})"}));

// ---- garbage ----

class JsonGarbage : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonGarbage, IsRefused) {
    EXPECT_FALSE(Json::Parse(GetParam()).has_value()) << GetParam();
}

// The parameters are std::string because two of them contain a zero byte. Those two pass an
// explicit length (6 and 1), since building from a bare literal would stop at the zero. Other rows
// cover extensions that some readers tolerate, such as comments, single quotes, NaN and trailing
// commas, and text that is broken as UTF-8: a stray 0xFF, an overlong slash and a lone surrogate
// escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonGarbage,
    ::testing::Values(std::string(""), std::string("   "), std::string("{"), std::string("[1,]"),
                      std::string("{'a':1}"), std::string("tru"), std::string("01"),
                      std::string("1 2"), std::string(R"({"a":1}})"), std::string("NaN"),
                      std::string("Infinity"), std::string(R"("\x")"), std::string("\"\xFF\""),
                      std::string("\"\xC0\xAF\""), std::string("{\"a\" 1}"),
                      std::string("[1] // note"), std::string("/* c */ 1"),
                      std::string("{\"json_data\":[{\"isUnlocked\":tr"),
                      std::string("\"unterminated"), std::string(R"("\ud800")"),
                      std::string("[\"a\"\x00]", 6), std::string("\x00", 1),
                      std::string("\"tab\tinside\"")));

TEST(JsonDepth, NestingUpToTheLimitParsesBeyondItIsRefused) {
    // The default limit is inclusive: 128 levels parse and 129 do not. The optional second
    // argument replaces that limit in the same inclusive way.
    EXPECT_TRUE(Json::Parse(Nested(128)).has_value());
    EXPECT_FALSE(Json::Parse(Nested(129)).has_value());
    EXPECT_TRUE(Json::Parse(Nested(5), 5).has_value());
    EXPECT_FALSE(Json::Parse(Nested(6), 5).has_value());
    // This text is also unclosed, so refusal alone proves little; the point is that 100000 open
    // brackets produce an answer instead of exhausting the stack.
    EXPECT_FALSE(Json::Parse(std::string(100000, '[')).has_value());
    std::string objects;
    // Objects must count towards the depth as arrays do. The 200 levels are properly closed around
    // a 1, so depth is the only reason to refuse them.
    for (int i = 0; i < 200; ++i) objects += "{\"k\":";
    objects += "1" + std::string(200, '}');
    EXPECT_FALSE(Json::Parse(objects).has_value());
}

// ---- text ----

TEST(JsonText, RawAndEscapedNonAsciiReadTheSame) {
    auto raw = Json::Parse("\"\xE6\xB1\x89\xE5\xAD\x97 \xF0\x9F\x98\x80\"");
    // The last character lies above U+FFFF, so its escape needs a surrogate pair: 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, the same code point as the four raw bytes F0 9F 98 80.
    auto escaped = Json::Parse(R"("\u6c49\u5b57 \ud83d\ude00")");
    ASSERT_TRUE(raw && escaped);
    EXPECT_EQ(*raw, *escaped);
    EXPECT_EQ(raw->asString(), "\xE6\xB1\x89\xE5\xAD\x97 \xF0\x9F\x98\x80");
}

TEST(JsonText, DumperWritesNonAsciiRawOrEscapedOnRequest) {
    Json j = Json::MakeObject();
    j.set("name", "\xE6\xB1\x89\xE5\xAD\x97\xF0\x9F\x98\x80");
    EXPECT_EQ(j.Dump(), "{\"name\":\"\xE6\xB1\x89\xE5\xAD\x97\xF0\x9F\x98\x80\"}");
    JsonDumpOptions ascii;
    ascii.escapeNonAscii = true;
    EXPECT_EQ(j.Dump(ascii), R"({"name":"\u6c49\u5b57\ud83d\ude00"})");
    // Escaping changes only the spelling, so the pure ASCII text must read back as an equal value.
    EXPECT_EQ(*Json::Parse(j.Dump(ascii)), j);
}

TEST(JsonText, ControlCharactersAreEscaped) {
    Json j(std::string("a\x01\x1f\b\f\r\"\\"));
    EXPECT_EQ(j.Dump(), R"("a\u0001\u001f\b\f\r\"\\")");
    // The length 3 keeps the zero byte and the b after it; without it the string would be just
    // "a".
    EXPECT_EQ(Json(std::string("a\0b", 3)).Dump(), R"("a\u0000b")");
}

TEST(JsonText, DamagedUtf8InAValueStillDumpsAsReadableJson) {
    // A text from outside (a hand-edited name, a cut-off message) must never make a save
    // file unreadable.
    for (std::string bad : {std::string("ok\xFF"), std::string("\xE6\xB1"), std::string("\xC0\xAF"),
                            std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80")}) {
        // The samples are a stray byte, a three-byte sequence cut after two, an overlong slash, an
        // encoded surrogate and a code point just above U+10FFFF. Each runs with and without
        // escaping, so neither output path may let the damage through.
        for (bool escape : {false, true}) {
            JsonDumpOptions o;
            o.escapeNonAscii = escape;
            std::string text = Json(bad).Dump(o);
            auto back = Json::Parse(text);
            ASSERT_TRUE(back.has_value()) << text;
            // EF BF BD is U+FFFD, the replacement character. Finding it shows that damage is
            // marked in the text and not silently dropped.
            EXPECT_NE(back->asString().find("\xEF\xBF\xBD"), std::string::npos) << text;
        }
    }
}

// ---- numbers ----

struct FloatCase {
    double value;
    JsonFloatFormat format;
    // Digits after the point for Fixed (0.5 at 3 gives 0.500), but significant digits for General
    // (1234567 at 6 gives 1.23457e+06).
    int precision;
    // Decides whether a whole number still looks like a float: 1.0 is written as 1.0 when true and
    // as 1 when false.
    bool keepPoint;
    const char* text;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.text;
}

class JsonFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloats, FollowTheChosenFormat) {
    const FloatCase& c = GetParam();
    JsonDumpOptions o;
    o.floatFormat = c.format;
    o.floatPrecision = c.precision;
    o.floatKeepsPoint = c.keepPoint;
    EXPECT_EQ(Json(c.value).Dump(o), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, JsonFloats,
    ::testing::Values(FloatCase{0.1, JsonFloatFormat::Shortest, 6, true, "0.1"},
                      FloatCase{1.0, JsonFloatFormat::Shortest, 6, true, "1.0"},
                      FloatCase{1.0, JsonFloatFormat::Shortest, 6, false, "1"},
                      FloatCase{-2.75, JsonFloatFormat::Shortest, 6, true, "-2.75"},
                      FloatCase{1e21, JsonFloatFormat::Shortest, 6, true, "1e+21"},
                      FloatCase{0.5, JsonFloatFormat::Fixed, 3, true, "0.500"},
                      FloatCase{2.0, JsonFloatFormat::Fixed, 0, true, "2.0"},
                      FloatCase{2.0, JsonFloatFormat::Fixed, 0, false, "2"},
                      FloatCase{1234567.0, JsonFloatFormat::General, 6, true, "1.23457e+06"},
                      FloatCase{0.5, JsonFloatFormat::General, 9, true, "0.5"},
                      FloatCase{static_cast<double>(0.1f), JsonFloatFormat::General, 9, true,
                                "0.100000001"},
                      FloatCase{std::nan(""), JsonFloatFormat::Shortest, 6, true, "null"},
                      FloatCase{INFINITY, JsonFloatFormat::Fixed, 2, true, "null"}));

TEST(JsonNumbers, ShortestFormReadsBackExactly) {
    // The list includes the smallest subnormal and the largest finite double, where careless
    // rounding would give zero or infinity. The comparison is exact on purpose: the shortest text
    // must still select the same double.
    for (double d : {0.1, 1.0 / 3.0, 123456.789, -1e-300, 5e-324, 1.7976931348623157e308,
                     static_cast<double>(0.3f)}) {
        auto back = Json::Parse(Json(d).Dump());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->asDouble(), d);
    }
}

TEST(JsonNumbers, IntegersBeyondInt64BecomeDoubles) {
    // This is 2^64 - 1, too large for a signed 64-bit integer. It is kept as a double, and asInt
    // then hands back the caller's fallback instead of a wrapped value.
    auto j = Json::Parse("18446744073709551615");
    ASSERT_TRUE(j.has_value());
    EXPECT_TRUE(j->isDouble());
    EXPECT_EQ(j->asInt(-1), -1);
}

TEST(JsonReaders, ConvertOnlyWhatFits) {
    const auto j = *Json::Parse(
        R"({"i":7,"d":3.0,"f":3.5,"big":4294967296,"neg":-2147483648,"b":true,"s":"7","n":null})");
    EXPECT_EQ(j["i"].asInt(), 7);
    // A double converts when it is a whole number, so 3.0 gives 3, while 3.5 yields the fallback
    // and is not truncated.
    EXPECT_EQ(j["d"].asInt(), 3);
    EXPECT_EQ(j["f"].asInt(-1), -1);
    // 4294967296 is 2^32: too wide for int, so the fallback comes back, yet fine for asInt64 on
    // the next line.
    EXPECT_EQ(j["big"].asInt(-1), -1);
    EXPECT_EQ(j["big"].asInt64(), 4294967296LL);
    EXPECT_EQ(j["neg"].asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(j["s"].asInt(-1), -1);  // texts are never parsed into numbers
    EXPECT_EQ(j["i"].asBool(true), true);
    EXPECT_EQ(j["i"].asString("fallback"), "fallback");
    EXPECT_EQ(j["i"].asDouble(), 7.0);
    EXPECT_TRUE(j["b"].get<bool>());
    EXPECT_EQ(j["s"].get<std::string>(), "7");
    EXPECT_TRUE(j["n"].isNull());
    // Indexing gives null both for an absent name and for a stored null, so only contains can tell
    // the two apart.
    EXPECT_TRUE(j["missing"].isNull());
    EXPECT_FALSE(j.contains("missing"));
    EXPECT_TRUE(j.contains("n"));
}

// ---- containers ----

TEST(JsonObjects, KeepInsertionOrderAndReplaceInPlace) {
    Json j = Json::MakeObject();
    j.set("zeta", 1);
    j.set("alpha", 2);
    j.set("mid", "m");
    *j.find("alpha") = 20;
    j.set("zeta", 10);  // existing member keeps its place
    EXPECT_EQ(j.Dump(), R"({"zeta":10,"alpha":20,"mid":"m"})");
    // The result says whether a member was removed, hence true and then false for the same name.
    EXPECT_TRUE(j.erase("alpha"));
    EXPECT_FALSE(j.erase("alpha"));
    EXPECT_EQ(j.Dump(), R"({"zeta":10,"mid":"m"})");
    EXPECT_EQ(j.size(), 2u);
}

TEST(JsonObjects, DuplicateNamesKeepTheLastValueAtTheFirstPlace) {
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})")->Dump(), R"({"a":3,"b":2})");
    std::string many = "{";
    // The 40 members share ten names, so k0 receives 0, 10, 20 and 30 and must end as 30. With
    // "end", which also absorbs the loop's trailing comma, 11 members remain.
    for (int i = 0; i < 40; ++i)
        many += "\"k" + std::to_string(i % 10) + "\":" + std::to_string(i) + ",";
    many += "\"end\":0}";
    auto j = Json::Parse(many);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->size(), 11u);
    EXPECT_EQ(j->items()[0].first, "k0");
    EXPECT_EQ((*j)["k0"].asInt(), 30);
    EXPECT_EQ((*j)["k9"].asInt(), 39);
}

TEST(JsonArrays, IndexingPastTheEndReadsNull) {
    // A default-built value turns into an array on its first push_back, so no MakeArray is needed.
    Json a;
    a.push_back(1);
    a.push_back("two");
    EXPECT_TRUE(a.isArray());
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].asString(), "two");
    EXPECT_TRUE(a[2].isNull());
    EXPECT_TRUE(a[-1].isNull());
    // Out of range, elementAt returns a null pointer where indexing returns a null value; in
    // range, its pointer allows the element to be overwritten, as done below.
    EXPECT_EQ(a.elementAt(5), nullptr);
    ASSERT_NE(a.elementAt(0), nullptr);
    *a.elementAt(0) = Json(false);
    EXPECT_EQ(a.Dump(), R"([false,"two"])");
}

TEST(JsonArrays, WritingAMemberIntoANonObjectChangesNothing) {
    Json a = Json::MakeArray();
    a.push_back(1);
    a.set("y", 6);
    EXPECT_EQ(a.Dump(), "[1]");
}

TEST(JsonPretty, IndentsOneMemberPerLineAndReadsBack) {
    auto j = *Json::Parse(R"({"a":[1,{"b":null}],"e":{},"f":[]})");
    // Filled containers are spread over lines, but empty ones stay as {} and [] on the line of
    // their name.
    EXPECT_EQ(j.DumpPretty(2),
              "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"e\": {},\n  "
              "\"f\": []\n}");
    EXPECT_EQ(*Json::Parse(j.DumpPretty(4)), j);
}

}  // namespace

namespace {

// Damaged copies of a real save: whatever the bytes, the reader answers without crashing, and
// anything it accepts writes back out as JSON it accepts again.
TEST(JsonDamage, MutatedDocumentsNeverBreakTheReader) {
    std::string good =
        R"({"json_data":[{"isUnlocked":true,"Name":"Mission 1","grade":1,"objective1":"\u964d\u843d",)"
        R"("x":[1.5,-2e3,null,{"deep":[[[]]]}]},{"isUnlocked":false,"Name":"Mission 2"}]})";
    // The fixed seed makes every run produce the same damage, so a failure can be repeated.
    std::mt19937 rng(1234);
    // Mostly JSON punctuation, digits and letters of the literals, so that many edits stay close
    // to valid syntax. The last three bytes are a two-byte UTF-8 character and a byte that UTF-8
    // never uses; picked singly, they break the encoding.
    const std::string alphabet = "{}[]\",:\\0123456789.eE+-truefalsn \xC3\xA9\xFF";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can leave nothing, and the modulo below would then divide by zero, so the edits
        // stop at an empty text.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    // The count may run past the end of the text; erase stops there by itself.
                    text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        auto parsed = Json::Parse(text);
        if (!parsed) continue;
        ++accepted;
        auto again = Json::Parse(parsed->Dump());
        ASSERT_TRUE(again.has_value()) << text;
        EXPECT_EQ(again->Dump(), parsed->Dump());
    }
    // Without this the loop would also pass if every damaged text were refused, and the
    // write-and-reread check above would never have run.
    EXPECT_GT(accepted, 0);
}

}  // namespace
