// zorvane-cli: the program's logic from the command line, for scripts, tests and a look at
// the results without the window.

#include "cli/Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Zorvane command line"};
    app.require_subcommand(1);
    zorvane::cli::ExitCode exitCode;
    zorvane::cli::addTablesCommand(app, exitCode);
    zorvane::cli::addScheduleCommand(app, exitCode);
    zorvane::cli::addHistoryCommand(app, exitCode);
    zorvane::cli::addBetsCommand(app, exitCode);
    zorvane::cli::addProfitTableCommand(app, exitCode);
    zorvane::cli::addMultipliersCommand(app, exitCode);
    zorvane::cli::addPredictCommand(app, exitCode);
    zorvane::cli::addVerifyCommand(app, exitCode);
    zorvane::cli::addSearchCommand(app, exitCode);
    zorvane::cli::addFetchCommand(app, exitCode);
    zorvane::cli::addFollowCommand(app, exitCode);
    zorvane::cli::addSchemeCommand(app, exitCode);
    zorvane::cli::addArchiveCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help prints and succeeds; a bad option or value prints its error and fails with 1,
        // as every command's own errors do.
        return app.exit(e) == 0 ? 0 : 1;
    }
    return exitCode.value;
}
