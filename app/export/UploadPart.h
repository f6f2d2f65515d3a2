#pragma once
// UploadPart: one byte range of a file uploaded in parts, with its PUT request and the reading of its bytes.

#include "platform/core/Result.h"
#include "platform/net/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orv {

/// A plain value. Every part but the last holds size / parts bytes; the last takes the remainder too.
struct UploadPart {
    /// Half-open: from `lower` up to, not including, `upper`.
    struct Range {
        int64_t lower { 0 };
        int64_t upper { 0 };
        bool operator==(const Range&) const = default;
    };

    UploadPart(std::string destinationURL, std::filesystem::path localURL, int64_t number, int64_t totalParts,
        int64_t totalSize, std::string mimeType);

    std::string destinationURL;
    std::filesystem::path localURL;
    int64_t number;
    int64_t totalParts;
    std::string mimeType;
    Range partRange;

    int64_t partSize() const { return partRange.upper - partRange.lower; }
    /// A PUT to the destination with "Content-Type" and "x-amz-acl" and no body; the caller adds the bytes and the
    /// authorisation.
    net::HttpRequest buildURLRequest() const;
    /// Fails when the file cannot be read or holds fewer bytes than the range.
    pf::Result<std::string> retrieveData() const;
};

}
