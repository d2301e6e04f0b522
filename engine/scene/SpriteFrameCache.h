#pragma once
// The named sprite frames of loaded sprite sheets. A sheet is a plist in the usual form: a
// "frames" dictionary from frame name to its rectangle, offset, rotation and untrimmed size, and
// a "metadata" dictionary naming the texture (formats 0 to 3 of the common packers; the keys each
// format reads are listed in docs/architecture.md, other keys are ignored). Format 3 frames are
// also registered under each of their "aliases". Files are read through FileUtils. A damaged
// sheet, a missing texture or a frame outside its texture is logged and skipped; the frames that
// are sound still load. Main thread only.

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads the frames of `plist` once; its texture is the metadata's textureFileName (beside
    // the plist) or, without one, the plist's name with ".png". Returns the frames added.
    size_t addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture named by the caller.
    size_t addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Parses sheet text already in memory against `texture` (tests and fuzzing); frames added.
    size_t addSpriteFramesWithData(const char* text, size_t size, Texture* texture, const std::string& what);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Adds (retains) or replaces one frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame named `name`, or null (with a log line). Borrowed: valid while the cache holds it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same without the log line, for callers that have another picture to fall back on.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    size_t addFrames(const PlistValue& root, Texture* texture, const std::string& what);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
