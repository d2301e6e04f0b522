/*
 * Text becomes a tree of values in one pass from left to right, with a single read position shared
 * by all the parsing steps. Each step starts at the first character of its part, moves past it and
 * returns false on failure, which stops the whole parse. Lookups on the finished tree answer with
 * a shared null value when something is absent, so they can be chained without tests in between.
 */
#include "bot/Json.h"

#include <cmath>
#include <cstdlib>

namespace bot {

namespace {

// One value that lives as long as the program, so lookups can return it by reference. Its text and
// lists are empty, which makes a further lookup on it give null again.
const JsonValue& nullValue() {
    static const JsonValue value;
    return value;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

// Recursive descent over the text; depth is limited so hostile nesting cannot exhaust the stack.
class JsonParser {
public:
    explicit JsonParser(const std::string& text) : text_(text) {}

    // Only blanks may follow the value; anything else makes the whole text fail.
    bool document(JsonValue& out) {
        if (!value(out, 0)) return false;
        blanks();
        return at_ == text_.size() || fail("text after the value");
    }
    std::string error;

private:
    static constexpr int kMaxDepth = 64;

    bool fail(const char* why) {
        // The first reason is kept, as it stands closest to the cause. The false result lets
        // callers fail and return in one step.
        if (error.empty()) error = "at " + std::to_string(at_) + ": " + why;
        return false;
    }
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool word(const char* w) {
        const std::string s(w);
        if (text_.compare(at_, s.size(), s) != 0) return fail("unknown word");
        at_ += s.size();
        return true;
    }

    // Chooses by the first character after the blanks. Callers pass a fresh value, since the
    // string step appends to the text and null leaves the value as it is.
    bool value(JsonValue& out, int depth) {
        // The outermost value has depth 0, so depth 64 is still read and 65 is refused.
        if (depth > kMaxDepth) return fail("nested too deep");
        blanks();
        if (at_ >= text_.size()) return fail("value expected");
        const char c = text_[at_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            out.kind_ = JsonValue::Kind::KindString;
            return string(out.text_);
        }
        if (c == 't' || c == 'f') {
            out.kind_ = JsonValue::Kind::KindBool;
            out.boolean_ = c == 't';
            return word(c == 't' ? "true" : "false");
        }
        if (c == 'n') return word("null");
        return number(out);
    }

    bool number(JsonValue& out) {
        const char* begin = text_.c_str() + at_;
        char* end = nullptr;
        const double v = std::strtod(begin, &end);
        // An unmoved end pointer means no number was there. The finite test refuses a number too
        // large for a double, such as 1e999, which strtod turns into infinity.
        if (end == begin || !std::isfinite(v)) return fail("number expected");
        at_ += static_cast<std::size_t>(end - begin);
        out.kind_ = JsonValue::Kind::KindNumber;
        out.number_ = v;
        return true;
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape, so it ends as an
            // unterminated string.
            if (at_ >= text_.size()) break;
            const char e = text_[at_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return fail("short \\u escape");
                    const std::string hex = text_.substr(at_, 4);
                    char* end = nullptr;
                    const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                    // strtoul stops at the first character that is no hex digit, so the end
                    // pointer shows whether all four were used: 00G1 stops after two and fails.
                    if (end != hex.c_str() + 4) return fail("bad \\u escape");
                    appendUtf8(out, static_cast<unsigned>(code));
                    at_ += 4;
                    break;
                }
                default: out += e; break;  // \" \\ \/
            }
        }
        return fail("unterminated string");
    }

    bool array(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::KindArray;
        ++at_;
        blanks();
        // The empty array is settled here because the loop demands a value each time round. That
        // is also why a comma before the closing bracket, as in [1,], is an error.
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        while (true) {
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            // An element is added only once it was read in full.
            out.items_.push_back(std::move(item));
            blanks();
            if (at_ >= text_.size()) return fail("unterminated array");
            const char c = text_[at_++];
            if (c == ']') return true;
            if (c != ',') return fail("comma expected in array");
        }
    }

    bool object(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::KindObject;
        ++at_;
        blanks();
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        while (true) {
            blanks();
            // After a comma a name must follow, so a trailing comma in an object fails here.
            if (at_ >= text_.size() || text_[at_] != '"') return fail("member name expected");
            std::string key;
            if (!string(key)) return false;
            blanks();
            if (at_ >= text_.size() || text_[at_++] != ':') return fail("colon expected");
            JsonValue member;
            if (!value(member, depth + 1)) return false;
            // A repeated name is kept as a second member; lookups by name return the first.
            out.members_.emplace_back(std::move(key), std::move(member));
            blanks();
            if (at_ >= text_.size()) return fail("unterminated object");
            const char c = text_[at_++];
            if (c == '}') return true;
            if (c != ',') return fail("comma expected in object");
        }
    }

    // A reference, not a copy: the text must outlive the parser, as it does within
    // JsonValue::parse.
    const std::string& text_;
    std::size_t at_ = 0;
};

JsonValue JsonValue::parse(const std::string& text, std::string* error) {
    JsonParser parser(text);
    JsonValue out;
    if (!parser.document(out)) {
        if (error) *error = parser.error;
        // What was read before the error is dropped, so a caller never gets half a tree. On
        // success the error string is not touched.
        return JsonValue();
    }
    return out;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return value;
    }
    return nullValue();
}

const JsonValue& JsonValue::operator[](std::size_t i) const { return i < items_.size() ? items_[i] : nullValue(); }

// Tells a member that is present but null from one that is absent, which operator[] cannot.
bool JsonValue::has(const std::string& key) const {
    for (const auto& member : members_) {
        if (member.first == key) return true;
    }
    return false;
}

int JsonValue::asInt(int fallback) const {
    // Values outside this open range get the fallback instead of being cut to fit. Inside it,
    // halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (kind_ != Kind::KindNumber || !(number_ > -2147483648.0 && number_ < 2147483648.0)) return fallback;
    return static_cast<int>(std::lround(number_));
}

}  // namespace bot
