#pragma once
// The translation table behind every text the game shows. Its keys are the English texts
// themselves, so a text without a translation is shown in English. The table is filled from the
// current language's "Localizable.strings" on the first lookup that finds the file; while no file
// is found each lookup tries again, and once a file has been read (even one without a usable
// line) the table never changes, so the pointers it hands out stay valid for its lifetime. Lookups may come from any thread: the load is
// serialised and a loaded table is only read.

#include "bridge/ResourceReader.h"
#include "bridge/StringsFile.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class LocalizedStringTable {
public:
    // Reports the device's current language as a lower-case ISO 639 code ("fr").
    using LanguageSource = std::function<std::string()>;

    LocalizedStringTable() = default;
    LocalizedStringTable(const LocalizedStringTable&) = delete;
    LocalizedStringTable& operator=(const LocalizedStringTable&) = delete;

    // Where later loads find the file and the language. `reader` is borrowed: it must outlive
    // every lookup made until the next setSource (pass nullptr to detach it). Until a source is
    // set, every lookup returns its key.
    void setSource(ResourceReader* reader, LanguageSource language);

    // The translation of `key`, or `key` itself (the same pointer) when there is none. A null key
    // gives "". A returned translation lives as long as the table.
    const char* lookup(const char* key);

    // True once the file has been read.
    bool isLoaded() const { return loaded_.load(std::memory_order_acquire); }

private:
    // Runs one load attempt; the caller holds loadMutex_.
    void loadLocked();

    StringsTable table_;  // written only before loaded_ becomes true
    std::atomic<bool> loaded_{false};
    std::mutex loadMutex_;
    ResourceReader* reader_ = nullptr;  // guarded by loadMutex_
    LanguageSource language_;           // guarded by loadMutex_
};
