/*
 * Builds zip archives with libarchive and checks what orv::unzipInto writes, reports and refuses,
 * then checks that orv::zipFiles output survives a round trip. Archives for the unpacking tests
 * come from writeZip, which writes entries first and then patches the finished bytes through
 * setModeInCentralDirectory for the kinds it cannot write directly. Each test works inside its own
 * temporary home, with the unpack folder one level below it, so a file that lands beside that
 * folder can be looked for by name. Results are judged from the disk as well as from the returned
 * error and the names passed to the callback.
 */
#include "app/gallerydata/ShotZip.h"

#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"

#include "tests/support/TempHome.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sys/stat.h>

namespace {

// device and fifo are first written as regular files; only their mode in the central directory is
// changed afterwards.
enum class Kind { file, link, folder, device, fifo };

// For a folder the content is ignored, while for a device or FIFO it is written as ordinary file
// bytes.
struct Entry {
    std::string name;
    Kind kind { Kind::file };
    std::string content; // A file's bytes, or where a link points.
};

/// Sets the type and permission bits the central directory gives the entry named `name`, as an archive made
/// elsewhere may carry them (the writer here makes no device or FIFO entries).
void setModeInCentralDirectory(std::vector<std::uint8_t>& zip, const std::string& name, std::uint32_t mode)
{
    // Zip numbers are stored low byte first: the bytes 0x0b 0x00 read as 11. The caller must keep
    // at + 1 inside the buffer.
    auto little16 = [&](std::size_t at) { return std::size_t(zip[at]) | std::size_t(zip[at + 1]) << 8; };
    // A central directory record has 46 fixed bytes before its name, so this bound keeps every
    // fixed field read below in range. The scan goes byte by byte because records vary in length.
    for (std::size_t at = 0; at + 46 <= zip.size(); ++at) {
        if (std::memcmp(&zip[at], "PK\x01\x02", 4) != 0)
            continue;
        // The name's length is at offset 28 and the name itself starts at 46. Comparing it also
        // rejects signature bytes that happen to occur inside file data.
        auto length = little16(at + 28);
        if (at + 46 + length > zip.size() || std::string(reinterpret_cast<char*>(&zip[at + 46]), length) != name)
            continue;
        // The Unix mode occupies the upper half of the external attributes, a 32-bit field at
        // offset 38. S_IFCHR | 0644 is 0x21a4, so the field becomes 0x21a40000 and is stored as 00
        // 00 a4 21.
        std::uint32_t attributes = mode << 16;
        for (int i = 0; i < 4; ++i)
            zip[at + 38 + std::size_t(i)] = std::uint8_t(attributes >> (8 * i));
        // Only the first record of that name is changed; a later duplicate keeps its mode.
        return;
    }
    ADD_FAILURE() << "no central directory record for " << name;
}

/// A zip archive of the entries, written as given (hostile names included).
void writeZip(const std::filesystem::path& path, const std::vector<Entry>& entries)
{
    // The ASSERT_ macros need a function returning void, and a failing one leaves this helper
    // only, not the test that called it.
    auto* zip = archive_write_new();
    ASSERT_EQ(archive_write_set_format_zip(zip), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(zip, path.c_str()), ARCHIVE_OK);
    for (const auto& item : entries) {
        auto* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_mtime(entry, 1'700'000'000, 0);
        switch (item.kind) {
        case Kind::link:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, item.content.c_str());
            break;
        case Kind::folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        default:
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size has to be set before the header is written, because libarchive accepts no
            // more data for the entry than it declares.
            archive_entry_set_size(entry, la_int64_t(item.content.size()));
        }
        EXPECT_EQ(archive_write_header(zip, entry), ARCHIVE_OK) << item.name;
        // A link's content has already gone in as its target, so only regular entries, which
        // include devices and FIFOs at this point, get data.
        if (!item.content.empty() && archive_entry_filetype(entry) == AE_IFREG) {
            EXPECT_EQ(
                archive_write_data(zip, item.content.data(), item.content.size()), la_ssize_t(item.content.size()));
        }
        archive_entry_free(entry);
    }
    // Closing writes the central directory at the end of the file, so the bytes can be read back
    // and patched only after this.
    EXPECT_EQ(archive_write_close(zip), ARCHIVE_OK);
    archive_write_free(zip);
    auto bytes = pf::readFile(path).value();
    for (const auto& item : entries) {
        if (item.kind == Kind::device)
            setModeInCentralDirectory(bytes, item.name, S_IFCHR | 0644);
        if (item.kind == Kind::fifo)
            setModeInCentralDirectory(bytes, item.name, S_IFIFO | 0644);
    }
    ASSERT_FALSE(pf::writeFileAtomically(path, bytes).isError());
}

// The generator restarts from a fixed seed on each call, so runs are repeatable and two calls with
// the same size give identical bytes.
std::string noise(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = char(random());
    return bytes;
}

}

