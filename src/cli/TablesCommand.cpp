/*
 * Answers the tables subcommand: it builds the history tables from a history file and prints the
 * draw history, the position-digit table and the next period. JSON output gives each row as an
 * array of strings; text output numbers the rows from 1, oldest first.
 */
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct TablesOptions {
    std::string history;
    bool json = false;
};

int runTables(const TablesOptions& options) {
    Result<TablesSnapshot> loaded = loadTables(options.history);
    if (!loaded)
        return fail(loaded.error());
    const TablesSnapshot tables = loaded.value();

    if (options.json) {
        nlohmann::json drawHistory = nlohmann::json::array();
        // Each row becomes an array: the period, each digit as a string, then the hot order.
        for (const DrawRecord& row : tables->drawHistory) {
            nlohmann::json cells = {row.period};
            for (std::uint8_t d : row.digits)
                cells.push_back(std::to_string(d));
            cells.push_back(row.hotOrder);
            drawHistory.push_back(std::move(cells));
        }
        nlohmann::json positionDigitTable = nlohmann::json::array();
        for (const PositionDigitRow& row : tables->positionDigitTable) {
            nlohmann::json cells = {row.period};
            for (const std::string& order : row.orders)
                cells.push_back(order);
            positionDigitTable.push_back(std::move(cells));
        }
        printJson({{"drawHistory", drawHistory},
                   {"positionDigitTable", positionDigitTable},
                   {"nextPeriod", tables->nextPeriod}});
        return 0;
    }

    std::cout << "DrawHistory (" << tables->rows() << " rows, oldest first)\n";
    // Rows are read through the 1-based draw() and digitOrders() accessors, so r runs from 1 to
    // rows() inclusive.
    for (int r = 1; r <= tables->rows(); ++r) {
        const DrawRecord& row = tables->draw(r);
        std::cout << r << '\t' << row.period;
        // Digits are std::uint8_t; the int cast prints them as numbers rather than as characters.
        for (std::uint8_t d : row.digits)
            std::cout << '\t' << int(d);
        std::cout << '\t' << row.hotOrder << '\n';
    }
    std::cout << "\nPositionDigitTable\n";
    for (int r = 1; r <= tables->rows(); ++r) {
        const PositionDigitRow& row = tables->digitOrders(r);
        std::cout << r << '\t' << row.period;
        for (const std::string& order : row.orders)
            std::cout << '\t' << order;
        std::cout << '\n';
    }
    std::cout << "\nNextPeriod\t" << tables->nextPeriod << '\n';
    return 0;
}

} // namespace

void addTablesCommand(CLI::App& app, ExitCode& exitCode) {
    // Shared so the callback keeps the options alive after this function returns; exitCode is
    // captured by reference and must outlive the app.
    auto options = std::make_shared<TablesOptions>();
    CLI::App* cmd =
        app.add_subcommand("tables", "Build the history tables from a history file and print them");
    addHistoryOption(*cmd, options->history);
    cmd->add_flag("--json", options->json, "Print one JSON object");
    cmd->callback([options, &exitCode] { exitCode.value = runTables(*options); });
}

} // namespace zorvane::cli
