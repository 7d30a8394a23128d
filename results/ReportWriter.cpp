/*
 * Turns the two known points and the measured points into report lines. The names are checked
 * separately from the writing, so a caller can refuse an unencodable one before a file is begun.
 * The input holds only views, so the strings and points behind it must outlive these calls.
 */
#include "results/ReportWriter.h"

#include "command/Func_1.h"
#include "command/NumberText.h"

namespace pelmora {
namespace {

using namespace Func_1;

std::string Angle(double degrees) {
    return FormatDms(DegToDms(degrees));
}

std::string Metres(double v) {
    return FormatFixed(v, 3);
}

}  // namespace

double BacksightDirection(const ReportInput& in) {
    return DirectionAngle(in.knownX1, in.knownY1, in.knownX2, in.knownY2);
}

std::optional<std::string> CheckReportNames(const ReportInput& in, Cp932Encoder& encoder) {
    // Tries the conversion into a scratch string and, if it fails, uses the returned byte offset
    // to quote the very character that did not fit.
    auto problem = [&](std::string_view what, std::string_view name) -> std::optional<std::string> {
        std::size_t bad = 0;
        std::string scratch;
        if (encoder.Append(name, scratch, &bad)) return std::nullopt;
        return std::string(what) + "の点名「" + std::string(name) + "」の「" +
               CharacterAt(name, bad) + "」はシフトJISで表せない文字です";
    };
    if (auto p = problem("器械点", in.knownName1)) return p;
    if (auto p = problem("後視点", in.knownName2)) return p;
    for (std::size_t i = 0; i < in.points.size(); ++i) {
        // Points are numbered from 1 in the message, so index 0 is reported as No 1. The first bad
        // name ends the check.
        if (auto p = problem("測定No " + std::to_string(i + 1) + " ", in.points[i].name))
            return *p + "。\r\n表で点名を修正してください";
    }
    return std::nullopt;
}

std::string ReportPointLine(std::string_view name, double included, double distance, double x,
                            double y, double direction) {
    return PadRight(name, 16) + PadLeft(Angle(included), 15) + PadLeft(Metres(distance), 12) +
           PadLeft(Metres(x), 13) + PadLeft(Metres(y), 13) + PadLeft(Angle(direction), 15);
}

// The backsight direction is an argument, so it is worked out before the first line goes to the
// sink.
void WriteReport(LineSink& sink, const ReportInput& in, double backsight) {
    sink.Line(std::string(34, ' ') + "放射逆計算計算書");
    sink.Line("");
    sink.Line("器械点  " + std::string(in.knownName1));
    sink.Line("X= " + Metres(in.knownX1));
    sink.Line("Y= " + Metres(in.knownY1));
    sink.Line("");
    sink.Line("後視点  " + std::string(in.knownName2));
    sink.Line("X= " + Metres(in.knownX2));
    sink.Line("Y= " + Metres(in.knownY2));
    sink.Line("     方向角= " + Angle(backsight));
    sink.Line("");
    sink.Line("    測点名            狭角         水平距離     X座標        Y座標         方向角");
    sink.Line("");
    for (const MeasuredPoint& p : in.points) {
        const double direction = DirectionAngle(in.knownX1, in.knownY1, p.surveyX, p.surveyY);
        const double distance = PointDistance(in.knownX1, in.knownY1, p.surveyX, p.surveyY);
        // The plain difference can be negative: a direction of 10 degrees with a backsight of 350
        // gives -340. It therefore goes through NormalizeAngle before it is formatted.
        double included = direction - backsight;
        NormalizeAngle(included);
        sink.Line(ReportPointLine(p.name, included, distance, p.surveyX, p.surveyY, direction));
        sink.Line("");
    }
}

}  // namespace pelmora
