/*
 * Opens libcurl at run time and fills a table of function pointers through which it is called. The
 * table is handed out complete or not at all, and the outcome of the first attempt stands for the
 * life of the process.
 */
#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/log.h"

namespace wx {

namespace {

// F is deduced from the table's field; dlsym returns an untyped address, so the compiler cannot
// catch a name paired with the wrong field.
template <typename F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const CurlLibrary* Load() {
    // The name the development package links against (Debian's libcurl4).
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // Appending a null char pointer to a string is undefined, hence the fallback text below.
        const char* why = dlerror();
        Debug::LogError(std::string("The web client could not load libcurl: ") +
                        (why ? why : "not found"));
        return nullptr;
    }
    static CurlLibrary c{};
    // Stops at the first missing name, leaving the later pointers null.
    bool ok = Bind(lib, "curl_global_init", c.global_init) &&
              Bind(lib, "curl_global_cleanup", c.global_cleanup) &&
              Bind(lib, "curl_easy_init", c.easy_init) &&
              Bind(lib, "curl_easy_setopt", c.easy_setopt) &&
              Bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
              Bind(lib, "curl_easy_cleanup", c.easy_cleanup) &&
              Bind(lib, "curl_easy_strerror", c.easy_strerror) &&
              Bind(lib, "curl_multi_init", c.multi_init) &&
              Bind(lib, "curl_multi_add_handle", c.multi_add_handle) &&
              Bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
              Bind(lib, "curl_multi_perform", c.multi_perform) &&
              Bind(lib, "curl_multi_info_read", c.multi_info_read) &&
              Bind(lib, "curl_multi_cleanup", c.multi_cleanup);
    if (!ok) {
        Debug::LogError("The web client could not load libcurl: a function is missing");
        dlclose(lib);
        return nullptr;
    }
    // Kept loaded for the life of the process: handles may be cleaned up at exit.
    return &c;
}

}  // namespace

// A failed load is remembered as null and not retried.
const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* lib = Load();
    return lib;
}

}  // namespace wx
