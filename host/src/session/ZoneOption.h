// The options --zone N and --datum NAME of the subcommands that run the command: the plane
// rectangular zone of the survey coordinates. A zone out of range is not a usage error but
// a refused run (one line, status 1), so it is checked after parsing.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "Zone.h"

namespace zelsim {

struct ZoneOption {
    std::optional<int> number;
    std::string datum = "jgd2011";

    void Add(CLI::App* sub) {
        CLI::Option* zone = sub->add_option(
            "--zone", number, "the plane rectangular zone (1 to 19) of the survey coordinates");
        sub->add_option("--datum", datum, "the zone's datum: jgd2011 or jgd2000")
            ->capture_default_str()
            ->needs(zone);
    }

    // nullopt without --zone; throws geo::GeoError for a zone or datum that is not one.
    std::optional<geo::Zone> Resolve() const {
        if (!number) return std::nullopt;
        const auto d = geo::ParseDatum(datum);
        if (!d) throw geo::GeoError("the datum " + datum + " is not jgd2011 or jgd2000");
        return geo::MakeZone(*number, *d);
    }
};

}  // namespace zelsim
