/*
 * Checks how a locale string becomes a language code, which locale variable decides it, and how an
 * explicit override beats them all. The environment and the override are shared by the whole
 * process, so the tests that touch them run on a fixture that undoes both.
 */
#include "engine/platform/Device.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using engine::Device;

namespace {

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // Unset and empty are told apart here, since saved_ is "" for both and an unset
            // variable must be unset again.
            had_[i] = v != nullptr;
            if (v) saved_[i] = v;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) set(kNames[i], had_[i] ? saved_[i].c_str() : nullptr);
        Device::setLanguageCode("");
    }
    static void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    bool had_[3] = {};
    std::string saved_[3];
};

TEST(DeviceLanguage, TakesTheLanguagePartOfALocale) {
    // A code is the part before "_", "-", "." or "@", lowercased, so "DE" gives "de"; "engl" and
    // "e1" give nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"en_US", "en"},  {"DE", "de"},         {"pt-BR", "pt"},
        {"ast_ES", "ast"},     {"sr@latin", "sr"}, {"C", ""},          {"C.UTF-8", ""},
        {"POSIX", ""},         {"", ""},          {"../x", ""},        {"engl", ""},
        {"e1_GB", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(Device::languageFromLocale(locale), code) << locale;
}

TEST_F(LocaleEnvironment, FollowsLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // An empty variable is skipped, so row three reaches LANG, but "C" ends the search: row five
    // gives the default "en", not "de".
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE", "es_ES", "fr"},
        {nullptr, "de_DE", "es_ES", "de"},
        {"", "", "es_ES.UTF-8", "es"},
        {nullptr, nullptr, nullptr, "en"},
        {"C", "de_DE", nullptr, "en"},
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(Device::getLanguageCode(), c.expected);
    }
}

TEST_F(LocaleEnvironment, AnOverrideWinsUntilCleared) {
    set("LC_ALL", "de_DE.UTF-8");
    Device::setLanguageCode("FR");
    EXPECT_EQ(Device::getLanguageCode(), "fr");
    {
        engine::LogCapture log;
        Device::setLanguageCode("../../etc");
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The refused value left the earlier override in place; only an empty code clears it.
    EXPECT_EQ(Device::getLanguageCode(), "fr");
    Device::setLanguageCode("");
    EXPECT_EQ(Device::getLanguageCode(), "de");
}

} // namespace
