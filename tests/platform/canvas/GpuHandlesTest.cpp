/*
 * Checks that handles to released objects stay dead after their place is given to something new.
 * The first test works on the handle table directly with a small record type; the second repeats
 * the idea through the headless GPU with textures and materials. In both, objects are released
 * before new ones are made, so the newcomers take the freed places.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/HandleTable.h"
#include "platform/canvas/HeadlessGpu.h"

namespace dw {
namespace {

struct Note {
    std::string text;
    bool alive = true;
};
using NoteId = GpuHandle<struct NoteTag>;

TEST(HandleTable, AReleasedPlaceIsTakenAgainButItsOldHandleStaysDead) {
    HandleTable<Note, NoteId> table;
    const NoteId first = table.add({.text = "first"});
    const NoteId second = table.add({.text = "second"});
    table.release(first);
    EXPECT_EQ(table.find(first), nullptr);

    const NoteId third = table.add({.text = "third"});
    // `value` is the place, which the two handles share; they still compare unequal, so a handle
    // carries more than its place.
    EXPECT_EQ(third.value, first.value) << "the first free place is taken";
    EXPECT_NE(third, first);
    EXPECT_EQ(table.find(first), nullptr) << "a stale handle does not find the newcomer";
    ASSERT_NE(table.find(third), nullptr);
    EXPECT_EQ(table.find(third)->text, "third");
    EXPECT_EQ(table.find(second)->text, "second");

    // Releasing through a stale handle leaves the newcomer alone.
    table.release(first);
    EXPECT_NE(table.find(third), nullptr);
    table.release(third);
    // A second release through the same handle must do nothing.
    table.release(third);
    EXPECT_EQ(table.find(third), nullptr);
    EXPECT_EQ(table.find(NoteId{}), nullptr);
    EXPECT_EQ(table.find(NoteId{7, 0}), nullptr) << "a place never made";
}

TEST(GpuHandles, TexturesAndMaterialsOfAReusedPlaceAreNotMistakenForTheOldOnes) {
    HeadlessGpu gpu;
    const ShaderId stamp = gpu.shaders().add(
        {.name = "Test/Stamp", .shading = QuadShading::StampMax, .textureProperty = "_Stamp"});
    const TextureId old = gpu.makeRenderTexture(8, 8, ColorFormat::Rgba8, 0);
    ASSERT_TRUE(gpu.makeResident(old));
    gpu.nameTexture(old, "old");
    const MaterialId oldMaterial = gpu.makeMaterial(stamp);
    gpu.setTexture(oldMaterial, "_Stamp", old);
    // The material still refers to this texture when it is released, and both go before the new
    // pair is made.
    gpu.releaseTexture(old);
    gpu.releaseMaterial(oldMaterial);

    const TextureId made = gpu.makeRenderTexture(4, 4, ColorFormat::R8, 0);
    const MaterialId madeMaterial = gpu.makeMaterial(stamp);
    EXPECT_EQ(made.value, old.value);
    EXPECT_EQ(madeMaterial.value, oldMaterial.value);
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(gpu.readPixels(old, rgba)) << "the released texture is gone";
    EXPECT_FALSE(gpu.makeResident(old));
    EXPECT_TRUE(gpu.readPixels(made, rgba));
    // Pixels come back as four bytes each, even from this one-channel texture: 4 × 4 × 4 = 64
    // bytes.
    EXPECT_EQ(rgba.size(), 4u * 4u * 4u);
    // The name goes with the released texture and does not pass to the one now in its place.
    EXPECT_FALSE(gpu.findTexture("old").valid());
    EXPECT_FALSE(gpu.shaderOf(oldMaterial).valid());
    EXPECT_EQ(gpu.shaderOf(madeMaterial), stamp);
    EXPECT_FALSE(gpu.setPass(oldMaterial, 0));
    gpu.setTexture(oldMaterial, "_Stamp", made);
    EXPECT_FALSE(gpu.texture(madeMaterial, "_Stamp").valid())
        << "a stale material's texture does not land on the newcomer";
}

}  // namespace
}  // namespace dw
