/*
 * Turns a URL into a curl transfer, and the transfer's result into a body or an error text. Get
 * checks the address, sets up the handle and passes it to WebClient::Add; from then on
 * WebClient::Poll drives it, curl delivers the body to OnBytes, and Poll calls Finish once the
 * transfer ends. Finish, Abort and the destructor take the handle out of the multi before cleaning
 * it up. Finish and Abort also null easy_, so the destructor does not free it again.
 */
#include "platform/http/web_request.h"

#include <algorithm>
#include <cctype>

#include "platform/application.h"
#include "platform/http/curl_library.h"
#include "platform/http/web_client.h"
#include "platform/log.h"

namespace wx {

namespace {

// Reached only once a transfer exists, so the library is loaded.
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

long Millis(double seconds) {
    return static_cast<long>(std::max(1.0, seconds * 1000.0));
}
}  // namespace

bool WebRequest::IsAllowedUrl(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    // A host must follow; "http:///path" would leave curl to guess.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    // Control characters and spaces are never part of an address; curl would send some as is.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> r(new WebRequest(url));
    r->options_ = options;
    if (!IsAllowedUrl(url)) {
        r->Fail("Address refused: only http and https addresses are fetched");
        return r;
    }
    CURL* easy = CurlLibrary::Get() ? Curl().easy_init() : nullptr;
    if (!easy) {
        r->Fail("The web client could not start a request");
        return r;
    }
    r->easy_ = easy;
    Curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Twice guarded: the check above and curl's own list, which redirects must also pass.
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // curl takes -1 as "no limit", so a negative count is raised to 0, which refuses the first
    // redirect.
    Curl().easy_setopt(easy, CURLOPT_MAXREDIRS,
                       static_cast<long>(std::max(0, options.maxRedirects)));
    // A status of 400 or more ends the transfer with CURLE_HTTP_RETURNED_ERROR instead of
    // delivering the error page as a body.
    Curl().easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.timeoutSeconds));
    Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeoutSeconds));
    // Refused up front when the server declares a length; OnBytes catches the rest.
    Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever this curl can decode
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    static const std::string agent = "Wheelix/" + Application::version();
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBytes);
    // Raw pointers, so curl does not keep the request alive; the destructor must take the handle
    // away before the object goes. Poll reads the private one back to find the request.
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    if (!WebClient::Add(r.get())) {
        // The multi did not take the handle, so it is cleaned up without Remove.
        Curl().easy_cleanup(easy);
        r->easy_ = nullptr;
        r->Fail("The web client could not start a request");
    }
    return r;
}

WebRequest::~WebRequest() {
    if (easy_) {
        WebClient::Remove(this);
        Curl().easy_cleanup(static_cast<CURL*>(easy_));
    }
}

size_t WebRequest::OnBytes(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    // Counts bytes after curl has decoded any compression, so a small download that unpacks past
    // the limit stops too. A body of exactly maxBytes still fits.
    if (r->bytes_.size() + n > r->options_.maxBytes) {
        r->tooLarge_ = true;
        return 0;  // curl ends the transfer with a write error
    }
    r->bytes_.append(data, n);
    return n;
}

void WebRequest::Fail(std::string text) {
    // A partial body is dropped, so that nobody takes half a document for a whole one.
    bytes_.clear();
    done_ = true;
    error_ = true;
    errorText_ = std::move(text);
}

void WebRequest::Abort() {
    if (done_) return;
    if (easy_) {
        // This also shortens the client's running list, which WebClient::AbortAll needs for its
        // loop to end.
        WebClient::Remove(this);
        Curl().easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    Fail("Aborted");
}

void WebRequest::Finish(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    CURL* easy = static_cast<CURL*>(easy_);
    long status = 0;
    // The status lives in the handle, so it must be read before the cleanup below.
    Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
    WebClient::Remove(this);
    Curl().easy_cleanup(easy);
    easy_ = nullptr;
    // Tested first: a refusal by OnBytes arrives as a mere write error, whose text would not
    // mention the size.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        Fail("Response larger than " + std::to_string(options_.maxBytes) + " bytes");
    } else if (code == CURLE_HTTP_RETURNED_ERROR ||
               (code == CURLE_OK && (status < 200 || status >= 300))) {
        // A 304 gets here with CURLE_OK, since curl's own failure test starts at 400.
        Fail("HTTP error " + std::to_string(status));
    } else if (code != CURLE_OK) {
        Fail(Curl().easy_strerror(code));
    }
    done_ = true;
    if (error_) Debug::LogDebug("Download of " + url_ + " failed: " + errorText_);
}

void WebRequestAwaiter::await_suspend(Routine::Handle h) {
    // The predicate holds its own copy of the pointer, which leaves `request` for await_resume to
    // move out.
    Until wait{[r = request] { return r->done(); }};
    wait.await_suspend(h);
}

}  // namespace wx
