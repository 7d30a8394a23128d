// The radial inverse-calculation report: known point 1 as the instrument point, known
// point 2 as the backsight, and for every measured point the included angle from the
// backsight, the horizontal distance, its survey coordinates and its direction angle.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command/MeasuredPoint.h"
#include "results/Cp932.h"
#include "results/LineSink.h"

namespace pelmora {

struct ReportInput {
    std::string_view knownName1;
    double knownX1 = 0;
    double knownY1 = 0;
    std::string_view knownName2;
    double knownX2 = 0;
    double knownY2 = 0;
    std::span<const MeasuredPoint> points;
};

// The direction from the instrument point to the backsight. Raises RuntimeError when the
// coordinates are out of range.
double BacksightDirection(const ReportInput& input);

// A name that code page 932 cannot hold, in words naming the point; nullopt when all fit.
std::optional<std::string> CheckReportNames(const ReportInput& input, Cp932Encoder& encoder);

// Lines 1 to 13, then a point line and an empty line for every point. A point whose values
// are out of range raises RuntimeError; the lines before it have been written.
void WriteReport(LineSink& sink, const ReportInput& input, double backsight);

// One point line of six columns (16, 15, 12, 13, 13, 15 characters).
std::string ReportPointLine(std::string_view name, double included, double distance, double x,
                            double y, double direction);

}  // namespace pelmora
