#pragma once
// Resources read through SDL's file streams: on Android a relative path reads the package's
// assets, so this is how the phone finds res/, fonts/ and the strings files. `prefix` (empty on
// the phone) is put before every path, so the desktop can read a folder the same way in tests.

#include "engine/platform/ResourceSource.h"

namespace engine {

class StreamResourceSource final : public ResourceSource {
public:
    explicit StreamResourceSource(std::string prefix = "") : prefix_(std::move(prefix)) {}
    bool isFile(const std::string& path) const override;
    std::optional<std::vector<uint8_t>> read(const std::string& path) const override;

private:
    std::string prefix_;
};

}  // namespace engine
