// When the settings store waits for the disk: SQLite's file syncs are counted through a VFS that
// forwards every call to the default one and counts xSync.
#include "engine/platform/SettingsStore.h"

#include "tests/engine/platform/StoreFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using store_test::StoreFolderTest;

// [SECTION] A counting VFS

int g_syncs = 0;
// The default VFS found by CountedSyncs. countingOpen hands it each open, so it must be set before
// any file goes through the counting VFS.
sqlite3_vfs* g_real = nullptr;

// SQLite allocates the whole block and passes it around as a sqlite3_file*, so base has to stay
// the first member for the casts between the two types to hold.
struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, stored right after this record
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

// Counts before forwarding, so a sync that fails is counted too. The real file's result goes back
// unchanged.
int countedSync(sqlite3_file* f, int flags) {
    ++g_syncs;
    return real(f)->pMethods->xSync(real(f), flags);
}

int forwardClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

const sqlite3_io_methods* realMethods = nullptr;
sqlite3_io_methods countingMethods;

void makeMethods(const sqlite3_io_methods* m) {
    realMethods = m;
    // Copying the whole table first keeps the real iVersion, which tells SQLite whether the
    // shared-memory and fetch methods exist. Write-ahead logging depends on the shared-memory
    // ones.
    countingMethods = *m;
    countingMethods.xClose = forwardClose;
    countingMethods.xSync = countedSync;
    // Every other call goes to the real file in place of the wrapper.
    countingMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return realMethods->xRead(real(f), b, n, o);
    };
    countingMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return realMethods->xWrite(real(f), b, n, o);
    };
    countingMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return realMethods->xTruncate(real(f), s); };
    countingMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return realMethods->xFileSize(real(f), s); };
    countingMethods.xLock = [](sqlite3_file* f, int l) { return realMethods->xLock(real(f), l); };
    countingMethods.xUnlock = [](sqlite3_file* f, int l) { return realMethods->xUnlock(real(f), l); };
    countingMethods.xCheckReservedLock = [](sqlite3_file* f, int* o) {
        return realMethods->xCheckReservedLock(real(f), o);
    };
    countingMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return realMethods->xFileControl(real(f), op, a);
    };
    countingMethods.xSectorSize = [](sqlite3_file* f) { return realMethods->xSectorSize(real(f)); };
    countingMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return realMethods->xDeviceCharacteristics(real(f));
    };
    countingMethods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** o) {
        return realMethods->xShmMap(real(f), p, s, e, o);
    };
    countingMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
        return realMethods->xShmLock(real(f), o, n, fl);
    };
    countingMethods.xShmBarrier = [](sqlite3_file* f) { realMethods->xShmBarrier(real(f)); };
    countingMethods.xShmUnmap = [](sqlite3_file* f, int d) { return realMethods->xShmUnmap(real(f), d); };
    countingMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return realMethods->xFetch(real(f), o, n, p);
    };
    countingMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return realMethods->xUnfetch(real(f), o, p);
    };
}

int countingOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    // file + 1 is the first byte after this record, inside the extra space that szOsFile asks
    // SQLite to allocate.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared so that the test after xOpen sees what the real open set, not what the memory held
    // before.
    file->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The choice rests on pMethods and not on rc: SQLite calls xClose even after a failed open if
    // pMethods is set. The wrapper therefore has methods exactly when the real file does.
    if (file->real->pMethods) {
        if (!realMethods) makeMethods(file->real->pMethods);
        f->pMethods = &countingMethods;
    } else {
        f->pMethods = nullptr;
    }
    return rc;
}

sqlite3_vfs countingVfs;

// The counting VFS is SQLite's default while alive; the real default is again afterwards.
class CountedSyncs {
public:
    CountedSyncs() {
        g_real = sqlite3_vfs_find(nullptr);
        countingVfs = *g_real;
        countingVfs.zName = "counting";
        // Room for both records in one allocation. With a 16-byte wrapper and a 120-byte real
        // file, SQLite would allocate 136 bytes.
        countingVfs.szOsFile = int(sizeof(CountingFile)) + g_real->szOsFile;
        countingVfs.xOpen = countingOpen;
        countingVfs.pNext = nullptr;
        // The 1 makes this the default VFS, so a database opened without naming a VFS is counted.
        sqlite3_vfs_register(&countingVfs, 1);
        g_syncs = 0;
    }
    ~CountedSyncs() {
        // Needs every file opened through the counting VFS to be closed already. Registering the
        // real VFS again with 1 moves it back to the default place.
        sqlite3_vfs_unregister(&countingVfs);
        sqlite3_vfs_register(g_real, 1);
    }
    // A copy would run the destructor a second time and swap the default VFS while the first
    // object still counts.
    CountedSyncs(const CountedSyncs&) = delete;
    CountedSyncs& operator=(const CountedSyncs&) = delete;
    int count() const { return g_syncs; }
};

// [SECTION] Tests

class SettingsStoreSyncs : public StoreFolderTest {};

TEST_F(SettingsStoreSyncs, ANewStoreIsMadeWithoutWaitingForTheDiskAndItsFirstCommitReachesIt) {
    // Declared before the stores so that it is destroyed after them: they close their files while
    // the counting VFS is still registered.
    const CountedSyncs syncs;
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        EXPECT_EQ(syncs.count(), 0) << "making an empty store risks nothing, so it waits for nothing";
        store.setBool("has-seen-tutorial", true);
        ASSERT_TRUE(store.flush());
        EXPECT_GE(syncs.count(), 1) << "a commit is on the disk when flush returns";
        // A baseline is needed because one commit may sync more than once; only growth past it
        // shows that the second flush waited as well.
        const int afterCommit = syncs.count();
        store.setInt("coins", 12);
        ASSERT_TRUE(store.flush());
        EXPECT_GT(syncs.count(), afterCommit) << "every commit, not just the first";
    }
    engine::SettingsStore again;
    ASSERT_TRUE(again.open(dir.string()));
    EXPECT_TRUE(again.getBool("has-seen-tutorial", false));
    EXPECT_EQ(again.getInt("coins", 0), 12);
}

// The first store is filled and closed before counting starts, so its syncs stay out of the count.
// Opening may sync too, which is why the flush is compared with the count taken after open.
TEST_F(SettingsStoreSyncs, AStoreThatHoldsRowsCommitsEachFlushToTheDisk) {
    {
        engine::SettingsStore first;
        ASSERT_TRUE(first.open(dir.string()));
        first.setString("last-page", "campaign");
        ASSERT_TRUE(first.flush());
    }
    const CountedSyncs syncs;
    engine::SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    EXPECT_EQ(store.getString("last-page", ""), "campaign");
    const int opened = syncs.count();
    store.setString("last-page", "endless");
    ASSERT_TRUE(store.flush());
    EXPECT_GT(syncs.count(), opened);
}

}  // namespace
