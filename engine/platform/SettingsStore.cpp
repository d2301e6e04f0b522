#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SettingsValues.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace engine {

namespace {

using detail::FileOpen;
using detail::SettingsFile;
using Value = detail::SettingsValue;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

} // namespace

struct SettingsStore::State {
    ValueMap values;
    KeySet staged;
    std::string path;        // "" when closed or in memory
    bool inMemory = false;
    bool unread = false;     // a file is there whose values could not be read
    bool reloadPending = false;
    bool lastFlushFailed = false;
    uint64_t commits = 0;
    SettingsFile file;
    std::string lastReport;  // a lasting state is logged once, not at every flush
    std::function<void()> reloadListener;
    mutable KeySet reportedMismatches;

    void report(const std::string& line) {
        if (line == lastReport) return;
        lastReport = line;
        engine::log("%s", line.c_str());
    }

    // Opens the file at `path`, moving a damaged one aside. False leaves the store in memory.
    bool openFile() {
        const bool wasUnread = unread;
        size_t overruled = 0;
        auto sink = [&](std::string key, Value value) {
            if (wasUnread) {
                // Values set while the file was unread grew from defaults: the file's real ones win.
                overruled += staged.erase(key);
            } else if (staged.count(key)) {
                return;  // set since the store opened: the newer value wins
            }
            values.insert_or_assign(std::move(key), std::move(value));
        };
        FileOpen r = file.open(path, sink);
        std::string why = file.error();
        if (r == FileOpen::Damaged) {
            if (SettingsFile::moveAside(path, why).empty()) {
                r = FileOpen::Unwritable;
            } else {
                // Whatever was read before the damage showed is in memory: write it all afresh.
                for (const auto& [key, value] : values) staged.insert(key);
                r = file.open(path, sink);
                why = file.error();
            }
        }
        unread = r == FileOpen::Unread;
        if (wasUnread && (r == FileOpen::Ok || r == FileOpen::ReadOnly)) {
            engine::log("SettingsStore: '%s' could be read at last; %zu value(s) set meanwhile give way to "
                        "the stored ones",
                        path.c_str(), overruled);
            reloadPending = true;
        }
        switch (r) {
        case FileOpen::Ok:
            lastReport.clear();
            return true;
        case FileOpen::ReadOnly:
            report("SettingsStore: '" + path + "' can be read but not written (" + why +
                   "); changes are kept in memory and retried");
            return false;
        case FileOpen::Unread:
            report("SettingsStore: cannot read '" + path + "' (" + why +
                   "); playing on defaults, nothing is written over it until it can be read");
            return false;
        default:
            report("SettingsStore: cannot write '" + path + "' (" + why + "); values are kept in memory");
            return false;
        }
    }

    // The file went bad, was removed or replaced while the game ran: what memory holds is the
    // player's progress, so it is all written to a sound file (a damaged one is kept aside).
    void rewriteFromMemory(const std::string& why) {
        file.close();
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            // A journal left by the removed file must not be replayed into the fresh one.
            for (const char* suffix : {"-wal", "-shm"}) {
                if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, path + suffix + ".orphaned", ec);
            }
        }
        engine::log("SettingsStore: '%s' is no longer sound (%s); writing the %zu value(s) in memory afresh",
                    path.c_str(), why.c_str(), values.size());
        for (const auto& [key, value] : values) staged.insert(key);
        openFile();
    }

    int commitStaged() {
        std::vector<SettingsFile::Change> changes;
        changes.reserve(staged.size());
        for (const auto& key : staged) {
            auto it = values.find(key);
            changes.push_back({key, it == values.end() ? nullptr : &it->second});
        }
        return file.commit(changes);
    }

    // Each getter reads the stored value where it converts exactly; one that does not is logged
    // once for its key and reads as the caller's default.
    void mismatch(std::string_view key, const Value& v, const char* wanted) const {
        if (!reportedMismatches.emplace(key).second) return;
        engine::log("SettingsStore: '%.*s' holds %s that does not read as %s; the default is used",
                    static_cast<int>(key.size()), key.data(), detail::kindName(v), wanted);
    }

    std::optional<detail::StoredNumber> number(std::string_view key) const {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        auto n = detail::numberOf(it->second);
        if (!n) mismatch(key, it->second, "a number");
        return n;
    }

    std::optional<std::string> text(std::string_view key) const {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        auto t = detail::textOf(it->second);
        if (!t) mismatch(key, it->second, "text");
        return t;
    }

    std::optional<std::vector<uint8_t>> blob(std::string_view key) const {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        auto b = detail::blobOf(it->second);
        if (!b) mismatch(key, it->second, "a blob");
        return b;
    }

    void set(std::string_view key, Value v) {
        assert(!key.empty() && "SettingsStore: a key must not be empty; use the stored-key names");
        auto it = values.find(key);
        if (it != values.end()) {
            if (it->second == v) return;  // already what the file holds or what is staged
            it->second = std::move(v);
        } else {
            values.emplace(std::string(key), std::move(v));
        }
        if (!staged.count(key)) staged.emplace(key);
    }

    void forget() {
        values.clear();
        staged.clear();
        reportedMismatches.clear();
        unread = false;
        reloadPending = false;
        lastReport.clear();
    }
};

// [Process-wide instance]

namespace {
bool sharedOpened = false;
}

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore store;
    if (!sharedOpened) {
        sharedOpened = true;
        store.open(FileUtils::getInstance().getWritablePath());
    }
    return store;
}

bool SettingsStore::openShared(const std::string& folder) {
    sharedOpened = true;
    return getInstance().open(folder);
}

