/*
 * Maps image names to shared textures in two steps: byName_ answers repeated names at once, and
 * textures_, keyed by resolved path or embedded key, owns the textures. byName_ holds bare
 * pointers into textures_, so each method that may replace or drop a texture empties it first.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageTexture.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    FileUtils& files = FileUtils::getInstance();
    // Changed search paths may lead the same name to another file, so the remembered names are
    // dropped. The textures stay, as their keys are full paths.
    if (byNameGeneration_ != files.generation()) {
        byName_.clear();
        byNameGeneration_ = files.generation();
    }
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        log("image %s not found", name.c_str());
        return nullptr;
    }
    Texture* texture = nullptr;
    // Two names that resolve to one path share its texture; the second only adds a byName_ entry.
    if (auto it = textures_.find(path); it != textures_.end()) {
        texture = it->second.get();
    } else {
        auto bytes = files.getDataFromFile(path);
        if (!bytes) return nullptr;  // FileUtils has logged why
        texture = ImageTexture::createWithImageData(bytes->data(), bytes->size(), name.c_str());
        if (!texture) return nullptr;
        textures_[path] = texture;
    }
    byName_[name] = texture;
    return texture;
}

Texture* TextureCache::addImage(const std::string& key, const uint8_t* bytes, size_t size) {
    // A known key wins and `bytes` is not looked at, so new data under an old key has no effect.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Texture* texture = ImageTexture::createWithImageData(bytes, size, key.c_str());
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    byName_.clear();  // a name may have led to the texture this one replaces
    if (texture) textures_[key] = texture;
    else textures_.erase(key);
}

// Tries the key as given first, then as a file name resolved to its path. Nothing is loaded.
Texture* TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(key);
    if (auto it = textures_.find(path); !path.empty() && it != textures_.end()) return it->second.get();
    return nullptr;
}

void TextureCache::removeUnusedTextures() {
    byName_.clear();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache's own reference is the only one, or one more held by the autorelease pool.
        Texture* t = it->second.get();
        bool pooled = AutoreleasePool::current().contains(t);
        if (t->referenceCount() <= (pooled ? 2u : 1u)) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() {
    byName_.clear();
    textures_.clear();
}

}  // namespace engine
