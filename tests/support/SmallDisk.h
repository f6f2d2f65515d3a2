#pragma once
// SmallDisk: a small file system of a test's own, to meet a full disk as a user does, made in a child process with a
// mount namespace of its own so that nothing it mounts outlives it or shows to other processes.

#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// How a test run in a child with mounts of its own went.
struct OwnMountsRun {
    enum class Outcome { passed, failed, unavailable };
    Outcome outcome { Outcome::unavailable };
    /// The child's output (failed), or why no such child can be started here (unavailable).
    std::string output;
};

/// Whether this process runs in a mount namespace of its own that runInOwnMounts() made for it.
bool hasOwnMounts();
/// Runs the test `testName` of this program again in a child process that has a mount namespace of its own (and,
/// where this process is not the system's administrator, a user namespace in which it is), waiting for its end;
/// `output` is a file to keep the child's output in.
OwnMountsRun runInOwnMounts(const std::string& testName, const std::filesystem::path& output);

/// A memory file system of a given size over a folder, taken away (lazily, so files still open do not keep it) when
/// the object goes. Only in a process that hasOwnMounts().
class SmallDisk {
public:
    /// Mounts it; none, with why in `why`, when it cannot be mounted.
    static std::optional<SmallDisk> mount(const std::filesystem::path& folder, std::size_t bytes, std::string* why);
    ~SmallDisk();
    SmallDisk(SmallDisk&&) noexcept;
    SmallDisk& operator=(SmallDisk&&) = delete;
    SmallDisk(const SmallDisk&) = delete;

    /// Takes every byte still free with a new file in the folder (on this file system), which is returned: removing
    /// it frees the space again.
    std::filesystem::path fill() const;

private:
    explicit SmallDisk(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }
    std::filesystem::path m_folder;
};

}

/// The first line of a test that meets a full disk: in the test program it runs the test again in a child with
/// mounts of its own and reports that child's outcome (skipping where no such child can be made); in the child it
/// goes on to the test's own steps.
#define ORV_RUN_WITH_OWN_MOUNTS()                                                                                      \
    if (!::test::hasOwnMounts()) {                                                                                     \
        const auto* orvTestInfo = ::testing::UnitTest::GetInstance()->current_test_info();                             \
        auto orvRun = ::test::runInOwnMounts(std::string(orvTestInfo->test_suite_name()) + "." + orvTestInfo->name(),  \
            home() / "own-mounts-output.txt");                                                                         \
        if (orvRun.outcome == ::test::OwnMountsRun::Outcome::unavailable)                                              \
            GTEST_SKIP() << orvRun.output;                                                                             \
        EXPECT_EQ(orvRun.outcome, ::test::OwnMountsRun::Outcome::passed) << orvRun.output;                             \
        return;                                                                                                        \
    }
