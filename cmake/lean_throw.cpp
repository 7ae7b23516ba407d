// The shipped programs' own throwers for the C++ runtime's checks (a size past
// what a container can hold, a position past a string's end, ...). The
// runtime's are all in one object, and the exception classes they build keep
// their message in a string type of the old ABI: linking them pulls both ABIs'
// strings, wide and narrow, into every executable (some 70 KB). These throw the
// same thing to every handler the programs have (std::exception, and
// std::bad_alloc for memory), with the message as it is given.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class RuntimeCheckFailed : public std::exception {
  public:
    explicit RuntimeCheckFailed(const char* what) : what_(what ? what : "runtime check failed") {}
    const char* what() const noexcept override { return what_; }

  private:
    const char* what_; // the runtime passes literals
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw std::bad_exception();
}
void __throw_bad_alloc() {
    throw std::bad_alloc();
}
void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
void __throw_bad_cast() {
    throw std::bad_cast();
}
void __throw_bad_typeid() {
    throw std::bad_typeid();
}
void __throw_logic_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_domain_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_invalid_argument(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_length_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_out_of_range(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_out_of_range_fmt(const char* what, ...) {
    throw RuntimeCheckFailed(what);
}
void __throw_runtime_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_range_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_overflow_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_underflow_error(const char* what) {
    throw RuntimeCheckFailed(what);
}
void __throw_system_error(int) {
    throw RuntimeCheckFailed("system error");
}

} // namespace std
