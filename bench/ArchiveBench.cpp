// The draw archive: importing ten years of draws (about 440 000) into a fresh archive, from the
// draws already read and from a history file (reading included), and a start on stored draws:
// the newest 1 000 draws read from a ten-year archive and the tables built from them.
// The archive files live in the system's temporary folder.

#include "app/ArchiveTools.h"
#include "archive/ArchiveRecords.h"
#include "archive/DrawArchive.h"
#include "archive/DrawFiles.h"
#include "draws/HistoryFile.h"
#include "draws/SyntheticDraws.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace zorvane;

namespace {

std::vector<LoadedDraw> tenYears() {
    const std::int64_t from = TimeUtil::ToUnixSeconds({2016, 12, 1, 0, 0, 0});
    const std::int64_t to = TimeUtil::ToUnixSeconds({2026, 12, 1, 0, 0, 0});
    return SyntheticDrawsBetween(7, from, to);
}

std::filesystem::path benchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zorvane-bench-" + std::to_string(::getpid()) + "-" + name);
}

void removeArchive(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

void BM_ArchiveStoreTenYears(benchmark::State& state) {
    const std::vector<ArchivedDraw> draws =
        ToArchivedDraws(tenYears(), kSourceImport, "2026-12-13 10:00:00").value();
    const std::filesystem::path file = benchFile("store.db");
    for (auto _ : state) {
        state.PauseTiming();
        removeArchive(file);
        state.ResumeTiming();
        DrawArchive archive = DrawArchive::open(file).value();
        benchmark::DoNotOptimize(archive.store(draws).value().added);
    }
    removeArchive(file);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(draws.size()));
}
BENCHMARK(BM_ArchiveStoreTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// What `zorvane-cli archive import` does: read and check the file, then store.
void BM_ArchiveImportTenYearFile(benchmark::State& state) {
    const std::vector<ArchivedDraw> draws =
        ToArchivedDraws(tenYears(), kSourceImport, "2026-12-13 10:00:00").value();
    const std::filesystem::path history = benchFile("history.txt");
    {
        std::FILE* out = std::fopen(history.c_str(), "w");
        const std::string text = FormatDrawFile(draws, DrawFileFormat::History).value();
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    const std::filesystem::path file = benchFile("import.db");
    for (auto _ : state) {
        state.PauseTiming();
        removeArchive(file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            ImportDrawFile(file, history, {2026, 12, 13, 10, 0, 0}).value().stored.added);
    }
    removeArchive(file);
    std::filesystem::remove(history);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(draws.size()));
}
BENCHMARK(BM_ArchiveImportTenYearFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A start on stored draws: open the archive, read the newest 1 000, enter them, build.
void BM_StartOnNewest1000StoredDraws(benchmark::State& state) {
    const std::filesystem::path file = benchFile("start.db");
    removeArchive(file);
    {
        DrawArchive archive = DrawArchive::open(file).value();
        (void)archive.store(
            ToArchivedDraws(tenYears(), kSourceImport, "2026-12-13 10:00:00").value());
    }
    for (auto _ : state) {
        const std::vector<LoadedDraw> stored = StoredDrawsForStart(file, 1000);
        DrawStore store;
        EnterInitialDraws(store, stored);
        benchmark::DoNotOptimize(BuildHistoryTables(store));
    }
    removeArchive(file);
}
BENCHMARK(BM_StartOnNewest1000StoredDraws)->Unit(benchmark::kMillisecond);

} // namespace
