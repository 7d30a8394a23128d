// PROJ behind the port: one context and one transformation a zone, errors kept off stderr.
#include <proj.h>

#include <cmath>
#include <cstdio>

#include "GeoPort.h"

namespace zelsim::geo {
namespace {

// Falls back to the bare number when PROJ has no text for the error, so a message does not end in
// nothing.
std::string Reason(PJ_CONTEXT* ctx, int err) {
    const char* text = proj_context_errno_string(ctx, err);
    return text && *text ? text : "error " + std::to_string(err);
}

// The direction of the CRS's axis `index`, in lower case as PROJ names it ("north").
std::string AxisDirection(PJ_CONTEXT* ctx, const PJ* crs, int index) {
    PJ* cs = proj_crs_get_coordinate_system(ctx, crs);
    const char* direction = nullptr;
    std::string out;
    if (cs &&
        proj_cs_get_axis_info(ctx, cs, index, nullptr, nullptr, &direction, nullptr, nullptr,
                              nullptr, nullptr) &&
        direction)
        out = direction;
    // The name belongs to the coordinate system object, so it is copied into out before that
    // object goes.
    proj_destroy(cs);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

struct ZoneTransform::Impl {
    PJ_CONTEXT* ctx = nullptr;
    PJ* op = nullptr;
    // The transformation lives in the context and so goes first. Both pointers start as null, so a
    // constructor that throws half-way still cleans up through impl_, which is complete by then.
    ~Impl() {
        proj_destroy(op);
        proj_context_destroy(ctx);
    }
};

ZoneTransform::ZoneTransform(Zone zone) : zone_(zone), impl_(std::make_unique<Impl>()) {
    const std::string from = EpsgText(ProjectedEpsg(zone)), to = EpsgText(GeographicEpsg(zone));
    impl_->ctx = proj_context_create();
    if (!impl_->ctx) throw GeoError("PROJ could not start");
    proj_log_level(impl_->ctx, PJ_LOG_NONE);
    PJ_CONTEXT* ctx = impl_->ctx;
    PJ* source = proj_create(ctx, from.c_str());
    PJ* target = proj_create(ctx, to.c_str());
    // Failures are collected here and thrown at the end, so that source and target are released on
    // one path, whatever went wrong.
    std::string failure;
    if (!source || !target) {
        // With both CRSs unknown the message names the source.
        failure = "PROJ does not know " + (source ? to : from) + ": " +
                  Reason(ctx, proj_context_errno(ctx));
    } else {
        // Both CRSs in their own axis order, and that order checked rather than assumed:
        // no normalising for visualisation, so what goes in is (X, Y) and what comes out
        // is (latitude, longitude).
        if (AxisDirection(ctx, source, 0) != "north" || AxisDirection(ctx, source, 1) != "east" ||
            AxisDirection(ctx, target, 0) != "north" || AxisDirection(ctx, target, 1) != "east")
            failure = "the axes of " + from + " or " + to +
                      " are not northing/latitude first as expected";
        else if (!(impl_->op =
                       proj_create_crs_to_crs_from_pj(ctx, source, target, nullptr, nullptr)))
            failure = "PROJ has no transformation from " + from + " to " + to + ": " +
                      Reason(ctx, proj_context_errno(ctx));
    }
    // The finished transformation stands without the two CRS objects, so they go on success as
    // well.
    proj_destroy(source);
    proj_destroy(target);
    if (!failure.empty()) throw GeoError(failure);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ZoneTransform::~ZoneTransform() = default;

LatLon ZoneTransform::ToGeographic(double surveyX, double surveyY) const {
    // The error number stays on the transformation until reset; without this, one refused point
    // would make the next good one fail too.
    proj_errno_reset(impl_->op);
    // Height 0, and HUGE_VAL as PROJ's sign for no time given.
    const PJ_COORD out = proj_trans(impl_->op, PJ_FWD, proj_coord(surveyX, surveyY, 0, HUGE_VAL));
    const int err = proj_errno(impl_->op);
    if (err != 0) throw GeoError(Reason(impl_->ctx, err));
    const double lat = out.v[0], lon = out.v[1];
    // A second gate for results that come without an error number: PROJ marks a failed coordinate
    // with HUGE_VAL, which isfinite catches.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
        throw GeoError("no latitude and longitude");
    return {lat, lon};
}

// All or nothing: the first point that fails ends the run with its number, name and coordinates
// put in front of the reason. On success out[i] belongs to points[i], the pairing that
// WriteGeoJson relies on.
std::vector<LatLon> ToGeographic(const ZoneTransform& transform,
                                 const std::vector<GisPoint>& points) {
    std::vector<LatLon> out;
    out.reserve(points.size());
    for (const GisPoint& p : points) {
        try {
            out.push_back(transform.ToGeographic(p.surveyX, p.surveyY));
        } catch (const GeoError& e) {
            char xy[96];
            std::snprintf(xy, sizeof xy, "X %.3f m, Y %.3f m", p.surveyX, p.surveyY);
            throw GeoError("the point " + std::to_string(p.number) + " \"" + p.name + "\" (" + xy +
                           ") does not transform from " +
                           EpsgText(ProjectedEpsg(transform.zone())) +
                           " to latitude and longitude: " + e.what());
        }
    }
    return out;
}

}  // namespace zelsim::geo
