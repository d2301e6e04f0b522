#pragma once
// The SQLite file behind the settings store: one table of key-value rows, one WAL transaction per
// commit. It judges a file before it changes anything in it (a file that is not exactly a store of
// ours is left byte for byte as it was), reads its rows, commits batches and checks, before each
// commit, that the file on disk is still the sound one it opened. Every failure carries SQLite's
// own words. Used by SettingsStore only; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// Bool and int are stored as INTEGER, float as REAL (widened, so it reads back exactly), string
// as TEXT and blob as BLOB; a null blob is no row at all.
using SettingsValue = std::variant<int64_t, double, std::string, std::vector<uint8_t>>;

// How an attempt to open the store file ended.
enum class FileOpen {
    Ok,          // open for writing; every row was handed over
    ReadOnly,    // every row was handed over, but nothing can be written (file or folder read-only)
    Unwritable,  // there is no file and none can be made here
    Unread,      // a file is there but could not be read (full disk, I/O error, busy, no permission)
    Damaged,     // not a sound store of ours; nothing in it was changed
};

class SettingsFile {
public:
    // Receives each stored row once, during open().
    using RowSink = std::function<void(std::string key, SettingsValue value)>;
    // One row of a commit: a value to store, or nullptr to delete the key.
    struct Change {
        std::string_view key;
        const SettingsValue* value;
    };

    SettingsFile() = default;
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens the store at `path` (":memory:" for a database in memory), creating it when there is
    // no file, and hands every row to `sink`. On anything but Ok the file is closed again and
    // error() says why.
    FileOpen open(const std::string& path, const RowSink& sink);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Writes `changes` in one transaction. Returns the SQLite result code (SQLITE_OK on success);
    // a failed commit is rolled back and error() holds the reason it failed.
    int commit(const std::vector<Change>& changes);

    // True when the file at the opened path is still the one opened and reads as sound. False when
    // it was removed, replaced or damaged since (error() says which).
    bool isIntact();

    // The last failure in SQLite's words (or the check that failed).
    const std::string& error() const { return error_; }

    // Renames `path` and its journal files to "<path>.damaged-<time>", never deleting them.
    // Returns the new name, or "" when the file cannot be moved (logged).
    static std::string moveAside(const std::string& path, const std::string& why);

    // True for result codes that say the file itself is damaged.
    static bool isDamage(int rc);

private:
    FileOpen openForWriting(const RowSink& sink);
    FileOpen readWithoutWriting(const RowSink& sink);
    int judgeSchema(bool& fresh, bool& ours);
    int loadRows(const RowSink& sink);
    int queryText(const char* sql, std::string& out);
    int exec(const char* sql);
    int fail(int rc);
    void finalizeStatements();

    std::string path_;
    std::string error_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // The identity of the file opened, to tell a file replaced under the same name.
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};

} // namespace engine::detail
