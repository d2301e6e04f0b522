/*
 * Inflates a whole buffer in one call, growing the output as needed and succeeding only if zlib
 * reports the end of the stream.
 */
#include "engine/render/Gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

std::optional<std::vector<uint8_t>> gunzip(const uint8_t* data, size_t size, size_t maxOutput) {
    // zlib counts input in a 32-bit uInt, so a larger size would be cut short by the cast below.
    if (!data || size == 0 || size > UINT_MAX) return std::nullopt;
    z_stream z{};
    // 15 window bits + 32: detect gzip or zlib headers automatically.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    // 100 input bytes start with 4096 of output, 10000 with 40000; each later growth doubles, up
    // to maxOutput.
    out.resize(std::min(maxOutput, std::max<size_t>(size * 4, 4096)));
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    int rc = Z_OK;
    size_t produced = 0;
    while (rc == Z_OK) {
        if (produced == out.size()) {
            // Leaves rc at Z_OK, which the check after the loop turns into nullopt.
            if (out.size() >= maxOutput) break;
            out.resize(std::min(maxOutput, out.size() * 2));
        }
        z.next_out = out.data() + produced;
        z.avail_out = uInt(out.size() - produced);
        rc = inflate(&z, Z_NO_FLUSH);
        produced = out.size() - z.avail_out;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // truncated input
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace engine
