#pragma once
// A small JSON reader for the screen records the game writes (`dump`): a value tree of nulls,
// booleans, numbers, strings, arrays and objects (members in the order written). Text that is not
// JSON gives a null value and a reason; nothing throws.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bot {

class JsonValue {
public:
    enum class Kind { KindNull, KindBool, KindNumber, KindString, KindArray, KindObject };

    // Parses `text`; on failure the value is null and `error` (when given) says where and why.
    static JsonValue parse(const std::string& text, std::string* error = nullptr);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::KindNull; }
    // The member `key` of an object; a null value when absent or not an object.
    const JsonValue& operator[](const std::string& key) const;
    // The element `i` of an array; a null value past its end or when not an array.
    const JsonValue& operator[](std::size_t i) const;
    // The elements of an array (empty for anything else).
    const std::vector<JsonValue>& items() const { return items_; }
    bool has(const std::string& key) const;

    // Readers with a fallback for a value of another kind.
    bool asBool(bool fallback = false) const { return kind_ == Kind::KindBool ? boolean_ : fallback; }
    double asNumber(double fallback = 0) const { return kind_ == Kind::KindNumber ? number_ : fallback; }
    int asInt(int fallback = 0) const;
    const std::string& asString() const { return text_; }

private:
    friend class JsonParser;
    Kind kind_ = Kind::KindNull;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace bot
