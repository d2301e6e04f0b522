#pragma once
// Finds and reads the game's resources, and names the folder where the game may write.
// Resources live under one resource root (desktop: the folder holding res/ and fonts/; tests:
// $QUONTA_RESOURCE_ROOT). Search paths are folders relative to that root, tried in order; a name
// resolves to the first search path that holds it. Nothing outside the root is ever resolved:
// ".." components, absolute paths elsewhere and symlinks that lead out are refused.
// A missing or unreadable file gives an empty result and one log line. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceSource;

class FileUtils {
public:
    // The process-wide instance. Its root starts as $QUONTA_RESOURCE_ROOT, or the current
    // folder when that is unset; its search paths start as {""} (the root itself).
    static FileUtils& getInstance();

    // A fresh instance with the same defaults as getInstance() (tests use their own).
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // [Resource root]
    // Sets the folder every resource is resolved under. A missing folder logs a line and is
    // kept anyway (nothing resolves until it appears). Search paths are kept.
    void setResourceRoot(const std::string& dir);
    // The root as an absolute, canonical path without a trailing slash.
    const std::string& getResourceRoot() const;

    // [Search paths] Relative to the resource root ("res", "en.lproj"); "" is the root itself.
    // Adds a search path at the end (or the front). A path that would leave the root is refused
    // with a log line; adding one already present does nothing.
    void addSearchPath(const std::string& path, bool front = false);
    // The search paths in the order they are tried, as given (normalised, no trailing slash).
    const std::vector<std::string>& getSearchPaths() const;
    // Replaces every search path; the ones that would leave the root are dropped with a log line.
    void setSearchPaths(const std::vector<std::string>& paths);

    // [Resource source] With a source (the phone's packaged assets), names resolve and read
    // through it instead of the folder: a resolved name is "searchpath/name", relative, and
    // absolute names resolve to nothing. Null returns to the folder.
    void setResourceSource(std::shared_ptr<const ResourceSource> source) {
        source_ = std::move(source);
        ++generation_;
    }
    const ResourceSource* getResourceSource() const { return source_.get(); }

    // Changes whenever the root, the search paths or the source change, so a cache of resolved
    // names (the texture cache's) knows when to ask again.
    uint64_t generation() const { return generation_; }

    // [Resolution and reading]
    // The absolute path of the first regular file named `name` in search-path order, or "" when
    // none exists or the name would leave the root. An absolute name inside the root is checked
    // as it is.
    std::string fullPathForFilename(const std::string& name) const;
    // True when fullPathForFilename(name) finds a regular file.
    bool isFileExist(const std::string& name) const;
    // The whole file's bytes (an empty file gives an empty vector), or nullopt when it cannot be
    // found or read.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    // The whole file as text, byte for byte, or nullopt when it cannot be found or read.
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // [Writable folder]
    // Where the game keeps its own files (settings store), with a trailing slash. In order of
    // precedence: the folder given to setWritablePath (the desktop's --data-dir, the Android
    // host's files folder), $QUONTA_DATA_DIR, $XDG_DATA_HOME/quonta, ~/.local/share/quonta.
    // The folder is created (with its parents) when missing; a failure logs a line.
    std::string getWritablePath() const;
    // Overrides the writable folder; "" returns to the environment's choice.
    void setWritablePath(const std::string& dir);

private:
    // The normalised form of a search path, or nullopt when it would leave the root.
    std::optional<std::string> normaliseSearchPath(const std::string& path) const;
    // fullPathForFilename with a resource source.
    std::string sourcePathFor(const std::filesystem::path& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writableOverride_;
    std::shared_ptr<const ResourceSource> source_;
    uint64_t generation_ = 0;
};

} // namespace engine
