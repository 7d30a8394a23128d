// Survey geometry and angle text of the measurement command.
//
// Survey frame: X is the northing and Y the easting (metres); a direction angle is in
// degrees from +X towards +Y. Angles typed or shown to the user are packed D.MMSS values
// (30.15205 is 30 degrees 15 minutes 20.5 seconds), shown as DDD-MM-SS.SS.
//
// Every floating-point step is checked: an overflow or an invalid operation (a NaN or an
// infinity where a finite value is needed) raises the numbered run-time error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora::Func_1 {

// pi as the command has always used it: the double of the literal 3.14159265358979.
inline constexpr double kPi = 3.14159265358979;

// One turn each way, no loop: 360 stays 360, 720 becomes 360, -400 becomes -40.
// The result is also stored back into `a`.
double NormalizeAngle(double& a);

// Packed D.MMSS to decimal degrees: 30.15 gives 30.25.
double DmsToDeg(double x);

// Decimal degrees to packed D.MMSS: 30.25 gives 30.15.
double DegToDms(double x);

// Direction angle from (x1, y1) to (x2, y2) in [0, 360); 0 for the same point.
double DirectionAngle(double x1, double y1, double x2, double y2);

double PointDistance(double x1, double y1, double x2, double y2);

// Northing and easting of the point at distance d and direction a (degrees) from x0 / y0.
double PolarX(double x0, double a, double d);
double PolarY(double y0, double a, double d);

// DDD-MM-SS.SS text of a packed angle; degrees filled to three characters with spaces
// in front, seconds rounded to hundredths with their carries into minutes and degrees.
std::string FormatDms(double x);

// The same text for a packed angle of either sign: the size formatted as FormatDms formats
// a positive angle (so the carries never leave 60 seconds or minutes), with a minus sign
// in front of the degrees unless the text shows zero. -0.2959999999 gives " -0-30-00.00".
std::string FormatSignedDms(double x);

// Trims spaces from both ends of the text, then fills it to `width` characters (code
// points of UTF-8) with spaces in front (PadLeft) or behind (PadRight). A text as long as
// the width or longer comes back whole.
std::string PadLeft(std::string_view v, std::int32_t width);
std::string PadRight(std::string_view v, std::int32_t width);
// Numbers are first written as the platform's plain number text (up to 15 significant
// digits, no trailing zeros).
std::string PadLeft(double v, std::int32_t width);
std::string PadRight(double v, std::int32_t width);

}  // namespace pelmora::Func_1
