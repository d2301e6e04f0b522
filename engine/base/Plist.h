#pragma once
// A value tree read from an Apple XML property list (sprite sheets, particle effects).
// Dictionaries keep their keys sorted; numbers parse the same whatever the C locale says.
// Reading is forgiving, as the files are made by many tools: a number may be written as a
// string ("12.5"), a bool as <true/>, <false/> or the strings "true"/"false", and lookups of a
// missing key or of the wrong type give the default asked for. Damaged XML gives no tree.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Kind : uint8_t { KindNone, KindBool, KindInteger, KindReal, KindString, KindData, KindArray, KindDict };

    PlistValue() = default;
    static PlistValue makeBool(bool b);
    static PlistValue makeInteger(int64_t i);
    static PlistValue makeReal(double d);
    static PlistValue makeString(std::string s);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::map<std::string, PlistValue> entries);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::KindNone; }
    bool isDict() const { return kind_ == Kind::KindDict; }
    bool isArray() const { return kind_ == Kind::KindArray; }

    // [SECTION] Reading scalars (strings holding numbers or "true"/"false" are converted)
    bool asBool(bool fallback = false) const;
    int64_t asInteger(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.f) const;
    // The text of a string, or of a number written back in decimal; `fallback` otherwise.
    std::string asString(const std::string& fallback = std::string()) const;
    // The bytes of <data>; empty otherwise.
    const std::vector<uint8_t>& asData() const;

    // [SECTION] Containers
    // The entry under `key` of a dictionary; a None value for a missing key or a non-dictionary.
    // The reference is valid while this value lives and is not modified.
    const PlistValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // The i-th item of an array; None when out of range.
    const PlistValue& operator[](size_t index) const;
    size_t size() const;  // items of an array or entries of a dictionary; 0 otherwise
    // Empty unless this is an array or a dictionary.
    const std::vector<PlistValue>& items() const;
    const std::map<std::string, PlistValue>& entries() const;

private:
    Kind kind_ = Kind::KindNone;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::string string_;
    std::vector<uint8_t> data_;
    std::vector<PlistValue> items_;
    std::map<std::string, PlistValue> entries_;
};

// Parses XML plist text; nullopt (and one log line naming `what`) when it is not a plist.
// The root is the value inside <plist> (usually a dictionary).
std::optional<PlistValue> parsePlist(const char* text, size_t size, const char* what = "plist");

// Decodes base64 (whitespace ignored, padding optional); nullopt on any other character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// Parses a number the way plists write it ("12", "-0.5", "1e3"), ignoring the C locale.
std::optional<double> parsePlistNumber(std::string_view text);

}  // namespace engine
