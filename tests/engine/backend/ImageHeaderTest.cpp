// A picture's declared size is read from its header before decoding, so a header that claims more
// pixels than memory holds is refused with its reason instead of being allocated.

#include "engine/backend/ImageHeader.h"

#include "engine/backend/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::backend::detail::declaredImageSize;
using Bytes = std::vector<uint8_t>;

// Takes ints so that characters, hex values and computed numbers can share one list; each is cut
// to its low 8 bits, so callers split wider numbers with the be and le helpers below.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}

// The left operand is taken by value and returned, so a chain of pieces is joined from left to
// right and a named operand stays unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Cuts a header short to imitate a truncated file; an n above the size would instead pad with
// zeros.
Bytes firstBytes(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

// The shift binds tighter than the mask, so each item picks one byte, highest first: 200000 is
// 0x00030D40 and gives 00 03 0D 40.
Bytes be32(uint32_t v) { return bytes({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); }
Bytes le32(uint32_t v) { return bytes({int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)}); }
// The 16-bit helpers silently drop higher bits, so a side above 65535 has to go through a 32-bit
// field.
Bytes le16(uint32_t v) { return bytes({int(v & 255), int(v >> 8 & 255)}); }
Bytes be16(uint32_t v) { return bytes({int(v >> 8 & 255), int(v & 255)}); }

// Gives 29 bytes, without the chunk's checksum: 8 of signature, 4 of length, 4 of type, then the
// 13 that the length announces. The width sits at bytes 16 to 19 and the height at 20 to 23.
Bytes png(uint32_t w, uint32_t h) {
    return bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) + be32(13) + text("IHDR") + be32(w) + be32(h) +
           bytes({8, 6, 0, 0, 0});
}

// A JPEG with an APP0 segment before its frame header (SOF0 or, progressive, SOF2).
Bytes jpeg(uint32_t w, uint32_t h, int frame = 0xC0) {
    // Segment lengths count their own two bytes: 6 is 2 plus "JFIF", and 11 is 2 + 1 + 2 + 2 + 4.
    // The additional 0xFF before the frame marker is a legal fill byte that a reader has to skip.
    // Height comes before width here.
    return bytes({0xFF, 0xD8, 0xFF, 0xE0}) + be16(6) + text("JFIF") + bytes({0xFF, 0xFF, frame}) + be16(11) +
           bytes({8}) + be16(h) + be16(w) + bytes({1, 1, 0x11, 0});
}

Bytes tiffLittle(uint32_t w, uint32_t h) {
    // A directory at offset 8 with two 12-byte entries: tag 256 holds the width as a 32-bit value,
    // tag 257 the height as a 16-bit one. The closing le16(0) fills the height's four-byte value
    // field.
    return text("II") + bytes({42, 0}) + le32(8) + le16(2) + le16(256) + le16(4) + le32(1) + le32(w) + le16(257) +
           le16(3) + le32(1) + le16(h) + le16(0);
}

Bytes tiffBig(uint32_t w, uint32_t h) {
    // Differs from the little-endian one in more than byte order: the height comes first and is
    // the 32-bit value. The 16-bit width fills the first half of its field, so reading all four
    // bytes as one number would turn 12 into 786432.
    return text("MM") + bytes({0, 42}) + be32(8) + be16(2) + be16(257) + be16(4) + be32(1) + be32(h) + be16(256) +
           be16(3) + be32(1) + be16(w) + be16(0);
}

