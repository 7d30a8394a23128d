#include "ErrorReport.h"

#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "ComText.h"
#include "control/Dispatch.h"
#include "control/RuntimeError.h"
#include "control/TypeLibrary.h"
#include "text/platform/windows/WideText.h"

namespace pelmora::com {
namespace {

// The Japanese descriptions automation hosts show for the run-time error numbers, with the
// English text the core gives the same error.
struct Description {
    int32_t number;
    const char* text;
    const char* english;
};
const Description kDescriptions[] = {
    {kErrInvalidCall, "プロシージャの呼び出し、または引数が不正です。", nullptr},
    {kErrOverflow, "オーバーフローしました。", nullptr},
    {7, "メモリが不足しています。", "Out of memory"},
    {kErrSubscriptOutOfRange, "インデックスが有効範囲にありません。", nullptr},
    {kErrDivisionByZero, "0 で除算しました。", nullptr},
    {kErrTypeMismatch, "型が一致しません。", nullptr},
    {51, "内部エラーです。", "Internal error"},
    {91, "オブジェクト変数または With ブロック変数が設定されていません。",
     "Object variable or With block variable not set"},
};

bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The number's Japanese text, with the core's own detail when it says more than the
// standard text of the number. A user reads the description: a detail in Japanese (the
// command's own words) joins it, an English one (what went wrong inside, for whoever
// looks into it) goes to the debugger's output only.
std::string JapaneseDescription(int32_t number, const std::string& detail) {
    std::string text = "アプリケーション定義またはオブジェクト定義のエラーです。";
    const char* english = nullptr;
    for (const Description& d : kDescriptions) {
        if (d.number != number) continue;
        text = d.text;
        english = d.english;
    }
    const bool standard = detail.empty() || detail == StandardErrorDescription(number) ||
                          (english && detail == english);
    if (standard) return text;
    if (!Ascii(detail)) return text + "（" + detail + "）";
    const std::wstring line =
        L"Pelmora: error " + std::to_wstring(number) + L": " + windows::Widen(detail) + L"\n";
    ::OutputDebugStringW(line.c_str());
    return text;
}

}  // namespace

void SetErrorObject(REFIID iid, const std::string& description) {
    ICreateErrorInfo* create = nullptr;
    if (FAILED(::CreateErrorInfo(&create))) return;
    create->SetGUID(iid);
    BSTR source = NewBstr(kProgId);
    BSTR text = NewBstr(description);
    create->SetSource(source);
    create->SetDescription(text);
    ::SysFreeString(source);
    ::SysFreeString(text);
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        ::SetErrorInfo(0, info);
        info->Release();
    }
    create->Release();
}

HRESULT CurrentExceptionResult(REFIID iid) {
    try {
        throw;
    } catch (const RuntimeError& e) {
        SetErrorObject(iid, JapaneseDescription(e.number(), e.what()));
        return ControlError(e.number());
    } catch (const DispatchError& e) {
        const bool mismatch = e.code() == DispatchError::Code::TypeMismatch;
        SetErrorObject(
            iid, JapaneseDescription(mismatch ? kErrTypeMismatch : kErrInvalidCall, e.what()));
        return mismatch ? DISP_E_TYPEMISMATCH : DISP_E_MEMBERNOTFOUND;
    } catch (const std::bad_alloc&) {
        SetErrorObject(iid, JapaneseDescription(7, {}));
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        SetErrorObject(iid, JapaneseDescription(51, e.what()));
        return ControlError(51);
    } catch (...) {
        SetErrorObject(iid, JapaneseDescription(51, {}));
        return ControlError(51);
    }
}

}  // namespace pelmora::com
