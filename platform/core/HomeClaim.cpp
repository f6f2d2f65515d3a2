#include "platform/core/HomeClaim.h"
#include "platform/core/Thread.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/ProcessFiles.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace pf {

namespace fsys = std::filesystem;

namespace {

constexpr const char* lockName = ".orvane-instance.lock";
constexpr const char* socketName = ".orvane-instance.socket";
// A hand-over is a few paths: anything longer is not one.
constexpr std::size_t largestHandOver = 64 * 1024;
// How long one side waits for the other in the middle of a hand-over, so that a stuck peer holds up nobody.
constexpr int handOverPatienceMs = 10'000;

std::string errnoText()
{
    return std::strerror(errno);
}

bool fillAddress(const fsys::path& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Waits until the descriptor is ready for `events`; false when the patience ran out or it failed.
bool waitFor(int fd, short events)
{
    pollfd ready { fd, events, 0 };
    while (true) {
        int polled = ::poll(&ready, 1, handOverPatienceMs);
        if (polled < 0 && errno == EINTR)
            continue;
        return polled > 0;
    }
}

bool sendAll(int fd, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        if (!waitFor(fd, POLLOUT))
            return false;
        ssize_t step = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        sent += std::size_t(step);
    }
    return true;
}

// Reads until `ending` has arrived (kept in the text) or the peer closes; none when it failed or grew too long.
std::optional<std::string> receiveUntil(int fd, std::string_view ending)
{
    std::string text;
    char chunk[4096];
    while (text.size() < ending.size() || text.compare(text.size() - ending.size(), ending.size(), ending) != 0) {
        if (!waitFor(fd, POLLIN))
            return std::nullopt;
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || text.size() + std::size_t(got) > largestHandOver)
            return std::nullopt;
        text.append(chunk, std::size_t(got));
        // A lone empty line is a hand-over of nothing.
        if (text == "\n")
            break;
    }
    return text;
}

// The process the lock file names as holding the home; none when it names none.
std::optional<pid_t> holderOf(int lock)
{
    char text[32] {};
    ssize_t got = ::pread(lock, text, sizeof text - 1, 0);
    if (got <= 0)
        return std::nullopt;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || (*end != '\n' && *end != '\0'))
        return std::nullopt;
    return pid_t(pid);
}

// Whether the process named as holding the home has ended or is ending: gone, a zombie, or being torn down (a
// process killed with a large memory or many threads takes a while to let go of its files, the lock among them).
bool holderIsEnding(pid_t holder)
{
    if (::kill(holder, 0) != 0 && errno == ESRCH)
        return true;
    auto stat = processStat(holder);
    if (stat.isError())
        return stat.error().code == ErrorCode::notFound;
    return stat.value().isEnding();
}

// Waits for the lock a holder that is ending still has; true once this program holds it.
bool takeOnceLetGo(int lock)
{
    for (int waited = 0; waited < handOverPatienceMs; waited += 10) {
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        ::usleep(10'000);
    }
    return false;
}

// Whether a group that may write a folder holds nobody but this user: the user's own group, as a umask of 002
// leaves folders.
bool groupIsOwnOnly(gid_t group)
{
    if (group != ::getegid())
        return false;
    std::vector<char> buffer(16 * 1024);
    struct group entry { };
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    return !found->gr_mem || !found->gr_mem[0];
}

// Why the folder is no home of this user's alone (another owns it, or others may write in it, and so plant files
// there); empty when it is, or when it is not there.
std::string foreignFolder(const fsys::path& folder)
{
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0)
        return {};
    std::string quoted = "'" + folder.string() + "'";
    if (S_ISLNK(info.st_mode)) {
        // A home reached through a link is the link's target's business: the target is checked.
        if (::stat(folder.c_str(), &info) != 0)
            return {};
    }
    if (!S_ISDIR(info.st_mode))
        return fmt::format("{} is not a folder", folder.string());
    if (info.st_uid != ::geteuid())
        return fmt::format(
            "the folder {} belongs to another user; set ORVANE_HOME to a folder of your own", folder.string());
    bool others = info.st_mode & S_IWOTH;
    bool group = (info.st_mode & S_IWGRP) && !groupIsOwnOnly(info.st_gid);
    if (others || group)
        return fmt::format("other users may write in the folder {}, and so plant files in it; make it yours alone "
                           "with: chmod go-w {}",
            folder.string(), quoted);
    return {};
}