// One row of the table: size is width then height, and nullopt means that no size may be reported.
struct Case {
    const char* what;
    Bytes header;
    std::optional<std::pair<uint64_t, uint64_t>> size;
};

}  // namespace

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachFormatTheDecoderKnowsByItsStart) {
    // Where a header names several sizes, the larger counts on each axis: a 10 × 10 GIF screen
    // with a 60000 × 5 frame gives 60000 × 10. The later WebP forms store each side minus one: 99
    // and 49, packed in 14 bits each, give 100 × 50, and 0xFFFFFF gives 16777216.
    const Case cases[] = {
        {"PNG", png(540, 960), {{540, 960}}},
        {"PNG claiming 200000 on a side", png(200000, 200000), {{200000, 200000}}},
        {"baseline JPEG after an APP0 segment", jpeg(640, 480), {{640, 480}}},
        {"progressive JPEG", jpeg(65535, 65535, 0xC2), {{65535, 65535}}},
        {"GIF: the logical screen", text("GIF89a") + le16(300) + le16(200) + bytes({0, 0, 0, 0x3B}), {{300, 200}}},
        {"GIF: a frame larger than its screen, after an extension",
         text("GIF89a") + le16(10) + le16(10) + bytes({0, 0, 0, 0x21, 0xF9, 4, 0, 0, 0, 0, 0, 0x2C}) + le16(0) +
             le16(0) + le16(60000) + le16(5),
         {{60000, 10}}},
        {"GIF: a frame found after stray bytes, as the decoder finds it",
         text("GIF87a") + le16(0) + le16(11) + bytes({0, 1, 4, 0xBE, 0xF9, 0x2C}) + le16(0) + le16(0) +
             le16(50000) + le16(50000),
         {{50000, 50000}}},
        {"BMP, bottom-up", text("BM") + Bytes(12, 0) + le32(40) + le32(100) + le32(50), {{100, 50}}},
        {"BMP, top-down (negative height)", text("BM") + Bytes(12, 0) + le32(40) + le32(100) + le32(uint32_t(-50)),
         {{100, 50}}},
        {"BMP with the old core header", text("BM") + Bytes(12, 0) + le32(12) + le16(30) + le16(20), {{30, 20}}},
        {"TIFF, little-endian", tiffLittle(70000, 12), {{70000, 12}}},
        {"TIFF, big-endian", tiffBig(12, 300), {{12, 300}}},
        {"TIFF with its width written twice: the larger counts",
         text("II") + bytes({42, 0}) + le32(8) + le16(3) + le16(256) + le16(4) + le32(1) + le32(134217979) +
             le16(257) + le16(4) + le32(1) + le32(24) + le16(256) + le16(3) + le32(1) + le16(2) + le16(0),
         {{134217979, 24}}},
        {"TIFF with a width of a type that cannot be judged",
         text("II") + bytes({42, 0}) + le32(8) + le16(2) + le16(256) + le16(16) + le32(1) + le32(5) + le16(257) +
             le16(3) + le32(1) + le16(5) + le16(0),
         std::nullopt},
        {"WebP, lossy", text("RIFF") + le32(0) + text("WEBPVP8 ") + le32(0) + bytes({0, 0, 0, 0x9D, 1, 0x2A}) +
                            le16(320) + le16(240),
         {{320, 240}}},
        {"WebP, lossless", text("RIFF") + le32(0) + text("WEBPVP8L") + le32(0) + bytes({0x2F}) +
                               le32((99u) | (49u << 14)),
         {{100, 50}}},
        {"WebP, extended", text("RIFF") + le32(0) + text("WEBPVP8X") + le32(0) + le32(0) +
                               bytes({0xFF, 0xFF, 0xFF, 0, 0, 0}),
         {{16777216, 1}}},
        {"QOI", text("qoif") + be32(17) + be32(23), {{17, 23}}},
        {"a PNG cut inside its header", firstBytes(png(5, 5), 20), std::nullopt},
        {"a JPEG whose data starts before any frame", bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), std::nullopt},
        {"a JPEG segment running past the end", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF}), std::nullopt},
        {"a TIFF whose directory lies past the end", text("II") + bytes({42, 0}) + le32(4000000000u), std::nullopt},
        {"no known format", text("P6\n99999 99999\n255\n"), std::nullopt},
        {"nothing", Bytes{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // All rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        // The last row passes length 0, where data() may be null, so nothing may be read through
        // the pointer then.
        const auto size = declaredImageSize(c.header.data(), c.header.size());
        // Once both sides agree, a present size also means a present expectation, which makes
        // reading c.size below valid. A mismatch ends the whole test, leaving later rows
        // unchecked.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->first);
            EXPECT_EQ(size->height, c.size->second);
        }
    }
}

