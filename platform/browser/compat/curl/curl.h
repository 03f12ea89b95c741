// The part of libcurl's interface the download code uses, for the browser build, where the
// transfers go through the page's fetch (platform/browser/fetch_transfers.cpp). The names
// are curl's so that the download code is the desktop's own.
#pragma once
#include <cstddef>

typedef struct BrowserTransfer CURL;
typedef struct BrowserTransfers CURLM;
typedef long long curl_off_t;

typedef enum {
    CURLE_OK = 0,
    CURLE_COULDNT_CONNECT = 7,
    CURLE_HTTP_RETURNED_ERROR = 22,
    CURLE_WRITE_ERROR = 23,
    CURLE_OUT_OF_MEMORY = 27,
    CURLE_OPERATION_TIMEDOUT = 28,
    CURLE_FILESIZE_EXCEEDED = 63,
} CURLcode;

typedef enum { CURLM_OK = 0, CURLM_BAD_HANDLE = 1 } CURLMcode;

typedef enum {
    CURLOPT_URL,
    CURLOPT_HTTPGET,
    CURLOPT_PROTOCOLS_STR,
    CURLOPT_REDIR_PROTOCOLS_STR,
    CURLOPT_FOLLOWLOCATION,
    CURLOPT_MAXREDIRS,
    CURLOPT_FAILONERROR,
    CURLOPT_TIMEOUT_MS,
    CURLOPT_CONNECTTIMEOUT_MS,
    CURLOPT_MAXFILESIZE_LARGE,
    CURLOPT_ACCEPT_ENCODING,
    CURLOPT_NOSIGNAL,
    CURLOPT_USERAGENT,
    CURLOPT_WRITEFUNCTION,
    CURLOPT_WRITEDATA,
    CURLOPT_PRIVATE,
} CURLoption;

typedef enum { CURLINFO_RESPONSE_CODE, CURLINFO_PRIVATE } CURLINFO;

typedef enum { CURLMSG_NONE, CURLMSG_DONE } CURLMSG;

struct CURLMsg {
    CURLMSG msg;
    CURL* easy_handle;
    union {
        void* whatever;
        CURLcode result;
    } data;
};

#define CURL_GLOBAL_DEFAULT 3L
