// The accessibility and COM entry points, looked up in their libraries on
// the first request and kept; none of them, or all.
#include "w32/ole_calls.h"

#include "w32/system_library.h"

namespace w32 {

const OleCalls* Ole() {
    return CallsOnce<OleCalls>([](OleCalls& c) -> bool {
        HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
        HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
        HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
        return FindProc(ole32, "CoInitializeEx", c.coInitializeEx) &
               FindProc(ole32, "CoUninitialize", c.coUninitialize) &
               FindProc(oleacc, "CreateStdAccessibleObject", c.createStdAccessibleObject) &
               FindProc(oleacc, "LresultFromObject", c.lresultFromObject) &
               FindProc(oleaut32, "SysAllocStringLen", c.sysAllocStringLen);
    });
}

} // namespace w32