TEST(ImageHeader, OnlyTheFormatsTheGameShipsAreDecoded) {
    ASSERT_TRUE(engine::backend::initialise());
    // A GIMP picture claiming terabytes, a GIF with no width (its decoder frees memory it never
    // allocated), and other formats SDL_image would read by their content.
    const Bytes xcf = text("gimp xcf ") + Bytes(6, 0) + bytes({0x2a, 0, 0, 0x10}) + Bytes(32, 0);
    const Bytes gif = text("GIF87a") + le16(0) + le16(11) + bytes({0, 1, 4, 0xBE, 0xF9, 0x1E, 0x9C, 0x8F, 0x36}) +
                      Bytes(16, 0);
    const Bytes pnm = text("P6\n99999 99999\n255\n") + Bytes(32, 0);
    const Bytes svg = text("<svg width=\"99999999\" height=\"99999999\"/>");
    // Declares 4 × 4, well within the size limits, so only its format can be the reason for
    // refusal.
    const Bytes bmp = text("BM") + Bytes(12, 0) + le32(40) + le32(4) + le32(4) + Bytes(64, 0);
    for (const Bytes& file : {xcf, gif, pnm, svg, bmp}) {
        EXPECT_EQ(engine::backend::decodeImage(file.data(), file.size()), nullptr);
        // A null result alone could also come from a decoder failing on these made-up bytes; the
        // message shows that the format check refused them.
        EXPECT_NE(std::string(engine::backend::lastError()).find("no PNG, JPEG or TIFF header"), std::string::npos)
            << engine::backend::lastError();
    }
    EXPECT_FALSE(engine::backend::detail::isShippedImageFormat(gif.data(), gif.size()));
    // 24 bytes reach just to the end of the PNG's height field.
    EXPECT_TRUE(engine::backend::detail::isShippedImageFormat(png(1, 1).data(), 24));
}

TEST(ImageHeader, APictureDeclaringNoPixelsIsRefusedBeforeDecoding) {
    ASSERT_TRUE(engine::backend::initialise());
    // Zero width, zero height and both at once, each in a format that passes the format check, so
    // the refusal has to come from the range check.
    for (const Bytes& header : {png(0, 11), jpeg(640, 0), tiffLittle(0, 0)}) {
        const Bytes file = header + Bytes(64, 0);
        EXPECT_EQ(engine::backend::decodeImage(file.data(), file.size()), nullptr);
        EXPECT_NE(std::string(engine::backend::lastError()).find("pixels, not 1 to 16384 on a side"), std::string::npos)
            << engine::backend::lastError();
    }
}

TEST(ImageHeader, EveryShippedPictureDeclaresTheSizeItDecodesTo) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(engine::backend::initialise());
    int pictures = 0;
    // Looks only at files directly in res, not in subfolders, and the extension test below is
    // case-sensitive.
    for (const auto& entry : fs::directory_iterator(fs::path(QUONTA_SOURCE_DIR) / "res")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        const auto declared = declaredImageSize(file.data(), file.size());
        ASSERT_TRUE(declared.has_value());
        engine::backend::Surface* surface = engine::backend::decodeImage(file.data(), file.size());
        ASSERT_NE(surface, nullptr) << engine::backend::lastError();
        // These comparisons don't stop the test on failure, so the surface is still destroyed
        // below.
        EXPECT_EQ(declared->width, uint64_t(engine::backend::surfaceWidth(surface)));
        EXPECT_EQ(declared->height, uint64_t(engine::backend::surfaceHeight(surface)));
        engine::backend::destroySurface(surface);
        ++pictures;
    }
    // Without a minimum, a folder with no matching pictures would pass with nothing compared.
    EXPECT_GT(pictures, 50);
}

TEST(ImageHeader, APictureClaimingMorePixelsThanASurfaceMayHoldIsRefusedBeforeDecoding) {
    ASSERT_TRUE(engine::backend::initialise());
    // The limit holds for each side, not for the area: 70000 × 12 is only 840000 pixels, yet its
    // width is over 16384.
    for (const Bytes& header : {png(200000, 200000), jpeg(65535, 65535), tiffLittle(70000, 12)}) {
        const Bytes file = header + Bytes(64, 0);
        EXPECT_EQ(engine::backend::decodeImage(file.data(), file.size()), nullptr);
        EXPECT_NE(std::string(engine::backend::lastError()).find("pixels, not 1 to 16384 on a side"), std::string::npos)
            << engine::backend::lastError();
    }
}
