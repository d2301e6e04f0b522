/*
 * Turns the text of an XML plist into a tree of values that callers read through forgiving
 * accessors. tinyxml2 parses the text, then one recursive function walks its elements and copies
 * each into a value, so the result does not depend on the XML document. Parsing is strict: a
 * single malformed element rejects the whole tree and logs a line. Reading is lenient: a value of
 * the wrong kind yields the caller's fallback or a shared empty object, and scalars convert
 * between kinds where that makes sense.
 */
#include "engine/base/Plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

// [SECTION] Values

PlistValue PlistValue::makeBool(bool b) { PlistValue v; v.kind_ = Kind::KindBool; v.bool_ = b; return v; }
PlistValue PlistValue::makeInteger(int64_t i) { PlistValue v; v.kind_ = Kind::KindInteger; v.integer_ = i; return v; }
PlistValue PlistValue::makeReal(double d) { PlistValue v; v.kind_ = Kind::KindReal; v.real_ = d; return v; }
// The kind set here decides which field the accessors read; the other fields keep their defaults.
PlistValue PlistValue::makeString(std::string s) { PlistValue v; v.kind_ = Kind::KindString; v.string_ = std::move(s); return v; }
PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) { PlistValue v; v.kind_ = Kind::KindData; v.data_ = std::move(bytes); return v; }
PlistValue PlistValue::makeArray(std::vector<PlistValue> items) { PlistValue v; v.kind_ = Kind::KindArray; v.items_ = std::move(items); return v; }
PlistValue PlistValue::makeDict(std::map<std::string, PlistValue> entries) { PlistValue v; v.kind_ = Kind::KindDict; v.entries_ = std::move(entries); return v; }

namespace {

// One shared value stands for every failed lookup, so the operators can return a reference and
// lookups can be chained, as in v["a"]["b"], without checking each step.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// The whole text must be one finite number once outer whitespace is trimmed: " +1.5 " gives 1.5,
// while "1.5x" and "" give nothing.
std::optional<double> parsePlistNumber(std::string_view text) {
    text = trim(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double d = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too;
    // it also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Strings match the listed words exactly after trimming, then count as numbers: "0" is false,
// "2.5" is true, and "True" gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    switch (kind_) {
        case Kind::KindBool: return bool_;
        case Kind::KindInteger: return integer_ != 0;
        case Kind::KindReal: return real_ != 0.0;
        case Kind::KindString: {
            std::string_view s = trim(string_);
            if (s == "true" || s == "YES" || s == "yes") return true;
            if (s == "false" || s == "NO" || s == "no") return false;
            if (auto d = parsePlistNumber(s)) return *d != 0.0;
            return fallback;
        }
        default: return fallback;
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (kind_) {
        case Kind::KindReal: return real_;
        case Kind::KindInteger: return double(integer_);
        case Kind::KindBool: return bool_ ? 1.0 : 0.0;
        case Kind::KindString: return parsePlistNumber(string_).value_or(fallback);
        default: return fallback;
    }
}

// Clamps before narrowing, because converting a double beyond float's range is undefined: 1e40
// becomes the largest float.
float PlistValue::asFloat(float fallback) const {
    double d = asDouble(double(fallback));
    constexpr double kMax = double(std::numeric_limits<float>::max());
    if (d > kMax) return std::numeric_limits<float>::max();
    if (d < -kMax) return -std::numeric_limits<float>::max();
    return float(d);
}

// Other kinds go through asDouble and lose their fraction toward zero: 2.9 gives 2 and the string
// "-2.9" gives -2. Stored integers return directly, since a double cannot hold every 64-bit value
// exactly.
int64_t PlistValue::asInteger(int64_t fallback) const {
    if (kind_ == Kind::KindInteger) return integer_;
    double d = asDouble(double(fallback));
    // Out-of-range values saturate instead of overflowing.
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

// Saturates as well, so 3000000000 gives 2147483647 where int has 32 bits.
int PlistValue::asInt(int fallback) const {
    int64_t i = asInteger(fallback);
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(i);
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (kind_) {
        case Kind::KindString: return string_;
        case Kind::KindInteger: return std::to_string(integer_);
        case Kind::KindReal: {
            char buf[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, which fits in 32 characters and ignores the locale.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, real_);
            return ec == std::errc() ? std::string(buf, end) : fallback;
        }
        case Kind::KindBool: return bool_ ? "true" : "false";
        default: return fallback;
    }
}

const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> empty;
    return kind_ == Kind::KindData ? data_ : empty;
}

// The reference points into this value's own map, so it lasts only as long as that entry; a miss
// never inserts a key.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (kind_ != Kind::KindDict) return noneValue();
    auto it = entries_.find(key);
    return it == entries_.end() ? noneValue() : it->second;
}

bool PlistValue::hasKey(const std::string& key) const {
    return kind_ == Kind::KindDict && entries_.count(key) != 0;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (kind_ != Kind::KindArray || index >= items_.size()) return noneValue();
    return items_[index];
}

// Counts children only: strings, data and other scalars report 0.
size_t PlistValue::size() const {
    if (kind_ == Kind::KindArray) return items_.size();
    if (kind_ == Kind::KindDict) return entries_.size();
    return 0;
}

// Returning a static empty vector lets callers loop over a value of any kind without testing it
// first.
const std::vector<PlistValue>& PlistValue::items() const {
    static const std::vector<PlistValue> empty;
    return kind_ == Kind::KindArray ? items_ : empty;
}

const std::map<std::string, PlistValue>& PlistValue::entries() const {
    static const std::map<std::string, PlistValue> empty;
    return kind_ == Kind::KindDict ? entries_ : empty;
}

// [SECTION] Base64

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+' || c == '-') v = 62;
        else if (c == '/' || c == '_') v = 63;
        else if (c == '=') { padding = true; continue; }
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        else return std::nullopt;
        if (padding) return std::nullopt;  // data after the padding
        // Each character adds six bits, and a byte leaves as soon as eight are waiting. For
        // "TWFu", T is 19 and W is 22, so acc is 1238 with 12 bits; shifting right by 4 gives 77,
        // the letter M, and 4 bits stay for the next byte. Older bits fall off the top of the
        // unsigned acc harmlessly.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    // Bits left over that do not fill a byte are dropped: "TQ==" yields the single byte 77.
    return out;
}

