/*
 * Generates the vertices and indices of simple solids. The transform, paint and bone are stored
 * and applied as each vertex is appended, so a change affects only the shapes added after it.
 * Every index passes through triangle, which settles the winding from the normals, so shape code
 * may list corners in either order. All shapes share one mesh, which is why each starts from the
 * current vertex count or from the indices that vertex returns.
 */
#include "platform/gpu/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace dw {

namespace {

constexpr float kTau = 6.28318530718f;

Vec3 ringPoint(int slice, int slices, float radius, float y) {
    float angle = kTau * static_cast<float>(slice) / static_cast<float>(slices);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

MeshBuilder& MeshBuilder::at(const Mat4& transform) {
    transform_ = transform;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The
    // transform must therefore have an inverse, which rules out a scale of zero on an axis. A new
    // transform replaces the last one; they don't accumulate.
    normalTransform_ = glm::transpose(glm::inverse(transform));
    return *this;
}

MeshBuilder& MeshBuilder::paint(Vec4 paint) {
    paint_ = paint;
    return *this;
}

MeshBuilder& MeshBuilder::bone(Bone bone) {
    bone_ = bone;
    return *this;
}

uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal) {
    MeshVertex made;
    made.position = Vec3(transform_ * Vec4(position, 1.0f));
    // Scaling changes a normal's length, so it is normalised again: a scale of 2 along y halves
    // the normal's y part.
    made.normal = glm::normalize(Vec3(normalTransform_ * Vec4(normal, 0.0f)));
    made.paint = paint_;
    made.bone = static_cast<float>(bone_);
    mesh_.vertices.push_back(made);
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = mesh_.vertices[a];
    const MeshVertex& vb = mesh_.vertices[b];
    const MeshVertex& vc = mesh_.vertices[c];
    // The length of `face` is twice the triangle's area, and the test below compares its square.
    // The positions are already transformed, so a shape placed at a very small scale can lose
    // triangles here too.
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // Sphere poles collapse a row of quads into slivers with no area; they draw nothing.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    // `face` points to the side from which a, b, c run counter-clockwise. If that is against the
    // vertex normals, swapping two corners turns the triangle round, which also covers mirroring
    // transforms.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
        std::swap(b, c);
    }
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::flatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // All three corners get vertices of their own with the face's normal, so edges between flat
    // faces stay sharp. `inside` only decides which way is outward. The corners must not lie on
    // one line, as the cross product would then have no direction.
    Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        normal = -normal;
    }
    triangle(vertex(a, normal), vertex(b, normal), vertex(c, normal));
}

// Joins `rings` consecutive rings of `slices` + 1 vertices each into quads.
void MeshBuilder::band(uint32_t firstRing, int rings, int slices) {
    // Each ring repeats its first point at the end, hence the extra vertex. A cylinder of 16
    // slices has two rings of 17 vertices, joined by 16 quads.
    auto stride = static_cast<uint32_t>(slices + 1);
    for (int ring = 0; ring + 1 < rings; ++ring) {
        uint32_t top = firstRing + static_cast<uint32_t>(ring) * stride;
        uint32_t bottom = top + stride;
        for (uint32_t slice = 0; slice < static_cast<uint32_t>(slices); ++slice) {
            triangle(top + slice, bottom + slice, bottom + slice + 1);
            triangle(top + slice, bottom + slice + 1, top + slice + 1);
        }
    }
}

