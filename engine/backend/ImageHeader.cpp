/*
 * Works out the pixel size a picture's leading bytes declare, without decoding it or allocating
 * for its pixels. declaredImageSize picks a reader by signature, and that reader takes its fields
 * through Bytes, whose reads give nullopt past the end, so a header cut short ends as "no size"
 * instead of an overread. No state is kept between calls and the caller's buffer is only read.
 * Sizes come back as declared, zero and enormous ones included; the range check is the caller's.
 */
#include "engine/backend/ImageHeader.h"

#include <algorithm>
#include <cstring>

namespace engine::backend::detail {

namespace {

// Bounds-checked reads: nullopt past the end.
struct Bytes {
    const uint8_t* data;
    size_t size;

    // Compares n with what is left instead of computing at + n, which could wrap for a huge offset
    // taken from a file. With size 10 and at 8, n = 2 passes and n = 3 fails.
    bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    // n must be at most 4, or the first bytes are shifted out of v. Bytes 01 02 give 258 here and
    // 513 in le().
    std::optional<uint32_t> be(size_t at, size_t n) const {
        if (!has(at, n)) return std::nullopt;
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v = v << 8 | data[at + i];
        return v;
    }
    std::optional<uint32_t> le(size_t at, size_t n) const {
        if (!has(at, n)) return std::nullopt;
        uint32_t v = 0;
        // The test decrements i before the body uses it, so the unsigned index runs from n - 1 to
        // 0 without wrapping.
        for (size_t i = n; i-- > 0;) v = v << 8 | data[at + i];
        return v;
    }
    bool startsWith(size_t at, const char* text) const {
        const size_t n = std::strlen(text);
        return has(at, n) && std::memcmp(data + at, text, n) == 0;
    }
};

std::optional<DeclaredSize> sized(std::optional<uint32_t> w, std::optional<uint32_t> h) {
    if (!w || !h) return std::nullopt;
    return DeclaredSize{*w, *h};
}

// Hops from marker to marker, starting behind the two-byte start marker, until a frame header
// gives the size.
std::optional<DeclaredSize> jpeg(const Bytes& b) {
    size_t at = 2;
    while (b.has(at, 2)) {
        if (b.data[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b.data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no segment follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or data before any frame
        // C4, C8 and CC lie inside the frame range but are not frames: Huffman tables, a reserved
        // code and arithmetic-coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height is stored before width, behind the marker (2 bytes), the length (2) and the
        // sample precision (1).
        if (frame) return sized(b.be(at + 7, 2), b.be(at + 5, 2));
        const auto length = b.be(at + 2, 2);
        if (!length || *length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + *length;
    }
    return std::nullopt;
}

// The screen's size, or the first frame's where that is larger (the decoder allocates the frame).
// Like the decoder, bytes that start no block are skipped on the way to the first frame.
std::optional<DeclaredSize> gif(const Bytes& b) {
    auto screen = sized(b.le(6, 2), b.le(8, 2));
    if (!screen || !b.has(10, 1)) return std::nullopt;
    size_t at = 13;
    // The global colour table holds 2^(n+1) entries of three bytes: n = 7 skips 3 << 8 = 768
    // bytes.
    if (b.data[10] & 0x80) at += 3u << ((b.data[10] & 7) + 1);
    while (b.has(at, 1)) {
        const uint8_t kind = b.data[at];
        if (kind == 0x2C) {
            const auto frame = sized(b.le(at + 5, 2), b.le(at + 7, 2));
            if (!frame) return screen;
            return DeclaredSize{std::max(screen->width, frame->width), std::max(screen->height, frame->height)};
        }
        if (kind == 0x3B) break;  // the trailer: the screen's size is all there is
        if (kind != 0x21) {
            ++at;
            continue;
        }
        // An extension is an introducer, a label, then sub-blocks that each start with their
        // length; a zero length ends them and is stepped over below.
        at += 2;
        while (b.has(at, 1) && b.data[at] != 0) at += 1 + b.data[at];
        ++at;
    }
    return screen;
}

std::optional<DeclaredSize> bmp(const Bytes& b) {
    const auto header = b.le(14, 4);
    if (!header) return std::nullopt;
    // The old 12-byte header stores 16-bit sides; the others are read as 32-bit.
    if (*header == 12) return sized(b.le(18, 2), b.le(20, 2));
    const auto w = b.le(18, 4), h = b.le(22, 4);
    if (!w || !h) return std::nullopt;
    // Signed: a negative height is a top-down picture.
    const auto magnitude = [](uint32_t v) { return v & 0x80000000u ? uint32_t(0u - v) : v; };
    // 0xFFFFFF9C, which is -100, becomes 100.
    return DeclaredSize{magnitude(*w), magnitude(*h)};
}

std::optional<DeclaredSize> tiff(const Bytes& b, bool little) {
    const auto read = [&](size_t at, size_t n) { return little ? b.le(at, n) : b.be(at, n); };
    const auto ifd = read(4, 4);
    if (!ifd) return std::nullopt;
    const auto count = read(*ifd, 2);
    if (!count) return std::nullopt;
    std::optional<uint32_t> w, h;
    for (uint32_t i = 0; i < *count; ++i) {
        // Entries of 12 bytes follow the two-byte count; the value sits 8 bytes into its entry.
        const size_t entry = size_t(*ifd) + 2 + size_t(i) * 12;
        const auto tag = read(entry, 2), type = read(entry + 2, 2);
        if (!tag || !type) break;
        if (*tag != 256 && *tag != 257) continue;
        // A size of another type, or cut short, cannot be judged. Of a tag written twice the
        // larger counts: the decoder keeps one of them.
        const auto value = *type == 3 ? read(entry + 8, 2) : *type == 4 ? read(entry + 8, 4) : std::nullopt;
        if (!value) return std::nullopt;
        std::optional<uint32_t>& side = *tag == 256 ? w : h;
        side = std::max(side.value_or(0), *value);
    }
    return sized(w, h);
}

std::optional<DeclaredSize> webp(const Bytes& b) {
    if (b.startsWith(12, "VP8 ")) {
        // The low 14 bits are the size; the top two are a scaling hint and are masked off.
        const auto w = b.le(26, 2), h = b.le(28, 2);
        if (!w || !h) return std::nullopt;
        return DeclaredSize{*w & 0x3FFFu, *h & 0x3FFFu};
    }
    if (b.startsWith(12, "VP8L")) {
        const auto bits = b.le(21, 4);
        if (!bits) return std::nullopt;
        // Both sides are stored less one in 14 bits, so a stored 0 means 1 pixel.
        return DeclaredSize{(*bits & 0x3FFFu) + 1, ((*bits >> 14) & 0x3FFFu) + 1};
    }
    if (b.startsWith(12, "VP8X")) {
        const auto w = b.le(24, 3), h = b.le(27, 3);
        if (!w || !h) return std::nullopt;
        return DeclaredSize{uint64_t(*w) + 1, uint64_t(*h) + 1};
    }
    return std::nullopt;
}

}  // namespace

bool isShippedImageFormat(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) return false;
    const Bytes b{bytes, size};
    // The TIFF signatures contain a zero byte, where startsWith() would stop comparing, hence
    // memcmp over all four bytes.
    return b.startsWith(0, "\x89PNG\r\n\x1a\n") || (b.has(0, 3) && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) ||
           (b.has(0, 4) && (std::memcmp(bytes, "II\x2a\x00", 4) == 0 || std::memcmp(bytes, "MM\x00\x2a", 4) == 0));
}

std::optional<DeclaredSize> declaredImageSize(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) return std::nullopt;
    const Bytes b{bytes, size};
    // The sides follow the 8-byte signature and the first chunk's 4-byte length and 4-byte type.
    if (b.startsWith(0, "\x89PNG\r\n\x1a\n")) return sized(b.be(16, 4), b.be(20, 4));
    if (b.has(0, 3) && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return jpeg(b);
    if (b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a")) return gif(b);
    if (b.startsWith(0, "BM")) return bmp(b);
    if (b.has(0, 4) && std::memcmp(bytes, "II\x2a\x00", 4) == 0) return tiff(b, true);
    if (b.has(0, 4) && std::memcmp(bytes, "MM\x00\x2a", 4) == 0) return tiff(b, false);
    if (b.startsWith(0, "RIFF") && b.startsWith(8, "WEBP")) return webp(b);
    if (b.startsWith(0, "qoif")) return sized(b.be(4, 4), b.be(8, 4));
    return std::nullopt;
}

}  // namespace engine::backend::detail
