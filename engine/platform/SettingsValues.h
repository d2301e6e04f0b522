#pragma once
// How a stored value reads through each getter of the settings store: where it converts exactly
// (a number written as text by another tool or an older build reads as that number; an integer
// reads as its text), and what it is called in a log line when it does not. Internal to the store.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SettingsFile.h"

namespace engine::detail {

// A stored number, whole or not, as the number getters see it.
struct StoredNumber {
    bool whole;
    int64_t integer;
    double real;
};

// An integer or a real as it is; text when the whole text is one number ("37" is 37, "2.5" is
// 2.5; " 37", "37 coins" and "" are not); nullopt otherwise.
std::optional<StoredNumber> numberOf(const SettingsValue& value);
// Text as it is, an integer as its decimal digits; nullopt otherwise.
std::optional<std::string> textOf(const SettingsValue& value);
// A blob as it is, text as its bytes; nullopt otherwise.
std::optional<std::vector<uint8_t>> blobOf(const SettingsValue& value);
// "an integer", "a real number", "text" or "a blob".
const char* kindName(const SettingsValue& value);

}  // namespace engine::detail
