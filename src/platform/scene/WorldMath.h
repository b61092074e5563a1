// Inside the scene: the two products every world transform is built from, four lanes at once.
#pragma once

#include "platform/math/Math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dw::world_math {

// Each lane does the very multiplications and additions glm's scalar code does, in its order
// (a subtraction is the addition of the negated term, which IEEE arithmetic rounds the same),
// so the results are the same to the last bit: the replays read them back. Where the machine
// has no four-lane arithmetic, glm's own operators run.

// The point `p` carried by `m`: m * (p, 1), which glm sums as (c0 x + c1 y) + (c2 z + c3 1).
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
#if defined(__SSE2__)
    const float* column = &m[0][0];
    const __m128 near = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(column), _mm_set1_ps(p.x)),
                                   _mm_mul_ps(_mm_loadu_ps(column + 4), _mm_set1_ps(p.y)));
    // c3 * 1 is c3 itself.
    const __m128 far = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(column + 8), _mm_set1_ps(p.z)),
                                  _mm_loadu_ps(column + 12));
    alignas(16) float sum[4];
    _mm_store_ps(sum, _mm_add_ps(near, far));
    return Vec3{sum[0], sum[1], sum[2]};
#else
    return Vec3{m * Vec4{p, 1.0f}};
#endif
}

#if defined(__SSE2__)
// Lanes x, y, z, w (glm's order), read as two halves: a quaternion passed by value or just
// written is often stored as two halves, and one wide read of two narrower writes waits for
// both to land instead of taking them as they are written.
inline __m128 lanesOf(const Quat& q) {
    const __m128 low = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&q.x));
    return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(&q.z));
}
#endif

// a * b, as glm's quaternion product: each component is a.w b.? plus three more terms, left to
// right, with the signs of the Hamilton product.
inline Quat multiply(const Quat& a, const Quat& b) {
#if defined(__SSE2__)
    const __m128 left = lanesOf(a);
    const __m128 right = lanesOf(b);
    const __m128 negateW = _mm_set_ps(-0.0f, 0.0f, 0.0f, 0.0f);
    // Lanes x, y, z, w of each term.
    const __m128 first = _mm_mul_ps(_mm_shuffle_ps(left, left, _MM_SHUFFLE(3, 3, 3, 3)), right);
    const __m128 second = _mm_mul_ps(_mm_shuffle_ps(left, left, _MM_SHUFFLE(0, 2, 1, 0)),
                                     _mm_shuffle_ps(right, right, _MM_SHUFFLE(0, 3, 3, 3)));
    const __m128 third = _mm_mul_ps(_mm_shuffle_ps(left, left, _MM_SHUFFLE(1, 0, 2, 1)),
                                    _mm_shuffle_ps(right, right, _MM_SHUFFLE(1, 1, 0, 2)));
    const __m128 fourth = _mm_mul_ps(_mm_shuffle_ps(left, left, _MM_SHUFFLE(2, 1, 0, 2)),
                                     _mm_shuffle_ps(right, right, _MM_SHUFFLE(2, 0, 2, 1)));
    const __m128 sum = _mm_sub_ps(
        _mm_add_ps(_mm_add_ps(first, _mm_xor_ps(second, negateW)), _mm_xor_ps(third, negateW)),
        fourth);
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, sum);
    return Quat{lanes[3], lanes[0], lanes[1], lanes[2]};
#else
    return a * b;
#endif
}

}  // namespace dw::world_math
