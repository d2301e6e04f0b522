#pragma once
// printf-style formatting for texts whose format may come from a translations file. The format
// is parsed and checked against the arguments before anything is printed, so a damaged or wrong
// translation ("%s" for "%d", "%3$d", a stray "%", mixed "%1$d" and "%d") can never read an
// argument that is not there or of another type: such a translation is ignored and the English
// key is used as the format. Supported: flags "-+ #0", a width and a precision up to 255, the
// usual length modifiers (ignored: the argument's own type decides), the conversions d i u o x X
// c f F e E g G a A s, "%%", and positional arguments ("%2$d"), which may be reordered or reused.

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One argument of a format: an integer, a real number or a text. A text is borrowed for the
// duration of the formatting call only.
struct FormatArg {
    enum class Kind { Integer, Real, Text };

    template <std::integral T>
    FormatArg(T value) : kind(Kind::Integer), integer(static_cast<long long>(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : kind(Kind::Real), real(static_cast<double>(value)) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    // A text is only borrowed, so a temporary string would be gone before it is read.
    FormatArg(std::string&&) = delete;

    Kind kind;
    long long integer = 0;
    double real = 0.0;
    std::string_view text;
};

class Format {
public:
    // `format` filled with `args`, or nullopt when the format is damaged or its conversions do
    // not take exactly these arguments (each argument used at least once, types matching).
    static std::optional<std::string> apply(std::string_view format, std::span<const FormatArg> args);

    // True when both formats are well formed and convert the same arguments with the same kinds
    // of conversion; positions may move ("%1$d of %2$d" matches "%2$d / %1$d" and "%d of %d").
    static bool conversionsMatch(std::string_view key, std::string_view translation);

    // `translation` filled with `args` when its conversions match `key`'s, otherwise `key`
    // filled with them. A key that does not take these arguments is a caller's mistake; it is
    // returned as it is, unformatted, so the slip shows on screen instead of reading garbage.
    static std::string withFallback(std::string_view key, std::string_view translation,
                                    std::span<const FormatArg> args);

    // The localised form of the format `key` (an English text such as "Reach %d points score."),
    // filled with `args` under the rules of withFallback.
    static std::string localizedSpan(const char* key, std::span<const FormatArg> args);

    // Format::localized("%1$d of %2$d goals", done, total).
    template <typename... Args>
    static std::string localized(const char* key, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return localizedSpan(key, list);
    }
};
