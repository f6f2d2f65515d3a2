#pragma once
// LocalHttpServer: a web server on 127.0.0.1 for tests of web look-ups, and a local port nothing listens on.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace test {

/// Serves the handlers the test installs before start(); stops and joins on destruction.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer()
    {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return m_server; }

    void start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
};

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
/// The same over TLS, with a certificate for 127.0.0.1 made for the test in `folder` (certificate.pem, key.pem) by
/// the openssl command; `ready()` is false when it could not be made.
class LocalHttpsServer {
public:
    explicit LocalHttpsServer(const std::string& folder)
        : m_certificate(folder + "/certificate.pem")
        , m_key(folder + "/key.pem")
    {
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout '"
            + m_key + "' -out '" + m_certificate + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            m_server = std::make_unique<httplib::SSLServer>(m_certificate.c_str(), m_key.c_str());
    }
    ~LocalHttpsServer()
    {
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool ready() const { return m_server && m_server->is_valid(); }
    httplib::Server& server() { return *m_server; }
    const std::string& certificate() const { return m_certificate; }

    void start()
    {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running())
            std::this_thread::yield();
    }

    /// The host and port, as an address names them.
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    std::string m_certificate;
    std::string m_key;
    std::unique_ptr<httplib::SSLServer> m_server;
    int m_port { 0 };
    std::thread m_thread;
};
#endif

/// A port on 127.0.0.1 that refuses connections: bound without listening, then released.
inline int closedLocalPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}
