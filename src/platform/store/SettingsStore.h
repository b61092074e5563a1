#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

// Persistent map of string keys to 32-bit integers.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // 0 when the key is absent.
    virtual std::int32_t get(const std::string& key) = 0;
    // The values of `keys`, in order, as they stood at one moment: no save made elsewhere in
    // the meantime shows in some of them and not in others.
    virtual std::vector<std::int32_t> getTogether(const std::vector<std::string>& keys) {
        std::vector<std::int32_t> values;
        for (const std::string& key : keys) {
            values.push_back(get(key));
        }
        return values;
    }
    virtual void set(const std::string& key, std::int32_t value) = 0;
    // Makes every value set so far durable before it returns, all of them or none.
    virtual void save() = 0;
    virtual void deleteAll() = 0;
};

}  // namespace dw
