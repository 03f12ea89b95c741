#include "platform/http/web_client.h"

#include <algorithm>
#include <vector>

#include "platform/http/curl_library.h"
#include "platform/http/web_request.h"
#include "platform/log.h"

namespace wx {

namespace {

// Reached only once a transfer exists, so the library is loaded.
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

struct ClientState {
    CURLM* multi = nullptr;
    std::vector<WebRequest*> running;
    ~ClientState();
};

// Requests kept in statics may outlive the client at exit; they must then leave it alone.
bool gClientGone = false;

ClientState& State() {
    static ClientState s;
    return s;
}

ClientState::~ClientState() {
    // Abort through the requests so none is left holding a handle of a cleaned-up multi.
    while (!running.empty()) running.back()->Abort();
    if (multi) {
        Curl().multi_cleanup(multi);
        Curl().global_cleanup();
    }
    gClientGone = true;
}

}  // namespace

bool WebClient::Add(WebRequest* r) {
    if (gClientGone) return false;
    ClientState& s = State();
    if (!s.multi) {
        if (Curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Debug::LogError("The web client could not start curl");
            return false;
        }
        s.multi = Curl().multi_init();
        if (!s.multi) {
            Curl().global_cleanup();
            Debug::LogError("The web client could not start curl");
            return false;
        }
    }
    if (Curl().multi_add_handle(s.multi, static_cast<CURL*>(r->easy_)) != CURLM_OK) return false;
    s.running.push_back(r);
    return true;
}

void WebClient::Remove(WebRequest* r) {
    if (gClientGone) return;
    ClientState& s = State();
    auto it = std::find(s.running.begin(), s.running.end(), r);
    if (it == s.running.end()) return;
    s.running.erase(it);
    Curl().multi_remove_handle(s.multi, static_cast<CURL*>(r->easy_));
}

void WebClient::Poll() {
    if (gClientGone) return;
    ClientState& s = State();
    if (!s.multi || s.running.empty()) return;
    int stillRunning = 0;
    Curl().multi_perform(s.multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Read all of the message before Finish removes the handle it belongs to.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        char* priv = nullptr;
        Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* r = reinterpret_cast<WebRequest*>(priv);
        if (r && std::find(s.running.begin(), s.running.end(), r) != s.running.end())
            r->Finish(code);
    }
}

void WebClient::AbortAll() {
    if (gClientGone) return;
    ClientState& s = State();
    while (!s.running.empty()) s.running.back()->Abort();
}

size_t WebClient::runningCount() {
    return gClientGone ? 0 : State().running.size();
}

}  // namespace wx