// Archives from outside: whatever they name or claim, nothing lands outside the folder, no link, device or FIFO is
// made, and the limits hold as the bytes come out.
TEST(ShotZipTest, HostileArchivesUnpackOnlyPlainFilesInsideTheFolderWithinTheLimits)
{
    test::TempHome home;
    // A sibling of the unpack folder: "../escaped.txt" would land in the home itself, and the
    // absolute name and the link both aim here.
    auto outside = home.path() / "outside";
    std::filesystem::create_directories(outside);
    // Lowers one limit and leaves the others at their defaults, so the case fails for the reason
    // it names.
    auto few = [](std::size_t entries) {
        orv::UnzipLimits limits;
        limits.maximumEntries = entries;
        return limits;
    };
    auto small = [](std::uint64_t bytes) {
        orv::UnzipLimits limits;
        limits.maximumTotalBytes = bytes;
        return limits;
    };
    // unpacked is compared in the order the names were reported, spelled as in the archive, after
    // the plainIfAny names are taken out.
    struct Case {
        const char* why;
        std::vector<Entry> entries;
        orv::UnzipLimits limits;
        bool succeeds;
        std::vector<std::string> unpacked; // Names reported, each a plain file in the folder.
        std::vector<std::string> absent; // Below the home folder.
        // Entries the reader may take as plain files (a FIFO's bytes) or leave out, but never makes as what they say.
        std::vector<std::string> plainIfAny {};
    };
    // Bad names and links are passed over and the call still succeeds, whereas a broken limit ends
    // it with an error but keeps the files already finished. With small(4000), a.png brings the
    // total to 3000 and stays; b.png would bring it to 6000, so it must not remain. In the link
    // case "link" is never made as a link, so link/through.txt lands in an ordinary folder of that
    // name.
    const Case cases[] = {
        { "a name climbing out", { { "../escaped.txt", Kind::file, "x" }, { "kept.txt", Kind::file, "kept" } }, {},
            true, { "kept.txt" }, { "escaped.txt" } },
        { "a name climbing out from a sub-folder",
            { { "in/../../escaped.txt", Kind::file, "x" }, { "in/kept.txt", Kind::file, "kept" } }, {}, true,
            { "in/kept.txt" }, { "escaped.txt" } },
        { "an absolute name", { { (outside / "absolute.txt").string(), Kind::file, "x" } }, {}, true, {},
            { "outside/absolute.txt" } },
        { "a link out, then a file through it",
            { { "link", Kind::link, outside.string() }, { "link/through.txt", Kind::file, "x" } }, {}, true,
            { "link/through.txt" }, { "outside/through.txt" } },
        { "a device and a FIFO",
            { { "device", Kind::device, "x" }, { "fifo", Kind::fifo, "x" }, { "kept.txt", Kind::file, "kept" } }, {},
            true, { "kept.txt" }, { "unpacked/device" }, { "fifo" } },
        { "a folder entry and a name with empty and current parts",
            { { "sub/", Kind::folder, "" }, { "sub//./kept.txt", Kind::file, "kept" } }, {}, true,
            { "sub//./kept.txt" }, {} },
        { "a bomb by ratio: 16 MB of nothing in a few kilobytes",
            { { "first.txt", Kind::file, "kept" }, { "bomb.plist", Kind::file, std::string(16u << 20, '\0') } }, {},
            false, { "first.txt" }, { "unpacked/bomb.plist" } },
        { "more entries than allowed",
            { { "1.txt", Kind::file, "1" }, { "2.txt", Kind::file, "2" }, { "3.txt", Kind::file, "3" },
                { "4.txt", Kind::file, "4" } },
            few(3), false, { "1.txt", "2.txt", "3.txt" }, { "unpacked/4.txt" } },
        { "more bytes than allowed, hardly compressed",
            { { "a.png", Kind::file, noise(3000) }, { "b.png", Kind::file, noise(3000) } }, small(4000), false,
            { "a.png" }, { "unpacked/b.png" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto zip = home.path() / "hostile.zip";
        auto folder = home.path() / "unpacked";
        // All cases share these paths, so files left by the previous case would otherwise count
        // for this one.
        std::filesystem::remove_all(folder);
        writeZip(zip, c.entries);
        std::vector<std::string> names;
        auto result = orv::unzipInto(
            zip, folder, [&](const std::string& name) { names.push_back(name); }, c.limits);
        EXPECT_EQ(!result.isError(), c.succeeds) << (result.isError() ? result.error().message : "");
        for (const auto& name : c.plainIfAny) {
            std::error_code error;
            // symlink_status looks at the entry itself; following a link would let one that points
            // to a regular file pass.
            auto status = std::filesystem::symlink_status(folder / name, error);
            EXPECT_TRUE(!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) << name;
            // Whether these names are reported is left open, so they are dropped before the exact
            // comparison below.
            std::erase(names, name);
        }
        if (!c.succeeds && result.isError()) {
            EXPECT_EQ(result.error().code, pf::ErrorCode::malformed);
            EXPECT_NE(result.error().message.find("too large"), std::string::npos) << result.error().message;
        }
        EXPECT_EQ(names, c.unpacked);
        for (const auto& name : names) {
            std::error_code error;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name, error)))
                << name;
            // Climbs from the file's parent to the unpack folder, so for in/kept.txt it checks
            // "in". The has_relative_path test ends the climb at the root should the folder never
            // be met.
            for (auto up = (folder / name).parent_path(); up != folder && up.has_relative_path(); up = up.parent_path())
                EXPECT_FALSE(std::filesystem::is_symlink(up, error)) << up;
        }
        for (const auto& name : c.absent) {
            std::error_code error;
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home.path() / name, error))) << name;
        }
        // Clears what a failing case may have left outside, so later cases are not blamed for it;
        // removing a file that is not there does nothing.
        std::filesystem::remove(outside / "absolute.txt");
        std::filesystem::remove(outside / "through.txt");
    }
}

