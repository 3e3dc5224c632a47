/*
 * Adds the "archive" command and its four subcommands, import, export, add and check. They share
 * one ArchiveOptions through a shared pointer that their callbacks capture. Each run function
 * finds the archive file, creating the data folder if needed; export and check also read a day
 * range first. Each then calls the matching archive tool and prints what it reports. The exit
 * status is 0 on success, 2 when add or check finds conflicts or integrity problems, and whatever
 * fail returns on an error.
 */
#include "app/ArchiveTools.h"
#include "app/VendorClient.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {
namespace {

// One struct for all four subcommands: file is the import source, the export output or the
// optional file that check reads.
struct ArchiveOptions {
    std::string dataDir;
    std::string file;
    std::string from;
    std::string to;
    std::string period;
    std::string digits;
    std::string time;
};

// The archive file of the data folder (--data-dir, ZORVANE_DATA_DIR, the config file or the
// default), its folder created when missing.
Result<std::filesystem::path> archiveFile(const ArchiveOptions& options) {
    // Only data_dir comes from the command line; ResolveVendorOptions fills in the rest from the
    // process environment.
    std::map<std::string, std::string> flags;
    if (!options.dataDir.empty())
        flags["data_dir"] = options.dataDir;
    Result<VendorOptions> resolved = ResolveVendorOptions(flags, processEnvironment());
    if (!resolved)
        return Error{resolved.error()};
    std::error_code error;
    // The error_code form reports failure instead of throwing; a folder that already exists is not
    // an error.
    std::filesystem::create_directories(resolved.value().dataDir, error);
    if (error)
        return Error{resolved.value().dataDir.string() + ": " + error.message()};
    // The config is built only to carry the data folder into ArchivePath.
    AppConfig config;
    config.dataDir = resolved.value().dataDir;
    return ArchivePath(config);
}

Result<std::pair<DateTime, DateTime>> dayRange(const ArchiveOptions& options) {
    const std::optional<DateTime> from = ParseDay(options.from);
    // With --to missing, --from is used for both ends, so the range covers one day.
    const std::optional<DateTime> to = ParseDay(options.to.empty() ? options.from : options.to);
    if (!from || !to)
        return Error{"--from and --to take a day, YYYY-MM-DD"};
    // Compared as Unix seconds; equal days pass.
    if (TimeUtil::ToUnixSeconds(*to) < TimeUtil::ToUnixSeconds(*from))
        return Error{"--to must not be earlier than --from"};
    return std::pair{*from, *to};
}

int runImport(const ArchiveOptions& options) {
    Result<std::filesystem::path> archive = archiveFile(options);
    if (!archive)
        return fail(archive.error());
    SystemClock clock;
    Result<ImportReport> imported =
        ImportDrawFile(archive.value(), options.file, TimeUtil(clock).now(),
                       [](std::size_t done, std::size_t total) {
                           // Progress goes to stderr so that stdout holds only the summary.
                           std::cerr << "stored " << done << " of " << total << '\n';
                       });
    if (!imported)
        return fail(imported.error());
    std::cout << options.file << ": " << imported.value().read << " draws\n"
              << StoreSummary(imported.value().stored) << '\n';
    return 0;
}

int runExport(const ArchiveOptions& options) {
    // The range is checked before the archive is found, so a bad day creates no data folder.
    Result<std::pair<DateTime, DateTime>> range = dayRange(options);
    if (!range)
        return fail(range.error());
    Result<std::filesystem::path> archive = archiveFile(options);
    if (!archive)
        return fail(archive.error());
    Result<std::size_t> written =
        ExportDrawRange(archive.value(), range.value().first, range.value().second, options.file);
    if (!written)
        return fail(written.error());
    std::cout << "exported " << written.value() << " draws to " << options.file << '\n';
    return 0;
}

int runAdd(const ArchiveOptions& options) {
    Result<std::filesystem::path> archive = archiveFile(options);
    if (!archive)
        return fail(archive.error());
    SystemClock clock;
    Result<StoreOutcome> stored = EnterDrawByHand(archive.value(), options.period, options.digits,
                                                  options.time, TimeUtil(clock).now());
    if (!stored)
        return fail(stored.error());
    std::cout << StoreSummary(stored.value()) << '\n';
    // A draw stored with conflicts still prints its summary, but exits with 2.
    return stored.value().conflicts.empty() ? 0 : 2;
}

int runCheck(const ArchiveOptions& options) {
    Result<std::pair<DateTime, DateTime>> range = dayRange(options);
    if (!range)
        return fail(range.error());
    Result<std::filesystem::path> archive = archiveFile(options);
    if (!archive)
        return fail(archive.error());
    SystemClock clock;
    Result<CheckReport> report = CheckDrawRange(
        archive.value(),
        options.file.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.file),
        range.value().first, range.value().second, TimeUtil(clock).now());
    if (!report)
        return fail(report.error());
    std::cout << report.value().text;
    // Exits with 2 when the integrity report is not clean or any conflict is listed.
    return report.value().integrity.clean() && report.value().conflicts.empty() ? 0 : 2;
}

