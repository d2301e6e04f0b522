/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Each direction decodes a
 * character, checks it, and passes it to the append helper of the other encoding. Damaged input
 * never stops the conversion: it clears the valid flag, puts in a replacement character and goes
 * on with what follows.
 */
#include "bridge/jni/Utf16.h"

#include <cstdint>

namespace jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
        // 0x200, give 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC splits into 0x2, 0x02 and 0x2C, which gives the bytes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

Converted<std::u16string> utf8ToUtf16(std::string_view utf8) {
    Converted<std::u16string> result;
    // Enough for any input: a character never takes more UTF-16 units than UTF-8 bytes, since four
    // bytes give two units.
    result.text.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        if (lead < 0x80) {
            result.text.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        char32_t smallest = 0;  // the least value this length may encode (shorter is overlong)
        // Leads outside these three ranges keep length 0 and are invalid: 80..BF are continuation
        // bytes, C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2; c = lead & 0x1F; smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3; c = lead & 0x0F; smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4; c = lead & 0x07; smallest = 0x10000;
        }
        // Take as many continuation bytes as fit, so a broken sequence costs one replacement
        // and the byte that broke it starts the next character.
        int taken = 1;
        // For E2 82 41 this stops at 41 with two bytes taken: one replacement is written, and "A"
        // is read next.
        while (length > 0 && taken < length && i + taken < utf8.size() &&
               (static_cast<uint8_t>(utf8[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<uint8_t>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // A complete sequence can still be invalid: E0 80 80 decodes to 0, below 0x800; ED A0 80
        // to the surrogate D800; F4 90 80 80 to 0x110000.
        if (length == 0 || taken < length || c < smallest || c > 0x10FFFF || isSurrogate(c)) {
            result.valid = false;
            result.text.push_back(static_cast<char16_t>(kReplacement));
        } else {
            appendUtf16(result.text, c);
        }
        // taken is at least 1, so the loop moves on even after an invalid lead byte.
        i += taken;
    }
    return result;
}

Converted<std::string> utf16ToUtf8(std::u16string_view utf16) {
    Converted<std::string> result;
    result.text.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The reverse of appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i below passes over the second half of the pair.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (isSurrogate(c)) {
            result.valid = false;
            c = kReplacement;
        }
        appendUtf8(result.text, c);
    }
    return result;
}

}  // namespace jni
