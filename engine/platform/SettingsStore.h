#pragma once
// The key-value store that keeps everything the game remembers between runs.
// Values are typed (bool, int, float, string, blob) and held in memory: a set is seen by every
// get at once, and flush() commits everything set since the last flush in one SQLite transaction
// (one file, WAL journal, synchronous=FULL), so a process killed at any instant reopens with
// exactly the state of the last flush that returned true. Numbers read through any number getter
// (an int reads as a float and the other way round); a value of another kind is read where it
// converts exactly (the text "37" reads as 37, an int as its decimal text) and otherwise logged once
// and read as the caller's default, as is a key never written. An empty blob and a null blob (never
// written or cleared) are distinct.
// A store that cannot be opened never stops the game. A file that is damaged, or is not exactly a
// store of ours, is moved aside untouched (with a log line naming it) and a fresh one starts; one
// found damaged or gone while the game runs is rewritten from what memory holds. A store that
// cannot be written keeps its values in memory, flush() returns false and keeps them staged for the
// next try. A file that is there but cannot be read (full disk, I/O error) is never taken for a
// first run: see hasUnreadFile(). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // The process-wide store the game uses. The host opens it with openShared(folder) at launch;
    // if it was not opened by the first call, it opens itself in FileUtils' writable folder.
    static SettingsStore& getInstance();
    // Opens the process-wide store in `folder` (flushing and closing the one open before).
    // Returns what open() returns.
    static bool openShared(const std::string& folder);
    // Opens the process-wide store in memory only (tests of game code): flushes succeed, nothing
    // reaches a disk.
    static void openSharedInMemory();

    // A closed store: gets give defaults, sets are kept in memory, flush() returns false.
    SettingsStore();
    // Flushes what is staged (logging a failure), then closes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // [Opening]
    // Opens (creating it and its folder when missing) the store file in `folder` and loads every
    // value. Anything staged before is kept and wins over what the file holds. Returns false when
    // the store runs in memory only because the folder or file cannot be written (logged); later
    // flushes try to open it again.
    bool open(const std::string& folder);
    // Opens an in-memory database: flushes commit to it, nothing reaches a disk.
    void openInMemory();
    // Flushes, then closes; the values stay readable in memory and later sets are staged.
    void close();
    // True while a database (file or memory) is open for writing.
    bool isOpen() const;
    // True while a store file is there but could not be read (a full disk, an I/O error, another
    // program holding it, no permission): its values are unknown, so gets give defaults although
    // this is not a first run, nothing is written over the file, and each flush first tries to
    // read it again. Once it reads, what it holds wins over everything set meanwhile (those values
    // grew from defaults, not from the player's real ones), the keys it lacks are saved, and the
    // reload listener is told.
    bool hasUnreadFile() const;
    // Called from flush() when an unread file has been read at last: every value the game holds
    // from the store is stale and must be read again. Replaces the previous listener.
    void setReloadListener(std::function<void()> listener);
    // The store file's path ("" when closed or in memory).
    const std::string& filePath() const;
    // The name of the store file inside its folder.
    static constexpr const char* kFileName = "settings.sqlite";

    // [Reading] `fallback` is returned when the key was never written or holds a value of another
    // kind that does not convert exactly (logged once per key).
    bool getBool(std::string_view key, bool fallback = false) const;
    // A float is truncated toward zero and clamped to the int range.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The blob's exact bytes (possibly empty), or nullopt for a null blob.
    std::optional<std::vector<uint8_t>> getBlob(std::string_view key) const;
    // True when the key holds any value (a cleared blob holds none).
    bool hasKey(std::string_view key) const;

    // [Writing] Visible to gets at once; reaches the disk at the next successful flush().
    // Keys must not be empty.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    // A NaN is refused with a log line (the key keeps its value): it cannot be stored faithfully.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void setBlob(std::string_view key, std::span<const uint8_t> bytes);
    // Makes the key a null blob (as if never written).
    void clearBlob(std::string_view key);

    // [Committing]
    // Commits everything staged since the last successful flush in one transaction. Returns true
    // when it is on disk (or nothing was staged); on failure logs one line with SQLite's reason
    // (a state that persists, such as a read-only file, is logged once), keeps everything staged
    // for the next flush, and returns false. Before committing it checks that the file is still
    // the sound one it opened; one removed, replaced or damaged is rewritten whole from memory.
    bool flush();
    // True when the most recent flush() failed (and nothing since has succeeded).
    bool lastFlushFailed() const;
    // How many keys are set but not yet committed.
    size_t stagedCount() const;
    // Transactions this store has committed since it was made (a game operation is meant to be
    // exactly one; tests count them).
    uint64_t commitCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
