/*
 * Checks how time zones are read from TZif files and POSIX rule strings, and how those files
 * combine with ICU's zones and the host's TZ setting. RawTzif describes a file, bytesOf turns it
 * into bytes, and writeZone stores them in a temporary folder that ScopedTimeZoneDatabase makes
 * the database, where TimeZone looks them up by id. The damage tests hand the bytes straight to
 * parseTzif instead. The last two tests use no temporary database.
 */
#include "platform/core/TimeZoneDatabase.h"

#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TimeZone.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The parts of a TZif file as its bytes hold them, so a test can write a sound one or damage any part.
struct RawTzif {
    // Written as it stands: an ASCII digit, or a zero byte for version one, for which bytesOf
    // writes a single block and no footer.
    char version { '2' };
    std::vector<std::int64_t> times;
    // Runs parallel to times: indices[i] is the position in types of the local time that begins at
    // times[i].
    std::vector<std::uint8_t> indices;
    struct Type {
        // Seconds east of GMT, so -3600 is an hour behind it.
        std::int32_t offset;
        std::uint8_t isDst;
        // A byte position in abbreviations, not the number of a name: after "LMT" and its NUL, the
        // second name is at 4.
        std::uint8_t abbreviationIndex;
    };
    std::vector<Type> types;
    std::string abbreviations; ///< NUL-terminated names, one after the other
    std::uint32_t leapCount { 0 };
    std::string footer;
    bool footerEnds { true };
    /// Counts the last header gives instead of the true ones.
    std::optional<std::uint32_t> timeCount;
    std::optional<std::uint32_t> typeCount;
};

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Highest byte first, as the format wants: 0x00012345 gives 00 01 23 45. The shift has to be
    // signed, since the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put64(std::vector<std::uint8_t>& out, std::int64_t value)
{
    // Made unsigned before the shift, so a negative time keeps its two's complement bits: -1 gives
    // two words of ffffffff.
    put32(out, static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    put32(out, static_cast<std::uint32_t>(value));
}

// Writes a 44-byte header (4 + 1 + 15 + six counts of 4) and then the data in the order the format
// fixes. Whether times take 8 bytes and whether this is the last block are separate choices,
// because the one block of a version-one file is last and yet narrow.
void putBlock(std::vector<std::uint8_t>& out, const RawTzif& raw, bool wide, bool lastBlock)
{
    for (char c : std::string_view("TZif"))
        out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(raw.version));
    out.insert(out.end(), 15, 0);
    put32(out, 0); // isutcnt
    put32(out, 0); // isstdcnt
    put32(out, raw.leapCount);
    // False counts go into the last block alone, so in a file of two blocks the first stays sound
    // and a reader can get past it to the damaged one.
    put32(out, lastBlock && raw.timeCount ? *raw.timeCount : std::uint32_t(raw.times.size()));
    put32(out, lastBlock && raw.typeCount ? *raw.typeCount : std::uint32_t(raw.types.size()));
    put32(out, std::uint32_t(raw.abbreviations.size()));
    for (auto time : raw.times) {
        // A narrow block keeps the low 32 bits of a time. For the "big bang" of -(2^59) these are
        // all zero, so it becomes 0, which still comes before 946684800 and leaves the times in
        // order.
        if (wide)
            put64(out, time);
        else
            put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(time)));
    }
    out.insert(out.end(), raw.indices.begin(), raw.indices.end());
    // Written field by field to give the file's six bytes per type; the struct itself takes up
    // more in memory because of padding.
    for (const auto& type : raw.types) {
        put32(out, static_cast<std::uint32_t>(type.offset));
        out.push_back(type.isDst);
        out.push_back(type.abbreviationIndex);
    }
    for (char c : raw.abbreviations)
        out.push_back(static_cast<std::uint8_t>(c));
    // Each record is an instant followed by a running total: a leapCount of 2 gives totals of 1
    // and 2. A record takes 12 bytes in a wide block and 8 in a narrow one.
    for (std::uint32_t i = 0; i < raw.leapCount; ++i) {
        if (wide)
            put64(out, 78796800 + i);
        else
            put32(out, 78796800 + i);
        put32(out, i + 1);
    }
}