void addDataDirOption(CLI::App& cmd, ArchiveOptions& options) {
    cmd.add_option("--data-dir", options.dataDir,
                   "Data folder holding the archive draws.db (or ZORVANE_DATA_DIR)");
}

void addRangeOptions(CLI::App& cmd, ArchiveOptions& options) {
    cmd.add_option("--from", options.from, "First day, YYYY-MM-DD")->required();
    cmd.add_option("--to", options.to, "Last day, YYYY-MM-DD (default: --from)");
}

} // namespace

void addArchiveCommand(CLI::App& app, ExitCode& exitCode) {
    // Held by a shared pointer so the options outlive this function; the callbacks fill and read
    // them after parsing.
    auto options = std::make_shared<ArchiveOptions>();
    CLI::App* archive = app.add_subcommand(
        "archive", "The draw archive of the data folder: import, export, add, check");
    // Exactly one of the four subcommands must be given, so the shared fields never serve two
    // subcommands in one run.
    archive->require_subcommand(1);

    CLI::App* import = archive->add_subcommand(
        "import", "Store the draws of a history file or a CSV (period,digits,time; *.csv)");
    import->add_option("file", options->file, "History file, or CSV by its .csv name")->required();
    // The data-folder option is added to each subcommand, because options belong to the subcommand
    // that declares them.
    addDataDirOption(*import, *options);
    import->callback([options, &exitCode] { exitCode.value = runImport(*options);
});

CLI::App* exportCmd = archive->add_subcommand(
    "export", "Write the stored draws of a range of days to a history file or a CSV");
addRangeOptions(*exportCmd, *options);
// Export writes to the same file field that import reads from.
exportCmd->add_option("--out", options->file, "Output file; a .csv name writes CSV")->required();
addDataDirOption(*exportCmd, *options);
exportCmd->callback([options, &exitCode] { exitCode.value = runExport(*options); });

CLI::App* add = archive->add_subcommand(
    "add", "Enter a draw by hand (exit status 2: the period holds a different result)");
// The help text lists the period forms that are accepted.
add->add_option("--period", options->period, "20201211057, 20201211-057 or 1211-057")->required();
add->add_option("--digits", options->digits, "Five digits: 12345, \"1 2 3 4 5\" or 1,2,3,4,5")
    ->required();
add->add_option("--time", options->time,
                "Draw time \"YYYY-MM-DD HH:MM:SS\" on the period's day (default: timetable)");
addDataDirOption(*add, *options);
add->callback([options, &exitCode] { exitCode.value = runAdd(*options); });

CLI::App* check = archive->add_subcommand(
    "check", "Integrity report over a range of days (exit status 2: problems found)");
addRangeOptions(*check, *options);
// Left empty, check reads the archive itself; runCheck passes nullopt in that case.
check->add_option("--file", options->file, "Check this history file or CSV instead of the archive");
addDataDirOption(*check, *options);
check->callback([options, &exitCode] { exitCode.value = runCheck(*options); });
} // namespace zorvane::cli

} // namespace zorvane::cli
