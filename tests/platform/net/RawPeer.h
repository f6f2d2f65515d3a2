#pragma once
// Peers that speak the session's frames by hand over loopback, as a broken or hostile device would, and idle
// connections from chosen addresses of the loopback network.

#include "platform/net/PeerCredential.h"
#include "platform/net/PeerTransportInternal.h"

#include "platform/core/KeyedArchive.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// A TCP socket bound to `source` (an address of 127.0.0.0/8) and connected to the port on 127.0.0.1; -1 when it
/// cannot be.
inline int loopbackConnection(const std::string& source, uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from {}, to {};
    from.sin_family = to.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    to.sin_port = htons(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

/// Whether the other end of the socket has hung up, without waiting.
inline bool hungUp(int fd)
{
    pollfd state { fd, POLLRDHUP, 0 };
    return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

/// A TCP connection from an address of the loopback network that never says anything.
inline int idleConnection(const std::string& source, uint16_t port)
{
    return loopbackConnection(source, port);
}

/// A dialling peer with a key of its own that writes the frames itself.
class RawPeer {
public:
    /// Dials with `key`, or a key of its own when none is given.
    explicit RawPeer(uint16_t port, const std::string& source = "127.0.0.1",
        std::shared_ptr<const net::PeerCredential> key = nullptr)
        : credential(key ? std::move(key) : net::PeerCredential::generate())
    {
        m_fd = loopbackConnection(source, port);
        if (m_fd < 0)
            return;
        // A side that never answers fails the test instead of holding it.
        timeval limit { 10, 0 };
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        m_ssl = SSL_new(credential->impl().client);
        SSL_set_fd(m_ssl, m_fd);
        connected = SSL_connect(m_ssl) == 1;
    }
    ~RawPeer()
    {
        if (m_ssl)
            SSL_free(m_ssl);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    void send(net::FrameType type, std::span<const uint8_t> payload)
    {
        std::vector<uint8_t> frame;
        net::appendBigEndian32(frame, uint32_t(payload.size() + 1));
        frame.push_back(uint8_t(type));
        frame.insert(frame.end(), payload.begin(), payload.end());
        SSL_write(m_ssl, frame.data(), int(frame.size()));
    }
    /// An invitation under this peer's own key; one that pairs when `value` is given, committed to towards
    /// `commitmentTo` (the invited device's key).
    void sendInvitation(const std::string& serviceType, const std::string& commitmentTo = {},
        std::span<const uint8_t> value = {}, const std::string& name = "Dialler")
    {
        pf::PropertyList::Dictionary fields { { "service", serviceType }, { "uniqueID", credential->fingerprint() },
            { "displayName", name } };
        if (!value.empty()) {
            auto commitment = net::pairingCommitment(credential->fingerprint(), commitmentTo, value);
            fields["commitment"] = pf::PropertyList(pf::PropertyList::Data(commitment.begin(), commitment.end()));
        }
        send(net::FrameType::invite, pf::archiveRootObject(pf::PropertyList(fields)).value());
    }
    /// Asks to pair as far as the invited device's user: commitment, the other's value, the reveal. False when the
    /// invited device did not answer with its value.
    bool askToPair(const std::string& serviceType, const std::string& invitedKey, const std::string& name)
    {
        const auto value = net::pairingValue();
        sendInvitation(serviceType, invitedKey, value, name);
        auto answer = receive();
        if (!answer || answer->first != net::FrameType::pairingValue)
            return false;
        send(net::FrameType::pairingReveal, value);
        return true;
    }
    /// The next frame; nothing once the other side has hung up.
    std::optional<std::pair<net::FrameType, std::vector<uint8_t>>> receive()
    {
        uint8_t header[5];
        if (!readExactly(header, sizeof header))
            return std::nullopt;
        std::vector<uint8_t> payload(net::readBigEndian32(header) - 1);
        if (!readExactly(payload.data(), payload.size()))
            return std::nullopt;
        return std::make_pair(net::FrameType(header[4]), std::move(payload));
    }

    /// Whether the other side has hung up, without waiting.
    bool ended() const { return m_fd < 0 || hungUp(m_fd); }

    std::shared_ptr<const net::PeerCredential> credential;
    bool connected { false };

private:
    bool readExactly(uint8_t* bytes, size_t count)
    {
        for (size_t done = 0; done < count;) {
            int read = SSL_read(m_ssl, bytes + done, int(count - done));
            if (read <= 0)
                return false;
            done += size_t(read);
        }
        return true;
    }

    int m_fd { -1 };
    SSL* m_ssl { nullptr };
};

}
