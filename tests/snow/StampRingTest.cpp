/*
 * Holds the stamp ring to a simple list through 400 rounds of laying and ageing. Each round pushes
 * the same random stamps into both, ages both by a sixtieth of a second, removes what has melted
 * and compares everything that remains. The quads the ring sends for drawing are compared as well,
 * so its separate arrays cannot drift from the stamps it returns by index. The cases vary the cap,
 * the rhythm of laying and the melt time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "snow/StampRing.h"

namespace dw {
namespace {

// Everything `sendQuads` hands over, stretch by stretch.
struct SentQuads {
    // Pointers rather than vectors, so a copy of this receiver still fills the caller's lists.
    // Each call appends, because stamps that wrap around the storage arrive in more than one
    // stretch.
    std::vector<Vec2>* centres;
    std::vector<Vec2>* halves;
    void fields(const float* centreX, const float* centreY, const float* halfX, const float* halfY,
                std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            centres->push_back({centreX[i], centreY[i]});
            halves->push_back({halfX[i], halfY[i]});
        }
    }
};

struct RingCase {
    const char* name;
    std::size_t cap;
    // Stamps laid between two ageings, and the share of ageings with no stamp laid.
    int laidPerAgeing;
    // Probability from 0 to 1, compared with one random draw per ageing; 0 lays stamps every time.
    float idleShare;
    float duration;
};

class StampRingAgainstAList : public testing::TestWithParam<RingCase> {};

// The ring against the plainest model: a list of stamps, each aged by PosInfo::updateTime,
// the melted erased, the oldest dropped past the cap. Same stamps, same order, same bits,
// whichever side the ring closes its gaps from and wherever its storage wraps.
TEST_P(StampRingAgainstAList, KeepsTheSameStampsInTheSameOrderWithTheSameBits) {
    const RingCase& row = GetParam();
    StampRing ring;
    ring.setCap(row.cap);
    // Little storage to start with: it grows on the way, and the stamps soon wrap around it.
    ring.reserve(std::min<std::size_t>(row.cap, 16));
    std::vector<PosInfo> model;
    // A fixed seed makes each run of a given build repeat the same stamps, so a failure can be
    // reproduced from the ageing number in its message.
    std::mt19937 engine(5);
    // Different rates make later stamps melt before earlier ones, which opens gaps in the middle
    // of the ring and not just at its old end.
    std::uniform_real_distribution<float> rate(0.4f, 2.0f);
    std::uniform_real_distribution<float> where(-3.0f, 3.0f);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    for (int ageing = 0; ageing < 400; ++ageing) {
        const int laid = chance(engine) < row.idleShare ? 0 : row.laidPerAgeing;
        for (int i = 0; i < laid; ++i) {
            PosInfo stamp;
            stamp.pos = {where(engine), 0.0f, where(engine)};
            stamp.step = rate(engine);
            stamp.genVertices({0.1f, 0.05f}, 0.4f);
            ring.push(stamp);
            model.push_back(stamp);
            // Stamps go in one at a time, so the model is at most one over the cap and dropping
            // its first entry is enough.
            if (model.size() > row.cap) {
                model.erase(model.begin());
            }
        }
        const float deltaTime = 1.0f / 60.0f;
        ring.ageAndRemoveMelted(deltaTime, row.duration);
        for (PosInfo& stamp : model) {
            stamp.updateTime(deltaTime, row.duration);
        }
        // The comparison is strict: a stamp whose age equals the duration survives this round.
        std::erase_if(model, [&](const PosInfo& stamp) { return stamp.time > row.duration; });

        ASSERT_EQ(ring.size(), model.size()) << "after ageing " << ageing;
        std::vector<Vec2> centres;
        std::vector<Vec2> halves;
        ring.sendQuads(SentQuads{&centres, &halves});
        ASSERT_EQ(centres.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) {
            const PosInfo stamp = ring[i];
            // Floats are compared exactly on purpose. The ring has to do the same arithmetic in
            // the same order as PosInfo::updateTime, or rounding would separate them over many
            // rounds.
            ASSERT_EQ(stamp.step, model[i].step) << "stamp " << i << ", ageing " << ageing;
            ASSERT_EQ(stamp.time, model[i].time) << "stamp " << i << ", ageing " << ageing;
            ASSERT_EQ(stamp.halfSize(), model[i].halfSize()) << "stamp " << i;
            ASSERT_EQ(centres[i], model[i].centre()) << "stamp " << i;
            ASSERT_EQ(halves[i], model[i].halfSize()) << "stamp " << i;
        }
    }
}

// With the cap at 4096 stamps leave by melting alone, since even five per round for 400 rounds
// makes 2000. With the cap at 37 they mostly leave by being dropped: the fastest needs about 60
// rounds to reach 2 s, while 37 newer ones arrive in about 26 rounds on average.
INSTANTIATE_TEST_SUITE_P(Rings, StampRingAgainstAList,
                         testing::Values(RingCase{.name = "OneAFrame",
                                                  .cap = 4096,
                                                  .laidPerAgeing = 1,
                                                  .idleShare = 0.0f,
                                                  .duration = 1.0f},
                                         RingCase{.name = "BurstsAndPauses",
                                                  .cap = 4096,
                                                  .laidPerAgeing = 5,
                                                  .idleShare = 0.6f,
                                                  .duration = 0.7f},
                                         RingCase{.name = "AgainstTheCap",
                                                  .cap = 37,
                                                  .laidPerAgeing = 2,
                                                  .idleShare = 0.3f,
                                                  .duration = 2.0f},
                                         RingCase{.name = "TinyCap",
                                                  .cap = 3,
                                                  .laidPerAgeing = 1,
                                                  .idleShare = 0.5f,
                                                  .duration = 0.2f}),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw
