// Window classes registered once per program.
#include "w32/window_class.h"

namespace w32 {

bool RegisterClassOnce(HINSTANCE instance, const char* name, void (*fill)(WNDCLASSEXA& wc)) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(instance, name, &wc)) return true;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    fill(wc);
    return RegisterClassExA(&wc) != 0;
}

} // namespace w32
