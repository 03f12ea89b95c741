/*
 * Answers HTTP requests on the loopback interface with responses registered by path. The
 * constructor opens the socket and starts an accepting thread, which gives each client a thread of
 * its own that reads one request head, looks up the path, writes the answer and closes. Routes and
 * the request log are shared with the test under one mutex. The waits watch a stop flag, which the
 * destructor raises before joining the acceptor and then the connections.
 */
#include "tests/http/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace wxtest {

namespace {
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Waits until the socket can be read or written, a few milliseconds at a time, so that a
// stopping server is never held by a quiet client.
bool WaitFor(int fd, short events, const std::atomic<bool>& stop) {
    while (!stop.load()) {
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, 20);
        // A hang-up or socket error also counts as ready; the recv or send that follows reports
        // it.
        if (n > 0) return true;
        if (n < 0) return false;
    }
    return false;
}

bool SendAll(int fd, const std::string& data, const std::atomic<bool>& stop) {
    size_t sent = 0;
    while (sent < data.size()) {
        if (!WaitFor(fd, POLLOUT, stop)) return false;
        // One send may take only part of the data, so the loop resumes at the count sent.
        // MSG_NOSIGNAL turns a client that has gone into an error return instead of a SIGPIPE that
        // would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    // getsockname reads back the port the system chose, which Url needs. If a step fails,
    // listenFd_ stays -1 and no thread starts.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return;
    }
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void LoopbackHttpServer::Route(const std::string& path, Response r) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

void LoopbackHttpServer::AcceptLoop() {
    while (WaitFor(listenFd_, POLLIN, stop_)) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Only this thread touches the list until the destructor joins it.
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string head;
    char buf[4096];
    // The blank line ending the head may be split between reads, so everything gathered so far is
    // searched.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!WaitFor(fd, POLLIN, stop_)) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        head.append(buf, static_cast<size_t>(n));
        if (head.size() > 65536) return;
    }
    // "GET /path HTTP/1.1"
    size_t a = head.find(' ');
    // For "GET /a HTTP/1.1", a is 3 and b is 6, giving "/a"; a query string stays part of the
    // path. With no first space b is also npos, so one check covers both.
    size_t b = a == std::string::npos ? a : head.find(' ', a + 1);
    if (b == std::string::npos) return;
    std::string path = head.substr(a + 1, b - a - 1);
    Response r;
    {
        std::lock_guard<std::mutex> lock(mu_);
        requests_.push_back(path);
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            // Copied, so that sending and stalling happen without holding the lock.
            r = it->second;
        } else {
            r.status = 404;
            r.body = "no such page";
        }
    }
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
    for (const auto& h : r.headers) out += h + "\r\n";
    if (r.sendLength) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!SendAll(fd, out, stop_)) return;
    if (r.stallSeconds > 0) {
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(r.stallSeconds));
        while (!Stopped() && std::chrono::steady_clock::now() < until) {
            // A client that gave up closes its end: stop stalling for it.
            pollfd p{fd, POLLIN, 0};
            // Zero from recv means the client closed; bytes it sends meanwhile are read and
            // dropped.
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) == 0) return;
        }
    }
    SendAll(fd, r.body, stop_);
    ::shutdown(fd, SHUT_WR);
}

}  // namespace wxtest
