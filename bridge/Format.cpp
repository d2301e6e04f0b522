/*
 * Fills a printf-style format in three steps: the format is parsed into pieces and a signature,
 * the signature is checked against the arguments, and the pieces are then rendered. Rendering
 * indexes the arguments without checks of its own, so it must come after the other two steps have
 * succeeded. Numbers and characters go through snprintf with a pattern rebuilt from the parsed
 * parts, while texts are cut and padded by hand. Literal pieces are views into the format, which
 * must therefore outlive its parsed form. For translations, equal signatures decide whether the
 * translated format may replace the key.
 */
#include "bridge/Format.h"

#include "bridge/LocalizedString.h"

#include <cstdio>
#include <vector>

namespace {

// What an argument must be for a conversion to read it.
enum class Reads { Integer, Character, Real, Text };

constexpr int kMaxArguments = 32;   // enough for any text; bounds a hostile "%999$d"
constexpr int kMaxWidth = 255;      // bounds a hostile "%99999999d" (applies to precision too)
// Counts characters, repeats included: "%--5d" has two flags, and a ninth refuses the format.
constexpr int kMaxFlags = 8;

struct Conversion {
    // After parsing it lies from 0 to 31 and below the signature's size, so it can index the
    // arguments directly.
    int argument = 0;  // 0-based
    char conversion = 'd';
    Reads reads = Reads::Integer;
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
};

// A format cut into literal runs and conversions. A piece with no conversion is literal text.
struct Piece {
    std::string_view literal;
    std::optional<Conversion> conversion;
};

struct ParsedFormat {
    std::vector<Piece> pieces;
    // Its size is the number of arguments the format needs: "%2$s: %1$d" gives Integer, Text.
    std::vector<Reads> signature;  // what each argument, by position, is read as
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `at` into `value`; false when it exceeds `limit`.
bool readNumber(std::string_view text, std::size_t& at, int limit, int& value) {
    // No digits at all is a success with 0, which makes "%.f" mean precision 0, as printf does.
    value = 0;
    while (at < text.size() && isDigit(text[at])) {
        value = value * 10 + (text[at] - '0');
        // Testing after each digit stops a long run before it can overflow: with a limit of 255
        // the value never gets past 2559.
        if (value > limit) return false;
        ++at;
    }
    return true;
}

std::optional<Reads> readsFor(char conversion) {
    switch (conversion) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': return Reads::Integer;
        case 'c': return Reads::Character;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            return Reads::Real;
        case 's': return Reads::Text;
        default: return std::nullopt;  // %n, %p and anything unknown are refused
    }
}

// Tries the doubled forms first, so "%lld" loses both letters. A mixed pair such as "%hld" loses
// just the h, and the l left behind is then refused as a conversion.
void skipLengthModifier(std::string_view text, std::size_t& at) {
    if (at >= text.size()) return;
    const char c = text[at];
    if ((c == 'h' || c == 'l') && at + 1 < text.size() && text[at + 1] == c) {
        at += 2;
    } else if (c == 'h' || c == 'l' || c == 'j' || c == 'z' || c == 't' || c == 'L') {
        ++at;
    }
}

std::optional<ParsedFormat> parse(std::string_view format) {
    enum class Numbering { Unknown, Sequential, Positional };
    Numbering numbering = Numbering::Unknown;
    int nextArgument = 0;
    ParsedFormat parsed;
    // A gap in the signature is filled with Integer and looks like a real integer argument, so the
    // slots actually named are tracked here.
    std::vector<bool> used;

    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        if (percent == std::string_view::npos) {
            parsed.pieces.push_back({format.substr(at), std::nullopt});
            break;
        }
        if (percent > at) parsed.pieces.push_back({format.substr(at, percent - at), std::nullopt});
        std::size_t j = percent + 1;
        if (j >= format.size()) return std::nullopt;  // a stray "%" at the end
        if (format[j] == '%') {
            // The second "%" of the pair serves as the literal, so "100%%" becomes the pieces
            // "100" and "%".
            parsed.pieces.push_back({format.substr(j, 1), std::nullopt});
            at = j + 1;
            continue;
        }

        Conversion conversion;
        int position = -1;
        {
            // Looks ahead on a copy, since digits are a position only if "$" follows. In "%5d"
            // none does, so j stays put and the 5 is read again as a width.
            std::size_t k = j;
            int number = 0;
            if (k < format.size() && isDigit(format[k]) && format[k] != '0' &&
                readNumber(format, k, kMaxArguments, number) && k < format.size() &&
                format[k] == '$') {
                position = number - 1;
                j = k + 1;
            }
        }
        // A leading 0 is taken here as a flag, so "%08d" has the flag 0 and the width 8.
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) {
            if (static_cast<int>(conversion.flags.size()) == kMaxFlags) return std::nullopt;
            conversion.flags += format[j++];
        }
        // A "*" would take the width from an extra argument, which the signature has no way to
        // record; the same goes for the precision below.
        if (j < format.size() && format[j] == '*') return std::nullopt;
        if (j < format.size() && isDigit(format[j])) {
            if (!readNumber(format, j, kMaxWidth, conversion.width)) return std::nullopt;
        }
        if (j < format.size() && format[j] == '.') {
            ++j;
            if (j < format.size() && format[j] == '*') return std::nullopt;
            if (!readNumber(format, j, kMaxWidth, conversion.precision)) return std::nullopt;
        }
        skipLengthModifier(format, j);
        if (j >= format.size()) return std::nullopt;
        const std::optional<Reads> reads = readsFor(format[j]);
        if (!reads) return std::nullopt;
        conversion.conversion = format[j];
        conversion.reads = *reads;

