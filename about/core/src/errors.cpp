// Descriptions of the error numbers the About box reports.
#include "about/errors.h"

namespace about {

std::string ErrorDescription(int16_t number) {
    switch (number) {
    case kInvalidProcedureCall:
        return "Invalid procedure call or argument";
    case kOverflow:
        return "Overflow";
    case kOutOfMemory:
        return "Out of memory";
    case kSubscriptOutOfRange:
        return "Subscript out of range";
    case kBadFileNameOrNumber:
        return "Bad file name or number";
    case kFileNotFound:
        return "File not found";
    case kFileAlreadyOpen:
        return "File already open";
    case kDeviceIOError:
        return "Device I/O error";
    case kTooManyFiles:
        return "Too many files";
    case kDeviceUnavailable:
        return "Device unavailable";
    case kPermissionDenied:
        return "Permission denied";
    case kDiskNotReady:
        return "Disk not ready";
    case kPathFileAccessError:
        return "Path/File access error";
    case kPathNotFound:
        return "Path not found";
    default:
        return "Application-defined or object-defined error";
    }
}

} // namespace about
