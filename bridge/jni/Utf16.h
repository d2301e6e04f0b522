#pragma once
// UTF-8 <-> UTF-16, for handing text across JNI through NewString/GetStringChars: Java's own
// "modified UTF-8" cannot carry characters outside the Basic Multilingual Plane (emoji) the way
// standard UTF-8 does, so the game never uses it. Decoding is strict (overlong forms, encoded
// surrogates, values above U+10FFFF, stray or missing continuation bytes and unpaired surrogates
// are invalid); each invalid sequence becomes U+FFFD and the result says the input was damaged.

#include <string>
#include <string_view>

namespace jni {

template <class Text>
struct Converted {
    Text text;          // the converted text, with U+FFFD for each invalid sequence
    bool valid = true;  // false when the input held an invalid sequence
};

// Standard UTF-8 bytes to UTF-16 code units.
Converted<std::u16string> utf8ToUtf16(std::string_view utf8);
// UTF-16 code units to standard UTF-8 bytes.
Converted<std::string> utf16ToUtf8(std::u16string_view utf16);

}  // namespace jni
