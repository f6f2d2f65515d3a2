#pragma once
// PrivateBus: a message bus of the test's own (a dbus-daemon it starts and ends), for stand-ins of the system's
// services. Point DBUS_SYSTEM_BUS_ADDRESS at address() for the program to find them.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace test {

class PrivateBus {
public:
    /// Starts the daemon; the address is empty when it could not start (dbus-daemon is not installed).
    PrivateBus()
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        m_daemon = ::fork();
        if (m_daemon == 0) {
            ::dup2(pipe[1], 1);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        if (m_daemon < 0) {
            ::close(pipe[0]);
            return;
        }
        // The daemon prints its address as soon as it listens; end of file means it could not start.
        char c;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            m_address += c;
        ::close(pipe[0]);
    }
    ~PrivateBus()
    {
        if (m_daemon > 0) {
            ::kill(m_daemon, SIGTERM);
            ::waitpid(m_daemon, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return m_address; }

private:
    pid_t m_daemon { -1 };
    std::string m_address;
};

}
