/* A consumer of the installed zelgeo: the diagonals of the square (0, 0)-(2, 2) cross at
 * (1, 1), inside both segments. */
#include <stdio.h>

#include "zelgeo.h"

int main(void) {
    double x = 0, y = 0;
    const short where = GetIntersection(0, 0, 2, 2, 0, 2, 2, 0, &x, &y);
    printf("zelgeo %s: %d (%g, %g)\n", ZELGEO_VERSION_STRING, where, x, y);
    return where == 1 && x == 1 && y == 1 ? 0 : 1;
}
