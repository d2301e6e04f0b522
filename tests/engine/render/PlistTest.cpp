/*
 * Feeds property lists to parsePlist and reads the resulting tree through PlistValue's subscripts
 * and typed getters. Well-formed cases go through parse(), which supplies the XML wrapping;
 * damaged ones call parsePlist directly with the full text. Two kinds of failure are kept apart: a
 * broken document gives no tree and a log line, while a missing key or wrong type in a good
 * document reads as the caller's default. Base64 decoding is also tested on its own.
 */
#include "engine/base/Plist.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Wraps body in the usual XML declaration, DOCTYPE and plist element, so the parser must also get
// past those. body should hold a single value.
std::optional<PlistValue> parse(const std::string& body) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">" + body + "</plist>";
    return parsePlist(text.data(), text.size(), "test.plist");
}

TEST(Plist, ReadsNestedDictionariesArraysAndScalars) {
    auto v = parse(R"(<dict>
        <key>frames</key><dict>
            <key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>rotated</key><true/></dict>
        </dict>
        <key>list</key><array><integer>7</integer><real>-0.25</real><false/><string></string></array>
        <key>big</key><integer>9007199254740993</integer>
        <key>blob</key><data>aGVsbG8=</data>
    </dict>)");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isDict());
    EXPECT_EQ((*v)["frames"]["a.png"]["frame"].asString(), "{{1,2},{3,4}}");
    EXPECT_TRUE((*v)["frames"]["a.png"]["rotated"].asBool());
    const PlistValue& list = (*v)["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 7);
    EXPECT_FLOAT_EQ(list[1].asFloat(), -0.25f);
    // The default is the opposite of the stored value, so false can only come from the element
    // itself. The "x" two lines down works the same way.
    EXPECT_FALSE(list[2].asBool(true));
    EXPECT_EQ(list[3].kind(), PlistValue::Kind::KindString);
    EXPECT_EQ(list[3].asString("x"), "");
    // 2^53 + 1 has no exact double, so this fails if integers pass through floating point.
    EXPECT_EQ((*v)["big"].asInteger(), 9007199254740993LL);
    EXPECT_EQ(std::string((*v)["blob"].asData().begin(), (*v)["blob"].asData().end()), "hello");
}

TEST(Plist, MissingKeysAndWrongTypesReadAsTheDefault) {
    auto v = parse("<dict><key>name</key><string>fire</string><key>n</key><string>12.5</string>"
                   "<key>flag</key><string>true</string><key>huge</key><real>1e300</real></dict>");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["absent"].asFloat(3.f), 3.f);
    EXPECT_EQ((*v)["name"].asFloat(4.f), 4.f);
    // Subscripting a missing value gives another empty value, so a lookup chain needs no check at
    // each level.
    EXPECT_TRUE((*v)["absent"]["deeper"][size_t(3)].isNone());
    EXPECT_FLOAT_EQ((*v)["n"].asFloat(), 12.5f);  // numbers written as strings
    // The fraction is dropped: 12.5 reads as 12.
    EXPECT_EQ((*v)["n"].asInt(), 12);
    EXPECT_TRUE((*v)["flag"].asBool());
    EXPECT_EQ((*v)["huge"].asInt(), std::numeric_limits<int>::max());  // saturates, no overflow
    // 1e300 is beyond float's range; the largest float and infinity would both pass.
    EXPECT_GT((*v)["huge"].asFloat(), 1e38f);
}

TEST(Plist, NumbersIgnoreTheCLocale) {
    // A locale with a decimal comma must not turn 0.5 into 0 (skipped where none is installed).
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    auto v = parse("<dict><key>x</key><real>0.5</real></dict>");
    // Restored before the assertions: a failed ASSERT_TRUE returns at once and would leave the
    // comma locale on for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ((*v)["x"].asFloat(), 0.5f);
}

TEST(Plist, DamagedInputGivesNoTreeAndOneLogLine) {
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "this is not xml"},
        {"unclosed", "<plist><dict><key>a</key>"},
        {"wrong root", "<html><dict/></html>"},
        {"empty plist", "<plist></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"bad real", "<plist><real>abc</real></plist>"},
        {"bad integer", "<plist><integer>12x</integer></plist>"},
        {"bad data", "<plist><data>!!!</data></plist>"},
        {"unknown element", "<plist><color>red</color></plist>"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so exactly one line, naming the source, must come from this
        // input.
        LogCapture capture;
        EXPECT_FALSE(parsePlist(c.text.data(), c.text.size(), "broken.plist")) << c.name;
        EXPECT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains("broken.plist")) << c.name;
    }
}

TEST(Plist, DeepNestingIsRefusedNotOverflowed) {
    std::string text = "<plist>";
    // The tags are balanced, so depth is the one reason left to refuse this text.
    for (int i = 0; i < 400; ++i) text += "<array>";
    for (int i = 0; i < 400; ++i) text += "</array>";
    text += "</plist>";
    LogCapture capture;
    EXPECT_FALSE(parsePlist(text.data(), text.size()));
}

TEST(Base64, DecodesWithOrWithoutPaddingAndSkipsWhitespace) {
    struct Case { const char* in; std::optional<std::string> out; };
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TWE", std::string("Ma")},
        {"TQ==", std::string("M")},
        {" TW\nFu\t", std::string("Man")},
        {"TW*u", std::nullopt},
        {"TQ==TQ", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = decodeBase64(c.in);
        // Once both sides agree on having a value, the test of got also covers reading *c.out.
        ASSERT_EQ(got.has_value(), c.out.has_value()) << c.in;
        if (got) {
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.out) << c.in;
        }
    }
}

}  // namespace
}  // namespace engine
