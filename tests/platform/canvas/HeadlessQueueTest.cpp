/*
 * Checks that the headless GPU gives the same texels however its work is queued or submitted. One
 * group of tests runs the same steps on two canvases, one read after each step and one read only
 * at the end, and compares both targets. Another sends the same upright quads once by their
 * corners and once by centre and half-size, alone or as arrays. Random positions come from fixed
 * seeds, so the canvases being compared receive identical quads, and a last check makes sure that
 * something was drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/canvas/HeadlessGpu.h"

namespace dw {
namespace {

constexpr int kSize = 64;
constexpr int kShape = 16;
constexpr const char* kStamp = "Test/Stamp";
constexpr const char* kStampShape = "_Stamp";

// The headless GPU queues clears and quads until texels are read. Reading after every step
// carries each out at once, as an immediate rasteriser would; the same steps read only at the
// end must give the same texels.
class Canvas {
public:
    // Sets up the same targets, stamp and material either way, so two canvases differ only in when
    // they are read.
    explicit Canvas(bool readEachStep) : readEachStep_(readEachStep) {
        first = gpu.makeRenderTexture(kSize, kSize, ColorFormat::Rgba8, 16);
        second = gpu.makeRenderTexture(kSize, kSize, ColorFormat::R8, 0);
        gpu.makeResident(first);
        gpu.makeResident(second);
        std::vector<std::uint8_t> ramp(kShape * kShape);
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            // 53 is odd, so over the 256 texels i * 53 % 256 takes each byte value once (texel 5
            // gives 265 - 256 = 9). Texels that all differ make a misplaced sample show.
            ramp[i] = static_cast<std::uint8_t>((i * 53) % 256);
        }
        shape = gpu.makeTexture(kShape, kShape, ColorFormat::R8, ramp);
        gpu.shaders().add(
            {.name = kStamp, .shading = QuadShading::StampMax, .textureProperty = kStampShape});
        material = gpu.makeMaterial(gpu.findShader(kStamp));
    }

    // `count` quads from `seed`, some turned, all sampling `stamp`, into `target`.
    void press(TextureId target, TextureId stamp, int count, unsigned seed) {
        gpu.setRenderTarget(target);
        gpu.pushMatrices();
        gpu.loadOrthographic();
        gpu.setTexture(material, kStampShape, stamp);
        ASSERT_TRUE(gpu.setPass(material, 0));
        // The seed alone decides the quads, so running the same steps on another canvas repeats
        // them exactly.
        std::mt19937 engine(seed);
        std::uniform_real_distribution<float> where(0.0f, 1.0f);
        std::uniform_real_distribution<float> size(0.02f, 0.2f);
        const std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
        gpu.beginQuads();
        for (int i = 0; i < count; ++i) {
            // Braces evaluate their values left to right, which keeps the order of the random
            // draws fixed.
            const Vec3 centre{where(engine), where(engine), 0.0f};
            // One quad in three gets a vertical part in `across`, which slants it; the others stay
            // upright.
            const Vec3 across{size(engine), i % 3 == 0 ? size(engine) : 0.0f, 0.0f};
            const Vec3 up{0.0f, size(engine), 0.0f};
            const std::array<Vec3, 4> corners{centre + across + up, centre - across + up,
                                              centre - across - up, centre + across - up};
            // Even quads go in whole and odd ones corner by corner, so one batch mixes both ways
            // of sending them.
            if (i % 2 == 0) {
                gpu.quad(corners, uvs);
                continue;
            }
            for (std::size_t corner = 0; corner < 4; ++corner) {
                gpu.texCoord(uvs[corner]);
                gpu.vertex(corners[corner]);
            }
        }
        gpu.end();
        gpu.popMatrices();
        // Comes after end(), when the batch is complete and can be carried out.
        settle();
    }

    void clear(TextureId target, Vec4 colour) {
        gpu.setRenderTarget(target);
        gpu.clear(true, true, colour);
        settle();
    }

    std::vector<std::uint8_t> texels(TextureId texture) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(gpu.readPixels(texture, rgba));
        return rgba;
    }

    HeadlessGpu gpu;
    TextureId first;
    TextureId second;
    TextureId shape;
    MaterialId material;

private:
    void settle() {
        // The texels are thrown away; reading them is what makes the GPU carry out its queue.
        if (readEachStep_) {
            texels(first);
            texels(second);
        }
    }

    bool readEachStep_;
};

// A named list of steps, run once on each of the two canvases, so the steps must depend on nothing
// but the canvas they are given.
struct QueueCase {
    const char* name;
    std::function<void(Canvas&)> steps;
};

class HeadlessQueue : public testing::TestWithParam<QueueCase> {};

TEST_P(HeadlessQueue, DrawsTheSameWhetherReadAfterEveryStepOrOnlyAtTheEnd) {
    Canvas atOnce(true);
    Canvas queued(false);
    GetParam().steps(atOnce);
    GetParam().steps(queued);
    // The canvas read at every step serves as the reference, for the first target and for the
    // second.
    const std::vector<std::uint8_t> expectedFirst = atOnce.texels(atOnce.first);
    const std::vector<std::uint8_t> expectedSecond = atOnce.texels(atOnce.second);
    EXPECT_EQ(queued.texels(queued.first), expectedFirst);
    EXPECT_EQ(queued.texels(queued.second), expectedSecond);
    // Two blank canvases would match as well, so at least one target has to hold something lit.
    EXPECT_GT(atOnce.gpu.litTexels(atOnce.first) + atOnce.gpu.litTexels(atOnce.second), 0)
        << "the steps draw something";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HeadlessQueue,
    testing::Values(QueueCase{.name = "QuadsAfterAClear",
                              .steps =
                                  [](Canvas& c) {
                                      c.clear(c.first, Vec4{0.0f});
                                      c.press(c.first, c.shape, 40, 1);
                                  }},
                    QueueCase{.name = "AClearCoversWhatCameBeforeIt",
                              .steps =
                                  [](Canvas& c) {
                                      c.press(c.first, c.shape, 40, 2);
                                      // Makes the 40 quads before it irrelevant, but the 10 after
                                      // it must land on this colour.
                                      c.clear(c.first, Vec4{0.1f, 0.2f, 0.3f, 0.4f});
                                      c.press(c.first, c.shape, 10, 3);
                                  }},
                    QueueCase{.name = "AClearOfOneTargetKeepsTheOthersQuads",
                              .steps =
                                  [](Canvas& c) {
                                      c.press(c.first, c.shape, 30, 4);
                                      c.press(c.second, c.shape, 30, 5);
                                      // The second target's quads are still waiting here and have
                                      // to survive a clear of the first.
                                      c.clear(c.first, Vec4{0.0f});
                                      c.press(c.first, c.shape, 5, 6);
                                  }},
                    QueueCase{.name = "ATargetSampledWhileItsQuadsWait",
                              .steps =
                                  [](Canvas& c) {
                                      c.clear(c.first, Vec4{0.0f});
                                      c.press(c.first, c.shape, 60, 7);
                                      c.clear(c.second, Vec4{0.0f});
                                      // Samples the first target while that target's own quads may
                                      // still be queued, so those have to be drawn before these.
                                      c.press(c.second, c.first, 20, 8);
                                      // Drawn over after it was sampled: the sample is of it
                                      // before.
                                      c.clear(c.first, Vec4{0.5f});
                                      c.press(c.first, c.shape, 10, 9);
                                  }},
                    QueueCase{.name = "AStampReleasedWhileItsQuadsWait",
                              .steps =
                                  [](Canvas& c) {
                                      // An even 200 looks nothing like the ramp in `shape`, so
                                      // quads that sampled the wrong texture would show.
                                      const std::vector<std::uint8_t> full(kShape * kShape, 200);
                                      const TextureId gone =
                                          c.gpu.makeTexture(kShape, kShape, ColorFormat::R8, full);
                                      c.press(c.second, gone, 20, 9);
                                      // The 20 quads above may not be drawn yet, so they must
                                      // still get this texture's texels after its release.
                                      c.gpu.releaseTexture(gone);
                                      c.press(c.second, c.shape, 20, 10);
                                  }},
                    QueueCase{.name = "MoreBatchesThanTheQueueHolds",
                              .steps =
                                  [](Canvas& c) {
                                      for (unsigned batch = 0; batch < 150; ++batch) {
                                          // Targets alternate from batch to batch and the seed
                                          // moves on with it, so the batches all differ.
                                          c.press(batch % 2 ? c.first : c.second, c.shape, 2,
                                                  11 + batch);
                                      }
                                  }},
                    QueueCase{.name = "MoreQuadsThanTheVertexStorageHolds",
                              .steps =
                                  [](Canvas& c) {
                                      // Three large batches, the middle one twice the size of the
                                      // others: 3000 quads are 12,000 corners, 6000 are 24,000.
                                      // Wherever the storage runs out, no quad may be lost or
                                      // drawn wrongly.
                                      c.press(c.first, c.shape, 3000, 12);
                                      c.press(c.first, c.shape, 6000, 13);
                                      c.press(c.second, c.shape, 3000, 14);
                                  }}),
    [](const auto& info) { return std::string{info.param.name}; });

// Upright quads given by centre and half-size, the way the snow's stamps come, in batches of
// `perBatch`; as centred quads unless `asCorners`, with every `plainEvery`-th one (if any)
// sent as a plain quad into the same batch. With `perCall` above 1 the centred ones go up to
// that many to a call, as arrays field by field, each call's in two stretches (as a ring of
// stamps sends them).
struct CentredCase {
    const char* name;
    int batches;
    int perBatch;
    int plainEvery;
    int perCall = 1;
};

// Collects centred quads as four parallel arrays in which one index describes one quad; add()
// keeps them equally long.
struct CentredFields {
    std::vector<float> centreX, centreY, halfX, halfY;

    void add(Vec2 c, Vec2 h) {
        centreX.push_back(c.x);
        centreY.push_back(c.y);
        halfX.push_back(h.x);
        halfY.push_back(h.y);
    }
    // Hands the waiting quads over in one call, then empties the arrays for the next. They are
    // cleared as soon as centredQuads() returns, so the GPU must not keep pointers into them for
    // its queued work.
    void send(Gpu& gpu, const std::array<Vec2, 4>& uvs) {
        const std::size_t count = centreX.size();
        // The two stretches must add up to `count`: 64 quads split into 21 and 43. With one or two
        // quads the first stretch is empty.
        const std::size_t firstStretch = count / 3;
        gpu.centredQuads(count, uvs, [&](auto emit) {
            emit.fields(centreX.data(), centreY.data(), halfX.data(), halfY.data(), firstStretch);
            emit.fields(centreX.data() + firstStretch, centreY.data() + firstStretch,
                        halfX.data() + firstStretch, halfY.data() + firstStretch,
                        count - firstStretch);
        });
        *this = {};
    }
};

// Draws one random sequence of upright quads in either form. Both forms share the seed, the
// batches and the order of the quads, so the corner version serves as the reference for the
// centred one.
void pressUpright(Canvas& canvas, const CentredCase& shape, bool asCorners) {
    Gpu& gpu = canvas.gpu;
    gpu.setRenderTarget(canvas.first);
    gpu.pushMatrices();
    gpu.loadOrthographic();
    gpu.setTexture(canvas.material, kStampShape, canvas.shape);
    std::mt19937 engine(21);
    // Centres reach a little beyond 0 to 1, so some quads hang over the target's edge and have to
    // be cut off there.
    std::uniform_real_distribution<float> where(-0.05f, 1.05f);
    std::uniform_real_distribution<float> size(0.005f, 0.15f);
    const std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    for (int batch = 0; batch < shape.batches; ++batch) {
        ASSERT_TRUE(gpu.setPass(canvas.material, 0));
        gpu.beginQuads();
        CentredFields waiting;
        for (int i = 0; i < shape.perBatch; ++i) {
            // Position and size are drawn before the choice of form; a draw inside one branch
            // would put the two runs out of step.
            const Vec2 c{where(engine), where(engine)};
            const Vec2 h{size(engine), size(engine)};
            // With plainEvery 7 the plain quads are numbers 6, 13, 20 and so on. Testing for 0
            // first also keeps the remainder from dividing by zero.
            const bool plain = shape.plainEvery > 0 && i % shape.plainEvery == shape.plainEvery - 1;
            if (!asCorners && shape.perCall > 1) {
                // What is waiting goes out ahead of the plain quad, which keeps the order of the
                // corner version. With plainEvery 11 and perCall 8, quads 0 to 7 go as one call,
                // then 8 and 9 are sent early because 10 is plain.
                if (plain && !waiting.centreX.empty()) {
                    waiting.send(gpu, uvs);
                }
                if (!plain) {
                    waiting.add(c, h);
                    if (waiting.centreX.size() == static_cast<std::size_t>(shape.perCall)) {
                        waiting.send(gpu, uvs);
                    }
                    continue;
                }
            }
            if (asCorners || plain) {
                // The corner at plus x and plus y comes first and takes uv (0, 0), then the order
                // runs by minus x, both minus, and minus y. centredQuads() has to pair the same
                // uvs with the same corners to match.
                gpu.quad({Vec3{c.x + h.x, c.y + h.y, 0.0f}, Vec3{c.x - h.x, c.y + h.y, 0.0f},
                          Vec3{c.x - h.x, c.y - h.y, 0.0f}, Vec3{c.x + h.x, c.y - h.y, 0.0f}},
                         uvs);
            } else {
                // With perCall at 1, each centred quad makes a call of its own.
                gpu.centredQuads(1, uvs, [&](auto emit) { emit(c, h); });
            }
        }
        // Sends the remainder before the batch ends: 300 quads at 64 to a call leave 44 here.
        if (!waiting.centreX.empty()) {
            waiting.send(gpu, uvs);
        }
        gpu.end();
    }
    gpu.popMatrices();
}

TEST(HeadlessCentredQuads, PressTheSameTexelsAsTheSameQuadsGivenByTheirCorners) {
    // The cases vary the number of quads, the plain quads among them and the size of a call. In
    // the last, a batch of 2000 goes as one call of 1500 and a remainder of 500.
    const CentredCase cases[] = {
        {.name = "one batch", .batches = 1, .perBatch = 200, .plainEvery = 0},
        {.name = "plain quads among them", .batches = 2, .perBatch = 100, .plainEvery = 7},
        {.name = "more than the vertex storage holds",
         .batches = 6,
         .perBatch = 1500,
         .plainEvery = 2},
        {.name = "arrays", .batches = 2, .perBatch = 300, .plainEvery = 0, .perCall = 64},
        {.name = "arrays among plain quads",
         .batches = 2,
         .perBatch = 300,
         .plainEvery = 11,
         .perCall = 8},
        {.name = "arrays past the vertex storage",
         .batches = 4,
         .perBatch = 2000,
         .plainEvery = 0,
         .perCall = 1500}};
    for (const CentredCase& shape : cases) {
        // Neither canvas is read along the way, so both queue their work and only the form of the
        // quads differs.
        Canvas corners(false);
        Canvas centred(false);
        pressUpright(corners, shape, true);
        pressUpright(centred, shape, false);
        EXPECT_EQ(centred.texels(centred.first), corners.texels(corners.first)) << shape.name;
        EXPECT_GT(corners.gpu.litTexels(corners.first), 0) << shape.name;
    }
}

}  // namespace
}  // namespace dw
