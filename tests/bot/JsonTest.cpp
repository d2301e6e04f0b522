// The bot's JSON reader on what the game writes, and on text that is not JSON.

#include "bot/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonValue, ReadsObjectsArraysStringsNumbersAndBooleans) {
    const bot::JsonValue v = bot::JsonValue::parse(
        R"({"scene":"A\"b\u00e9","n":-12.5,"list":[1,2,{"k":true}],"none":null,"empty":{}})");
    EXPECT_EQ(v["scene"].asString(), "A\"b\xc3\xa9");
    EXPECT_DOUBLE_EQ(v["n"].asNumber(), -12.5);
    EXPECT_EQ(v["list"].items().size(), 3u);
    EXPECT_EQ(v["list"][1].asInt(), 2);
    EXPECT_TRUE(v["list"][2]["k"].asBool());
    EXPECT_TRUE(v["none"].isNull());
    EXPECT_TRUE(v.has("empty"));
    // Looking up a missing key gives null, and looking inside null gives null again, so a caller
    // can chain lookups without testing each step.
    EXPECT_TRUE(v["missing"]["deeper"].isNull());
}

TEST(JsonValue, GivesNullAndAReasonForTextThatIsNotJson) {
    // Covers empty text, values cut short, a missing value or colon, and extra text after a
    // complete value.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "{\"a\":1} x", "\"open", "{\"a\" 1}", "tru"}) {
        std::string why;
        EXPECT_TRUE(bot::JsonValue::parse(bad, &why).isNull()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    // A parser that recursed once for each bracket could run out of stack here.
    EXPECT_TRUE(bot::JsonValue::parse(std::string(10000, '[')).isNull()) << "deep nesting is refused, not recursed";
}

}  // namespace
