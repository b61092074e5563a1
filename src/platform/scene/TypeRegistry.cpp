/*
 * Looks up registered component types and their fields, and checks and converts the JSON forms
 * that fields take. Checks and conversions come in pairs: isVec, isColor and isInt32 decide
 * whether a value fits, and vec2, vec3 and color then read it without checking again, so a value
 * has to pass its check first.
 */
#include "platform/scene/TypeRegistry.h"

#include <atomic>
#include <cctype>
#include <limits>

namespace dw {

const std::string& Template::name() const {
    // Static, so the returned reference stays valid for a template without a description.
    static const std::string none;
    return desc ? desc->name : none;
}

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

Component* TypeInfo::findOn(SceneObject object) const {
    const std::size_t count = object.componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = object.componentAt(i);
        // Compares the exact dynamic type, so a component of a derived type does not match here,
        // unlike TypeInfo::is.
        if (std::type_index(typeid(*component)) == type) {
            return component;
        }
    }
    return nullptr;
}

std::size_t TypeRegistry::nextRevision() {
    static std::atomic<std::size_t> last{0};
    // Counts up before returning, so the first revision is 1 and 0 is not handed out. Atomic, so
    // registries built on different threads still get different numbers.
    return ++last;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, info] : types_) {
        // The map is ordered by key, so names come out sorted, not in order of registration.
        result.push_back(name);
    }
    return result;
}

namespace field_kinds {

bool isVec(const Json& value, std::size_t size) {
    return json_fields::isVector(value, size, kAnyFloat);
}

Vec2 vec2(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}
Vec3 vec3(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

namespace {

bool isHexColor(const std::string& text) {
    // A "#" with six digits, or eight with alpha.
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isColor(const Json& value) {
    if (value.is_string()) {
        return isHexColor(value.get<std::string>());
    }
    return isVec(value, 4) || isVec(value, 3);
}

Vec4 color(const Json& value) {
    if (value.is_array()) {
        const float alpha = value.size() == 4 ? value[3].get<float>() : 1.0f;
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), alpha};
    }
    const std::string text = value.get<std::string>();
    auto channel = [&](std::size_t at) {
        // Two hex digits become 0 to 1: "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha
        // 1 as no fourth pair is there.
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

bool isInt32(const Json& value) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Large unsigned values are compared unsigned, as reading them as int64 could wrap:
    // 18446744073709551615 would turn into -1 and pass. 2147483647 is the last one accepted.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace field_kinds

}  // namespace dw
