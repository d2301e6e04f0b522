// Feeds arbitrary bytes as the settings store's file on disk (seeded with stores the game wrote,
// so mutations mostly change stored values, keys and pages). Whatever the bytes: a file judged not
// to be a sound store of ours is left byte for byte as it was; the store opens anyway (on a fresh
// file when it had to move the damaged one aside); every getter of every stored key answers
// without undefined behaviour, a text or blob read back as stored; and a value set afterwards,
// once a flush says it is saved, reads back after a reopen.

#include "engine/base/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsValues.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::detail::SettingsValue;

namespace {

// One folder per process, in memory-backed /dev/shm when there is one: the run is file-bound.
const fs::path& folder() {
    static const fs::path made = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("quonta-settings-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return made;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;  // a damaged store logs what it does with it
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    const fs::path file = folder() / engine::SettingsStore::kFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    // The file as the store's reader judges it.
    std::vector<std::pair<std::string, SettingsValue>> rows;
    engine::detail::FileOpen judged;
    {
        engine::detail::SettingsFile reader;
        judged = reader.open(file.string(), [&](std::string key, SettingsValue value) {
            rows.emplace_back(std::move(key), std::move(value));
        });
    }
    if (judged == engine::detail::FileOpen::Damaged && contents(file) != bytes) std::abort();
    if (judged != engine::detail::FileOpen::Ok) rows.clear();

    // The store over the same file: every getter of every key the file held.
    bool saved = false;
    {
        engine::SettingsStore store;
        store.open(folder().string());
        for (const auto& [key, value] : rows) {
            if (key.empty()) continue;
            volatile bool b = store.getBool(key, true);
            volatile int i = store.getInt(key, -7);
            volatile float f = store.getFloat(key, 0.5f);
            (void)b, (void)i, (void)f;
            const std::string text = store.getString(key, "fallback");
            if (const std::string* stored = std::get_if<std::string>(&value); stored && text != *stored) std::abort();
            const auto blob = store.getBlob(key);
            if (const auto* stored = std::get_if<std::vector<std::uint8_t>>(&value); stored && blob != *stored)
                std::abort();
            (void)engine::detail::numberOf(value);
            (void)engine::detail::textOf(value);
        }
        store.setInt("FUZZ_WRITTEN_KEY", 41);
        saved = store.flush();
    }
    // A file SQLite may only read (a newer format's write version, say) keeps the value in memory
    // and says so; one that took the flush must give it back.
    engine::SettingsStore reopened;
    reopened.open(folder().string());
    if (saved && reopened.getInt("FUZZ_WRITTEN_KEY", 0) != 41) std::abort();
    return 0;
}
