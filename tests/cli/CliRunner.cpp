/*
 * Runs the CLI binary named by ZORVANE_CLI through the shell with popen. stdout is read from the
 * pipe, and stderr is redirected to a temporary file named after this process's pid. After the
 * command ends, runCli reads the exit status and the error file, then removes the file.
 */
#include "cli/CliRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvane::testing {
namespace {

// Single-quotes an argument for the shell. An embedded quote closes the quoting, is escaped, and
// reopens it, so it's becomes 'it'\''s'.
std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

CliRun runCli(const std::vector<std::string>& args) {
    const auto errPath =
        std::filesystem::temp_directory_path() / ("zorvane-cli-err-" + std::to_string(::getpid()));
    std::string command = quote(ZORVANE_CLI);
    for (const std::string& a : args)
        command += " " + quote(a);
    command += " 2>" + quote(errPath.string());
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If the command cannot be started, runCli returns exit code -1 with empty output.
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A command that did not exit normally, such as one killed by a signal, reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errPath);
    return run;
}

} // namespace zorvane::testing
