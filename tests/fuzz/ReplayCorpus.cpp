// fuzz_replay TARGET FOLDER: runs a fuzz target on every file of a corpus folder, as ctest does
// in every build, so the seeds and the reproducers of past faults stay fixed without a fuzzer.

#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_replay TARGET FOLDER\n";
        return 2;
    }
    const zorvane::fuzz::FuzzTarget target = zorvane::fuzz::findFuzzTarget(argv[1]);
    if (!target) {
        std::cerr << "fuzz_replay: no target " << argv[1] << '\n';
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2], error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    if (error || files.empty()) {
        std::cerr << "fuzz_replay: no corpus files in " << argv[2] << '\n';
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::cout << file.filename().string() << std::endl; // names the input before a crash
        std::ifstream in(file, std::ios::binary);
        const std::string data{std::istreambuf_iterator<char>(in), {}};
        target(data);
    }
    std::cout << files.size() << " inputs passed\n";
    return 0;
}
