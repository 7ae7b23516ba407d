// The shipped programs' handler for an exception that nothing catches. The
// C++ runtime's default prints the exception's demangled type name to the
// standard error stream first, which pulls the whole name demangler (some
// 46 KB) into every executable; a windowed program has no such stream to
// show it on, so it ends the same way without the message.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
