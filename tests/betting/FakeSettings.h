/*
 * An in-memory SettingsAccess that keeps every value in a public map keyed by (section, key).
 * Tests seed it with set, read it back with get, and check that values is empty to prove a handler
 * wrote nothing.
 */
#pragma once

// Settings in memory, for the handlers that store through SettingsAccess.

#include "betting/SettingsAccess.h"

#include <map>
#include <string>
#include <utility>

namespace zorvane::testing {

class FakeSettings final : public SettingsAccess {
public:
    // A pair that was never written yields the caller's fallback, just as a missing setting would.
    std::string ReadSetting(std::string_view section, std::string_view key,
                            std::string_view fallback) const override {
        const auto it = values.find({std::string(section), std::string(key)});
        return it == values.end() ? std::string(fallback) : it->second;
    }
    void WriteSetting(std::string_view section, std::string_view key,
                      std::string_view value) override {
        values[{std::string(section), std::string(key)}] = std::string(value);
    }
    // Seeding goes through WriteSetting, so test data and handler writes land in the map the same
    // way.
    void set(std::string_view section, std::string_view key, std::string_view value) {
        WriteSetting(section, key, value);
    }
    // Unlike ReadSetting, get returns nullopt when the pair is absent. This lets a test tell
    // "never written" apart from "written as empty".
    std::optional<std::string> get(std::string_view section, std::string_view key) const {
        const auto it = values.find({std::string(section), std::string(key)});
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
};

} // namespace zorvane::testing
