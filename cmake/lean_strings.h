// Force-included into the shipped programs' C++ code. The runtime's strings
// are declared instantiated in its library, so a program that uses a few of
// their members links every member, both character types, and the exception
// classes they throw with. Instantiated here, only the members used are
// compiled in, and the linker drops the rest.
#pragma once
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
