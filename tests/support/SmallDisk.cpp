/*
 * Runs a test in a child that has a mount namespace of its own, where a tmpfs of limited size can
 * be mounted and filled without touching the machine's mounts. runInOwnMounts() goes through
 * ChildTest twice, first to probe whether `unshare` works and then to run the test with a variable
 * set to "1". In that child hasOwnMounts() sees the variable, and SmallDisk::mount() refuses to
 * mount without it.
 */
#include "tests/support/SmallDisk.h"
#include "tests/support/ChildTest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/mount.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace test {

namespace {

constexpr const char* ownMountsVariable = "ORVANE_TEST_OWN_MOUNTS";

/// Runs the system program with the arguments and the variable, its output to the file; its exit status,
/// or -1.
int runProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& ownMounts,
    const std::filesystem::path& output)
{
    std::filesystem::path found;
    for (const char* folder : { "/usr/bin", "/bin", "/usr/sbin", "/sbin" })
        if (std::filesystem::exists(std::filesystem::path(folder) / program)) {
            found = std::filesystem::path(folder) / program;
            break;
        }
    // Not finding the program gives -1 as well, so a machine without `unshare` counts as
    // unavailable rather than failed.
    if (found.empty())
        return -1;
    auto child = ChildTest::startProgram(found.string(), arguments, { { ownMountsVariable, ownMounts } }, output);
    return child.started() ? child.wait() : -1;
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}

bool hasOwnMounts()
{
    const char* value = std::getenv(ownMountsVariable);
    return value && std::string_view(value) == "1";
}

OwnMountsRun runInOwnMounts(const std::string& testName, const std::filesystem::path& output)
{
    std::vector<std::string> unshare { "--mount", "--propagation", "private" };
    // An ordinary user may not make a mount namespace directly; mapped to root in a new user
    // namespace, the child may mount.
    if (::geteuid() != 0)
        unshare.push_back("--map-root-user");
    // Whether this machine lets a process have mounts of its own at all.
    auto probe = unshare;
    probe.push_back("/bin/true");
    if (runProgram("unshare", probe, "0", output) != 0)
        return { OwnMountsRun::Outcome::unavailable,
            "no mount namespace of its own can be made here (unshare: " + contentsOf(output) + ")" };
    auto words = unshare;
    words.push_back(std::filesystem::read_symlink("/proc/self/exe").string());
    words.push_back("--gtest_filter=" + testName);
    // The file is truncated at each start, so what is read next comes from this run and not from
    // the probe.
    int status = runProgram("unshare", words, "1", output);
    std::string said = contentsOf(output);
    // A skipped test also exits with 0. Both texts are required: with one test skipped and another
    // passed, the summary says "1 test" and the run counts as passed.
    if (status == 0 && said.find("[  SKIPPED ]") != std::string::npos
        && said.find("[  PASSED  ] 0 tests") != std::string::npos)
        return { OwnMountsRun::Outcome::unavailable, said };
    return { status == 0 ? OwnMountsRun::Outcome::passed : OwnMountsRun::Outcome::failed, said };
}

std::optional<SmallDisk> SmallDisk::mount(const std::filesystem::path& folder, std::size_t bytes, std::string* why)
{
    if (!hasOwnMounts()) {
        if (why)
            *why = "a small disk is mounted only in a child with mounts of its own (ORV_RUN_WITH_OWN_MOUNTS)";
        return std::nullopt;
    }
    // For 1048576 bytes this gives "size=1048576,mode=0700".
    std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        if (why)
            *why = "cannot mount a small disk over " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return SmallDisk(folder);
}

// mount() returns its object by moving it into the optional. The emptied folder keeps the
// temporary's destructor from unmounting the disk at once.
SmallDisk::SmallDisk(SmallDisk&& other) noexcept
    : m_folder(std::exchange(other.m_folder, {}))
{
}

SmallDisk::~SmallDisk()
{
    // A lazy unmount succeeds even while files on the disk are still open.
    if (!m_folder.empty())
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

std::filesystem::path SmallDisk::fill() const
{
    // A file of its own each time, so that space freed since an earlier fill is taken too.
    std::filesystem::path file;
    for (int n = 1; file.empty() || std::filesystem::exists(file); ++n)
        file = m_folder / ("filler-" + std::to_string(n));
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return file;
    // Large pieces first, then ever smaller ones, until not one byte more fits.
    std::vector<char> chunk(1 << 20, 'x');
    // With 1.5 MiB free, the first write takes 1 MiB, the second only the remaining half, and the
    // third fails; each smaller size is then tried down to 1, where halving gives 0 and ends the
    // loop.
    for (std::size_t size = chunk.size(); size > 0; size /= 2) {
        while (true) {
            ssize_t written = ::write(fd, chunk.data(), size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
        }
    }
    ::close(fd);
    // The file is left in place, so the caller can remove it to make room again.
    return file;
}

}