// Hands the arguments to the program holding the home (process `holder`); an empty text once it has taken them,
// else why not. Only that program's own answer counts: a socket file that is not this user's, or a listener that
// is not the holder, is told apart and given nothing.
std::string handOver(const fsys::path& home, const std::vector<std::string>& arguments, std::optional<pid_t> holder)
{
    std::string request;
    for (const auto& argument : arguments) {
        if (argument.empty() || argument.find('\n') != std::string::npos)
            return "\"" + argument + "\" cannot be handed to it";
        request += argument + "\n";
    }
    request += "\n";
    sockaddr_un address;
    auto path = HomeClaim::socketPath(home);
    if (!fillAddress(path, address))
        return "its folder's path is too long to reach it";
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return "it does not answer: " + errnoText();
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return "the socket " + path.string() + " is not one it made (it was replaced)";
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return "no socket could be made: " + errnoText();
    std::string failure;
    ucred server {};
    socklen_t length = sizeof server;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        failure = "it does not answer: " + errnoText();
    else if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &server, &length) != 0 || server.uid != ::geteuid()
        || (holder && server.pid != *holder))
        failure = "another program answers on its socket " + path.string() + " (it was replaced)";
    else if (!sendAll(fd, request))
        failure = "it did not take the request";
    else if (auto reply = receiveUntil(fd, "\n"); !reply || *reply != "ok\n")
        failure = "it did not confirm the request";
    ::close(fd);
    return failure;
}

}

struct HomeClaim::Server {
    int listening { -1 };
    int stop[2] { -1, -1 };
    fsys::path path;
    Thread thread;

    ~Server()
    {
        if (thread.joinable()) {
            char wake = 0;
            (void)!::write(stop[1], &wake, 1); // discard: a wake-up pipe that is full is already waking its reader
            thread.join();
        }
        for (int fd : { listening, stop[0], stop[1] })
            if (fd >= 0)
                ::close(fd);
        if (!path.empty()) {
            std::error_code ignored;
            fsys::remove(path, ignored);
        }
    }

