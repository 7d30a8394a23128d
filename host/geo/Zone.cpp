/*
 * Maps a zone number and a datum to EPSG codes and display names by plain arithmetic. Only
 * MakeZone checks the range; the functions that take a Zone use its number as it stands.
 */
#include "Zone.h"

#include <cctype>

namespace zelsim::geo {

Zone MakeZone(int number, Datum datum) {
    if (number < 1 || number > kZoneCount)
        throw GeoError("the zone " + std::to_string(number) +
                       " is not a plane rectangular zone of Japan (1 to 19)");
    return {number, datum};
}

std::optional<Datum> ParseDatum(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "jgd2011") return Datum::Jgd2011;
    if (lower == "jgd2000") return Datum::Jgd2000;
    return std::nullopt;
}

const char* DatumName(Datum datum) {
    return datum == Datum::Jgd2000 ? "JGD2000" : "JGD2011";
}

int ProjectedEpsg(Zone zone) {
    // The codes follow the zone numbers without a gap: zone 9 on JGD2011 gives 6669 + 9 - 1 =
    // 6677.
    return (zone.datum == Datum::Jgd2000 ? 2443 : 6669) + zone.number - 1;
}

int GeographicEpsg(Zone zone) {
    return zone.datum == Datum::Jgd2000 ? 4612 : 6668;
}

std::string EpsgText(int code) {
    return "EPSG:" + std::to_string(code);
}

std::string ZoneName(Zone zone) {
    return std::string(DatumName(zone.datum)) + " 第" + std::to_string(zone.number) + "系";
}

}  // namespace zelsim::geo
