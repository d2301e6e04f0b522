/*
 * Turns sprite sheet plists into frames held in one map by name. Loading a file finds its texture
 * and then shares addFrames with the in-memory route. There the keys of each format are reduced to
 * an upright rectangle, an offset and an untrimmed size, which are checked together before a frame
 * is made. All sheets share the map, so a later frame replaces an earlier one of the same name.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <utility>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of a packer string such as "{{1,2},{3,4}}" or "{5,6}", if there are `count` of them.
std::optional<std::vector<float>> numbers(const std::string& text, size_t count) {
    // Braces and commas only separate numbers and their nesting is not checked, so "1,2,3,4" reads
    // the same as "{{1,2},{3,4}}". The final count is the only test of shape.
    std::vector<float> out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') { ++i; continue; }
        // A token ends at a brace or comma, not at a space, so "1 2" reaches the number parser as
        // one piece.
        size_t end = text.find_first_of("{},", i);
        if (end == std::string::npos) end = text.size();
        auto d = parsePlistNumber(std::string_view(text).substr(i, end - i));
        if (!d || std::fabs(*d) > 1e7) return std::nullopt;
        out.push_back(float(*d));
        i = end;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// A rectangle has no default, unlike the point and size below: text without exactly four numbers
// fails.
std::optional<Rect> rectFrom(const PlistValue& v) {
    auto n = numbers(v.asString(), 4);
    if (!n) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Vec2> pointFrom(const PlistValue& v) {
    // An absent offset is valid and means none, while one that is present but malformed returns
    // nullopt and makes addFrames skip the frame.
    if (v.isNone()) return Vec2();
    auto n = numbers(v.asString(), 2);
    if (!n) return std::nullopt;
    return Vec2((*n)[0], (*n)[1]);
}

std::optional<Size> sizeFrom(const PlistValue& v) {
    if (v.isNone()) return Size();
    auto n = numbers(v.asString(), 2);
    if (!n) return std::nullopt;
    return Size((*n)[0], (*n)[1]);
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/sheet" becomes "v1.2/sheet.png",
    // while "ui/a.plist" becomes "ui/a.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Returns 0 for a sheet already loaded, just as for a failure; isSpriteFramesWithFileLoaded
    // tells the two apart. The path is compared as given, so two spellings of it count as two
    // sheets.
    if (loadedFiles_.count(plist)) return 0;
    FileUtils& files = FileUtils::getInstance();
    if (files.fullPathForFilename(plist).empty()) {
        log("sprite sheet %s not found", plist.c_str());
        return 0;
    }
    auto text = files.getStringFromFile(plist);
    if (!text) return 0;  // FileUtils has said why
    auto root = parsePlist(text->data(), text->size(), plist.c_str());
    if (!root || !root->isDict()) {
        if (root) log("sprite sheet %s is not a dictionary; it is ignored", plist.c_str());
        return 0;
    }
    // A texture named by the caller is used as it stands, while a name from the metadata is taken
    // relative to the plist's folder.
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        std::string named = (*root)["metadata"]["textureFileName"].asString();
        if (named.empty()) named = (*root)["metadata"]["realTextureFileName"].asString();
        texturePath = named.empty() ? withPngExtension(plist) : folderOf(plist) + named;
    }
    Texture* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        log("sprite sheet %s: texture %s cannot be loaded; no frames added", plist.c_str(), texturePath.c_str());
        return 0;
    }
    // Recorded only once the texture has loaded, so a call that failed earlier can be repeated. A
    // sheet whose frames are all skipped below still counts as loaded.
    loadedFiles_.insert(plist);
    return addFrames(*root, texture, plist);
}

// Leaves loadedFiles_ alone, so the same text can be parsed again; its frames then replace those
// of the same names.
size_t SpriteFrameCache::addSpriteFramesWithData(const char* text, size_t size, Texture* texture,
                                                 const std::string& what) {
    if (!texture) return 0;
    auto root = parsePlist(text, size, what.c_str());
    if (!root) return 0;
    return addFrames(*root, texture, what);
}

size_t SpriteFrameCache::addFrames(const PlistValue& root, Texture* texture, const std::string& what) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        log("sprite sheet %s has no frames dictionary; it is ignored", what.c_str());
        return 0;
    }
    int format = root["metadata"]["format"].asInt(-1);
    const Size texSize = texture->pixelSize();
    size_t added = 0;
    for (const auto& [name, f] : frames.entries()) {
        std::optional<Rect> rect;
        std::optional<Vec2> offset;
        std::optional<Size> original;
        bool rotated = false;
        int kind = format;
        // Without a format number, the keys of each frame decide: textureRect means 3, frame means
        // 2, anything else 0. A format above 3 matches no branch, so its frames are reported as
        // malformed.
        if (kind < 0) kind = f.hasKey("textureRect") ? 3 : f.hasKey("frame") ? 2 : 0;
        if (kind == 0) {
            rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
            offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
            original = Size(f["originalWidth"].asFloat(), f["originalHeight"].asFloat());
        } else if (kind == 1 || kind == 2) {
            rect = rectFrom(f["frame"]);
            offset = pointFrom(f["offset"]);
            original = sizeFrom(f["sourceSize"]);
            // Format 1 shares these keys, but its frames are taken as upright even if a rotated
            // key is present.
            rotated = kind == 2 && f["rotated"].asBool();
        } else if (kind == 3) {
            rect = rectFrom(f["textureRect"]);
            offset = pointFrom(f["spriteOffset"]);
            original = sizeFrom(f["spriteSourceSize"]);
            rotated = f["textureRotated"].asBool();
            // textureRect is the area as stored (turned when rotated); the upright size is
            // spriteSize, or without it the stored size turned back.
            if (rect && f.hasKey("spriteSize")) {
                // An unreadable spriteSize drops the rectangle too, so the frame is skipped
                // instead of keeping a size that may be turned.
                if (auto upright = sizeFrom(f["spriteSize"])) rect->size = *upright;
                else rect.reset();
            } else if (rect && rotated) {
                // A rotated area stored as 20x50 becomes an upright 50x20.
                std::swap(rect->size.width, rect->size.height);
            }
        }
        if (!rect || !offset || !original) {
            log("sprite sheet %s: frame %s is malformed; skipped", what.c_str(), name.c_str());
            continue;
        }
        // The stored area (turned when rotated) must lie inside the texture.
        float w = rotated ? rect->size.height : rect->size.width;
        // An upright 50x20 frame that is rotated covers 20x50 pixels. At x 90 in a texture 100
        // wide it is skipped, since 90 + 20 exceeds 100; at x 80 it just fits.
        float h = rotated ? rect->size.width : rect->size.height;
        if (rect->size.width <= 0 || rect->size.height <= 0 || rect->minX() < 0 || rect->minY() < 0 ||
            rect->minX() + w > texSize.width || rect->minY() + h > texSize.height) {
            log("sprite sheet %s: frame %s lies outside its %gx%g texture; skipped", what.c_str(), name.c_str(),
                double(texSize.width), double(texSize.height));
            continue;
        }
        Size untrimmed = *original;
        // The untrimmed size cannot be smaller than the picture. If either side is, both are
        // replaced, which also covers sheets that leave the size out.
        if (untrimmed.width < rect->size.width || untrimmed.height < rect->size.height) untrimmed = rect->size;
        SpriteFrame* frame = SpriteFrame::create(texture, *rect, rotated, *offset, untrimmed);
        addSpriteFrame(frame, name);
        // Format 3 names pictures identical to this one that the packer stored once.
        for (const PlistValue& alias : f["aliases"].items()) {
            // Aliases point to the same frame object, so removing one name leaves the others
            // usable. They are not included in the returned count.
            const std::string aliasName = alias.asString();
            if (!aliasName.empty() && aliasName != name) addSpriteFrame(frame, aliasName);
        }
        ++added;
    }
    return added;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) != 0;
}

// A null frame is ignored and any frame already under that name stays. Replacing one drops the
// cache's reference to it, so borrowed pointers to the old frame may dangle.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("sprite frame %s not found", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

// The sheet stays marked as loaded, so adding its file again returns 0 and does not bring this
// frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

// Both are cleared together; if the file names stayed, loading a sheet again would return early
// without restoring its frames.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
