// The strings-file parser on files far larger than the game's own: 1 MB and 10 MB made of
// backslash-n escapes, as short lines and as one long value. The goal is 20 ms per MB or less
// ("ms_per_MB" counter), which only a parse linear in the file's size meets.
#include "bridge/StringsFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// About `bytes` of entries whose keys and values are mostly escapes.
std::string manyLines(std::size_t bytes) {
    std::string file;
    file.reserve(bytes + 128);
    for (int i = 0; file.size() < bytes; ++i) {
        file += "\"KEY " + std::to_string(i) + "\\n\\n\" = \"";
        for (int k = 0; k < 20; ++k) file += "a\\n";
        file += "\";\n";
    }
    return file;
}

// One entry whose value is `bytes` of escapes: the worst case for a parser that moves the rest of
// the text at each escape.
std::string oneLongValue(std::size_t bytes) {
    std::string file = "\"K\" = \"";
    file.reserve(bytes + 16);
    while (file.size() < bytes) file += "\\n";
    return file + "\";\n";
}

void parse(benchmark::State& state, const std::string& file) {
    for (auto _ : state) benchmark::DoNotOptimize(StringsFile::parse(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
    state.counters["ms_per_MB"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(file.size()) / kMegabyte / 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ParseLinesOfEscapes(benchmark::State& state) {
    parse(state, manyLines(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}
BENCHMARK(ParseLinesOfEscapes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void ParseOneValueOfEscapes(benchmark::State& state) {
    parse(state, oneLongValue(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}
BENCHMARK(ParseOneValueOfEscapes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
