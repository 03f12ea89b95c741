#pragma once
// libcurl, opened the first time something is downloaded rather than linked: it brings some
// thirty libraries (TLS, Kerberos, LDAP, SSH...) that every start-up would otherwise load, a
// tenth of the time to the first frame, while the program downloads only when a catalogue
// address is set.
#include <curl/curl.h>

namespace wx {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);

    // The library, loaded on the first call; null (logged once) when it cannot be.
    static const CurlLibrary* Get();
};

}  // namespace wx
