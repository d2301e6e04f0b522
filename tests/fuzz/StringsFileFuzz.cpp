// Feeds arbitrary bytes to the strings-file parser and to the format check a translation from
// such a file goes through; any crash, out-of-bounds read or undefined behaviour is a failure.
// Text that is valid UTF-8 reads the same once saved as UTF-16 with a byte-order mark (either
// order), or without one when it starts with a plain ASCII character.

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/StringsFile.h"
#include "bridge/jni/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StringsTable table = StringsFile::parse(bytes);
    const std::vector<FormatArg> keyArgs{500, 2};
    const std::vector<FormatArg> textArg{"12 minutes"};
    for (const auto& [key, value] : table) {
        // The trimming rules hold for every stored entry (a key that trims to nothing is "").
        if (!key.empty() && (key.front() == ' ' || key.front() == '"' || key.back() == ' ' ||
                             key.back() == '"')) {
            __builtin_trap();
        }
        if (!value.empty() && (value.front() == ' ' || value.front() == '"' ||
                               value.back() == ' ' || value.back() == '"' || value.back() == ';')) {
            __builtin_trap();
        }
        const char* key2 = "Reach %1$d points score in the first %2$d turns.";
        const std::string text = Format::withFallback(key2, value, keyArgs);
        if (!Format::conversionsMatch(key2, value) &&
            text != "Reach 500 points score in the first 2 turns.") {
            __builtin_trap();  // a translation that disagrees must never be used
        }
        Format::withFallback("Gold rush will be ready in %s", value, textArg);
        Format::apply(value, keyArgs);
    }
    // The whole input as a translation, too: formats are read from the file's values.
    Format::withFallback("%1$d of %2$d goals", bytes, keyArgs);
    LocalizedString::replaceAll(std::string(bytes), "\\n", "\n");

    const jni::Converted<std::u16string> units = jni::utf8ToUtf16(bytes);
    if (units.valid && StringsFile::utf8Text(bytes) == bytes) {
        for (const bool bigEndian : {false, true}) {
            std::string marked = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            for (const char16_t u : units.text) {
                const char hi = char(u >> 8), lo = char(u & 0xFF);
                marked += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
            }
            if (StringsFile::parse(marked) != table) __builtin_trap();
            const bool plainStart = !units.text.empty() && units.text[0] >= 1 && units.text[0] <= 0x7F;
            if (plainStart && StringsFile::parse(std::string_view(marked).substr(2)) != table) __builtin_trap();
        }
    }
    return 0;
}
