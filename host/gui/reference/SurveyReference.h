// The reference the command fixed, as the host can rebuild it from what it saw: the drawing
// points it handed over as reference picks and the survey values typed into the reference
// dialog. It turns a drawing point into survey coordinates the way the command does (the
// drawing's Y/1000 as the northing X, X/1000 as the easting Y, turned by the rotation angle
// about the first reference point).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drawing/Drawing.h"

namespace zelsim::gui {

struct SurveyPoint {
    double x = 0;  // northing, metres
    double y = 0;  // easting, metres
};

class SurveyReference {
  public:
    // The first method: the origin's drawing point, its survey point and the rotation angle
    // in decimal degrees.
    static SurveyReference FromOrigin(Point2 drawn, SurveyPoint known, double rotationDeg);
    // The second method: two known points; nullopt when they coincide in either frame.
    static std::optional<SurveyReference> FromKnownPoints(Point2 drawn1, SurveyPoint known1,
                                                          Point2 drawn2, SurveyPoint known2);

    SurveyPoint ToSurvey(Point2 drawing) const;
    double rotationDeg() const { return rotationDeg_; }

  private:
    Point2 drawn_;
    SurveyPoint known_;
    double rotationDeg_ = 0;
};

// The host's check of a two-known-points reference, as georeferencing tools show it: the
// distance between the two picks in the drawing (millimetres at full size, so metres are
// drawing millimetres / 1000) against the distance between the two survey points typed.
struct ReferenceCheck {
    double drawnMetres = 0;
    double surveyMetres = 0;
    double differenceMm = 0;  // drawing minus survey
    double ratio = 0;         // survey / drawing
};
// nullopt when the picks coincide (no ratio).
std::optional<ReferenceCheck> CheckKnownPoints(Point2 drawn1, SurveyPoint known1, Point2 drawn2,
                                               SurveyPoint known2);
// The check on one line, the same in the window and on `run`'s output; numbers as typed
// everywhere (a point, whatever the locale).
std::string ReferenceCheckText(const ReferenceCheck& check);

// A number as typed into a box (blanks around it allowed); nullopt when it is not one.
std::optional<double> TypedNumber(std::string_view text);

// An angle typed in the packed form D.MMSS (30.15205 is 30 degrees 15 minutes 20.5
// seconds) in decimal degrees; nullopt when the text is not a number.
std::optional<double> PackedDmsDegrees(std::string_view text);

}  // namespace zelsim::gui
