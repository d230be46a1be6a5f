#include "platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/notifier.h"

namespace qarn::platform {

namespace {

struct collected {
    std::string& body;
    std::size_t limit;
    bool toolarge = false;
};

/// Appends what came; a body growing past the limit ends the transfer (libcurl fails it).
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target)
{
    auto& into = *static_cast<collected*>(target);
    if (into.body.size() + size * count > into.limit) {
        into.toolarge = true;
        return 0;
    }
    into.body.append(data, size * count);
    return size * count;
}

/// Ends a transfer whose caller no longer waits for it.
int abandoned(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

void curlinit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult transfer(const std::string& url, long timeoutseconds, std::size_t maxbytes, std::atomic<bool>& abandon)
{
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "curl_easy_init failed";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    collected into{result.body, maxbytes};
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &into);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutseconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, abandoned);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &abandon);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    CURLcode code = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    if (into.toolarge) {
        result.body.clear();
        result.error = "ページが" + std::to_string(maxbytes) + "バイトを超えています。";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = message[0] != '\0' ? message : curl_easy_strerror(code);
        return result;
    }
    if (result.status >= 400) {
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

HttpResult httpget(const std::string& url, long timeoutseconds, std::size_t maxbytes)
{
    curlinit();
    // The transfer runs on a worker thread while this one keeps the windows' events (timers,
    // repaints) running until it ends.
    struct waiting {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::atomic<bool> abandon{false};
    } wait;
    HttpResult result;
    std::thread worker([&] {
        HttpResult fetched = transfer(url, timeoutseconds, maxbytes, wait.abandon);
        std::lock_guard lock(wait.mutex);
        result = std::move(fetched);
        wait.done = true;
        wait.ended.notify_one();
    });
    try {
        for (;;) {
            {
                std::unique_lock lock(wait.mutex);
                if (wait.ended.wait_for(lock, std::chrono::milliseconds(15), [&] { return wait.done; })) {
                    break;
                }
            }
            notifier().yieldToEvents();
        }
    } catch (...) {
        wait.abandon = true;
        worker.join();
        throw;
    }
    worker.join();
    return result;
}

}  // namespace qarn::platform
