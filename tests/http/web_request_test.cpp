/*
 * Runs web requests against a loopback server and checks how each one ends: with bytes, with an
 * error and its reason, by timeout or by being given up. A request is started with Get and moves
 * on as frames are stepped, so the tests step until it is done and only then read status, bytes
 * and error text. Refused addresses are the exception and are done as soon as Get returns. The
 * later tests wait from inside routines and check that the client's count of running downloads
 * falls back to zero.
 */
#include "platform/http/web_request.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/web_client.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "tests/http/web_test_support.h"

using namespace wx;
using Response = wxtest::LoopbackHttpServer::Response;

namespace {

using WebRequestTest = wxtest::WebTest;

const char* kFeed = R"(<?xml version="1.0" encoding="utf-8"?><moreapps><app id="a"/></moreapps>)";

// The limit is 65536 bytes: a body of exactly that size passes, and one byte more is an error even
// though the status stays 200. A redirect to a scheme other than HTTP ends as an error that keeps
// the redirect's own status, 302.
TEST_F(WebRequestTest, EachKindOfResponseEndsAsItShould) {
    const size_t limit = 64 * 1024;
    struct Case {
        const char* path;
        Response response;
        bool error;
        long status;
        std::string body;    // expected bytes (empty on error)
        const char* reason;  // part of errorText
    };
    Response redirect{302, "", {"Location: /feed.xml"}};
    std::vector<Case> cases = {
        {"/feed.xml", {200, kFeed}, false, 200, kFeed, ""},
        {"/empty", {200, ""}, false, 200, "", ""},
        {"/just-fits", {200, std::string(limit, 'x')}, false, 200, std::string(limit, 'x'), ""},
        {"/missing", {404, "not here"}, true, 404, "", "404"},
        {"/broken", {500, "oops"}, true, 500, "", "500"},
        {"/moved", redirect, false, 200, kFeed, ""},
        {"/to-file", {302, "", {"Location: file:///etc/hostname"}}, true, 302, "", ""},
        {"/to-ftp", {302, "", {"Location: ftp://127.0.0.1/feed.xml"}}, true, 302, "", ""},
        {"/big", {200, std::string(limit + 1, 'x')}, true, 200, "", "larger"},
        {"/big-unsized", {200, std::string(4 * limit, 'x'), {}, false}, true, 200, "", "larger"},
    };
    WebRequestOptions opts;
    opts.maxBytes = limit;
    std::vector<WebRequestPtr> reqs;
    // All at once: the client carries them side by side.
    for (auto& c : cases) {
        // Each route is set before its request starts. The first row serves the feed that the
        // redirect row leads to, so it has to stay ahead of that row.
        server.Route(c.path, c.response);
        reqs.push_back(WebRequest::Get(server.Url(c.path), opts));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WebRequestPtr& r = reqs[i];
        // Stepping for one request moves the others too, so later ones may be done already when
        // their turn comes.
        ASSERT_TRUE(StepUntilDone(r)) << c.path;
        EXPECT_EQ(r->error(), c.error) << c.path << ": " << r->errorText();
        EXPECT_EQ(r->status(), c.status) << c.path;
        EXPECT_EQ(r->bytes(), c.body) << c.path;
        // An empty reason is found in any text, so for those rows this check passes whatever the
        // text is; the next one still requires error text exactly when an error is expected.
        EXPECT_NE(r->errorText().find(c.reason), std::string::npos)
            << c.path << ": " << r->errorText();
        EXPECT_EQ(r->errorText().empty(), !c.error) << c.path;
    }
    EXPECT_EQ(WebClient::runningCount(), 0u);
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreFetched) {
    server.Route("/feed.xml", {200, kFeed});
    std::string hostPort = server.Url("").substr(7);  // "127.0.0.1:port"
    // Besides foreign schemes, the list has an address with no scheme, one with no host, an empty
    // one, and good addresses spoiled by a space or a line break.
    for (std::string url :
         {std::string("file:///etc/passwd"), std::string("FILE:///etc/passwd"),
          "ftp://" + hostPort + "/feed.xml", "dict://" + hostPort + "/",
          "gopher://" + hostPort + "/", "telnet://" + hostPort, hostPort + "/feed.xml",
          std::string("http:///etc/passwd"), std::string("javascript:alert(1)"), std::string(""),
          server.Url("/feed.xml") + " x", server.Url("/feed.xml\r\nX: y")}) {
        EXPECT_FALSE(WebRequest::IsAllowedUrl(url)) << url;
        WebRequestPtr r = WebRequest::Get(url);
        EXPECT_TRUE(r->done()) << url << ": refused at once, before any frame";
        EXPECT_TRUE(r->error()) << url;
        EXPECT_EQ(r->status(), 0) << url;
    }
    // A few frames give a request that was wrongly started time to reach the server, where it
    // would be recorded.
    Steps(5);
    EXPECT_TRUE(server.requests().empty()) << "a refused address never reaches the network";

    std::string upper = "HTTP://" + hostPort + "/feed.xml";  // schemes ignore letter case
    EXPECT_TRUE(WebRequest::IsAllowedUrl("https://example.org/a?b=c"));
    WebRequestPtr r = WebRequest::Get(upper);
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_FALSE(r->error()) << r->errorText();
    EXPECT_EQ(r->text(), kFeed);
}

TEST_F(WebRequestTest, ASlowServerNeitherHoldsAFrameNorOutlastsTheTimeout) {
    server.Route("/slow", {200, "late", {}, true, 30});
    WebRequestOptions opts;
    opts.timeoutSeconds = 0.3;
    WebRequestPtr r = WebRequest::Get(server.Url("/slow"), opts);
    // These frames must take less than the 0.3 seconds of the timeout, or the request would be
    // over before the next check.
    Steps(3);
    EXPECT_FALSE(r->done()) << "frames go on while the server keeps quiet";
    // Waits up to 20 seconds of real time, far beyond the timeout, so the request has ample room
    // to end by itself.
    ASSERT_TRUE(StepUntilDone(r));
    EXPECT_TRUE(r->error());
    EXPECT_NE(r->errorText().find("Timeout"), std::string::npos) << r->errorText();
    EXPECT_TRUE(r->bytes().empty());
}

class Fetcher : public Component {
public:
    std::vector<std::string> log;
    // The address is taken by value because the routine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait. Awaiting a request gives back
    // the request itself, finished, whether it failed or not.
    Routine Fetch(std::string url) {
        auto r = co_await WebRequest::Get(url);
        log.push_back(r->error() ? "error " + r->errorText() : "got " + r->text());
    }
    Routine FetchUntil(std::string url) {
        WebRequestPtr r = WebRequest::Get(url);
        // The lambda refers to `r` in the routine's own frame, which lives on while the routine is
        // suspended.
        co_await Until{[&] { return r->done(); }};
        log.push_back("status " + std::to_string(r->status()));
    }
};

TEST_F(WebRequestTest, ARoutineWaitsForItsDownload) {
    server.Route("/feed.xml", {200, kFeed});
    Fetcher* f = GameObject::Create("f")->AddComponent<Fetcher>();
    f->StartRoutine(f->Fetch(server.Url("/feed.xml")));
    // No route is set for this path, so the server's answer is 404.
    f->StartRoutine(f->FetchUntil(server.Url("/missing")));
    f->StartRoutine(f->Fetch("file:///etc/passwd"));  // done at once: no wait at all
    // Only the refused request has logged so far, without a single frame stepped; the other two
    // routines are still waiting.
    ASSERT_EQ(f->log.size(), 1u);
    EXPECT_EQ(f->log[0].rfind("error Address refused", 0), 0u) << f->log[0];
    ASSERT_TRUE(StepUntilReal([&] { return f->log.size() == 3; }));
    EXPECT_EQ(f->runningRoutines(), 0);
    // The two downloads may end in either order, so their lines are searched for anywhere in the
    // log.
    EXPECT_NE(std::find(f->log.begin(), f->log.end(), std::string("got ") + kFeed), f->log.end());
    EXPECT_NE(std::find(f->log.begin(), f->log.end(), "status 404"), f->log.end());
}

// Three downloads are given up in three ways: the last handle is dropped, Abort is called, and the
// object whose routine waits is destroyed.
TEST_F(WebRequestTest, ADownloadNobodyWaitsForAnyMoreIsAborted) {
    server.Route("/slow", {200, "late", {}, true, 30});
    GameObject* go = GameObject::Create("f");
    Fetcher* f = go->AddComponent<Fetcher>();
    f->StartRoutine(f->Fetch(server.Url("/slow")));
    WebRequestPtr dropped = WebRequest::Get(server.Url("/slow"));
    WebRequestPtr aborted = WebRequest::Get(server.Url("/slow"));
    Steps(2);
    EXPECT_EQ(WebClient::runningCount(), 3u);
    dropped.reset();
    aborted->Abort();
    // Abort takes effect at once, with no frame between. The handle is still held at the end of
    // the test, so for this download the count falls through Abort and not through release.
    EXPECT_TRUE(aborted->done());
    EXPECT_TRUE(aborted->error());
    Destroy(go);  // its routine, and the download it waits for, go with it
    Steps(2);
    EXPECT_EQ(WebClient::runningCount(), 0u);
}

}  // namespace
