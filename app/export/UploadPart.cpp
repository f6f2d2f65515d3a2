/*
 * Cuts a file into contiguous byte ranges and serves one of them per value. The constructor
 * settles the range by arithmetic alone, without touching the file; retrieveData later opens the
 * file and reads just that range. A file that has become too short in the meantime is therefore
 * noticed only when its bytes are read.
 */
#include "app/export/UploadPart.h"

#include <fmt/format.h>

#include <fstream>

namespace orv {

namespace {

UploadPart::Range byteRange(int64_t index, int64_t parts, int64_t fileSize)
{
    // Parts come one per upload address, so there is at least one; a count below that is read as one.
    parts = std::max<int64_t>(parts, 1);
    int64_t chunk = fileSize / parts;
    // The last part takes the remainder of the division so that no byte is left out: 10 bytes in 3
    // parts give 0 to 3, 3 to 6 and 6 to 10.
    int64_t length = index == parts - 1 ? chunk + fileSize % parts : chunk;
    int64_t start = index * chunk;
    return { start, std::min(fileSize, start + length) };
}

}

UploadPart::UploadPart(std::string destination, std::filesystem::path local, int64_t index, int64_t parts,
    int64_t totalSize, std::string type)
    : destinationURL(std::move(destination))
    , localURL(std::move(local))
    , number(index)
    , totalParts(parts)
    , mimeType(std::move(type))
    , partRange(byteRange(index, parts, totalSize))
{
}

net::HttpRequest UploadPart::buildURLRequest() const
{
    net::HttpRequest request { destinationURL };
    request.method = "PUT";
    request.timeoutSeconds = 60;
    request.headers = { { "Content-Type", mimeType }, { "x-amz-acl", "private" } };
    return request;
}

pf::Result<std::string> UploadPart::retrieveData() const
{
    std::ifstream file(localURL, std::ios::binary);
    if (!file)
        return pf::Error { pf::ErrorCode::notFound, fmt::format("{} cannot be opened", localURL.filename().string()) };
    // An index beyond the last part can start past the capped end and make partSize negative; it
    // is raised to 0 because the cast to size_t would turn it into a huge length.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(partSize(), 0)), '\0');
    file.seekg(partRange.lower);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The count read covers a failed seek as well as an early end of file. An empty part passes
    // with 0 of 0 bytes.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return pf::Error { pf::ErrorCode::io,
            fmt::format("{} is shorter than part {} of it", localURL.filename().string(), number + 1) };
    return bytes;
}

}
