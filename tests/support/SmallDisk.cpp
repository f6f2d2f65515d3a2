#include "tests/support/SmallDisk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace test {

namespace {

constexpr const char* ownMountsVariable = "ORVANE_TEST_OWN_MOUNTS";

/// Runs the program with the arguments, its output to the file and the variable added; its exit status, or -1.
int runProgram(std::vector<std::string> words, const std::filesystem::path& output, bool markChild)
{
    std::vector<std::string> texts;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with(std::string(ownMountsVariable) + "="))
            texts.emplace_back(*e);
    if (markChild)
        texts.push_back(std::string(ownMountsVariable) + "=1");
    std::vector<char*> envp, argv;
    for (auto& text : texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    std::vector<std::string> unshare { "unshare", "--mount", "--propagation", "private" };
    if (::geteuid() != 0)
        unshare.push_back("--map-root-user");
    // Whether this machine lets a process have mounts of its own at all.
    auto probe = unshare;
    probe.push_back("true");
    if (runProgram(probe, output, false) != 0)
        return { OwnMountsRun::Outcome::unavailable,
            "no mount namespace of its own can be made here (unshare: " + contentsOf(output) + ")" };
    auto words = unshare;
    words.push_back(std::filesystem::read_symlink("/proc/self/exe").string());
    words.push_back("--gtest_filter=" + testName);
    int status = runProgram(words, output, true);
    std::string said = contentsOf(output);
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
    std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        if (why)
            *why = "cannot mount a small disk over " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return SmallDisk(folder);
}

SmallDisk::SmallDisk(SmallDisk&& other) noexcept
    : m_folder(std::exchange(other.m_folder, {}))
{
}

SmallDisk::~SmallDisk()
{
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
    return file;
}

}
