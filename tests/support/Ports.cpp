#include "tests/support/Ports.h"

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

/// The first port of the range the system picks from for sockets bound to no port of their own.
unsigned firstPortTheSystemPicks()
{
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    unsigned first = 0;
    unsigned last = 0;
    if (range >> first >> last && first > 1024 && first <= 65535)
        return first;
    return 32768;
}

/// Whether a socket may bind the UDP port on every address as it stands: none holds it, shared or not.
bool freeToBind(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}

uint16_t discoveryPort()
{
    static std::atomic<unsigned> calls { 0 };
    const unsigned below = firstPortTheSystemPicks();
    const unsigned from = below > 12000 ? 10000 : 1025;
    const unsigned span = below - from;
    const unsigned start = (unsigned(::getpid()) * 13 + calls++ * 101) % span;
    for (unsigned tried = 0; tried < span; ++tried)
        if (auto port = uint16_t(from + (start + tried) % span); freeToBind(port))
            return port;
    return uint16_t(from + start);
}

}
