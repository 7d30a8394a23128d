#include "control/RuntimeError.h"

namespace pelmora {
namespace {

struct Description {
    int32_t number;
    const char* text;
};

// What the user reads, after the number, when a step fails.
constexpr Description kDescriptions[] = {
    {kErrInvalidCall, "呼び出しまたは引数が正しくありません"},
    {kErrOverflow, "オーバーフローしました"},
    {kErrOutOfMemory, "メモリが足りません"},
    {kErrSubscriptOutOfRange, "添字が範囲を外れています"},
    {kErrDivisionByZero, "0 で割ろうとしました"},
    {kErrTypeMismatch, "型が合いません"},
    {kErrInternal, "内部エラーが起きました"},
    {kErrObjectNotSet, "オブジェクトが設定されていません"},
};

constexpr const char* kOtherError = "実行時エラーが起きました";

}  // namespace

std::string StandardErrorDescription(int32_t number) {
    for (const Description& d : kDescriptions)
        if (d.number == number) return d.text;
    return kOtherError;
}

RuntimeError::RuntimeError(int32_t number, const std::string& detail)
    : std::runtime_error(detail.empty() ? StandardErrorDescription(number)
                                        : StandardErrorDescription(number) + "：" + detail),
      number_(number) {}

}  // namespace pelmora
