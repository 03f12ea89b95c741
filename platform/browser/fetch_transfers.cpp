// Downloads in the browser: the curl calls of the download code (platform/http) carried out by
// the page's fetch. A fetch follows redirects itself and, being the browser's, may only reach
// what the page's origin rules allow; the body, the status and the limits are handed back as
// curl would, at the frame loop's next poll.
#include <curl/curl.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdarg>
#include <deque>
#include <string>
#include <vector>

#include "platform/http/curl_library.h"

// EasySetopt only stores the options. MultiAdd reads the URL and timeout when it starts the fetch;
// the limits and the write callback are read when the response is delivered.
struct BrowserTransfer {
    std::string url;
    long timeoutMs = 30000;
    curl_off_t maxBytes = -1;
    size_t (*write)(char*, size_t, size_t, void*) = nullptr;
    void* writeData = nullptr;
    char* priv = nullptr;
    bool failOnError = false;
    int id = 0;  // the page's fetch, 0 when none runs
    long status = 0;
    // Set from MultiAdd until MultiRemove, also after the fetch has finished, so a handle can't be
    // added twice.
    BrowserTransfers* multi = nullptr;
};

// Holds handles without owning them. A finished handle stays in `running` with id 0 until it is
// removed, and its message waits in `done`.
struct BrowserTransfers {
    std::vector<BrowserTransfer*> running;
    std::deque<CURLMsg> done;
    // The message last returned by MultiInfoRead; the pointer to it holds good until the next one
    // is read.
    CURLMsg current{};
};

namespace {

// clang-format off
EM_JS(int, FetchStart, (const char* url, int timeoutMs), {
    var t = Module.wheelixFetches || (Module.wheelixFetches = { next: 1, all: {} });
    var id = t.next++;
    var f = { state: 0, status: 0, bytes: null, controller: new AbortController() };
    t.all[id] = f;
    var timer = setTimeout(function() { f.timedOut = true; f.controller.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), { credentials: 'omit', redirect: 'follow', signal: f.controller.signal })
        .then(function(r) { f.status = r.status; return r.arrayBuffer(); })
        .then(function(b) { clearTimeout(timer); f.bytes = new Uint8Array(b); f.state = 1; },
              function() { clearTimeout(timer); f.state = f.timedOut ? 3 : 2; });
    return id;
});
// 0 running, 1 a response came, 2 no connection, 3 out of time.
EM_JS(int, FetchState, (int id), { return Module.wheelixFetches.all[id].state; });
EM_JS(int, FetchStatus, (int id), { return Module.wheelixFetches.all[id].status; });
// The bytes are null until the state is 1, so this and FetchCopy must wait for it.
EM_JS(int, FetchSize, (int id), { return Module.wheelixFetches.all[id].bytes.length; });
EM_JS(void, FetchCopy, (int id, char* out), {
    HEAPU8.set(Module.wheelixFetches.all[id].bytes, out);
});
// Forgets the fetch and its body, aborting it if still running. The promise callbacks keep their
// own reference to the entry, so a late one only writes to that. Asking for the state of an ended
// id would fail, hence callers set their id to 0 afterwards.
EM_JS(void, FetchEnd, (int id), {
    var f = Module.wheelixFetches.all[id];
    if (f && f.state === 0) f.controller.abort();
    delete Module.wheelixFetches.all[id];
});
// clang-format on

CURLcode GlobalInit(long) {
    return CURLE_OK;
}
void GlobalCleanup() {}

CURL* EasyInit() {
    return new BrowserTransfer;
}

CURLMcode MultiRemove(CURLM* m, CURL* e);

void EasyCleanup(CURL* e) {
    if (!e) return;
    if (e->multi) MultiRemove(e->multi, e);
    delete e;
}

// libcurl's own signatures put an enum before the variable arguments, and the download code
// calls these through pointers of those types. On wasm32 the enums are int-sized and variable
// arguments are read from one buffer whatever the last named parameter, so the promotion the
// compiler warns of changes nothing here.
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int));
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
CURLcode EasySetopt(CURL* e, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    switch (option) {
        case CURLOPT_URL:
            e->url = va_arg(args, const char*);
            break;
        case CURLOPT_TIMEOUT_MS:
            e->timeoutMs = va_arg(args, long);
            break;
        case CURLOPT_MAXFILESIZE_LARGE:
            // Must be read as curl_off_t: it is 64 bits wide where long is 32 on wasm32.
            e->maxBytes = va_arg(args, curl_off_t);
            break;
        case CURLOPT_FAILONERROR:
            e->failOnError = va_arg(args, long) != 0;
            break;
        case CURLOPT_WRITEFUNCTION:
            e->write = va_arg(args, size_t(*)(char*, size_t, size_t, void*));
            break;
        case CURLOPT_WRITEDATA:
            e->writeData = va_arg(args, void*);
            break;
        case CURLOPT_PRIVATE:
            e->priv = static_cast<char*>(va_arg(args, void*));
            break;
        default:
            break;  // the browser decides redirects, encodings and the agent itself
    }
    va_end(args);
    return CURLE_OK;
}

