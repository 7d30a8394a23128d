// A short walk through the geometry service library, as an add-on command would use it.
#include <cstdio>
#include <initializer_list>

#include "zelgeo.h"

int main() {
    std::printf("zelgeo %s\n", ZELGEO_VERSION_STRING);

    std::printf("\nDirection angles of the four axes (degrees and radians):\n");
    const double axes[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& v : axes) {
        // Both functions get the same vector, so the two columns show one angle in different
        // units.
        std::printf("  (%2g, %2g)  %6.1f deg  %.15f rad\n", v[0], v[1], SubKakudoD(v[0], v[1]),
                    SubKakudo(v[0], v[1]));
    }

    std::printf("\nAngles brought into [0, 360]:\n");
    // Multiples of 360 are included because they fall on the ends of the range.
    for (double a : {725.0, -0.5, 720.0, -360.0, 360.0}) {
        double v = a;
        // The angle is changed in place, so a copy keeps the input for printing.
        NormalizeDegree(&v);
        std::printf("  %8.2f -> %6.2f\n", a, v);
    }

    double cx, cy, cz;
    // The expected output is (0, 0, 1), then lengths 5 and 7.
    OuterProduct3(&cx, &cy, &cz, 1, 0, 0, 0, 1, 0);
    std::printf("\nX x Y = (%g, %g, %g), |(3, 4)| = %g, |(2, 3, 6)| = %g\n", cx, cy, cz,
                GetVectorLength2(3, 4), GetVectorLength3(2, 3, 6));
    return 0;
}
