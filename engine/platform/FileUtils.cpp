/*
 * Resolves resource names to files below one root, or inside a package when source_ is set, and
 * reads them whole. The root is kept canonical and the search paths relative to it, so containment
 * can be checked by comparing paths. Reads and existence checks go through fullPathForFilename(),
 * which tries the search paths in order and gives an empty string for what it refuses or cannot
 * find. generation_ grows with each change to the root or the search paths. The writable folder is
 * chosen separately and is not bound to the root.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/ResourceSource.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Compares whole components, so a name such as "a..b" passes while "a/../b" does not.
bool hasParentComponent(const fs::path& p) {
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

// True when `p` (canonical) is `root` (canonical) or lies below it.
bool isInside(const std::string& root, const std::string& p) {
    // The root "/" already ends in the separator that the test below looks for after the root, so
    // "/res" would fail there.
    if (root == "/") return !p.empty() && p.front() == '/';
    // The separator check keeps a sibling out: with root "/game", "/game2/a.png" shares the prefix
    // but has '2' where '/' must be.
    return p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
                         p[root.size()] == '/');
}

// Resolves symlinks in the part of the path that exists, so the result compares with the canonical
// file paths in fullPathForFilename(). A folder that does not exist yet is accepted.
std::string canonicalRoot(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (ec) return dir;
    fs::path c = fs::weakly_canonical(p, ec);
    std::string s = (ec ? p.lexically_normal() : c).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    const char* env = nonEmptyEnv("QUONTA_RESOURCE_ROOT");
    root_ = canonicalRoot(env ? env : ".");
    // The empty search path stands for the root itself.
    searchPaths_ = {""};
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // The new root is taken even when it is no folder. Search paths stay as they are and now apply
    // below it.
    root_ = canonicalRoot(dir);
    ++generation_;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        engine::log("FileUtils: resource root '%s' is not a folder; nothing will resolve",
                    root_.c_str());
    }
}

const std::string& FileUtils::getResourceRoot() const { return root_; }

// Brings a search path to one relative spelling without a trailing slash, "" for the root, or
// nullopt when it is refused. With root "/game", both "/game/res/" and "./res" become "res", which
// lets addSearchPath() spot duplicates by plain comparison.
std::optional<std::string> FileUtils::normaliseSearchPath(const std::string& path) const {
    if (path.find('\0') != std::string::npos) return std::nullopt;
    fs::path p(path);
    if (p.is_absolute()) {
        // An absolute path may contain ".." as long as it ends up below the root: "/game/../etc"
        // turns into "../etc" here and is refused.
        fs::path rel = p.lexically_normal().lexically_relative(root_);
        if (rel.empty() || hasParentComponent(rel)) return std::nullopt;
        p = rel;
    } else if (hasParentComponent(p)) {
        return std::nullopt;
    }
    std::string s = p.lexically_normal().string();
    while (!s.empty() && s.back() == '/') s.pop_back();
    if (s == ".") s.clear();
    return s;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    auto norm = normaliseSearchPath(path);
    if (!norm) {
        engine::log("FileUtils: search path '%s' leaves the resource root; ignored",
                    path.c_str());
        return;
    }
    for (const auto& existing : searchPaths_) {
        // A path already listed keeps its place, even when `front` is asked for.
        if (existing == *norm) return;
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), *norm);
    } else {
        searchPaths_.push_back(*norm);
    }
    ++generation_;
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // This drops the root's own "" entry too; unless `paths` names it again, relative names are no
    // longer looked up directly in the root folder.
    searchPaths_.clear();
    ++generation_;
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    fs::path n(name);
    if (source_) return sourcePathFor(n);
    std::vector<fs::path> candidates;
    if (n.is_absolute()) {
        fs::path normal = n.lexically_normal();
        // This first check looks only at the spelling; the one on the canonical path below also
        // follows symlinks.
        if (!isInside(root_, normal.string())) {
            engine::log("FileUtils: '%s' is outside the resource root; refused", name.c_str());
            return {};
        }
        candidates.push_back(normal);
    } else {
        if (hasParentComponent(n)) {
            engine::log("FileUtils: '%s' climbs out with '..'; refused", name.c_str());
            return {};
        }
        for (const auto& sp : searchPaths_) {
            fs::path c = fs::path(root_);
            if (!sp.empty()) c /= sp;
            c /= n;
            candidates.push_back(c.lexically_normal());
        }
    }
    for (const auto& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) continue;
        // A symlink inside the tree may still point outside it; judge where it really leads.
        fs::path real = fs::canonical(c, ec);
        if (ec) continue;
        if (!isInside(root_, real.string())) {
            engine::log("FileUtils: '%s' leads outside the resource root; refused",
                        c.string().c_str());
            // A refused candidate does not end the search; a later search path may still hold the
            // name.
            continue;
        }
        // Returns the path as built from the root, not the symlink's target.
        return c.string();
    }
    return {};
}

std::string FileUtils::sourcePathFor(const std::filesystem::path& name) const {
    if (name.is_absolute() || hasParentComponent(name)) {
        engine::log("FileUtils: '%s' is not a path inside the package; refused", name.string().c_str());
        return {};
    }
    // A name that is already resolved reads as it is, as absolute names do under a folder.
    const std::string exact = name.lexically_normal().string();
    // This comes before the search paths, so a file at the package's top level wins over one of
    // the same name in a search path, wherever "" stands in the list.
    if (source_->isFile(exact)) return exact;
    for (const auto& sp : searchPaths_) {
        const std::string candidate = (sp.empty() ? name : fs::path(sp) / name).lexically_normal().string();
        if (source_->isFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

// An empty file gives an empty vector; nullopt means not found or not readable.
std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        engine::log("FileUtils: '%s' not found under '%s'", name.c_str(), source_ ? "the package" : root_.c_str());
        return std::nullopt;
    }
    if (source_) {
        auto bytes = source_->read(path);
        if (!bytes) engine::log("FileUtils: cannot read '%s' from the package", path.c_str());
        return bytes;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        engine::log("FileUtils: cannot open '%s'", path.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    std::error_code ec;
    // The size only reserves memory. The loop reads until the end, so a failed or outdated size
    // does not change the result.
    auto size = fs::file_size(path, ec);
    if (!ec) data.reserve(static_cast<size_t>(size));
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        data.insert(data.end(), chunk, chunk + got);
    }
    // Must be asked before fclose(), after which the stream may not be used. A read error drops
    // the bytes already read.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        engine::log("FileUtils: read error in '%s'", path.c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

// Takes the first that is set: the override, then the environment variables, then the home folder.
// The folder is created on each call, and its path is returned even when that fails, with only a
// log line to tell.
std::string FileUtils::getWritablePath() const {
    fs::path dir;
    if (!writableOverride_.empty()) {
        dir = writableOverride_;
    } else if (const char* d = nonEmptyEnv("QUONTA_DATA_DIR")) {
        dir = d;
    } else if (const char* x = nonEmptyEnv("XDG_DATA_HOME"); x && fs::path(x).is_absolute()) {
        // Relative values are invalid for this variable and are ignored, as other programs do.
        dir = fs::path(x) / "quonta";
    } else {
        const char* home = nonEmptyEnv("HOME");
        if (!home) {
            // Without HOME, the user database gives the home folder, and failing that the current
            // folder is used.
            const passwd* pw = getpwuid(getuid());
            home = (pw && pw->pw_dir && *pw->pw_dir) ? pw->pw_dir : ".";
        }
        dir = fs::path(home) / ".local" / "share" / "quonta";
    }
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    if (!ec) dir = abs;
    fs::create_directories(dir, ec);
    if (ec) {
        engine::log("FileUtils: cannot create writable folder '%s': %s", dir.string().c_str(),
                    ec.message().c_str());
    }
    std::string s = dir.lexically_normal().string();
    // Callers can append a file name directly, since the result ends in a slash.
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

// An empty `dir` brings back the choice by environment. The folder is not created until
// getWritablePath() is called.
void FileUtils::setWritablePath(const std::string& dir) { writableOverride_ = dir; }

} // namespace engine
