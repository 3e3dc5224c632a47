#include "cli/JsonOut.h"

#include <iostream>

namespace zorvane::cli {

void printJson(const nlohmann::json& value) {
    std::cout << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int fail(const std::string& message) {
    std::cerr << "zorvane-cli: " << message << '\n';
    return 1;
}

} // namespace zorvane::cli
