#pragma once
// Where the game's resources come from when they are not plain files under a folder: the assets
// packed into a phone app. Paths are relative to the package's root ("res/1.png"), with "/"
// between folders; FileUtils has refused absolute names and ".." before it asks. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // True when `path` names a file the source can read.
    virtual bool isFile(const std::string& path) const = 0;
    // The file's bytes, or nullopt when it is missing or cannot be read.
    virtual std::optional<std::vector<uint8_t>> read(const std::string& path) const = 0;
};

}  // namespace engine
