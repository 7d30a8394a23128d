// Latitude and longitude as the window shows them: decimal degrees with 8 decimals, and
// degrees, minutes and seconds.
#pragma once

#include <string>

namespace zelsim::geo {

// "36.11066023".
std::string DegreesText(double degrees);
// "36°06′38.3768″": seconds to 4 decimals (about 3 mm), rounded as a whole so that
// 59.99996″ carries into the minute; a minus sign in front of a negative angle.
std::string DmsText(double degrees);

}  // namespace zelsim::geo
