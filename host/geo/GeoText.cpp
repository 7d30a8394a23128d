/*
 * Formats an angle as decimal degrees or as degrees, minutes and seconds, each with fixed
 * decimals.
 */
#include "GeoText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zelsim::geo {

std::string DegreesText(double degrees) {
    char text[48];
    std::snprintf(text, sizeof text, "%.8f", degrees);
    return text;
}

std::string DmsText(double degrees) {
    // Whole ten-thousandths of a second, so that the rounding carries through.
    constexpr std::int64_t kPerSecond = 10000;
    // 35.99999999999 gives 1296000000 units, so it prints as 36°00′00.0000″ and never as 60
    // seconds.
    const auto units =
        static_cast<std::int64_t>(std::llround(std::fabs(degrees) * 3600 * kPerSecond));
    const std::int64_t d = units / (3600 * kPerSecond);
    const std::int64_t m = units / (60 * kPerSecond) % 60;
    const std::int64_t s = units % (60 * kPerSecond);
    char text[64];
    // The units hold only the magnitude, so the sign comes from the input; a negative angle that
    // rounds to zero gets no minus.
    std::snprintf(text, sizeof text, "%s%lld°%02lld′%02lld.%04lld″",
                  degrees < 0 && units > 0 ? "-" : "", static_cast<long long>(d),
                  static_cast<long long>(m), static_cast<long long>(s / kPerSecond),
                  static_cast<long long>(s % kPerSecond));
    return text;
}

}  // namespace zelsim::geo