        // printf leaves formats that mix "%1$d" and "%d" undefined: refuse them.
        const Numbering numberingHere = position >= 0 ? Numbering::Positional : Numbering::Sequential;
        if (numbering != Numbering::Unknown && numbering != numberingHere) return std::nullopt;
        numbering = numberingHere;
        if (position < 0) {
            if (nextArgument == kMaxArguments) return std::nullopt;
            position = nextArgument++;
        }
        conversion.argument = position;

        const std::size_t slot = static_cast<std::size_t>(position);
        // Positions may arrive in any order: "%3$d" first makes three slots, and the first two
        // stay unused until later conversions name them.
        if (parsed.signature.size() <= slot) {
            parsed.signature.resize(slot + 1, Reads::Integer);
            used.resize(slot + 1, false);
        }
        // An argument may be reused if it is read the same way: "%1$d %1$x" passes, "%1$d %1$c"
        // does not.
        if (used[slot] && parsed.signature[slot] != *reads) return std::nullopt;
        parsed.signature[slot] = *reads;
        used[slot] = true;

        parsed.pieces.push_back({{}, conversion});
        at = j + 1;
    }
    for (bool isUsed : used) {
        if (!isUsed) return std::nullopt;  // "%2$d" without "%1$...": nothing says what 1 is
    }
    return parsed;
}

// The count must be exact, so a surplus argument fails as well as a missing one. A Character
// conversion takes an Integer argument, since a char is stored as an integer.
bool takes(const ParsedFormat& parsed, std::span<const FormatArg> args) {
    if (parsed.signature.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const FormatArg::Kind needed = parsed.signature[i] == Reads::Real   ? FormatArg::Kind::Real
                                       : parsed.signature[i] == Reads::Text ? FormatArg::Kind::Text
                                                                            : FormatArg::Kind::Integer;
        if (args[i].kind != needed) return false;
    }
    return true;
}

// Measures first, then prints in place. The extra byte is for the terminator snprintf writes and
// is trimmed afterwards: 42 through "%5lld" grows the text by 6, then shrinks it by 1. Value must
// be the exact type the pattern reads, as the compiler cannot check a pattern built at run time.
template <typename Value>
void appendPrinted(std::string& out, const std::string& pattern, Value value) {
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), value);
    if (length <= 0) return;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, pattern.c_str(), value);
    out.resize(start + static_cast<std::size_t>(length));
}

