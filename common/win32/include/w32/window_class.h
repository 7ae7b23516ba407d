// Registering a window class of this program once: the first window of the
// class registers it, every later one finds it there.
#pragma once

#include <windows.h>

namespace w32 {

// Registers the class `name` of `instance`, with what `fill` sets besides
// its size, instance and name, unless it is registered already (`fill` is
// then not called). False when it is neither.
bool RegisterClassOnce(HINSTANCE instance, const char* name, void (*fill)(WNDCLASSEXA& wc));

} // namespace w32
