#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace dw::test_support {

// A store that writes down every call, and keeps at most `ceiling` per value, so a test can
// tell a value read back from the store from the value that was handed to it.
class RecordingStore : public SettingsStore {
public:
    std::int32_t get(const std::string& key) override {
        calls.push_back("get " + key);
        auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }
    void set(const std::string& key, std::int32_t value) override {
        calls.push_back("set " + key + " " + std::to_string(value));
        values[key] = std::min(value, ceiling);
    }
    // As one call, so that a test sees the values read as of one moment.
    std::vector<std::int32_t> getTogether(const std::vector<std::string>& keys) override {
        std::string call = "getTogether";
        std::vector<std::int32_t> read;
        for (const std::string& key : keys) {
            call += " " + key;
            const auto found = values.find(key);
            read.push_back(found == values.end() ? 0 : found->second);
        }
        calls.push_back(call);
        return read;
    }
    void save() override { calls.push_back("save"); }
    void deleteAll() override {
        calls.push_back("deleteAll");
        values.clear();
    }

    std::vector<std::string> writes() const {
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [](const std::string& call) { return call.rfind("set ", 0) == 0; });
        return found;
    }

    std::map<std::string, std::int32_t> values;
    std::vector<std::string> calls;
    std::int32_t ceiling = 1000;
};

}  // namespace dw::test_support
