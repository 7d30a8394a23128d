// Japan's plane rectangular coordinate systems: which of the 19 zones the survey X and Y
// are in, on which datum, and the EPSG numbers of its projected and geographic CRS. Plain
// data: nothing here needs a geodesy library.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelsim::geo {

// What the geographic edge refuses: one line, naming what it could not take.
class GeoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Datum { Jgd2011, Jgd2000 };

inline constexpr int kZoneCount = 19;

struct Zone {
    int number = 1;  // 1 to kZoneCount
    Datum datum = Datum::Jgd2011;
};

// Throws GeoError naming the number when it is not a zone.
Zone MakeZone(int number, Datum datum);
// "jgd2011" or "jgd2000" (any case); nullopt for anything else.
std::optional<Datum> ParseDatum(std::string_view text);
// "JGD2011", "JGD2000".
const char* DatumName(Datum datum);

// The zone's projected CRS: EPSG:6669 + N - 1 (JGD2011), EPSG:2443 + N - 1 (JGD2000).
int ProjectedEpsg(Zone zone);
// The datum's geographic CRS: EPSG:6668 (JGD2011), EPSG:4612 (JGD2000).
int GeographicEpsg(Zone zone);
// "EPSG:6677".
std::string EpsgText(int code);
// "JGD2011 第9系", as the window names a zone.
std::string ZoneName(Zone zone);

}  // namespace zelsim::geo