std::vector<std::uint8_t> bytesOf(const RawTzif& raw)
{
    std::vector<std::uint8_t> out;
    // Tests for the zero byte, not the digit '0'.
    if (raw.version == 0) {
        putBlock(out, raw, false, true);
        return out;
    }
    // Later versions hold the data twice, first with 4-byte times and then with 8-byte ones. The
    // footer follows the second block, between two newlines.
    putBlock(out, raw, false, false);
    putBlock(out, raw, true, true);
    out.push_back('\n');
    for (char c : raw.footer)
        out.push_back(static_cast<std::uint8_t>(c));
    if (raw.footerEnds)
        out.push_back('\n');
    return out;
}

/// A zone of two local times: -1 h, then from the year 2000 the local time `after`, then the footer's rule.
RawTzif zoneFrom2000(std::string footer, const pf::LocalTimeType& after)
{
    RawTzif raw;
    raw.times = { 946684800 };
    raw.indices = { 1 };
    // Type 0 is the local time before the first transition. Type 1 starts with that transition and
    // finds its name at byte 4.
    raw.types = { { -3600, 0, 0 }, { after.secondsFromGmt, std::uint8_t(after.isDst), 4 } };
    // The explicit length keeps the NUL inside the string. Without it the names would run
    // together, and index 4 would point into the middle of the second one.
    raw.abbreviations = std::string("LMT\0", 4) + after.abbreviation + std::string(1, '\0');
    raw.footer = std::move(footer);
    return raw;
}

/// The same, from a first transition at the "big bang" some files start with, long before any calendar's dates.
RawTzif zoneFromTheBigBang(std::string footer, const pf::LocalTimeType& after)
{
    RawTzif raw = zoneFrom2000(std::move(footer), after);
    // About 18 billion years before 1970. It goes in at the front because times must ascend.
    raw.times.insert(raw.times.begin(), -(std::int64_t(1) << 59));
    // Leads to type 0, the local time already in force, so this transition does not change the
    // clock.
    raw.indices.insert(raw.indices.begin(), 0);
    return raw;
}

/// A zone whose footer's rule holds at every instant.
RawTzif footerOnly(std::string footer, std::int32_t standardOffset)
{
    RawTzif raw;
    // With no transitions there is still one type, because a file without types is refused.
    raw.types = { { standardOffset, 0, 0 } };
    raw.abbreviations = std::string("STD\0", 4);
    raw.footer = std::move(footer);
    // Lets the cases cover a second version byte, since the zones with transitions keep '2'.
    raw.version = '3';
    return raw;
}

void writeZone(const std::filesystem::path& folder, const std::string& id, const std::vector<std::uint8_t>& bytes)
{
    // An id such as Europe/Paris contains a folder, which has to exist before the file can be
    // written.
    std::filesystem::create_directories((folder / id).parent_path());
    // A failed ASSERT here returns from this helper alone; the calling test carries on.
    ASSERT_FALSE(pf::writeFile(folder / id, bytes).isError());
}

}

