#include "engine/platform/SettingsFile.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::detail {

namespace {

// The one table of a store, exactly as SQLite keeps its text; user_version 1 names this layout.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kLayoutVersion = "1";
// A flush waits this long for another process (a second game window) to finish its commit.
constexpr int kBusyTimeoutMs = 200;
// The WAL is checkpointed every 128 pages and cut back to 512 KiB afterwards.
constexpr const char* kPragmas =
    "PRAGMA synchronous=FULL;"
    "PRAGMA journal_size_limit=524288;"
    "PRAGMA wal_autocheckpoint=128;";
constexpr std::string_view kHeader{"SQLite format 3\0", 16};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A path as an SQLite URI, its reserved characters escaped.
std::string fileUri(const std::string& path) {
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
    return uri;
}

// The rows read so far, handed over only once it is known what they are worth.
using Rows = std::vector<std::pair<std::string, SettingsValue>>;

} // namespace

SettingsFile::~SettingsFile() { close(); }

bool SettingsFile::isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void SettingsFile::finalizeStatements() {
    for (sqlite3_stmt** s : {&upsert_, &remove_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void SettingsFile::close() {
    finalizeStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int SettingsFile::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

// Runs a statement whose first row holds one text column, e.g. a pragma's answer.
int SettingsFile::queryText(const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        const unsigned char* t = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
        out = t ? reinterpret_cast<const char*>(t) : "";
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// Keeps SQLite's words for a failure before anything else (a rollback) can replace them.
int SettingsFile::fail(int rc) {
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    error_ = message && *message ? message : sqlite3_errstr(rc);
    return rc;
}

FileOpen SettingsFile::open(const std::string& path, const RowSink& sink) {
    close();
    path_ = path;
    error_.clear();
    FileOpen result = openForWriting(sink);
    if (result != FileOpen::Ok) close();
    return result;
}

FileOpen SettingsFile::openForWriting(const RowSink& sink) {
    const bool inMemory = path_ == ":memory:";
    std::error_code ec;
    const bool existed = !inMemory && fs::exists(path_, ec);
    // When the file cannot be used for writing, what it holds may still be read.
    auto cannotWrite = [&](int rc) {
        fail(rc);
        close();
        if (isDamage(rc)) return FileOpen::Damaged;
        return existed ? readWithoutWriting(sink) : FileOpen::Unwritable;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return cannotWrite(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly falls back to reading a file it may not write: every commit would fail.
        error_ = "the file is read-only";
        close();
        return readWithoutWriting(sink);
    }
    // Judge the file before changing anything in it: a file that is not ours is kept as it is.
    // The full check, not the quick one: keys out of their order pass the quick check, and every
    // later write of such a key would add a second row that the next launch may read instead.
    std::string check;
    if ((rc = queryText("PRAGMA integrity_check", check)) != SQLITE_OK) return cannotWrite(rc);
    if (check != "ok") {
        error_ = "integrity check: " + check.substr(0, check.find('\n'));
        return FileOpen::Damaged;
    }
    bool fresh = false, ours = false;
    if ((rc = judgeSchema(fresh, ours)) != SQLITE_OK) return cannotWrite(rc);
    if (!ours) return FileOpen::Damaged;
    // A store with nothing in it yet has nothing to lose: it is switched to WAL and given its table
    // without waiting for the disk (seven syncs, most of a first launch's wait). Its first commit,
    // made under FULL, syncs the WAL and the table with it; a crash before then leaves a file
    // that reads as empty, which is a first run again.
    if (fresh && (rc = exec("PRAGMA synchronous=OFF")) != SQLITE_OK) return cannotWrite(rc);
    std::string mode;
    if ((rc = queryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return cannotWrite(rc);
    if (mode != "wal" && mode != "memory") {
        engine::log("SettingsStore: WAL unavailable for '%s' (journal '%s'); commits stay atomic",
                    path_.c_str(), mode.c_str());
    }
    if (fresh) {
        const std::string create = std::string("BEGIN;") + kCreateTable + ";PRAGMA user_version=" +
                                   kLayoutVersion + ";COMMIT;";
        if ((rc = exec(create.c_str())) != SQLITE_OK) {
            fail(rc);
            if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
            close();
            return existed ? readWithoutWriting(sink) : FileOpen::Unwritable;
        }
    }
    if ((rc = exec(kPragmas)) != SQLITE_OK) return cannotWrite(rc);
    if ((rc = loadRows(sink)) != SQLITE_OK) return cannotWrite(rc);
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
        {&remove_, "DELETE FROM settings WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [slot, sql] : statements) {
        if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr)) != SQLITE_OK)
            return cannotWrite(rc);
    }
    struct stat st {};
    if (!inMemory && ::stat(path_.c_str(), &st) == 0) {
        device_ = static_cast<uint64_t>(st.st_dev);
        inode_ = static_cast<uint64_t>(st.st_ino);
    }
    return FileOpen::Ok;
}

// Reads the rows of a file the store may not write (a read-only file or folder, a full disk).
// A WAL file with nothing in it adds nothing to the main file, so the main file may then be read
// as immutable, which needs no shared-memory file beside it.
FileOpen SettingsFile::readWithoutWriting(const RowSink& sink) {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return FileOpen::Unwritable;
    const std::string why = error_;
    const std::string uri = fileUri(path_);
    std::vector<std::string> attempts = {uri + "?mode=ro"};
    std::error_code walError;
    const bool walExists = fs::exists(path_ + "-wal", walError);
    if (!walExists || fs::file_size(path_ + "-wal", walError) == 0) attempts.push_back(uri + "?immutable=1");
    FileOpen result = FileOpen::Unread;
    for (const auto& attempt : attempts) {
        int rc = sqlite3_open_v2(attempt.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool fresh = false, ours = false;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            std::string check;
            rc = queryText("PRAGMA integrity_check", check);
            if (rc == SQLITE_OK && check != "ok") {
                error_ = "integrity check: " + check.substr(0, check.find('\n'));
                result = FileOpen::Damaged;
            } else if (rc == SQLITE_OK && (rc = judgeSchema(fresh, ours)) == SQLITE_OK && !ours) {
                result = FileOpen::Damaged;
            } else if (rc == SQLITE_OK && (fresh || (rc = loadRows(sink)) == SQLITE_OK)) {
                result = FileOpen::ReadOnly;
            } else if (isDamage(rc)) {
                fail(rc);
                result = FileOpen::Damaged;
            }
        }
        close();
        if (result != FileOpen::Unread) break;
    }
    // Say why writing failed, not why the last way of reading did.
    if (result != FileOpen::Damaged) error_ = why;
    return result;
}

int SettingsFile::judgeSchema(bool& fresh, bool& ours) {
    std::string version;
    int rc = queryText("PRAGMA user_version", version);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st, nullptr);
    std::vector<std::array<std::string, 4>> objects;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::array<std::string, 4> row;
        for (int c = 0; c < 4; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row[static_cast<size_t>(c)] = t ? reinterpret_cast<const char*>(t) : "";
        }
        objects.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    fresh = objects.empty() && version == "0";
    ours = fresh || (version == kLayoutVersion && objects.size() == 1 &&
                     objects[0] == std::array<std::string, 4>{"table", "settings", "settings", kCreateTable});
    if (!ours) error_ = "a database of another program";
    return SQLITE_OK;
}

int SettingsFile::loadRows(const RowSink& sink) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr);
    Rows rows;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        SettingsValue v;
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
        rows.emplace_back(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_finalize(st);
    // A file that turned out damaged half-way still gives the rows read before the damage showed;
    // one that could not be read for another reason gives none, since its values are unknown.
    if (rc == SQLITE_DONE || isDamage(rc)) {
        for (auto& [key, value] : rows) sink(std::move(key), std::move(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SettingsFile::commit(const std::vector<Change>& changes) {
    if (!db_) {
        error_ = "the store is not open";
        return SQLITE_MISUSE;
    }
    auto stepOnce = [](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    int rc = stepOnce(begin_);
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
        const Change& c = changes[i];
        sqlite3_stmt* st = c.value ? upsert_ : remove_;
        rc = sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && c.value) {
            const SettingsValue& v = *c.value;
            if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(st, 2, *n);
            else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(st, 2, *d);
            else if (auto* s = std::get_if<std::string>(&v))
                rc = sqlite3_bind_text(st, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            else if (const auto& b = std::get<std::vector<uint8_t>>(v); b.empty())
                rc = sqlite3_bind_zeroblob(st, 2, 0);  // bound from a null pointer it would be NULL
            else rc = sqlite3_bind_blob(st, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
        }
        if (rc == SQLITE_OK) rc = stepOnce(st);
        else sqlite3_clear_bindings(st);
    }
    if (rc == SQLITE_OK) rc = stepOnce(commit_);
    if (rc != SQLITE_OK) {
        fail(rc);
        if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
    }
    return rc;
}

bool SettingsFile::isIntact() {
    if (!db_ || path_ == ":memory:") return true;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        error_ = "the file was removed";
        return false;
    }
    if (static_cast<uint64_t>(st.st_dev) != device_ || static_cast<uint64_t>(st.st_ino) != inode_) {
        error_ = "the file was replaced";
        return false;
    }
    std::string header(kHeader.size(), '\0');
    std::ifstream in(path_, std::ios::binary);
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) || header != kHeader) {
        error_ = "the file was overwritten";
        return false;
    }
    // Pages this connection has cached would hide damage done to the file since: read it afresh.
    sqlite3_db_release_memory(db_);
    std::string check;
    int rc = queryText("PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        // A check that cannot run (a full disk, a busy file) proves nothing; the commit will tell.
        fail(rc);
        return !isDamage(rc);
    }
    if (check != "ok") {
        error_ = "integrity check: " + check.substr(0, check.find('\n'));
        return false;
    }
    return true;
}

std::string SettingsFile::moveAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".damaged-" + timestamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        engine::log("SettingsStore: '%s' is unreadable (%s) and cannot be moved aside: %s", path.c_str(),
                    why.c_str(), ec.message().c_str());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    engine::log("SettingsStore: '%s' is unreadable (%s); kept as '%s', starting a fresh store", path.c_str(),
                why.c_str(), aside.c_str());
    return aside;
}

} // namespace engine::detail
