#pragma once

#include <cstdint>
#include <string>

namespace dw {

// Persistent map of string keys to 32-bit integers.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // 0 when the key is absent.
    virtual std::int32_t get(const std::string& key) = 0;
    virtual void set(const std::string& key, std::int32_t value) = 0;
    // Makes every value set so far durable before it returns.
    virtual void save() = 0;
    virtual void deleteAll() = 0;
};

}  // namespace dw
