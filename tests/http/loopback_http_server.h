#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web tests: canned responses by path, one thread
// per connection, nothing leaves the machine.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wxtest {

class LoopbackHttpServer {
public:
    struct Response {
        Response() = default;
        Response(int status, std::string body, std::vector<std::string> headers = {},
                 bool sendLength = true, double stallSeconds = 0)
            : status(status),
              body(std::move(body)),
              headers(std::move(headers)),
              sendLength(sendLength),
              stallSeconds(stallSeconds) {}
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra "Name: value" lines
        bool sendLength = true;            // false: the body ends when the connection closes
        double stallSeconds = 0;           // after the headers, before the body
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    void Route(const std::string& path, Response r);
    std::string Url(const std::string& path) const;
    // Paths asked for, in order of arrival.
    std::vector<std::string> requests() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Stopped() const { return stop_.load(); }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mu_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace wxtest