// The order matters: the bogus archive runs while the folder does not exist yet, and the links are
// planted only afterwards. A link at the file's own name is replaced by a plain file, but a link
// standing in for a parent folder makes the whole call fail.
TEST(ShotZipTest, NoArchiveAndALinkAlreadyThereAreHandledSafely)
{
    test::TempHome home;
    auto folder = home.path() / "unpacked";
    ASSERT_FALSE(pf::writeFileAtomically(home.path() / "bogus.zip", std::string_view("this is no zip")).isError());
    auto bogus = orv::unzipInto(home.path() / "bogus.zip", folder, {});
    ASSERT_TRUE(bogus.isError());
    EXPECT_EQ(bogus.error().code, pf::ErrorCode::malformed);
    EXPECT_FALSE(pf::fileExists(folder)) << "nothing is written for a file that is no archive";

    // A link already at an entry's name, or in the way of its folder, is never written through.
    auto victim = home.path() / "victim.txt";
    ASSERT_FALSE(pf::writeFileAtomically(victim, std::string_view("mine")).isError());
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(victim, folder / "shot.plist");
    std::filesystem::create_directories(home.path() / "elsewhere");
    std::filesystem::create_symlink(home.path() / "elsewhere", folder / "sub");
    auto zip = home.path() / "shot.zip";
    writeZip(zip, { { "shot.plist", Kind::file, "record" } });
    ASSERT_FALSE(orv::unzipInto(zip, folder, {}).isError());
    EXPECT_EQ(pf::readTextFile(victim).value(), "mine");
    EXPECT_EQ(pf::readTextFile(folder / "shot.plist").value(), "record");
    // Reading the text follows links, so the content alone would not show that the link was
    // replaced.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "shot.plist"));

    writeZip(zip, { { "sub/shot.plist", Kind::file, "record" } });
    EXPECT_TRUE(orv::unzipInto(zip, folder, {}).isError()) << "a folder reached through a link is refused";
    EXPECT_FALSE(pf::fileExists(home.path() / "elsewhere" / "shot.plist"));
}

