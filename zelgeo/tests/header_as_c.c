/* Proves the public header is plain C and that a C caller links and runs against it. */
#include "zelgeo.h"

int main(void) {
    double a = -360.0;
    NormalizeDegree(&a);
    return (SubKakudoD(0.0, 1.0) == 90.0 && a == 0.0) ? 0 : 1;
}
