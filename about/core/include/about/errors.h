// Failures of the About box's core: a VB-style error number with its
// description, and the small Result type the core returns instead of throwing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace about {

// The numbers the About box reports; the Win32 side maps its own error codes
// onto them so that the box reads the same on every platform.
enum ErrorNumber : int16_t {
    kInvalidProcedureCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kFileAlreadyOpen = 55,
    kDeviceIOError = 57,
    kTooManyFiles = 67,
    kDeviceUnavailable = 68,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
};

// The description shown for an error number, e.g. 53 -> "File not found".
// Numbers outside the table get the generic "Application-defined or
// object-defined error".
std::string ErrorDescription(int16_t number);

struct Failure {
    explicit Failure(int16_t number_) : Number(number_) {}
    int16_t Number;
    std::string Description() const { return ErrorDescription(Number); }
    friend bool operator==(const Failure& a, const Failure& b) { return a.Number == b.Number; }
};

// Success (empty) or the failure of an operation without a result.
using Status = std::optional<Failure>;

// A value or the failure that prevented it.
template <typename T> class Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(failure) {}

    bool ok() const { return value_.has_value(); }
    // Precondition: ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    // Precondition: !ok().
    Failure failure() const { return failure_; }

  private:
    std::optional<T> value_;
    Failure failure_{0};
};

} // namespace about