TEST(TimeZoneDatabaseTest, PosixRulesRead)
{
    using Kind = pf::PosixTransitionDate::Kind;
    struct Case {
        const char* text;
        pf::LocalTimeType standard;
        std::optional<pf::LocalTimeType> daylight;
        // The values are kind, day, month, week and seconds from midnight: M3.4.4/26 gives 4, 3, 4
        // and 93600. The forms that count days of the year leave month and week at 1.
        pf::PosixTransitionDate start;
        pf::PosixTransitionDate end;
    };
    // Offsets in the text count westward, so CST6 is -6 h and IST-2 is +2 h. Daylight time without
    // an offset is an hour ahead of standard: EST5EDT gives -18000 and -14400. A date without a
    // time means 2:00, or 7200. A minus sign covers the whole time, so -1:15:30 is -(3600 + 900 +
    // 30) = -4530.
    const Case cases[] = {
        { "CST6", { -6 * 3600, false, "CST" }, std::nullopt, {}, {} },
        { "<+0530>-5:30", { 19800, false, "+0530" }, std::nullopt, {}, {} },
        { "<-03>3<-02>,M3.5.0/-1,M10.5.0/0", { -10800, false, "-03" }, pf::LocalTimeType { -7200, true, "-02" },
            { Kind::monthWeekDay, 0, 3, 5, -3600 }, { Kind::monthWeekDay, 0, 10, 5, 0 } },
        { "IST-2IDT,M3.4.4/26,M10.5.0", { 7200, false, "IST" }, pf::LocalTimeType { 10800, true, "IDT" },
            { Kind::monthWeekDay, 4, 3, 4, 26 * 3600 }, { Kind::monthWeekDay, 0, 10, 5, 7200 } },
        { "AAA3BBB2:30,J60,300/-1:15:30", { -10800, false, "AAA" }, pf::LocalTimeType { -9000, true, "BBB" },
            { Kind::julianWithoutLeapDay, 60, 1, 1, 7200 }, { Kind::dayOfYear, 300, 1, 1, -4530 } },
        { "EST5EDT,0/0,J365/25", { -18000, false, "EST" }, pf::LocalTimeType { -14400, true, "EDT" },
            { Kind::dayOfYear, 0, 1, 1, 0 }, { Kind::julianWithoutLeapDay, 365, 1, 1, 25 * 3600 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto rule = pf::parsePosixTimeZone(c.text);
        ASSERT_FALSE(rule.isError()) << rule.error().message;
        EXPECT_EQ(rule.value().standard, c.standard);
        EXPECT_EQ(rule.value().daylight, c.daylight);
        if (c.daylight) {
            EXPECT_EQ(rule.value().start, c.start);
            EXPECT_EQ(rule.value().end, c.end);
        }
    }
    // Daylight time begins on day 0 at 0:00 and ends on 31 December at 25:00 by the daylight
    // clock, which is midnight in standard time. The next year's daylight time starts at that very
    // instant, so standard time never applies.
    EXPECT_TRUE(pf::parsePosixTimeZone("EST5EDT,0/0,J365/25").value().isDaylightAllYear());
    EXPECT_FALSE(pf::parsePosixTimeZone("EST5EDT,M3.2.0,M11.1.0").value().isDaylightAllYear());

    // Several of these go one past a limit: month 13, week 6, weekday 7, day J0, day 366, hour
    // 168, offset hour 25 and minute 60. EST5EDT alone is refused because it names a daylight time
    // without saying when it holds.
    const char* refused[] = {
        "",
        "EST",
        "E5",
        "<AB>5",
        "EST25",
        "EST5EDT",
        "EST5EDT,M3.2.0",
        "EST5EDT,M13.1.0,M11.1.0",
        "EST5EDT,M3.6.0,M11.1.0",
        "EST5EDT,M3.2.7,M11.1.0",
        "EST5EDT,J0,J365",
        "EST5EDT,366,1",
        "EST5EDT,M3.2.0/168,M11.1.0",
        "EST5EDT,M3.2.0,M11.1.0x",
        "EST5:60",
        "<+05-5",
        "EST5EDT,M3.2.0,,M11.1.0",
    };
    for (const char* text : refused) {
        auto rule = pf::parsePosixTimeZone(text);
        ASSERT_TRUE(rule.isError()) << text;
        EXPECT_EQ(rule.error().code, pf::ErrorCode::malformed) << text;
    }
}

// The footer's rule carries a zone past its last transition: each case is an instant just before or at a change
// the rule makes, or a day well inside a season.
TEST(TimeZoneDatabaseTest, FootersRuleTheClockAfterTheLastTransition)
{
    struct Case {
        const char* footer;
        double instant;
        int seconds;
        // Follows the higher offset rather than the order of names in the rule. IST-1GMT0 names
        // the winter time second, yet summer at 3600 expects true and winter at 0 expects false.
        bool dst;
        const char* why;
    };
    // A change is given on the clock in force before it. 5 October 2025, 2:00 at +10 h is 4
    // October, 16:00 GMT, or 1759593600; 6 April, 3:00 at +11 h is 5 April, 16:00 GMT, or
    // 1743868800. An hour of -1 counts back from midnight: Sunday 30 March becomes Saturday 23:00
    // at -2 h, which is 1:00 GMT on Sunday, or 1743296400.
    const Case cases[] = {
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1736942400, 11 * 3600, true, "southern summer in January" },
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1752580800, 10 * 3600, false, "southern winter in July" },
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1759593600 - 1, 10 * 3600, false, "just before 5 October 2025, 2:00" },
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1759593600, 11 * 3600, true, "from 5 October 2025, 2:00" },
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1743868800 - 1, 11 * 3600, true, "just before 6 April 2025, 3:00" },
        { "AEST-10AEDT,M10.1.0,M4.1.0/3", 1743868800, 10 * 3600, false, "from 6 April 2025, 3:00 summer time" },
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1743296400 - 1, -7200, false, "before 29 March 2025, 23:00" },
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1743296400, -3600, true, "a negative hour: the Saturday before" },
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1761440400 - 1, -3600, true, "before 26 October 2025, 0:00" },
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1761440400, -7200, false, "from midnight of the last Sunday" },
        { "IST-2IDT,M3.4.4/26,M10.5.0", 1743120000 - 1, 7200, false, "before Friday 28 March 2025, 2:00" },
        { "IST-2IDT,M3.4.4/26,M10.5.0", 1743120000, 10800, true, "hour 26 of the fourth Thursday" },
        { "IST-2IDT,M3.4.4/26,M10.5.0", 1761433200, 7200, false, "from 26 October 2025, 2:00 summer time" },
        { "<-03>3<-02>,J60,J300", 1709269200 - 1, -10800, false, "before 1 March 2024 in a leap year" },
        { "<-03>3<-02>,J60,J300", 1709269200, -7200, true, "day 60 is 1 March even in a leap year" },
        { "<-03>3<-02>,J60,J300", 1730001600 - 1, -7200, true, "before 27 October 2024, 2:00" },
        { "<-03>3<-02>,J60,J300", 1730001600, -10800, false, "day 300 is 27 October, 29 February uncounted" },
        { "<-03>3<-02>,59,299", 1709182800 - 1, -10800, false, "before 29 February 2024, 2:00" },
        { "<-03>3<-02>,59,299", 1709182800, -7200, true, "day 59 counted from 0 is 29 February in 2024" },
        { "<-03>3<-02>,59,299", 1740805200 - 1, -10800, false, "before 1 March 2025, 2:00" },
        { "<-03>3<-02>,59,299", 1740805200, -7200, true, "and 1 March in 2025" },
        { "<+0530>-5:30", 1752580800, 19800, false, "no daylight-saving time" },
        { "IST-1GMT0,M10.5.0,M3.5.0/1", 1752580800, 3600, true, "negative saving: summer counts as daylight" },
        { "IST-1GMT0,M10.5.0,M3.5.0/1", 1736942400, 0, false, "negative saving: winter is standard time" },
        { "EST5EDT,0/0,J365/25", 1736942400, -4 * 3600, true, "daylight-saving time all year, in January" },
        { "EST5EDT,0/0,J365/25", 1752580800, -4 * 3600, true, "and in July" },
    };
    // The folder is declared first and so destroyed last, after the database has stopped pointing
    // at it.
    test::TemporaryFolder folder("tzdb");
    pf::ScopedTimeZoneDatabase database(folder.path());
    // Gives each file an id of its own, so that a zone read for one case cannot answer for
    // another.
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.footer) + ": " + c.why);
        auto rule = pf::parsePosixTimeZone(c.footer);
        ASSERT_FALSE(rule.isError());
        // Each rule after a transition in 2000 (and one at the big bang), and as the only rule of its zone.
        const auto& rules = rule.value();
        // The local time that the transition of 2000 leads to. It is the rule's standard time,
        // except where daylight time lasts all year and standard time never applies:
        // EST5EDT,0/0,J365/25 takes the type at -4 h.
        const auto& after2000 = rules.isDaylightAllYear() ? *rules.daylight : rules.standard;
        for (const auto& raw : { zoneFrom2000(c.footer, after2000), zoneFromTheBigBang(c.footer, after2000),
                 footerOnly(c.footer, rules.standard.secondsFromGmt) }) {
            const std::string id = "Test/Zone" + std::to_string(written++);
            writeZone(folder.path(), id, bytesOf(raw));
            auto zone = pf::TimeZone::named(id);
            ASSERT_FALSE(zone.isError()) << id;
            EXPECT_EQ(zone.value().secondsFromGmt(pf::Date { c.instant }), c.seconds) << id;
            EXPECT_EQ(zone.value().isDaylightSavingTime(pf::Date { c.instant }), c.dst) << id;
        }
    }
    // Before the transition of 2000, the zone's first local time.
    auto zone = pf::TimeZone::named("Test/Zone0").value();
    // Zone0 is the first file written, by zoneFrom2000 for the first case. One second before its
    // transition, type 0 at -3600 still holds.
    EXPECT_EQ(zone.secondsFromGmt(pf::Date { 946684800 - 1 }), -3600);
}

