#pragma once
// HTTP GETs that never hold up a frame. A request starts at once and moves on each time the
// frame loop polls the web client; a routine waits for it:
//
//   auto req = co_await WebRequest::Get(feedUrl);
//   if (req->error()) { Debug::Log(req->errorText()); ... }
//   else doc.Load(req->text());
//
// Only http and https addresses are fetched, and redirects only to those: the addresses come
// from downloaded feeds, and a file:// or other scheme must not read or reach anything else.
// A status outside 2xx counts as an error, as does a body past the size limit or a transfer
// past its timeout. Dropping the last reference to a request still running aborts it.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/routine.h"

namespace wx {

struct WebRequestOptions {
    double timeoutSeconds = 30;  // the whole transfer, from its start
    double connectTimeoutSeconds = 10;
    size_t maxBytes = 16u << 20;  // a body past this aborts the transfer as an error
    int maxRedirects = 5;
};

class WebRequest {
public:
    // Starts a GET. A refused address gives a request that is already done, with an error.
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});
    // Whether an address may be fetched: http:// or https:// (any letter case) and a host.
    static bool IsAllowedUrl(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Done and failed: refused address, no connection, timeout, too large, status not 2xx.
    bool error() const { return error_; }
    const std::string& errorText() const { return errorText_; }
    // The final HTTP status (after redirects); 0 when no response came.
    long status() const { return status_; }
    // The body as received; empty after an error.
    const std::string& bytes() const { return bytes_; }
    const std::string& text() const { return bytes_; }

    // Stops a transfer still running; it ends as an error "Aborted".
    void Abort();

private:
    friend class WebClient;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Fail(std::string text);
    // The web client's side: the transfer ended with this curl result.
    void Finish(int curlCode);
    static size_t OnBytes(char* data, size_t size, size_t count, void* self);

    std::string url_;
    WebRequestOptions options_;
    void* easy_ = nullptr;  // the curl handle while the transfer runs
    bool done_ = false, error_ = false, tooLarge_ = false;
    std::string errorText_, bytes_;
    long status_ = 0;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// `co_await request` in a routine: resumes on the first frame the request is done (at once if
// it already is) and gives the request back. The wait holds the request, so it runs on even if
// nothing else does, and stops with the routine.
struct WebRequestAwaiter {
    WebRequestPtr request;
    bool await_ready() const noexcept { return !request || request->done(); }
    void await_suspend(Routine::Handle h);
    WebRequestPtr await_resume() noexcept { return std::move(request); }
};
inline WebRequestAwaiter operator co_await(WebRequestPtr request) {
    return WebRequestAwaiter{std::move(request)};
}

}  // namespace wx
