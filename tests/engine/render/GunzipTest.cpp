/*
 * Packs text with zlib and feeds it to gunzip, which must return the same bytes for both wrappers
 * and an empty result for damaged, cut-off or oversized input.
 */
#include "engine/render/Gunzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace engine {
namespace {

std::vector<uint8_t> compress(const std::string& text, int windowBits) {
    z_stream z{};
    // windowBits picks the wrapper: 15 writes a zlib header and 15 + 16 = 31 a gzip one.
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The 128 spare bytes hold header and trailer, so one deflate call with Z_FINISH can end the
    // stream.
    std::vector<uint8_t> out(text.size() + 128);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(Gunzip, InflatesGzipAndZlibStreams) {
    const std::string text(10000, 'q');
    for (int bits : {15 + 16, 15}) {
        auto packed = compress(text, bits);
        auto out = gunzip(packed.data(), packed.size());
        ASSERT_TRUE(out) << bits;
        EXPECT_EQ(std::string(out->begin(), out->end()), text);
    }
}

TEST(Gunzip, RefusesDamagedTruncatedAndOversizedStreams) {
    auto packed = compress(std::string(100000, 'x'), 31);
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(gunzip(garbage.data(), garbage.size()));
    EXPECT_FALSE(gunzip(packed.data(), packed.size() / 2));
    // 100,000 bytes would come out, against a limit of 1000.
    EXPECT_FALSE(gunzip(packed.data(), packed.size(), 1000));  // would grow past the limit
    EXPECT_FALSE(gunzip(nullptr, 0));
}

}  // namespace
}  // namespace engine