TEST(TimeZoneDatabaseTest, DamagedFilesAreRefused)
{
    const RawTzif sound = zoneFrom2000("<-03>3<-02>,M3.5.0/-1,M10.5.0/0", { -10800, false, "-03" });
    // The undamaged zone has to parse in both layouts, or the refusals below would prove nothing
    // about the damage.
    ASSERT_FALSE(pf::parseTzif(bytesOf(sound)).isError());
    RawTzif versionOne = sound;
    versionOne.version = 0;
    ASSERT_FALSE(pf::parseTzif(bytesOf(versionOne)).isError());

    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
    };
    // Applies one change to a fresh copy of the sound zone, so damage from one case does not reach
    // the next.
    auto damaged = [&](auto change) {
        RawTzif raw = sound;
        change(raw);
        return bytesOf(raw);
    };
    // The sound zone has types 0 and 1, so a transition to type 2 is the first that leads nowhere.
    // Its names take 8 bytes, "LMT" and "-03" with a NUL each, so index 8 is the first outside
    // them, and overwriting the last byte leaves "-03" without an end.
    std::vector<Case> cases = {
        { "no bytes", {} },
        { "not a TZif file",
            [] {
                std::vector<std::uint8_t> bytes(100, 'x');
                return bytes;
            }() },
        { "an unknown version", damaged([](RawTzif& raw) { raw.version = '9'; }) },
        { "more transitions than bytes", damaged([](RawTzif& raw) { raw.timeCount = 1000; }) },
        { "a huge transition count", damaged([](RawTzif& raw) { raw.timeCount = 0xffffffff; }) },
        { "a huge type count", damaged([](RawTzif& raw) { raw.typeCount = 0xffffffff; }) },
        { "no local time types", damaged([](RawTzif& raw) {
             // Transitions go together with the types; otherwise the file would also be wrong for
             // pointing at a missing type.
             raw.types.clear();
             raw.indices.clear();
             raw.times.clear();
         }) },
        { "a transition to a type that is not there", damaged([](RawTzif& raw) { raw.indices = { 2 }; }) },
        { "an abbreviation index past the names", damaged([](RawTzif& raw) { raw.types[1].abbreviationIndex = 8; }) },
        { "an abbreviation without its end", damaged([](RawTzif& raw) { raw.abbreviations.back() = 'x'; }) },
        { "times out of order", damaged([](RawTzif& raw) {
             // Two equal times are enough to be refused: each must be later than the one before.
             raw.times = { 946684800, 946684800 };
             raw.indices = { 1, 0 };
         }) },
        { "an offset of days", damaged([](RawTzif& raw) { raw.types[1].offset = 200000; }) },
        { "a daylight flag of 2", damaged([](RawTzif& raw) { raw.types[1].isDst = 2; }) },
        { "leap seconds", damaged([](RawTzif& raw) { raw.leapCount = 2; }) },
        { "a footer that does not read", damaged([](RawTzif& raw) { raw.footer = "not a rule"; }) },
        { "a footer that does not end", damaged([](RawTzif& raw) { raw.footerEnds = false; }) },
        { "more than a zone needs", damaged([](RawTzif& raw) {
             raw.footer = "<-03>3";
             // The filler goes in before the last NUL, so the names still end properly and the
             // shorter footer still reads. What remains wrong is the size, with 300 KiB added to
             // each of the two blocks.
             raw.abbreviations.insert(raw.abbreviations.end() - 1, 300 * 1024, 'x');
         }) },
    };
    const auto whole = bytesOf(sound);
    // The cuts fall inside the "TZif" mark, one byte short of the 44-byte header, in the first
    // block's data, and in the second block's header (87 of 175 bytes). The last one takes away
    // just the newline that closes the footer.
    for (size_t length : { size_t(3), size_t(43), size_t(50), whole.size() / 2, whole.size() - 1 })
        cases.push_back({ "cut short", std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(length)) });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto zone = pf::parseTzif(c.bytes);
        ASSERT_TRUE(zone.isError());
        EXPECT_EQ(zone.error().code, pf::ErrorCode::malformed);
    }
}

