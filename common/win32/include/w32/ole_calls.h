// The accessibility and COM calls, from libraries loaded by hand the first
// time a screen reader asks for an object, and kept for the process's life:
// imported, oleacc, ole32 and oleaut32 load with the program, some 25 ms of
// its start-up under Wine, for a window no reader may ever ask about.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace w32 {

struct OleCalls {
    HRESULT(WINAPI* coInitializeEx)(void*, DWORD) = nullptr;
    void(WINAPI* coUninitialize)() = nullptr;
    HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, IUnknown*) = nullptr;
    BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
};

// The calls, loading the three libraries from the system folder on the first
// use; null when any of them is missing.
const OleCalls* Ole();

// What VariantInit does, without importing it.
inline void EmptyVariant(VARIANT* v) {
    v->vt = VT_EMPTY;
}

} // namespace w32
