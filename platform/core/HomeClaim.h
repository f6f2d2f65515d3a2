#pragma once
// HomeClaim: one program per home folder. The program that claims a home holds an advisory lock on a file in it
// for as long as it runs (the kernel lets go of it however the process ends, a crash included), and takes the
// files later launches on that home hand over through a local socket beside the lock.

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class HomeClaim {
public:
    /// What a launch does with a home another program holds.
    enum class Outcome {
        /// This program holds the home now.
        claimed,
        /// The running program took the arguments, as if it had been launched with them.
        handedOver,
        /// Another program holds the home and could not take the arguments (or there were none to hand over).
        inUse,
    };
    struct Attempt {
        Outcome outcome { Outcome::inUse };
        /// Held while it lives when claimed; empty otherwise.
        std::unique_ptr<HomeClaim> claim;
        /// Why the home is in use, or what went wrong claiming it, for the user.
        std::string message;
    };

    /// Claims `home` ("<home>/.orvane-instance.lock", made when missing). When another program holds it, the
    /// arguments (files to open, each as an absolute path or a URL; none only asks it to show itself) are handed to
    /// that program: handedOver once it has confirmed them, and only the program holding the lock counts (a socket
    /// another process put in its place gets nothing). A home whose lock cannot be made or taken for another reason
    /// is reported as inUse with the reason; so is a home others may write in (or its Library folder), or one whose
    /// lock file is a link or not this user's plain file, which is left untouched, the message saying how to mend it.
    static Attempt claim(const std::filesystem::path& home, const std::vector<std::string>& handOver);
    ~HomeClaim();
    HomeClaim(const HomeClaim&) = delete;
    HomeClaim& operator=(const HomeClaim&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    /// Starts taking hand-overs from later launches: each one's arguments (none for a launch without a file) are
    /// given to `take` on the main queue (queued before the launch is told they were taken). Only programs of this user
    /// are heard. Where no socket can be opened (a home path too long for one, say) later launches are told the home is
    /// in use.
    Result<void> serve(std::function<void(std::vector<std::string>)> take);

    /// The socket later launches hand their arguments over on.
    static std::filesystem::path socketPath(const std::filesystem::path& home);

private:
    HomeClaim(std::filesystem::path home, int lock);
    struct Server;

    std::filesystem::path m_home;
    int m_lock { -1 };
    std::unique_ptr<Server> m_server;
};

}
