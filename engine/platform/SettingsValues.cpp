/*
 * Converts one stored variant to the kind a caller asks for. Each conversion tests the
 * alternatives it accepts, returns a copy and gives nullopt for the rest. Parsing is needed only
 * for text read as a number, which numberOf hands to numberFromText.
 */
#include "engine/platform/SettingsValues.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::detail {

namespace {

std::optional<StoredNumber> numberFromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    int64_t integer = 0;
    auto whole = std::from_chars(text.data(), end, integer);
    if (whole.ec == std::errc() && whole.ptr == end) return StoredNumber{true, integer, 0.0};
    double real = 0;
    // Reached when the integer parse did not use the whole text: "2.5" stops it at the dot, and
    // twenty nines overflow int64_t and read as a real.
    auto part = std::from_chars(text.data(), end, real);
    // "inf" and "nan" parse as reals, so isfinite is what turns them away.
    if (part.ec == std::errc() && part.ptr == end && std::isfinite(real)) return StoredNumber{false, 0, real};
    return std::nullopt;
}

}  // namespace

std::optional<StoredNumber> numberOf(const SettingsValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return StoredNumber{true, *i, 0.0};
    if (auto* d = std::get_if<double>(&v)) return StoredNumber{false, 0, *d};
    if (auto* text = std::get_if<std::string>(&v)) return numberFromText(*text);
    return std::nullopt;
}

std::optional<std::string> textOf(const SettingsValue& v) {
    if (auto* t = std::get_if<std::string>(&v)) return *t;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> blobOf(const SettingsValue& v) {
    if (auto* b = std::get_if<std::vector<uint8_t>>(&v)) return *b;
    if (auto* t = std::get_if<std::string>(&v)) return std::vector<uint8_t>(t->begin(), t->end());
    return std::nullopt;
}

const char* kindName(const SettingsValue& v) {
    static constexpr const char* names[] = {"an integer", "a real number", "text", "a blob"};
    // The names must stay in the order of SettingsValue's alternatives, because index() picks the
    // entry.
    return names[v.index()];
}

}  // namespace engine::detail