CURLcode EasyGetinfo(CURL* e, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    if (info == CURLINFO_RESPONSE_CODE) *va_arg(args, long*) = e->status;
    if (info == CURLINFO_PRIVATE) *va_arg(args, char**) = e->priv;
    va_end(args);
    return CURLE_OK;
}
#pragma clang diagnostic pop

const char* EasyStrerror(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return "No error";
        case CURLE_COULDNT_CONNECT:
            return "Could not connect to server";
        case CURLE_HTTP_RETURNED_ERROR:
            return "HTTP response code said error";
        case CURLE_WRITE_ERROR:
            return "Failed writing received data to disk/application";
        case CURLE_OUT_OF_MEMORY:
            return "Out of memory";
        case CURLE_OPERATION_TIMEDOUT:
            return "Timeout was reached";
        case CURLE_FILESIZE_EXCEEDED:
            return "Maximum file size exceeded";
    }
    return "Unknown error";
}

CURLM* MultiInit() {
    return new BrowserTransfers;
}

CURLMcode MultiAdd(CURLM* m, CURL* e) {
    if (!m || !e || e->multi) return CURLM_BAD_HANDLE;
    e->multi = m;
    e->id = FetchStart(e->url.c_str(), static_cast<int>(std::max(1L, e->timeoutMs)));
    m->running.push_back(e);
    return CURLM_OK;
}

// Takes the handle out at any stage: a running fetch is aborted, a finished one only unlisted.
// Afterwards it may be added again or freed.
CURLMcode MultiRemove(CURLM* m, CURL* e) {
    if (!m || !e || e->multi != m) return CURLM_BAD_HANDLE;
    if (e->id) FetchEnd(e->id);
    e->id = 0;
    e->multi = nullptr;
    m->running.erase(std::remove(m->running.begin(), m->running.end(), e), m->running.end());
    // An unread message would still point at a handle the caller may free next.
    std::erase_if(m->done, [e](const CURLMsg& msg) { return msg.easy_handle == e; });
    return CURLM_OK;
}

// Turns a finished fetch into curl's result. The page's entry must still exist, so MultiPerform
// calls this before FetchEnd. The status is stored before it is judged, so a 404 refused by
// failOnError can still be read through EasyGetinfo.
CURLcode Deliver(CURL* e) {
    const int state = FetchState(e->id);
    if (state == 2) return CURLE_COULDNT_CONNECT;
    if (state == 3) return CURLE_OPERATION_TIMEDOUT;
    e->status = FetchStatus(e->id);
    if (e->failOnError && e->status >= 400) return CURLE_HTTP_RETURNED_ERROR;
    const int size = FetchSize(e->id);
    // Checked once the whole body has arrived, but before it is copied out of the page: with a
    // limit of 1000, 1000 bytes pass and 1001 do not.
    if (e->maxBytes >= 0 && size > e->maxBytes) return CURLE_FILESIZE_EXCEEDED;
    std::string body(static_cast<size_t>(size), '\0');
    if (size > 0) FetchCopy(e->id, body.data());
    // The body goes to the callback in one call, and not at all when empty. Taking fewer bytes
    // than offered counts as a failure, as with curl.
    if (e->write && size > 0 && e->write(body.data(), 1, body.size(), e->writeData) != body.size())
        return CURLE_WRITE_ERROR;
    return CURLE_OK;
}

// Polls without waiting. With three fetches of which one has ended, it delivers that one, queues
// its message and reports 2 still running.
CURLMcode MultiPerform(CURLM* m, int* stillRunning) {
    int running = 0;
    // The write callback runs inside this loop, so it must not add or remove transfers here: that
    // would change the vector being walked.
    for (CURL* e : m->running) {
        if (!e->id) continue;
        if (FetchState(e->id) == 0) {
            ++running;
            continue;
        }
        CURLMsg msg{};
        msg.msg = CURLMSG_DONE;
        msg.easy_handle = e;
        msg.data.result = Deliver(e);
        // Only after Deliver, which reads the body by id; the 0 set next keeps a later poll from
        // delivering it twice.
        FetchEnd(e->id);
        e->id = 0;
        m->done.push_back(msg);
    }
    if (stillRunning) *stillRunning = running;
    return CURLM_OK;
}

CURLMsg* MultiInfoRead(CURLM* m, int* left) {
    if (m->done.empty()) {
        if (left) *left = 0;
        return nullptr;
    }
    m->current = m->done.front();
    m->done.pop_front();
    if (left) *left = static_cast<int>(m->done.size());
    return &m->current;
}

// Detaches the handles, aborting what still runs, but does not free them: each still needs
// EasyCleanup.
CURLMcode MultiCleanup(CURLM* m) {
    if (!m) return CURLM_OK;
    while (!m->running.empty()) MultiRemove(m, m->running.back());
    delete m;
    return CURLM_OK;
}

}  // namespace

namespace wx {

// The entries fill the table by position, so their order must match CurlLibrary's members.
const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary lib{GlobalInit,   GlobalCleanup, EasyInit,    EasySetopt, EasyGetinfo,
                                 EasyCleanup,  EasyStrerror,  MultiInit,   MultiAdd,   MultiRemove,
                                 MultiPerform, MultiInfoRead, MultiCleanup};
    return &lib;
}

}  // namespace wx
