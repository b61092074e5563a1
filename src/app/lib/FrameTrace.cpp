/*
 * Turns the running game into one line of JSON per record call. The board fields come from the
 * probe, the slot and follower entries from a walk over the shown level's tree, and the hash from
 * the whole scene, so movement outside that level shows too. The first failed write sets
 * writeError_, and later calls then return at once.
 */
#include "app/lib/FrameTrace.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "crowd/MouseNaviEnemy.h"
#include "paths/DrawingController.h"
#include "paths/SlotController.h"

namespace dw {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Xors each byte in first, then multiplies, wrapping at 64 bits. The hash is both input and
// output, so calls chain and their order counts.
void mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ at[i]) * kFnvPrime;
    }
}

// The slot number is known only at run time, but SlotController takes it as a template argument,
// so each slot needs its own case.
std::size_t dotsLaid(std::int32_t slot) {
    switch (slot) {
        case 1:
            return SlotController<1>::pathState().path.size();
        case 2:
            return SlotController<2>::pathState().path.size();
        case 3:
            return SlotController<3>::pathState().path.size();
        case 4:
            return SlotController<4>::pathState().path.size();
        default:
            return 0;
    }
}

}  // namespace

std::uint64_t FrameTrace::positionHash(const Scene& scene) {
    std::uint64_t hash = kFnvOffset;
    for (const SceneObject& object : scene.objects()) {
        const Vec3 position = object.localPosition();
        const float parts[] = {position.x, position.y, position.z};
        mix(hash, parts, sizeof parts);
        const unsigned char active = object.activeSelf() ? 1 : 0;
        mix(hash, &active, 1);
    }
    return hash;
}

void FrameTrace::describeLevelInPlay(nlohmann::ordered_json& line) const {
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    nlohmann::ordered_json followers = nlohmann::ordered_json::array();
    // Only the level in play: the others wait hidden and never change.
    std::vector<SceneObject> open;
    // With no level shown the walk has nothing to visit, and the line still carries both arrays,
    // empty.
    if (const SceneObject level = probe_.shownLevelObject(); level.alive()) {
        open.push_back(level);
    }
    while (!open.empty()) {
        const SceneObject object = open.back();
        open.pop_back();
        const std::vector<SceneObject> children = object.children();
        // Pushed in reverse because the stack pops from the back: children A, B go in as B, A, so
        // A and all below it are listed before B.
        open.insert(open.end(), children.rbegin(), children.rend());
        if (const auto* drawing = object.get<DrawingController>()) {
            const std::int32_t slot = drawing->slot().number;
            slots.push_back({{"slot", slot},
                             {"block", drawing->block},
                             {"block1", drawing->block1},
                             {"block2", drawing->block2},
                             {"deletePoints", drawing->deletePoints},
                             {"dots", dotsLaid(slot)},
                             {"enemiesCount", drawing->enemiesCount},
                             {"enemiesMinus", drawing->enemiesMinus}});
        }
        if (const auto* follower = object.get<MouseNaviEnemy>()) {
            followers.push_back({{"name", object.name()},
                                 {"dots", follower->path.size()},
                                 {"at", follower->index()},
                                 {"shown", object.activeSelf()}});
        }
    }
    line["slots"] = slots;
    line["followers"] = followers;
}

void FrameTrace::record(std::int64_t frame, double time) {
    if (writeError_ != 0) {
        return;
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = frame;
    line["time"] = time;
    line["board"] = probe_.boardFields();
    describeLevelInPlay(line);
    // Sixteen hex digits and the terminating null. Text, since many JSON readers hold numbers as
    // doubles, exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(positionHash(runtime_.scene())));
    line["hash"] = hash;
    // Cleared so that an older error is not blamed on this write; a stream that fails without
    // setting errno is recorded as EIO, since 0 means no error.
    errno = 0;
    out_ << line.dump() << '\n';
    if (!out_) {
        writeError_ = errno != 0 ? errno : EIO;
    }
}

}  // namespace dw
