#pragma once
// Shares one texture per image file. Images are read through FileUtils, so names resolve by the
// search paths ("res/tile-1.png"); the key of a cached texture is the file's resolved path.
// A missing or damaged image gives null and one log line, and is tried again on the next call
// (the file may appear later). A name found once is looked up by name after that, until the
// search paths change or a texture leaves the cache. Main thread only.
//
// Returned pointers are borrowed: they stay valid while the cache holds the texture, that is
// until removeUnusedTextures() or removeAllTextures(). Keep one with RefPtr<Texture>.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of image file `name`, loaded on first use; null when missing or damaged.
    Texture* addImage(const std::string& name);
    // A texture decoded from `bytes` (an embedded image) under `key`; the cached one when the
    // key is known already. Null when the bytes are damaged.
    Texture* addImage(const std::string& key, const uint8_t* bytes, size_t size);
    // Puts `texture` (retained) under `key`, replacing what was there.
    void addTexture(const std::string& key, Texture* texture);
    // The texture under `key` (a resolved path or an embedded key), or null.
    Texture* getTextureForKey(const std::string& key) const;

    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Names already resolved to a cached texture, valid for one FileUtils generation: a name
    // the game asks for again (every tile of every refill) skips the file system.
    std::unordered_map<std::string, Texture*> byName_;  // borrowed from textures_
    uint64_t byNameGeneration_ = 0;
};

}  // namespace engine
