/*
 * Plain value types with public fields, plus a few scalar helpers, for geometry, colour and 2D
 * transforms. Operators return new values, and only the compound assignments change an object in
 * place. Affine2D works on Vector2 points and carries depth beside them as a simple sum. Equality
 * is exact field by field, so computed floats are better compared with mathf::Approximately. The
 * interpolating functions do not clamp t, so values outside 0..1 extrapolate.
 */
#pragma once
// Small value types for positions, sizes and colours, in the style the rest of
// the game uses (x/y/z fields, y up in the world).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 180 becomes pi. kRad2Deg goes the other way.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Expects a non-zero s; dividing by zero gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: test it against the squared radius, 25 for a
    // radius of 5.
    float SqrLength() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). Vectors no longer than 1e-6 have no usable
    // direction and give zero, which also avoids dividing by zero, so the result is not always of
    // length 1.
    Vector2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vector2{x / l, y / l} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise of a with y up.
    // (1, 0) and (0, 1) give 1, swapped they give -1.
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // From 0 to 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: mirrors the engine's implicit widening
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // Dropping z has to be asked for, while widening from Vector2 happens by itself with z = 0.
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Depth counts too: points with equal x and y but z 0 and 3 are 3 apart. Take xy() of both for
    // the distance in the plane.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Whole-number cells and points (map tiles, footprints with a value in z).
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

// Colour with float channels in 0..1.
struct Color {
    // The default is opaque white, which leaves the other colour unchanged under operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB
    static constexpr Color FromHex(uint32_t rgb, float a = 1) {
        // Each channel is shifted down to the low 8 bits and masked: 0xFF8000 gives 255, 128 and
        // 0, so about (1, 0.502, 0). Bits above the lower 24 are ignored; alpha comes only from a.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
    // Tints channel by channel, alpha included: two half-transparent colours give alpha 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

private:
    // Clamped first because converting an out-of-range float to uint8_t is undefined. The 0.5
    // rounds to nearest, so a byte passed through FromRGBA comes back the same, while 1.0 gives
    // 255.5, cut to 255.
    static uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// Axis-aligned rectangle: x/y is the lower-left corner (y up) unless a caller says otherwise.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower and left edges belong to the rectangle, the upper and right ones do not. With
    // neighbours at x 0 and 10, both 10 wide, a point at x = 10 is only in the second. A rectangle
    // of zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons, so touching edges do not overlap: for spans 0..10 and 10..20, 10 < 10
    // fails.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform (a c tx / b d ty) that also carries a z offset for depth sorting.
struct Affine2D {
    // The defaults form the identity. (a, b) is where the x axis goes and (c, d) where the y axis
    // goes.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and sizes rather than positions.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The result applies o first and then this one, so a parent goes on the left of its child. A
    // move by 10 in x times a scale of 2 takes (1, 0) to (12, 0); the other way round gives (22,
    // 0).
    Affine2D operator*(const Affine2D& o) const {
        Affine2D r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        r.tz = tz + o.tz;
        return r;
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        Affine2D r;
        // A transform squashed flat, such as one with a scale of 0, cannot be undone; the identity
        // is returned instead, with tz 0.
        if (std::fabs(det) < 1e-12f) return r;
        float inv = 1.0f / det;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // Sends the old translation through the inverted axes and negates it, so r.a to r.d must
        // be set first. Scale 2 with tx 10 gives a = 0.5 and tx = -5, taking 12 back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        r.tz = -tz;
        return r;
    }
    // Scale along the local axes (lengths of the basis vectors, sign from the determinant on x).
    Vector2 Scale() const {
        float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
        // A negative determinant means a mirror image. The sign goes on x whichever axis was
        // flipped: a = 2, d = -3 gives (-2, 3).
        if (a * d - b * c < 0) sx = -sx;
        return {sx, sy};
    }
    // The angle of the transformed x axis, within -180..180: a quarter turn has a = 0, b = 1 and
    // gives 90.
    float RotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }
    bool operator==(const Affine2D&) const = default;
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The result is not clamped: 25 between 10 and 20
// gives 1.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 1e-6, which keeps
    // comparisons near zero workable. Around 1000 it is 0.001.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough.
    // From 350 to 10: -340, then + 360 = 20. Exactly 180 or -180 stays as it is.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace mathf

}  // namespace engine