// [SECTION] XML

namespace {

// Bounds the recursion in convert, so deeply nested input is refused instead of exhausting the
// stack.
constexpr int kMaxDepth = 128;

std::optional<PlistValue> convert(const tinyxml2::XMLElement* e, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const char* name = e->Name();
    const char* text = e->GetText();
    // GetText returns null for an element without text, such as an empty string element, which
    // then reads as "".
    std::string_view body = text ? text : "";
    if (!std::strcmp(name, "dict")) {
        std::map<std::string, PlistValue> entries;
        // Children come in key and value pairs; a key without a value, or a value without a key,
        // rejects the dict.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) return std::nullopt;
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) return std::nullopt;
            auto value = convert(v, depth + 1);
            if (!value) return std::nullopt;
            const char* key = k->GetText();
            entries[key ? key : ""] = std::move(*value);  // a repeated key: the last one wins
            // Moves onto the value, so the loop's own step lands on the next key.
            k = v;
        }
        return PlistValue::makeDict(std::move(entries));
    }
    if (!std::strcmp(name, "array")) {
        std::vector<PlistValue> items;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            auto value = convert(c, depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return PlistValue::makeArray(std::move(items));
    }
    // String text keeps its surrounding whitespace, unlike numbers and dates.
    if (!std::strcmp(name, "string")) return PlistValue::makeString(std::string(body));
    if (!std::strcmp(name, "true")) return PlistValue::makeBool(true);
    if (!std::strcmp(name, "false")) return PlistValue::makeBool(false);
    if (!std::strcmp(name, "integer")) {
        std::string_view t = trim(body);
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        int64_t i = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
        // "1.5" stops at the dot and 9223372036854775808 is out of range, so both fall through to
        // the real below.
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return PlistValue::makeInteger(i);
        // Some tools write integers that are too large or fractional: keep them as reals.
        if (auto d = parsePlistNumber(t)) return PlistValue::makeReal(*d);
        return std::nullopt;
    }
    if (!std::strcmp(name, "real")) {
        if (auto d = parsePlistNumber(body)) return PlistValue::makeReal(*d);
        return std::nullopt;
    }
    if (!std::strcmp(name, "data")) {
        auto bytes = decodeBase64(body);
        if (!bytes) return std::nullopt;
        return PlistValue::makeData(std::move(*bytes));
    }
    if (!std::strcmp(name, "date")) return PlistValue::makeString(std::string(trim(body)));
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> parsePlist(const char* text, size_t size, const char* what) {
    if (!text || size == 0) {
        log("%s is empty, not a plist", what);
        return std::nullopt;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        log("%s is not valid XML (%s)", what, doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !root->FirstChildElement()) {
        log("%s is XML but not a plist", what);
        return std::nullopt;
    }
    // Only the first element under the root is converted; later siblings are ignored.
    auto value = convert(root->FirstChildElement(), 0);
    if (!value) log("%s holds a malformed plist value", what);
    return value;
}

}  // namespace engine
