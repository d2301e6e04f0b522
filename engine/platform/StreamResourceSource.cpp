/*
 * Reads files through the backend's streams, joining prefix and path with no separator added, so a
 * folder prefix must end in a slash.
 */
#include "engine/platform/StreamResourceSource.h"

#include "engine/backend/Platform.h"

namespace engine {

bool StreamResourceSource::isFile(const std::string& path) const {
    return backend::streamFileExists(prefix_ + path);
}

std::optional<std::vector<uint8_t>> StreamResourceSource::read(const std::string& path) const {
    std::vector<uint8_t> bytes;
    if (!backend::readStreamFile(prefix_ + path, &bytes)) return std::nullopt;
    return bytes;
}

}  // namespace engine
