// Reading an accessible object back in tests: the VARIANT that names a child
// and the BSTRs the object hands out, which the caller owns.
#pragma once

#include <oleauto.h>
#include <windows.h>

#include <string>

namespace w32test {

inline VARIANT ChildId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes the string as UTF-8 and frees it; "(none)" when there was none.
inline std::string TakeText(BSTR b) {
    if (!b) return "(none)";
    const int n = static_cast<int>(SysStringLen(b));
    std::string s(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, b, n, nullptr, 0, nullptr, nullptr)),
        '\0');
    if (!s.empty())
        WideCharToMultiByte(CP_UTF8, 0, b, n, &s[0], static_cast<int>(s.size()), nullptr, nullptr);
    SysFreeString(b);
    return s;
}

} // namespace w32test
