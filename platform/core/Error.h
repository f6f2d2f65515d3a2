#pragma once
// The error value that every expected failure of the program carries.

#include <iosfwd>
#include <string>

namespace pf {

enum class ErrorCode {
    unknown,
    notFound, // A file, key, record or device that is not there.
    alreadyExists,
    permissionDenied,
    readOnly,
    diskFull,
    invalidArgument, // Input the caller should not have passed (a negative size, a NaN angle).
    malformed, // Data that does not parse: a damaged file, a hostile archive, a bad reply.
    unsupported,
    unavailable, // A service, device or network that cannot be reached here.
    notConfigured, // A feature whose key or setting is empty.
    cancelled,
    timedOut,
    io,
};

const char* errorCodeName(ErrorCode);

struct Error {
    ErrorCode code { ErrorCode::unknown };
    std::string message;

    bool operator==(const Error&) const = default;
};

std::ostream& operator<<(std::ostream&, const Error&);

}