// What the export packs comes back whole, under its names, dated as asked (the format's first day for earlier dates).
TEST(ShotZipTest, PackedFilesUnpackWholeWithTheirDates)
{
    test::TempHome home;
    auto picture = home.path() / "1700000000.5.png";
    auto record = home.path() / "1700000000.5.plist";
    // The temporary string behind the view lives until the end of this full expression, so it
    // outlasts the write.
    ASSERT_FALSE(pf::writeFileAtomically(picture, std::string_view(noise(100'000))).isError());
    ASSERT_FALSE(pf::writeFileAtomically(record, std::string_view("record")).isError());
    auto calendar = pf::Calendar::gregorian();
    struct Case {
        pf::Date modified;
        pf::Date stored;
    };
    const Case cases[] = {
        { calendar.date(2023, 11, 14, 22, 13, 20), calendar.date(2023, 11, 14, 22, 13, 20) },
        { pf::Date { 0 }, calendar.date(1980, 1, 1, 0, 0, 0) },
    };
    for (const auto& c : cases) {
        auto zip = home.path() / "shot.zip";
        ASSERT_FALSE(orv::zipFiles({ picture, record }, zip, c.modified).isError());
        // Reads the archive with libarchive directly, so stored names and dates are checked
        // without relying on unzipInto.
        auto* reader = archive_read_new();
        archive_read_support_format_zip(reader);
        ASSERT_EQ(archive_read_open_filename(reader, zip.c_str(), 1 << 16), ARCHIVE_OK);
        archive_entry* entry = nullptr;
        std::vector<std::string> names;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            // The entry belongs to the reader and is reused for the next header, so the name is
            // copied out here.
            names.emplace_back(archive_entry_pathname(entry));
            // The format keeps even seconds.
            EXPECT_NEAR(double(archive_entry_mtime(entry)), c.stored.secondsSince1970, 1.0) << names.back();
        }
        archive_read_free(reader);
        // Entries keep the order the files were given in and carry only the file name, without its
        // folders.
        EXPECT_EQ(names, (std::vector<std::string> { picture.filename().string(), record.filename().string() }));

        auto folder = home.path() / "unpacked";
        // The folder is not emptied between the two passes, so the second one also unpacks over
        // files that already exist.
        ASSERT_FALSE(orv::unzipInto(zip, folder, {}).isError());
        EXPECT_EQ(pf::readFile(folder / picture.filename()).value(), pf::readFile(picture).value());
        EXPECT_EQ(pf::readTextFile(folder / record.filename()).value(), "record");
    }
    // An input that cannot be read fails the whole call and leaves no partial archive at the
    // destination.
    EXPECT_TRUE(orv::zipFiles({ home.path() / "missing.png" }, home.path() / "none.zip", {}).isError());
    EXPECT_FALSE(pf::fileExists(home.path() / "none.zip"));
}
