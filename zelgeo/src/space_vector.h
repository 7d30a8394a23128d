// Three-component vectors for the space geometry exports. The products evaluate in the
// same order as InnerProduct3 and OuterProduct3, so a formula written with them gives the
// same bits as one written with the exports.
#pragma once

#include <cmath>

namespace zelgeo {

struct Vec3 {
    double x, y, z;
};

inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator*(double s, Vec3 a) {
    return {s * a.x, s * a.y, s * a.z};
}

inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

inline bool IsZero(Vec3 a) {
    return a.x == 0.0 && a.y == 0.0 && a.z == 0.0;
}

inline bool operator==(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// v - v is 0 for every finite v and NaN otherwise: one comparison for three components.
inline bool IsFinite(Vec3 a) {
    return (a.x - a.x) + (a.y - a.y) + (a.z - a.z) == 0.0;
}

inline void Store(Vec3 a, double* x, double* y, double* z) {
    *x = a.x;
    *y = a.y;
    *z = a.z;
}

}  // namespace zelgeo
