#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Bool and int are stored as INTEGER, float as REAL (widened, so it reads back exactly), string
// as TEXT and blob as BLOB; a null blob is no row at all.
using Value = std::variant<int64_t, double, std::string, std::vector<uint8_t>>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// A flush waits this long for another process (a second game window) to finish its commit.
constexpr int kBusyTimeoutMs = 200;
// The WAL is checkpointed every 128 pages and cut back to 512 KiB afterwards.
constexpr const char* kPragmas =
    "PRAGMA synchronous=FULL;"
    "PRAGMA journal_size_limit=524288;"
    "PRAGMA wal_autocheckpoint=128;";

enum class OpenResult { Ok, Damaged, Unwritable };

OpenResult classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a readable SQLite file whose tables are not ours
        return OpenResult::Damaged;
    default:
        return OpenResult::Unwritable;
    }
}

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

struct SettingsStore::State {
    ValueMap values;
    KeySet staged;
    std::string path;        // "" when closed or in memory
    bool inMemory = false;
    bool lastFlushFailed = false;
    uint64_t commits = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~State() { closeDatabase(); }

    void closeDatabase() {
        for (sqlite3_stmt** s : {&upsert, &remove, &begin, &commit, &rollback}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    const char* lastError() const { return db ? sqlite3_errmsg(db) : "no database"; }

    // Runs one statement that may return rows, ignoring them. Returns the SQLite result code.
    int exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        return rc;
    }

    // Runs a statement whose first row holds one text column, e.g. a pragma's answer.
    int queryText(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                out.clear();
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return rc;
    }

    // Opens `uri` (a path or ":memory:"), sets the journal up, creates the table and merges its
    // rows into memory: a staged key keeps its staged value.
    OpenResult openDatabase(const std::string& uri, std::string& why) {
        closeDatabase();
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto fail = [&](int code) {
            why = lastError();
            closeDatabase();
            return classify(code);
        };
        if (rc != SQLITE_OK) {
            why = lastError();
            closeDatabase();
            // Opening itself only fails for files it cannot reach, never for their content.
            return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unwritable;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Judge the file before changing anything in it: a file that is not ours is kept as it is.
        std::string check;
        if ((rc = queryText("PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
        if (check != "ok") {
            why = "integrity check: " + check.substr(0, check.find('\n'));
            closeDatabase();
            return OpenResult::Damaged;
        }
        std::string version, tables;
        if ((rc = queryText("PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
        if ((rc = queryText("SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return fail(rc);
        bool foreign = version == "0" ? tables != "0" : !hasOurTable();
        if (foreign) {
            why = "a database of another program";
            closeDatabase();
            return OpenResult::Damaged;
        }
        std::string mode;
        if ((rc = queryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal" && mode != "memory") {
            engine::log("SettingsStore: WAL unavailable for '%s' (journal '%s'); commits stay atomic",
                        uri.c_str(), mode.c_str());
        }
        if ((rc = exec(kPragmas)) != SQLITE_OK) return fail(rc);
        if (version == "0") {
            // user_version 1 names this table layout, for later migrations; both land together.
            rc = exec("BEGIN;"
                      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "PRAGMA user_version=1;"
                      "COMMIT;");
            if (rc != SQLITE_OK) {
                if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
                return fail(rc);
            }
        }
        if ((rc = loadRows()) != SQLITE_OK) return fail(rc);
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&upsert, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
            {&remove, "DELETE FROM settings WHERE key = ?1"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const auto& [slot, sql] : statements) {
            if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr)) != SQLITE_OK)
                return fail(rc);
        }
        return OpenResult::Ok;
    }

    bool hasOurTable() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings LIMIT 0", -1, &st, nullptr);
        sqlite3_finalize(st);
        return rc == SQLITE_OK;
    }

    int loadRows() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            if (staged.count(key)) continue;
            Value v;
            switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: v = static_cast<int64_t>(sqlite3_column_int64(st, 1)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(st, 1); break;
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                v = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                break;
            }
            case SQLITE_BLOB: {
                auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(st, 1));
                int n = sqlite3_column_bytes(st, 1);
                v = b ? std::vector<uint8_t>(b, b + n) : std::vector<uint8_t>{};
                break;
            }
            default: continue;  // NULL: reads as never written
            }
            values.insert_or_assign(std::move(key), std::move(v));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Renames the file (and its journal files) to "<file>.damaged-<time>", never deleting it.
    bool moveAside(const std::string& why) {
        std::string aside = path + ".damaged-" + timestamp();
        std::error_code ec;
        for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
        fs::rename(path, aside, ec);
        if (ec) {
            engine::log("SettingsStore: '%s' is unreadable (%s) and cannot be moved aside: %s",
                        path.c_str(), why.c_str(), ec.message().c_str());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
        }
        engine::log("SettingsStore: '%s' is unreadable (%s); kept as '%s', starting a fresh store",
                    path.c_str(), why.c_str(), aside.c_str());
        return true;
    }

    // Opens the file at `path`, moving a damaged one aside. False leaves the store in memory.
    bool openFile(bool logFailure) {
        std::string why;
        OpenResult r = openDatabase(path, why);
        if (r == OpenResult::Damaged && moveAside(why)) {
            // Whatever was read before the damage showed is in memory: write it all to the new file.
            for (const auto& [key, value] : values) staged.insert(key);
            r = openDatabase(path, why);
        }
        if (r == OpenResult::Ok) return true;
        bool readable = r == OpenResult::Unwritable && loadReadOnly();
        if (logFailure) {
            engine::log("SettingsStore: cannot write '%s' (%s); values are kept in memory%s", path.c_str(),
                        why.c_str(), readable ? ", read from the file" : "");
        }
        return false;
    }

    // Reads the file's values without writing anything, for a folder the game may not write.
    // Without a WAL file the main file is complete, so it may be read as immutable (no -shm needed).
    bool loadReadOnly() {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        std::string uri = "file:";
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
                uri += hex;
            } else {
                uri += c;
            }
        }
        std::vector<std::string> attempts = {uri + "?mode=ro"};
        if (!fs::exists(path + "-wal", ec)) attempts.push_back(uri + "?immutable=1");
        for (const auto& attempt : attempts) {
            closeDatabase();
            int rc = sqlite3_open_v2(attempt.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK) rc = loadRows();
            closeDatabase();
            if (rc == SQLITE_OK) return true;
        }
        return false;
    }

    int bindValue(sqlite3_stmt* st, const Value& v) {
        if (auto* i = std::get_if<int64_t>(&v)) return sqlite3_bind_int64(st, 2, *i);
        if (auto* d = std::get_if<double>(&v)) return sqlite3_bind_double(st, 2, *d);
        if (auto* s = std::get_if<std::string>(&v))
            return sqlite3_bind_text(st, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        const auto& b = std::get<std::vector<uint8_t>>(v);
        // A zero-length blob bound from a null pointer would become NULL: bind it explicitly.
        if (b.empty()) return sqlite3_bind_zeroblob(st, 2, 0);
        return sqlite3_bind_blob(st, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
    }

    int stepOnce(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // One transaction holding every staged key. Leaves no transaction open when it fails.
    int commitStaged() {
        int rc = stepOnce(begin);
        if (rc != SQLITE_OK) return rc;
        for (const auto& key : staged) {
            auto it = values.find(key);
            sqlite3_stmt* st = it == values.end() ? remove : upsert;
            rc = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (rc == SQLITE_OK && it != values.end()) rc = bindValue(st, it->second);
            if (rc == SQLITE_OK) rc = stepOnce(st);
            else sqlite3_clear_bindings(st);
            if (rc != SQLITE_OK) break;
        }
        if (rc == SQLITE_OK) rc = stepOnce(commit);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) stepOnce(rollback);
        return rc;
    }

    const Value* find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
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
    if (s.db || !s.path.empty() || s.inMemory) {
        // A store opened before answers from its own file alone, not from the previous one.
        close();
        s.values.clear();
        s.staged.clear();
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    s.inMemory = false;
    s.path = (fs::path(folder) / kFileName).string();
    return s.openFile(true);
}

void SettingsStore::openInMemory() {
    State& s = *state_;
    if (s.db || !s.path.empty() || s.inMemory) {
        close();
        s.values.clear();
        s.staged.clear();
    }
    s.path.clear();
    s.inMemory = true;
    std::string why;
    if (s.openDatabase(":memory:", why) != OpenResult::Ok) {
        engine::log("SettingsStore: cannot open an in-memory database (%s)", why.c_str());
    }
}

void SettingsStore::close() {
    State& s = *state_;
    if ((s.db || !s.path.empty()) && !s.staged.empty() && !flush()) {
        engine::log("SettingsStore: %zu unsaved value(s) lost on close of '%s'", s.staged.size(),
                    s.path.c_str());
    }
    s.closeDatabase();
    s.path.clear();
    s.inMemory = false;
}

bool SettingsStore::isOpen() const { return state_->db != nullptr; }

const std::string& SettingsStore::filePath() const { return state_->path; }

// [Reading]

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    const Value* v = state_->find(key);
    if (!v) return fallback;
    if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0.0;
    return fallback;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const Value* v = state_->find(key);
    if (!v) return fallback;
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (auto* i = std::get_if<int64_t>(v)) return *i < lo ? lo : *i > hi ? hi : static_cast<int>(*i);
    if (auto* d = std::get_if<double>(v)) {
        if (std::isnan(*d)) return fallback;
        if (*d <= static_cast<double>(lo)) return lo;
        if (*d >= static_cast<double>(hi)) return hi;
        return static_cast<int>(*d);
    }
    return fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const Value* v = state_->find(key);
    if (!v) return fallback;
    if (auto* i = std::get_if<int64_t>(v)) return static_cast<float>(*i);
    if (auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
    return fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = state_->find(key);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

std::optional<std::vector<uint8_t>> SettingsStore::getBlob(std::string_view key) const {
    const Value* v = state_->find(key);
    if (auto* b = v ? std::get_if<std::vector<uint8_t>>(v) : nullptr) return *b;
    return std::nullopt;
}

bool SettingsStore::hasKey(std::string_view key) const { return state_->find(key) != nullptr; }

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
    } else if (s.db) {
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
    if (!s.db) {
        bool reopened = !s.path.empty() && s.openFile(false);
        if (!reopened) {
            if (s.path.empty()) {
                engine::log("SettingsStore: %zu value(s) not saved: the store is not open", s.staged.size());
            } else {
                engine::log("SettingsStore: %zu value(s) not saved: cannot write '%s'", s.staged.size(),
                            s.path.c_str());
            }
            s.lastFlushFailed = true;
            return false;
        }
    }
    int rc = s.commitStaged();
    if (isDamage(rc) && !s.path.empty()) {
        // The file went bad under us: keep it aside and write the whole state to a fresh one.
        std::string why = sqlite3_errstr(rc);
        s.closeDatabase();
        if (s.moveAside(why) && s.openFile(true)) {
            for (const auto& [key, value] : s.values) s.staged.insert(key);
            rc = s.commitStaged();
        }
    }
    if (rc != SQLITE_OK) {
        engine::log("SettingsStore: commit of %zu value(s) to '%s' failed (%s); kept for the next flush",
                    s.staged.size(), s.path.empty() ? ":memory:" : s.path.c_str(),
                    s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc));
        s.lastFlushFailed = true;
        return false;
    }
    s.staged.clear();
    s.lastFlushFailed = false;
    ++s.commits;
    return true;
}

bool SettingsStore::lastFlushFailed() const { return state_->lastFlushFailed; }

uint64_t SettingsStore::commitCount() const { return state_->commits; }

size_t SettingsStore::stagedCount() const { return state_->staged.size(); }

} // namespace engine
