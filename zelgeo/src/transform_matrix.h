// 4x4 transforms in row-vector form: a point is the row [x y z 1] times the matrix, so a
// transform built as G = G * M applies its elementary matrices in the order written.
#pragma once

namespace zelgeo {

struct Transform {
    double m[4][4];
};

inline Transform Identity() {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

inline Transform Translation(double dx, double dy, double dz) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {dx, dy, dz, 1}}};
}

// Rotations by the angle whose sine is s and cosine c.
inline Transform RotationX(double s, double c) {
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

inline Transform RotationY(double s, double c) {
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

inline Transform RotationZ(double s, double c) {
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

inline Transform operator*(const Transform& a, const Transform& b) {
    Transform r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

// Transforms the point in place: [x y z 1] * g.
inline void Apply(const Transform& g, double* x, double* y, double* z) {
    const double px = *x, py = *y, pz = *z;
    *x = px * g.m[0][0] + py * g.m[1][0] + pz * g.m[2][0] + g.m[3][0];
    *y = px * g.m[0][1] + py * g.m[1][1] + pz * g.m[2][1] + g.m[3][1];
    *z = px * g.m[0][2] + py * g.m[1][2] + pz * g.m[2][2] + g.m[3][2];
}

}  // namespace zelgeo
