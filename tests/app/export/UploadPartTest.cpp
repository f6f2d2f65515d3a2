/*
 * Checks how a file is cut into numbered upload parts, how a part reads its bytes, and what HTTP
 * request it builds. Ranges follow from the index, part count and size handed to the constructor,
 * while the file itself is read when the data is asked for.
 */
#include "app/export/UploadPart.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using orv::UploadPart;

// The temporary stream closes at the end of its statement, so the bytes are on disk before the
// path is returned. A second call with the same folder truncates and replaces the file.
std::filesystem::path writeFile(const std::filesystem::path& folder, const std::string& bytes)
{
    auto path = folder / "movie.bin";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(UploadPartTest, FilesAreCutWithTheRemainderInTheLastPart)
{
    struct Case {
        int64_t size;
        int64_t parts;
        std::vector<UploadPart::Range> ranges;
        const char* why;
    };
    // Ranges are half-open. Ten bytes in three parts gives 10 / 3 = 3 per part, and the last part
    // runs on to 10; two bytes give 2 / 3 = 0, so the last part carries both.
    const Case cases[] = {
        { 10, 3, { { 0, 3 }, { 3, 6 }, { 6, 10 } }, "ten bytes in three" },
        { 2, 3, { { 0, 0 }, { 0, 0 }, { 0, 2 } }, "fewer bytes than parts" },
        { 0, 3, { { 0, 0 }, { 0, 0 }, { 0, 0 } }, "an empty file" },
        { 7, 1, { { 0, 7 } }, "one part is the whole file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (int64_t index = 0; index < c.parts; ++index) {
            UploadPart part("https://upload.example/p", "/f", index, c.parts, c.size, "image/jpg");
            EXPECT_EQ(part.partRange, c.ranges[static_cast<size_t>(index)]) << "part " << index;
        }
    }
}

TEST(UploadPartTest, ReadsItsBytesAndFailsOnAShortenedFile)
{
    test::TempHome home;
    auto file = writeFile(home.path(), "0123456789");
    UploadPart middle("https://upload.example/p", file, 1, 3, 10, "image/jpg");
    EXPECT_EQ(middle.retrieveData().value(), "345");
    // A declared size of 2 gives part 0 the range 0 to 0, which reads successfully although the
    // file holds ten bytes.
    UploadPart empty("https://upload.example/p", file, 0, 3, 2, "image/jpg");
    EXPECT_EQ(empty.retrieveData().value(), "");

    // The range 6 to 10 is fixed while the file still has ten bytes. Cutting the file to five
    // afterwards leaves the range past its end.
    UploadPart last("https://upload.example/p", file, 2, 3, 10, "image/jpg");
    writeFile(home.path(), "01234");
    EXPECT_TRUE(last.retrieveData().isError()) << "the file got shorter than the range";
    UploadPart gone("https://upload.example/p", home.path() / "missing.bin", 0, 1, 3, "image/jpg");
    EXPECT_TRUE(gone.retrieveData().isError());
}

TEST(UploadPartTest, ItsRequestIsAPutWithTheTypeAndAcl)
{
    UploadPart part("https://upload.example/p?sig=1", "/f", 0, 1, 3, "image/jpg");
    auto request = part.buildURLRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.url, "https://upload.example/p?sig=1");
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.headers, (Headers { { "Content-Type", "image/jpg" }, { "x-amz-acl", "private" } }));
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.timeoutSeconds, 60);
}

}
