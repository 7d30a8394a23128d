// Arithmetic expressions typed by the user: the climbing parser for the usual texts, the
// operator precedence stack for those nested deeper than it descends.
#include "expression_parsers.h"
#include "zelgeo.h"

namespace ex = zelgeo::expression;

extern "C" {

ZELGEO_API int ZELGEO_CALL ParseString(const char* text, double* result) {
    if (result != nullptr) *result = 0.0;
    if (text == nullptr) return 0;
    double value = 0.0;
    int status = ex::EvaluateByClimbing(text, value);
    if (status == ex::kTooDeep) status = ex::EvaluateByReduction(text, value);
    if (status == 0 && result != nullptr) *result = value;
    return status;
}

}  // extern "C"
