#pragma once
// Fetching a whole web page into memory (libcurl). The hosts of the pages are settings of
// the callers; this layer only fetches what it is given.

#include <cstddef>
#include <string>

namespace qarn::platform {

struct HttpResult {
    bool ok = false;
    long status = 0;      // the HTTP status, 0 when no answer came
    std::string body;     // the bytes of the page as received
    std::string error;    // why it failed, for a report
};

/// GETs the URL and returns its whole body. Fails on a transport error, on the time-out,
/// on a status of 400 or more and on a body larger than maxbytes (refused before it is read
/// when its announced length is larger). Up to 5 redirects are followed, each only to the
/// host of the URL, in its scheme or in https.
/// While the page is awaited the notifier's pending events run (timers, repaints).
HttpResult httpget(const std::string& url, long timeoutseconds, std::size_t maxbytes);

}  // namespace qarn::platform