// Done by hand because a string_view need not end in a zero, which "%s" relies on. Precision and
// width count bytes: "%-6.3s" with "abcdef" gives "abc" and three spaces. Flags other than "-"
// have no effect.
void appendText(std::string& out, const Conversion& c, std::string_view text) {
    if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision)) {
        text = text.substr(0, static_cast<std::size_t>(c.precision));
    }
    // Comparing before subtracting keeps the unsigned difference from wrapping; a width of -1
    // gives no padding.
    const std::size_t padding =
        c.width > static_cast<int>(text.size()) ? static_cast<std::size_t>(c.width) - text.size() : 0;
    const bool leftAligned = c.flags.find('-') != std::string::npos;
    if (!leftAligned) out.append(padding, ' ');
    out.append(text);
    if (leftAligned) out.append(padding, ' ');
}

void appendConversion(std::string& out, const Conversion& c, const FormatArg& arg) {
    if (c.reads == Reads::Text) {
        appendText(out, c, arg.text);
        return;
    }
    // Only this vetted single conversion ever reaches printf, with an argument of its own type.
    std::string pattern(1, '%');
    pattern += c.flags;
    if (c.width >= 0) pattern += std::to_string(c.width);
    // Precision has no defined meaning for "%c" in printf, so it is dropped there.
    if (c.precision >= 0 && c.reads != Reads::Character) {
        pattern += '.';
        pattern += std::to_string(c.precision);
    }
    switch (c.reads) {
        case Reads::Integer:
            // Integers are stored as long long, so the pattern says so whatever the format asked
            // for: "%hd" is printed with "%lld".
            pattern += "ll";
            pattern += c.conversion;
            if (c.conversion == 'd' || c.conversion == 'i') {
                appendPrinted(out, pattern, arg.integer);
            } else {
                // These conversions read unsigned values, so a negative one wraps at the full
                // width of long long: -1 through "%x" prints sixteen f's, even if the caller
                // passed an int.
                appendPrinted(out, pattern, static_cast<unsigned long long>(arg.integer));
            }
            break;
        case Reads::Character:
            pattern += 'c';
            // Keeps the low byte, so a negative char still prints as its own byte: -61 becomes
            // 195.
            appendPrinted(out, pattern, static_cast<int>(static_cast<unsigned char>(arg.integer)));
            break;
        case Reads::Real:
            pattern += c.conversion;
            appendPrinted(out, pattern, arg.real);
            break;
        case Reads::Text: break;
    }
}

// The pieces set the order, so an argument can be printed out of turn or more than once.
std::string render(const ParsedFormat& parsed, std::span<const FormatArg> args) {
    std::string out;
    for (const Piece& piece : parsed.pieces) {
        if (piece.conversion) {
            appendConversion(out, *piece.conversion,
                             args[static_cast<std::size_t>(piece.conversion->argument)]);
        } else {
            out.append(piece.literal);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> Format::apply(std::string_view format, std::span<const FormatArg> args) {
    const std::optional<ParsedFormat> parsed = parse(format);
    if (!parsed || !takes(*parsed, args)) return std::nullopt;
    return render(*parsed, args);
}

bool Format::conversionsMatch(std::string_view key, std::string_view translation) {
    const std::optional<ParsedFormat> a = parse(key);
    const std::optional<ParsedFormat> b = parse(translation);
    // Only the kinds are compared, not letters, flags or widths: "%d" matches "%5x" but not "%c".
    // Two damaged formats do not match each other.
    return a && b && a->signature == b->signature;
}

std::string Format::withFallback(std::string_view key, std::string_view translation,
                                 std::span<const FormatArg> args) {
    // The key is checked first because it sets what the arguments must be, even when the
    // translation is the text that gets shown.
    const std::optional<ParsedFormat> parsedKey = parse(key);
    if (!parsedKey || !takes(*parsedKey, args)) return std::string(key);
    const std::optional<ParsedFormat> parsedTranslation = parse(translation);
    // The key has already accepted these arguments, so an equal signature proves that the
    // translation accepts them too, without a second check.
    if (parsedTranslation && parsedTranslation->signature == parsedKey->signature) {
        return render(*parsedTranslation, args);
    }
    return render(*parsedKey, args);
}

std::string Format::localizedSpan(const char* key, std::span<const FormatArg> args) {
    // Has to come first, since a string_view cannot be made from a null pointer.
    if (key == nullptr) return {};
    return withFallback(key, LocalizedString::localizedString(key), args);
}