MeshBuilder& MeshBuilder::box() {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal{0.0f};
            normal[axis] = side;
            Vec3 u{0.0f};
            Vec3 v{0.0f};
            // The other two axes follow in cyclic order, so for axis 1 `u` runs along z and `v`
            // along x. Faces don't share corners, because their normals differ: 24 vertices in
            // all.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vec3 centre = normal * 0.5f;
            uint32_t a = vertex(centre - u - v, normal);
            uint32_t b = vertex(centre + u - v, normal);
            uint32_t c = vertex(centre + u + v, normal);
            uint32_t d = vertex(centre - u + v, normal);
            triangle(a, b, c);
            triangle(a, c, d);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::sphere(int slices, int stacks) {
    // With no straight part the two equator rings coincide, and triangle drops the empty quads
    // between them.
    return capsule(0.5f, 0.0f, slices, stacks);
}

MeshBuilder& MeshBuilder::capsule(float radius, float halfLength, int slices, int stacks) {
    auto first = static_cast<uint32_t>(mesh_.vertices.size());
    // An odd count is rounded up so both caps match: 5 stacks give 3 steps a cap. It must be at
    // least 1, or the angle below divides by zero.
    int half = (stacks + 1) / 2;
    int rings = 0;
    // Upper cap from the pole to the equator, then the lower cap from the equator down; the two
    // equator rings are joined by the band, which makes the straight part when halfLength > 0.
    for (int cap = 0; cap < 2; ++cap) {
        float offset = cap == 0 ? halfLength : -halfLength;
        for (int step = 0; step <= half; ++step) {
            float polar = (static_cast<float>(cap * half + step) / static_cast<float>(2 * half)) *
                          (kTau / 2.0f);
            float y = std::cos(polar);
            float across = std::sin(polar);
            for (int slice = 0; slice <= slices; ++slice) {
                // Sine and cosine of one angle put this point on the unit sphere, so it serves as
                // its own normal and, scaled, as the position.
                Vec3 normal = ringPoint(slice, slices, across, y);
                vertex(normal * radius + Vec3{0.0f, offset, 0.0f}, normal);
            }
            ++rings;
        }
    }
    band(first, rings, slices);
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(int slices, bool bottomCap) {
    auto first = static_cast<uint32_t>(mesh_.vertices.size());
    for (float y : {0.5f, -0.5f}) {
        for (int slice = 0; slice <= slices; ++slice) {
            Vec3 rim = ringPoint(slice, slices, 0.5f, y);
            vertex(rim, glm::normalize(Vec3{rim.x, 0.0f, rim.z}));
        }
    }
    band(first, 2, slices);
    // The caps repeat the rim with normals along y, as sharing the side's vertices would round off
    // the edge. The top comes first, so leaving the loop skips only the bottom.
    for (float y : {0.5f, -0.5f}) {
        if (y < 0.0f && !bottomCap) {
            break;
        }
        Vec3 up{0.0f, y * 2.0f, 0.0f};
        uint32_t centre = vertex({0.0f, y, 0.0f}, up);
        auto rim = static_cast<uint32_t>(mesh_.vertices.size());
        for (int slice = 0; slice <= slices; ++slice) {
            vertex(ringPoint(slice, slices, 0.5f, y), up);
        }
        for (uint32_t slice = 0; slice < static_cast<uint32_t>(slices); ++slice) {
            triangle(centre, rim + slice, rim + slice + 1);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cone(int slices) {
    Vec3 apex{0.0f, 0.5f, 0.0f};
    Vec3 baseCentre{0.0f, -0.5f, 0.0f};
    Vec3 inside{0.0f, -0.25f, 0.0f};
    for (int slice = 0; slice < slices; ++slice) {
        Vec3 a = ringPoint(slice, slices, 0.5f, -0.5f);
        Vec3 b = ringPoint(slice + 1, slices, 0.5f, -0.5f);
        flatTriangle(a, b, apex, inside);
        // Measured from a point above the base, outward is down.
        flatTriangle(a, b, baseCentre, inside + Vec3{0.0f, 1.0f, 0.0f});
    }
    return *this;
}

MeshBuilder& MeshBuilder::plane(int divisions) {
    auto first = static_cast<uint32_t>(mesh_.vertices.size());
    auto stride = static_cast<uint32_t>(divisions + 1);
    for (int row = 0; row <= divisions; ++row) {
        for (int column = 0; column <= divisions; ++column) {
            // `divisions` must be at least 1, since it is the divisor here.
            float x = static_cast<float>(column) / static_cast<float>(divisions) - 0.5f;
            float z = static_cast<float>(row) / static_cast<float>(divisions) - 0.5f;
            vertex({x, 0.0f, z}, {0.0f, 1.0f, 0.0f});
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(divisions); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(divisions); ++column) {
            uint32_t corner = first + row * stride + column;
            triangle(corner, corner + 1, corner + stride + 1);
            triangle(corner, corner + stride + 1, corner + stride);
        }
    }
    return *this;
}

Mat4 MeshBuilder::between(Vec3 from, Vec3 to) {
    Vec3 along = to - from;
    Mat4 placed = glm::translate(Mat4{1.0f}, (from + to) * 0.5f);
    float length = glm::length(along);
    // Points this close together give no usable direction, so the shape is only moved to the
    // midpoint and left upright.
    if (length < 1e-6f) {
        return placed;
    }
    return placed * glm::mat4_cast(rotationBetween(kWorldUp, along / length));
}

}  // namespace dw