// A zone the database lacks, or holds damaged, keeps ICU's own rules; one only the database has is a zone all the
// same.
TEST(TimeZoneDatabaseTest, IcusRulesStandInWhereTheDatabaseHasNoSoundFile)
{
    test::TemporaryFolder folder("tzdb");
    pf::ScopedTimeZoneDatabase database(folder.path());
    // Long enough to hold a header but without the "TZif" mark, so the file exists and cannot be
    // parsed.
    writeZone(folder.path(), "Europe/Paris", std::vector<std::uint8_t>(60, 'x'));
    writeZone(folder.path(), "Test/Made_Up", bytesOf(footerOnly("<+0530>-5:30", 19800)));
    // Noon GMT on 15 July, when London and Paris are on summer time, so an answer from the
    // standard offset alone would fail.
    const double july2024 = 1721044800.0;
    struct Case {
        const char* id;
        // Empty for an id that must be unknown. America/Ciudad_Juarez is one here because the
        // temporary folder stands in for the database; the last test, which has no such folder,
        // expects to find it.
        std::optional<int> julySeconds;
        const char* why;
    };
    const Case cases[] = {
        { "Europe/London", 3600, "not in the database: ICU's rules" },
        { "Europe/Paris", 7200, "damaged in the database: ICU's rules" },
        { "Test/Made_Up", 19800, "only in the database" },
        { "America/Ciudad_Juarez", std::nullopt, "in neither" },
        { "Etc/Unknown", std::nullopt, "ICU's name for no zone" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(pf::TimeZone::isKnownId(c.id), c.julySeconds.has_value()) << c.id;
        if (c.julySeconds) {
            EXPECT_EQ(pf::TimeZone::named(c.id).value().secondsFromGmt(pf::Date { july2024 }), *c.julySeconds);
        }
    }
}

TEST(TimeZoneDatabaseTest, OnlyZoneShapedIdsNameFiles)
{
    // Ids may have three parts and may contain digits, hyphens and underscores.
    const char* zones[] = { "UTC", "America/Argentina/Buenos_Aires", "Etc/GMT-14", "America/Port-au-Prince" };
    for (const char* id : zones)
        EXPECT_TRUE(pf::isTimeZoneFileId(id)) << id;
    // An id becomes a path below the database folder, so absolute paths, dot segments and empty
    // parts are refused. The posix and right prefixes, localtime and posixrules are turned away
    // too, although they look like ordinary names.
    const char* refused[] = { "", "/etc/localtime", "../../etc/passwd", "Europe/../../x", "Europe//London",
        "Europe/London/", "./UTC", "posix/Europe/London", "right/Europe/London", "localtime", "posixrules",
        "Europe/Lon don", "Europe/London\n" };
    for (const char* id : refused) {
        EXPECT_FALSE(pf::isTimeZoneFileId(id)) << id;
        // The id must not get through by way of ICU's zones either.
        EXPECT_FALSE(pf::TimeZone::isKnownId(id)) << id;
    }
}

TEST(TimeZoneDatabaseTest, TheHostsZoneMayBeOneOnlyTheDatabaseKnows)
{
    struct Case {
        const char* tz;
        std::optional<std::string> id;
    };
    // A leading colon is dropped, and a full path is cut down to the part after the zoneinfo
    // folder. A POSIX rule such as <+03>-3 describes a clock but names no zone, so it yields no
    // id.
    const Case cases[] = {
        { "America/Ciudad_Juarez", "America/Ciudad_Juarez" },
        { ":America/Coyhaique", "America/Coyhaique" },
        { "/usr/share/zoneinfo/Europe/Paris", "Europe/Paris" },
        { "Nowhere/Atlantis", std::nullopt },
        { "<+03>-3", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        test::ScopedEnvironment tz("TZ", c.tz);
        EXPECT_EQ(pf::hostTimeZoneIdFromDatabase(), c.id);
        // Where the database gives no id, the answer of currentTimeZoneId is left unchecked.
        if (c.id) {
            EXPECT_EQ(pf::currentTimeZoneId(), *c.id);
        }
    }
}
