#pragma once
// Fetching a whole web page into memory (libcurl). The hosts of the pages are settings of
// the callers; this layer only fetches what it is given.

#include <atomic>
#include <cstddef>
#include <stdexcept>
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
/// Throws HttpStopped when the stop of an HttpStopScope was asked before or while it waits.
HttpResult httpget(const std::string& url, long timeoutseconds, std::size_t maxbytes);

/// The user stopped the run that was fetching: the transfer in progress was abandoned.
class HttpStopped : public std::runtime_error {
public:
    HttpStopped() : std::runtime_error("stopped") {}
};

/// While it lives, the transfers of this (the windows') thread end as soon as stop turns
/// true, and httpget throws HttpStopped. A window with a long run holds one for the run.
class HttpStopScope {
public:
    explicit HttpStopScope(const std::atomic<bool>& stop);
    ~HttpStopScope();
    HttpStopScope(const HttpStopScope&) = delete;
    HttpStopScope& operator=(const HttpStopScope&) = delete;

private:
    const std::atomic<bool>* outer_;
};

/// True when the stop of the HttpStopScope in force was asked.
bool httpstopasked();

}  // namespace qarn::platform
