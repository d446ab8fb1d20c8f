/*
 * Builds, combines and blends rotations as quaternions, and turns them into column-major matrices
 * that place points. A private 3x3 matrix links the two forms: toMatrix feeds eulerAngles and
 * Mat4::trs, while fromMatrix finishes lookRotation. Euler, slerp and lookRotation normalise
 * before returning, because the rotation formulas rely on unit length.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace engine {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    Vec3 a = axis.normalized();
    // A quaternion holds half the turn: 90 degrees about y gives h = 45 degrees, so y and w both
    // come out near 0.707.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(const Vec3& d) {
    // z is applied first, then x, then y: q = qy * qx * qz.
    Quat qx = angleAxis(d.x, {1, 0, 0});
    Quat qy = angleAxis(d.y, {0, 1, 0});
    Quat qz = angleAxis(d.z, {0, 0, 1});
    return (qy * qx * qz).normalized();
}

// The right operand rotates first, then this one, so swapping the operands generally gives a
// different rotation.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into v + 2w(u x v) + 2u x (u x v). This keeps the length of v only
// when the quaternion has unit length.
Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

namespace {
// Rotation matrix element r[row][col] of a unit quaternion.
struct Rot3 {
    float r[3][3];
};
// Expects a unit quaternion and does not check it; eulerAngles normalises before calling.
Rot3 toMatrix(const Quat& q) {
    Rot3 m;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    m.r[0][0] = 1 - 2 * (yy + zz);
    m.r[0][1] = 2 * (xy - wz);
    m.r[0][2] = 2 * (xz + wy);
    m.r[1][0] = 2 * (xy + wz);
    m.r[1][1] = 1 - 2 * (xx + zz);
    m.r[1][2] = 2 * (yz - wx);
    m.r[2][0] = 2 * (xz - wy);
    m.r[2][1] = 2 * (yz + wx);
    m.r[2][2] = 1 - 2 * (xx + yy);
    return m;
}
// Each branch solves first for a component that is large enough to divide by, so s stays well away
// from zero. A half turn about x has trace -1 and r[0][0] = 1, so the second branch gets s = 4 and
// x = 1, where the first would take the root of zero.
Quat fromMatrix(const Rot3& m) {
    float trace = m.r[0][0] + m.r[1][1] + m.r[2][2];
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m.r[2][1] - m.r[1][2]) / s;
        q.y = (m.r[0][2] - m.r[2][0]) / s;
        q.z = (m.r[1][0] - m.r[0][1]) / s;
    } else if (m.r[0][0] > m.r[1][1] && m.r[0][0] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[0][0] - m.r[1][1] - m.r[2][2]) * 2;
        q.w = (m.r[2][1] - m.r[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m.r[0][1] + m.r[1][0]) / s;
        q.z = (m.r[0][2] + m.r[2][0]) / s;
    } else if (m.r[1][1] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[1][1] - m.r[0][0] - m.r[2][2]) * 2;
        q.w = (m.r[0][2] - m.r[2][0]) / s;
        q.x = (m.r[0][1] + m.r[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m.r[1][2] + m.r[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + m.r[2][2] - m.r[0][0] - m.r[1][1]) * 2;
        q.w = (m.r[1][0] - m.r[0][1]) / s;
        q.x = (m.r[0][2] + m.r[2][0]) / s;
        q.y = (m.r[1][2] + m.r[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}
// Angles that differ from 360 by rounding noise read as 0, so a heading set
// to 0 reads back as 0 and not as 359.99998.
float tidyAngle(float deg) {
    deg = wrapDegrees360(deg);
    if (deg > 360.0f - 1e-4f) deg = 0.0f;
    return deg;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    Rot3 m = toMatrix(normalized());
    // Rounding can push the sine slightly past 1, and asin would then return NaN.
    float sx = clampf(-m.r[1][2], -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // The limit lies about 0.26 degrees from vertical; closer than that, both atan2 arguments
    // shrink towards zero and the angles turn to noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m.r[0][2], m.r[2][2]);
        ez = std::atan2(m.r[1][0], m.r[1][1]);
    } else {
        // Looking straight up or down: only the sum of y and z is defined; put it all in y.
        ey = std::atan2(-m.r[2][0], m.r[0][0]);
        ez = 0;
    }
    return {tidyAngle(ex * kRad2Deg), tidyAngle(ey * kRad2Deg), tidyAngle(ez * kRad2Deg)};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    if (r.lengthSquared() < 1e-12f) {
        // Forward parallel to up: any right axis perpendicular to forward will do.
        r = cross(Vec3{0, 0, 1}, f);
        // If forward runs along z as well, the previous cross product is also zero, so x takes its
        // place.
        if (r.lengthSquared() < 1e-12f) r = cross(Vec3{1, 0, 0}, f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising. It can differ from the up
    // passed in, which only has to fix the roll.
    Vec3 u = cross(f, r);
    Rot3 m;
    m.r[0][0] = r.x; m.r[1][0] = r.y; m.r[2][0] = r.z;
    m.r[0][1] = u.x; m.r[1][1] = u.y; m.r[2][1] = u.z;
    m.r[0][2] = f.x; m.r[1][2] = f.y; m.r[2][2] = f.z;
    return fromMatrix(m);
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the cap at 1 then
    // keeps acos in its domain.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(th) approach zero, so they are blended linearly and
    // normalised instead of divided by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}
Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
    Rot3 r = toMatrix(q);
    Mat4 out;
    for (int c = 0; c < 3; ++c) {
        // Each rotation column is one local axis, so scaling the whole column applies the scale
        // before the rotation.
        float sc = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) out.m[c * 4 + row] = r.r[row][c] * sc;
        out.m[c * 4 + 3] = 0;
    }
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

// The right operand applies first: parent * local takes a local point through the local matrix,
// then the parent's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vec3 Mat4::transformVector(const Vec3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = m[0], b = m[4], c = m[8];
    float d = m[1], e = m[5], f = m[9];
    float g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row serve twice: they give the determinant here and the first column
    // of the inverse below.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-20f) return r;  // degenerate (zero scale): identity is the least harmful answer
    float inv = 1.0f / det;
    float n[9] = {A * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv,
                  B * inv, (a * i - c * g) * inv,  -(a * f - c * d) * inv,
                  C * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv};
    // n is row-major of the inverse 3x3.
    r.m[0] = n[0]; r.m[4] = n[1]; r.m[8] = n[2];
    r.m[1] = n[3]; r.m[5] = n[4]; r.m[9] = n[5];
    r.m[2] = n[6]; r.m[6] = n[7]; r.m[10] = n[8];
    Vec3 t{m[12], m[13], m[14]};
    // Undoing the move happens before undoing rotation and scale, so the new translation is the
    // inverted 3x3 part applied to -t.
    r.m[12] = -(r.m[0] * t.x + r.m[4] * t.y + r.m[8] * t.z);
    r.m[13] = -(r.m[1] * t.x + r.m[5] * t.y + r.m[9] * t.z);
    r.m[14] = -(r.m[2] * t.x + r.m[6] * t.y + r.m[10] * t.z);
    return r;
}

float wrapDegrees360(float d) {
    // fmod keeps the sign of its input: -90 stays -90 and the next line makes it 270.
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, which would break
    // the half-open range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float wrapDegrees180(float d) {
    float r = wrapDegrees360(d);
    // 270 becomes -90, while exactly 180 stays positive.
    if (r > 180.0f) r -= 360.0f;
    return r;
}

}  // namespace engine
