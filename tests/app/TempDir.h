/*
 * Each test folder sits under the system temp path and is named from the process id, the suite and
 * the test, so concurrent test processes do not share folders.
 */
#pragma once

// A fresh folder per test, removed afterwards.

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zorvane::testing {

inline std::filesystem::path makeTempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir =
        std::filesystem::temp_directory_path() / ("zorvane-" + std::to_string(::getpid()) + "-" +
                                                  info->test_suite_name() + "-" + info->name());
    // A leftover folder of the same name is cleared first, so every test starts with an empty
    // folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { dir = makeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

} // namespace zorvane::testing
