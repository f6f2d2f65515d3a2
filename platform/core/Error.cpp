/*
 * Turns error codes and whole errors into text; the stream operator takes the code's name from
 * errorCodeName() and adds the message.
 */
#include "platform/core/Error.h"

#include <ostream>

namespace pf {

const char* errorCodeName(ErrorCode code)
{
    // Left without a default so that a compiler can warn when an enumerator added to ErrorCode has
    // no case here.
    switch (code) {
    case ErrorCode::unknown:
        return "unknown";
    case ErrorCode::notFound:
        return "not found";
    case ErrorCode::alreadyExists:
        return "already exists";
    case ErrorCode::permissionDenied:
        return "permission denied";
    case ErrorCode::readOnly:
        return "read-only";
    case ErrorCode::diskFull:
        return "disk full";
    case ErrorCode::invalidArgument:
        return "invalid argument";
    case ErrorCode::malformed:
        return "malformed";
    case ErrorCode::unsupported:
        return "unsupported";
    case ErrorCode::unavailable:
        return "unavailable";
    case ErrorCode::notConfigured:
        return "not configured";
    case ErrorCode::cancelled:
        return "cancelled";
    case ErrorCode::timedOut:
        return "timed out";
    case ErrorCode::io:
        return "input/output error";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

std::ostream& operator<<(std::ostream& out, const Error& error)
{
    return out << "Error{" << errorCodeName(error.code) << ": " << error.message << "}";
}

}
