// Cost of the text lookups every label build makes, of the one-time strings-file parse, and of a
// checked localised format (the combo label is formatted on every selection change).

#include "bridge/Format.h"
#include "bridge/LocalizedStringTable.h"
#include "bridge/StringsFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Times three steps of the text path separately: parsing a whole strings file, looking keys up in
// a table, and formatting with a checked translation. The parse and lookup benchmarks both start
// from the French file's bytes, read from disk before their timed loops, so disk speed stays out
// of the figures. The format benchmark needs no file, since its key and translation are literals.
std::string shippedFrench() {
    std::ifstream in(std::string(QUONTA_SOURCE_DIR) + "/fr.lproj/Localizable.strings",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Hands back the same bytes whatever path is asked for, so the table can load without a real
// resource folder.
class InMemoryReader : public ResourceReader {
public:
    explicit InMemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool hasSearchPath(const std::string&) const override { return true; }
    void addSearchPath(const std::string&) override {}
    std::optional<std::string> read(const std::string&) override { return bytes_; }

private:
    std::string bytes_;
};

void ParseShippedStringsFile(benchmark::State& state) {
    const std::string bytes = shippedFrench();
    for (auto _ : state) benchmark::DoNotOptimize(StringsFile::parse(bytes));
    // Total bytes over all iterations, from which the library derives a throughput that stays
    // comparable when the file grows.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ParseShippedStringsFile);

void LookupInLoadedTable(benchmark::State& state) {
    InMemoryReader reader(shippedFrench());
    LocalizedStringTable table;
    table.setSource(&reader, [] { return std::string("fr"); });
    const char* keys[] = {"SCORE", "%1$d combos! +%2$d points", "Reach %d points score.",
                          "not translated at all"};
    std::size_t i = 0;
    // The 4 must match the number of keys above; the index wraps so every key gets an equal share
    // of lookups.
    for (auto _ : state) benchmark::DoNotOptimize(table.lookup(keys[i++ % 4]));
}
BENCHMARK(LookupInLoadedTable);

void FormatCheckedTranslation(benchmark::State& state) {
    const char* key = "%1$d combos! +%2$d points";
    const char* translation = "%1$d combos ! +%2$d points";
    int combo = 0;
    for (auto _ : state) {
        // The remainder keeps the arguments small however long the run: combo 9 gives 2 and 300,
        // and combo 7 starts again at 0 and 0.
        const FormatArg args[] = {combo % 7, 150 * (combo % 7)};
        benchmark::DoNotOptimize(Format::withFallback(key, translation, args));
        ++combo;
    }
}
BENCHMARK(FormatCheckedTranslation);

}  // namespace
