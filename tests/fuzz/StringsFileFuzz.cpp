// Feeds arbitrary bytes to the strings-file parser and to the format check a translation from
// such a file goes through; any crash, out-of-bounds read or undefined behaviour is a failure.

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/StringsFile.h"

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
    return 0;
}