    void run(const std::function<void(std::vector<std::string>)>& take)
    {
        while (true) {
            pollfd ready[2] { { listening, POLLIN, 0 }, { stop[0], POLLIN, 0 } };
            if (::poll(ready, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (ready[1].revents)
                return;
            if (!ready[0].revents)
                continue;
            int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            serveOne(peer, take);
            ::close(peer);
        }
    }

    static void serveOne(int peer, const std::function<void(std::vector<std::string>)>& take)
    {
        // Only this user's own programs hand files over.
        ucred credentials {};
        socklen_t length = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != ::geteuid())
            return;
        auto request = receiveUntil(peer, "\n\n");
        if (!request)
            return;
        std::vector<std::string> arguments;
        std::size_t at = 0;
        while (at < request->size()) {
            auto end = request->find('\n', at);
            if (end == at)
                break;
            arguments.push_back(request->substr(at, end - at));
            at = end + 1;
        }
        // Queued before the launch hears it was taken, so nothing it handed over waits on this thread.
        DispatchQueue::main().async([take, arguments = std::move(arguments)] { take(arguments); });
        // discard: the work was taken already; a launch that misses the answer says so itself
        (void)sendAll(peer, "ok\n");
    }
};

fsys::path HomeClaim::socketPath(const fsys::path& home)
{
    return home / socketName;
}

HomeClaim::HomeClaim(fsys::path home, int lock)
    : m_home(std::move(home))
    , m_lock(lock)
{
}

HomeClaim::~HomeClaim()
{
    m_server.reset();
    if (m_lock >= 0)
        ::close(m_lock); // Closing lets go of the lock.
}

HomeClaim::Attempt HomeClaim::claim(const fsys::path& home, const std::vector<std::string>& arguments)
{
    Attempt attempt;
    std::error_code error;
    // A home made here is this user's alone.
    if (fsys::create_directories(home, error))
        ::chmod(home.c_str(), S_IRWXU);
    // Files in a folder others may write could be theirs (a lock file linked to one of the user's files, a socket
    // that takes the files handed over): such a home is not used.
    for (const auto& folder : { home, home / "Library" })
        if (auto why = foreignFolder(folder); !why.empty()) {
            attempt.message = "Orvane does not use the home folder " + home.string() + ": " + why + ".";
            return attempt;
        }
    auto lockPath = home / lockName;
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (lock < 0 && (errno == EROFS || errno == EACCES)) {
        // A home this program cannot write to (read-only media, say) is only read: two programs on it lose nothing.
        console(fmt::format("No lock can be kept in {} ({}); it is used without one", home.string(), errnoText()));
        attempt.outcome = Outcome::claimed;
        attempt.claim.reset(new HomeClaim(home, -1));
        return attempt;
    }
    if (lock < 0) {
        attempt.message = fmt::format("The home folder {} cannot be locked: its lock file {} {}", home.string(),
            lockPath.string(), errno == ELOOP ? "is a symbolic link; remove it" : "cannot be opened: " + errnoText());
        return attempt;
    }
    // Only a plain file of this user's, linked nowhere else, is the lock: writing the holder into anything else
    // would change a file that is not the program's.
    struct stat info { };
    if (::fstat(lock, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1) {
        ::close(lock);
        attempt.message = fmt::format("The home folder {} cannot be locked: its lock file {} is not a plain file of "
                                      "this user's; remove it",
            home.string(), lockPath.string());
        return attempt;
    }
    auto claimed = [&] {
        // Who holds the home, for the message a later launch gives.
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(lock, 0) != 0 || ::pwrite(lock, pid.data(), pid.size(), 0) < 0)
            console("The home's lock file could not record this program: " + errnoText());
        attempt.outcome = Outcome::claimed;
        attempt.claim.reset(new HomeClaim(home, lock));
        return std::move(attempt);
    };
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return claimed();
    int reason = errno;
    auto holder = holderOf(lock);
    if (reason != EWOULDBLOCK) {
        ::close(lock);
        attempt.message = fmt::format("The home folder {} cannot be locked: {}", home.string(), std::strerror(reason));
        return attempt;
    }
    // A holder that was killed is let go of by the kernel as soon as it is torn down: its home is taken then, with
    // nothing handed to a program that is going. One that is ending while it is asked (killed just before this
    // launch) is waited for the same way.
    bool waited = false;
    auto takenFromTheEnding = [&] {
        if (waited || !holder || !holderIsEnding(*holder))
            return false;
        waited = true;
        return takeOnceLetGo(lock);
    };
    if (takenFromTheEnding())
        return claimed();
    std::string inUse = fmt::format("Orvane is already running on the home folder {}{}", home.string(),
        holder ? fmt::format(" (process {})", *holder) : std::string());
    // Without a file the hand-over is empty: the running program only shows its window.
    if (auto failure = handOver(home, arguments, holder); !failure.empty()) {
        if (takenFromTheEnding())
            return claimed();
        ::close(lock);
        attempt.message = arguments.empty() ? inUse + ", and its window could not be brought to the front: " + failure
                + ". Switch to that window, or start this one with another ORVANE_HOME."
                                            : inUse + ", and the file could not be handed to it: " + failure + ".";
        return attempt;
    }
    ::close(lock);
    attempt.outcome = Outcome::handedOver;
    attempt.message = arguments.empty() ? "Orvane is already running on " + home.string() + ": its window is shown."
                                        : "Handed to the Orvane already running on " + home.string() + ".";
    return attempt;
}

Result<void> HomeClaim::serve(std::function<void(std::vector<std::string>)> take)
{
    if (m_server)
        return Error { ErrorCode::invalidArgument, "the home is already served" };
    if (m_lock < 0)
        return Error { ErrorCode::unavailable, "a home without a lock takes no hand-overs" };
    auto server = std::make_unique<Server>();
    auto path = socketPath(m_home);
    sockaddr_un address;
    if (!fillAddress(path, address))
        return Error { ErrorCode::unsupported, "the home folder's path is too long for a socket: " + path.string() };
    server->listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server->listening < 0 || ::pipe2(server->stop, O_CLOEXEC) != 0)
        return Error { ErrorCode::io, "no socket could be made: " + errnoText() };
    // The lock is held, so a socket file there is one a program that ended left behind.
    std::error_code ignored;
    fsys::remove(path, ignored);
    if (::bind(server->listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Error { ErrorCode::io, fmt::format("cannot listen at {}: {}", path.string(), errnoText()) };
    server->path = path;
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    if (::listen(server->listening, 8) != 0)
        return Error { ErrorCode::io, fmt::format("cannot listen at {}: {}", path.string(), errnoText()) };
    Server* running = server.get();
    server->thread = Thread("orv.homeclaim", [running, take = std::move(take)] { running->run(take); });
    m_server = std::move(server);
    return {};
}

}
