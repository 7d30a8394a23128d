// A value of the core (a property, a record field) read into and written from the
// automation types of the generated interfaces.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>

#include "ComText.h"

namespace pelmora::com {

inline HRESULT ReadValue(const int32_t& v, LONG* out) {
    *out = v;
    return S_OK;
}
inline HRESULT ReadValue(const int16_t& v, SHORT* out) {
    *out = v;
    return S_OK;
}
inline HRESULT ReadValue(const double& v, DOUBLE* out) {
    *out = v;
    return S_OK;
}
inline HRESULT ReadValue(const std::string& v, BSTR* out) {
    *out = NewBstr(v);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

inline void WriteValue(int32_t& v, LONG in) {
    v = in;
}
inline void WriteValue(int16_t& v, SHORT in) {
    v = in;
}
inline void WriteValue(double& v, DOUBLE in) {
    v = in;
}
inline void WriteValue(std::string& v, BSTR in) {
    v = BstrText(in);
}

}  // namespace pelmora::com
