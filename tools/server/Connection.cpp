/*
 * Finds a TCP connection's socket again from its two ports, tells whether its peer has closed, and
 * shuts it down. The descriptor is only borrowed here and stays open for its owner to close.
 */
#include "Connection.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace server {
namespace {
int PortOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}
}  // namespace

int FindConnectionSocket(int localPort, int remotePort) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_storage local{}, remote{};
        socklen_t ll = sizeof(local), rl = sizeof(remote);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &rl) != 0) continue;
        // The order matters: the other end of the same connection has the two ports swapped, and
        // may be open in this process too.
        if (PortOf(local) == localPort && PortOf(remote) == remotePort) return fd;
    }
    return -1;
}

bool PeerHasClosed(int fd) {
    pollfd p{};
    p.fd = fd;
    p.events = POLLIN | POLLRDHUP;
    if (poll(&p, 1, 0) < 0) return true;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) return true;
    if (p.revents & POLLIN) {
        char c;
        // Peeking leaves the byte for the real reader. A result of 0 is end of stream; -1 counts
        // as still open.
        return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
    return false;
}

void DropConnection(int fd) {
    // Shutdown, not close, keeps the number taken, so the owner's own close cannot hit a reused
    // descriptor.
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

}  // namespace server
