/*
 * Runs one syncthing process per folder and ties them into a full mesh on 127.0.0.1. Construction
 * makes a home for each folder, has the program generate its keys, reads the device id from what
 * it prints, and then writes every configuration, since each one names the ids and ports of the
 * others. start() launches the processes, and stop(), which the destructor also calls, ends them.
 * The per-folder records carry the state between these steps, and a process id of 0 there means
 * nothing is running. Failures are told through a stored message, not by exceptions of the class's
 * own.
 */
#pragma once
// SyncthingPair: two (or more) Syncthing instances on the loopback interface keeping their folders in step, started
// and stopped by a journey. Each has its own configuration folder and ports; discovery, relays, NAT traversal, usage
// reports and upgrades are off, each knows all the others by their device ids written into its configuration, and a
// file changed on two sides before they meet is kept twice, as the engine's default has it.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It stands at global scope because inside the
// namespace it would name a different variable.
extern char** environ;

namespace test {

class SyncthingPair {
public:
    /// How many conflict copies of one file each side keeps (the engine's default; 0 would turn them off).
    static constexpr int conflictCopiesKept = 10;

    /// The syncthing program on the path, or none.
    static std::optional<std::filesystem::path> program()
    {
        // Looks only in these three folders, not in PATH; the first one holding an executable file
        // wins.
        for (const char* folder : { "/usr/bin", "/usr/local/bin", "/bin" }) {
            std::filesystem::path candidate = std::filesystem::path(folder) / "syncthing";
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return std::nullopt;
    }

    /// Prepares both instances under `work` for the two folders; `error()` says what failed.
    SyncthingPair(
        const std::filesystem::path& work, const std::filesystem::path& first, const std::filesystem::path& second)
        : SyncthingPair(work, std::vector<std::filesystem::path> { first, second })
    {
    }
    /// The same for one instance a folder, each sharing its folder with all the others.
    SyncthingPair(const std::filesystem::path& work, const std::vector<std::filesystem::path>& folders)
    {
        auto binary = program();
        if (!binary) {
            m_error = "syncthing is not installed";
            return;
        }
        m_binary = *binary;
        m_sides.resize(folders.size());
        for (std::size_t side = 0; side < m_sides.size(); ++side) {
            // Side 0 gets "syncthing-a", side 1 "syncthing-b", and so on. The home must be set
            // before run() is called below, which derives its output file from side 0's home.
            m_sides[side].home = work / ("syncthing-" + std::string(1, char('a' + side)));
            m_sides[side].folder = folders[side];
            m_sides[side].listen = freePort();
            m_sides[side].gui = freePort();
            // Syncthing refuses to sync a folder that lacks this marker. The call also creates the
            // shared folder itself when it is missing.
            std::filesystem::create_directories(m_sides[side].folder / ".stfolder");
            auto generated = run({ m_binary.string(), "generate", "--home=" + m_sides[side].home.string(),
                "--no-default-folder", "--skip-port-probing" });
            std::smatch found;
            static const std::regex id("Device ID: ([A-Z0-9-]+)");
            // A command that could not be started gives an empty text, so that case ends here too.
            // The match points into `generated`, which therefore has to outlive it.
            if (!std::regex_search(generated, found, id)) {
                m_error = "syncthing generate gave no device id: " + generated;
                return;
            }
            m_sides[side].id = found[1];
        }
        // A second pass, because a configuration lists every other side's id and port, and these
        // are complete only once the first loop has ended.
        for (std::size_t side = 0; side < m_sides.size(); ++side)
            writeConfiguration(side);
    }
    ~SyncthingPair() { stop(); }
    // A copy would hold the same process ids, and both destructors would signal and wait for them.
    SyncthingPair(const SyncthingPair&) = delete;
    SyncthingPair& operator=(const SyncthingPair&) = delete;

    // Empty as long as nothing failed. The constructor reports only through this, so look at it
    // before calling start().
    const std::string& error() const { return m_error; }
    bool start()
    {
        for (auto& side : m_sides) {
            auto log = side.home / "syncthing.log";
            std::vector<std::string> arguments { m_binary.string(), "serve", "--home=" + side.home.string(),
                "--no-browser", "--no-restart", "--no-upgrade", "--logfile=" + log.string() };
            std::vector<std::string> environment;
            for (char** each = environ; *each; ++each)
                environment.emplace_back(*each);
            environment.emplace_back("STNOUPGRADE=1");
            environment.emplace_back("STNORESTART=1");
            // The child's own output goes beside its log, into the home that the generate step
            // made.
            side.pid = spawn(arguments, environment, side.home / "syncthing.out");
            // Sides started earlier in the loop keep running after this return, until stop() or
            // the destructor ends them.
            if (side.pid <= 0) {
                m_error = "syncthing could not be started";
                return false;
            }
        }
        // True means that every process was spawned, not that the instances are listening or have
        // found each other yet.
        return true;
    }
    void stop()
    {
        for (auto& side : m_sides) {
            if (side.pid <= 0)
                continue;
            ::kill(side.pid, SIGTERM);
            // The ten seconds count for each side separately and the sides are stopped in turn, so
            // two that ignore SIGTERM take about twenty.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // waitpid gives 0 only while the child still runs. Its process id (now reaped) or -1
            // ends the loop.
            while (::waitpid(side.pid, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(side.pid, SIGKILL);
                    ::waitpid(side.pid, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // Makes a repeated stop() harmless, as when the destructor follows an explicit call:
            // the old number might belong to another process by then.
            side.pid = 0;
        }
    }
    /// Both instances' logs, for a failure's account.
    std::string logs() const
    {
        std::string text;
        for (const auto& side : m_sides) {
            std::ifstream in(side.home / "syncthing.log");
            text += "--- " + side.home.filename().string() + "\n"
                + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return text;
    }

private:
    struct Side {
        std::filesystem::path home, folder;
        std::string id;
        int listen { 0 }, gui { 0 };
        pid_t pid { 0 };
    };

    // Binding to port 0 lets the kernel pick an unused port, and getsockname reads which one it
    // was. Gives 0 when any of the calls fails.
    static int freePort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }

    static pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        const std::filesystem::path& output)
    {
        std::vector<char*> argv, envp;
        // posix_spawn wants pointers to writable characters, so the strings are copied. The copies
        // must not change once their pointers are collected, and both pointer arrays end with a
        // null.
        auto args = arguments;
        auto env = environment;
        for (auto& each : args)
            argv.push_back(each.data());
        argv.push_back(nullptr);
        for (auto& each : env)
            envp.push_back(each.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The actions run in the order they were added: standard output is opened on the file
        // first, then standard error is made to share it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        // No PATH search happens here, so the first argument has to be a full path, as program()
        // gives.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    /// Runs a command to its end and gives what it printed.
    std::string run(const std::vector<std::string>& arguments)
    {
        // One file serves all commands: they run one at a time, and each spawn truncates it.
        auto output = m_sides[0].home.parent_path() / "syncthing-command.out";
        std::filesystem::create_directories(output.parent_path());
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each)
            environment.emplace_back(*each);
        pid_t pid = spawn(arguments, environment, output);
        if (pid <= 0)
            return {};
        ::waitpid(pid, nullptr, 0);
        std::ifstream in(output);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void writeConfiguration(std::size_t index)
    {
        const Side& self = m_sides[index];
        // The generated file is read whole before it is replaced, as only its version number is
        // kept: `<configuration version="37"` gives 37, and 36 stands in when none is found.
        std::ifstream in(self.home / "config.xml");
        std::string generated((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch found;
        std::string version = std::regex_search(generated, found, std::regex("<configuration version=\"(\\d+)\""))
            ? found[1].str()
            : "36";
        std::ofstream out(self.home / "config.xml", std::ios::trunc);
        // The folder id is the same on every side, which is how the instances know they share it.
        // With rescans an hour apart, changes are noticed by the watcher, after a delay of one
        // second.
        out << "<configuration version=\"" << version << "\">\n"
            << "  <folder id=\"orvane-crew\" label=\"crew\" path=\"" << self.folder.string()
            << "\" type=\"sendreceive\" rescanIntervalS=\"3600\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
            << "    <filesystemType>basic</filesystemType>\n"
            << "    <device id=\"" << self.id << "\"></device>\n";
        for (const auto& other : m_sides)
            if (&other != &self)
                out << "    <device id=\"" << other.id << "\"></device>\n";
        // Zero percent lets syncing go on even on a nearly full disk.
        out << "    <minDiskFree unit=\"%\">0</minDiskFree>\n"
            // A file changed on both sides before they met is kept twice, the loser as a conflict copy, as the
            // engine's own default has it: the program must cope with those copies as a crew's machines meet them.
            << "    <maxConflicts>" << conflictCopiesKept << "</maxConflicts>\n"
            << "  </folder>\n"
            << "  <device id=\"" << self.id
            << "\" name=\"self\" compression=\"metadata\"><address>dynamic</address></device>\n";
        // Each peer gets the fixed address it listens on, which replaces the discovery switched
        // off below.
        for (const auto& other : m_sides)
            if (&other != &self)
                out << "  <device id=\"" << other.id << "\" name=\"" << other.home.filename().string()
                    << "\" compression=\"metadata\"><address>tcp://127.0.0.1:" << other.listen
                    << "</address></device>\n";
        out << "  <gui enabled=\"false\" tls=\"false\"><address>127.0.0.1:" << self.gui << "</address></gui>\n"
            << "  <options>\n"
            << "    <listenAddress>tcp://127.0.0.1:" << self.listen << "</listenAddress>\n"
            << "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
            << "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
            << "    <relaysEnabled>false</relaysEnabled>\n"
            << "    <natEnabled>false</natEnabled>\n"
            << "    <urAccepted>-1</urAccepted>\n"
            << "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
            << "    <startBrowser>false</startBrowser>\n"
            << "    <crashReportingEnabled>false</crashReportingEnabled>\n"
            << "    <minHomeDiskFree unit=\"%\">0</minHomeDiskFree>\n"
            << "  </options>\n"
            << "</configuration>\n";
    }

    std::filesystem::path m_binary;
    std::vector<Side> m_sides;
    std::string m_error;
};

}
