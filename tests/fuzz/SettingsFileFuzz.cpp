// settings_file: any bytes as the settings file. No value read holds a line end (reading and
// writing agree on where lines end), writing one key stores exactly that value, leaves every
// other key reading as before, and writing the same value again changes nothing.

#include "fuzz/FuzzTargets.h"
#include "platform/IniFile.h"
#include "platform/SettingsNames.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zorvane::fuzz {
namespace {

struct Key {
    std::string_view section;
    std::string_view key;
};

// Keys the program reads and writes, the written one first.
constexpr Key kKeys[] = {
    {settings::kEditSection, "追码期数"},
    {settings::kCheckSection, "单式缩水注数"},
    {settings::kEditSection, "号码个数_3"},
    {settings::kComboSection, "预测位置"},
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

void fuzzSettingsFile(std::string_view data) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zorvane-fuzz-" + std::to_string(::getpid()) + ".ini");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    IniFile ini(path);
    std::vector<std::string> before;
    for (const Key& k : kKeys) {
        before.push_back(ini.read(k.section, k.key));
        fuzzCheck(before.back().find_first_of("\r\n") == std::string::npos,
                  "a settings value read with a line end in it", k.key);
    }

    const std::string value = before[0] == "7" ? "8" : "7";
    if (ini.write(kKeys[0].section, kKeys[0].key, value)) {
        fuzzCheck(ini.read(kKeys[0].section, kKeys[0].key) == value,
                  "a written settings value reads back changed");
        for (std::size_t i = 1; i < std::size(kKeys); ++i)
            fuzzCheck(ini.read(kKeys[i].section, kKeys[i].key) == before[i],
                      "writing one settings key changed another", kKeys[i].key);
        const std::string once = fileText(path);
        fuzzCheck(static_cast<bool>(ini.write(kKeys[0].section, kKeys[0].key, value)),
                  "a second write of the same value failed");
        fuzzCheck(fileText(path) == once, "writing the same settings value twice changed the file");
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace zorvane::fuzz
