// Resource names from anywhere (a plist's texture name, a language folder) must never resolve
// outside the resource root, whatever bytes they hold.
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// root/res/a.txt, root/res/link -> ../../outside, outside/secret.txt
struct Tree {
    Tree() {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/quonta-fileutils-fuzz-XXXXXX";
        base = mkdtemp(tmpl);
        fs::create_directories(base / "root" / "res" / "sub");
        fs::create_directories(base / "outside");
        std::ofstream(base / "root" / "res" / "a.txt") << "a";
        std::ofstream(base / "outside" / "secret.txt") << "secret";
        fs::create_symlink(base / "outside", base / "root" / "res" / "link");
        // Canonical, because inside() compares it with canonical paths; a symlink above the root
        // would otherwise make every path look foreign.
        root = fs::canonical(base / "root").string();
    }
    ~Tree() { fs::remove_all(base); }
    fs::path base;
    std::string root;
};

// Resolves links and dots before comparing. The added slash keeps a sibling such as "root2" from
// passing for "root"; a path that can't be resolved counts as outside.
bool inside(const std::string& root, const std::string& path) {
    std::error_code ec;
    std::string real = fs::canonical(path, ec).string();
    return !ec && real.compare(0, root.size() + 1, root + "/") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Tree tree;
    engine::LogCapture quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    engine::FileUtils files;
    files.setResourceRoot(tree.root);
    // Text before the first newline is an extra search path and the rest is the name: "sub\na.txt"
    // looks for a.txt with sub added. Without a newline it is all name.
    size_t split = input.find('\n');
    files.setSearchPaths({"res", split == std::string::npos ? std::string() : input.substr(0, split)});
    std::string name = split == std::string::npos ? input : input.substr(split + 1);
    std::string full = files.fullPathForFilename(name);
    if (!full.empty() && !inside(tree.root, full)) std::abort();
    // Checks the bytes as well as the path, so a read that escapes by another route is caught too.
    auto bytes = files.getDataFromFile(name);
    if (bytes && std::string(bytes->begin(), bytes->end()) == "secret") std::abort();
    return 0;
}