void SettingsStore::openSharedInMemory() {
    sharedOpened = true;
    getInstance().openInMemory();
}

// [Opening and closing]

SettingsStore::SettingsStore() : state_(std::make_unique<State>()) {}

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::string& folder) {
    State& s = *state_;
    if (s.file.isOpen() || !s.path.empty() || s.inMemory) {
        // A store opened before answers from its own file alone, not from the previous one.
        close();
        s.forget();
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    s.inMemory = false;
    s.path = (fs::path(folder) / kFileName).string();
    return s.openFile();
}

void SettingsStore::openInMemory() {
    State& s = *state_;
    if (s.file.isOpen() || !s.path.empty() || s.inMemory) {
        close();
        s.forget();
    }
    s.path.clear();
    s.inMemory = true;
    if (s.file.open(":memory:", [](std::string, Value) {}) != FileOpen::Ok) {
        engine::log("SettingsStore: cannot open an in-memory database (%s)", s.file.error().c_str());
    }
}

void SettingsStore::close() {
    State& s = *state_;
    if ((s.file.isOpen() || !s.path.empty()) && !s.staged.empty() && !flush()) {
        engine::log("SettingsStore: %zu unsaved value(s) lost on close of '%s'", s.staged.size(),
                    s.path.c_str());
    }
    s.file.close();
    s.path.clear();
    s.inMemory = false;
}

bool SettingsStore::isOpen() const { return state_->file.isOpen(); }

bool SettingsStore::hasUnreadFile() const { return state_->unread; }

void SettingsStore::setReloadListener(std::function<void()> listener) {
    state_->reloadListener = std::move(listener);
}

const std::string& SettingsStore::filePath() const { return state_->path; }

// [Reading]

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    auto n = state_->number(key);
    if (!n) return fallback;
    return n->whole ? n->integer != 0 : n->real != 0.0;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    auto n = state_->number(key);
    if (!n) return fallback;
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (n->whole) return n->integer < lo ? lo : n->integer > hi ? hi : static_cast<int>(n->integer);
    if (std::isnan(n->real)) return fallback;
    if (n->real <= static_cast<double>(lo)) return lo;
    if (n->real >= static_cast<double>(hi)) return hi;
    return static_cast<int>(n->real);
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    auto n = state_->number(key);
    if (!n) return fallback;
    return n->whole ? static_cast<float>(n->integer) : static_cast<float>(n->real);
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    auto t = state_->text(key);
    return t ? std::move(*t) : std::string(fallback);
}

std::optional<std::vector<uint8_t>> SettingsStore::getBlob(std::string_view key) const {
    return state_->blob(key);
}

bool SettingsStore::hasKey(std::string_view key) const { return state_->values.count(key) != 0; }

// [Writing]

void SettingsStore::setBool(std::string_view key, bool value) { state_->set(key, int64_t{value ? 1 : 0}); }

void SettingsStore::setInt(std::string_view key, int value) { state_->set(key, int64_t{value}); }

void SettingsStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        engine::log("SettingsStore: NaN for '%.*s' refused; the key keeps its value",
                    static_cast<int>(key.size()), key.data());
        return;
    }
    state_->set(key, static_cast<double>(value));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    state_->set(key, std::string(value));
}

void SettingsStore::setBlob(std::string_view key, std::span<const uint8_t> bytes) {
    state_->set(key, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void SettingsStore::clearBlob(std::string_view key) {
    State& s = *state_;
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        s.values.erase(it);
    } else if (s.file.isOpen()) {
        return;  // memory mirrors the open database: nothing there to clear
    }
    // Without a database the file may hold a value memory never saw (it was out of reach when
    // the store opened): the clear is staged so it reaches the file with the next flush.
    if (!s.staged.count(key)) s.staged.emplace(key);
}

// [Committing]

bool SettingsStore::flush() {
    State& s = *state_;
    if (s.staged.empty()) {
        s.lastFlushFailed = false;
        return true;
    }
    // The game is told as soon as an unread file has been read, whether or not the commit works.
    auto finish = [&](bool ok) {
        s.lastFlushFailed = !ok;
        if (s.reloadPending) {
            s.reloadPending = false;
            if (s.reloadListener) s.reloadListener();
        }
        return ok;
    };
    auto failed = [&] { return finish(false); };
    if (!s.file.isOpen()) {
        if (s.path.empty()) {
            engine::log("SettingsStore: %zu value(s) not saved: the store is not open", s.staged.size());
            return failed();
        }
        // A reopen that fails has said why (once, while the reason lasts).
        if (!s.openFile()) return failed();
    }
    if (!s.inMemory && !s.file.isIntact()) s.rewriteFromMemory(s.file.error());
    int rc = s.file.isOpen() ? s.commitStaged() : SQLITE_CANTOPEN;
    if (SettingsFile::isDamage(rc) && !s.inMemory) {
        s.rewriteFromMemory(s.file.error());
        rc = s.file.isOpen() ? s.commitStaged() : SQLITE_CANTOPEN;
    }
    if (rc != SQLITE_OK) {
        if (s.file.isOpen()) {
            engine::log("SettingsStore: commit of %zu value(s) to '%s' failed (%s); kept for the next flush",
                        s.staged.size(), s.inMemory ? ":memory:" : s.path.c_str(), s.file.error().c_str());
        }
        return failed();
    }
    s.staged.clear();
    ++s.commits;
    return finish(true);
}

bool SettingsStore::lastFlushFailed() const { return state_->lastFlushFailed; }

uint64_t SettingsStore::commitCount() const { return state_->commits; }

size_t SettingsStore::stagedCount() const { return state_->staged.size(); }

} // namespace engine
