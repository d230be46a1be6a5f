#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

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

/// What ends a transfer early: its caller no longer waits, or the user stopped the run.
struct endings {
    std::atomic<bool> abandon{false};
    const std::atomic<bool>* stop = nullptr;
    bool due() const { return abandon.load() || (stop != nullptr && stop->load()); }
};

/// The transfer's progress callback, called about once a second even while no byte comes.
int endwhendue(void* ends, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const endings*>(ends)->due() ? 1 : 0;
}

/// The stop of the HttpStopScope in force; only the windows' thread sets and reads it.
const std::atomic<bool>* currentstop = nullptr;

void curlinit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The scheme and host of a URL, lower case; nothing when it has none.
std::optional<std::pair<std::string, std::string>> schemeandhost(const std::string& url)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<std::pair<std::string, std::string>> parts;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        parts.emplace(scheme, host);
        for (std::string* part : {&parts->first, &parts->second}) {
            std::transform(part->begin(), part->end(), part->begin(), [](unsigned char c) { return std::tolower(c); });
        }
    }
    curl_free(scheme);
    curl_free(host);
    return parts;
}

/// A redirect is followed only to the host the page was asked of, in its scheme or in https:
/// a page of a set host must not send the program to another computer of the network.
bool redirectallowed(const std::string& from, const std::string& to)
{
    const auto origin = schemeandhost(from);
    const auto target = schemeandhost(to);
    return origin && target && origin->second == target->second &&
           (target->first == origin->first || target->first == "https");
}

constexpr int redirectlimit = 5;

HttpResult transfer(const std::string& url, long timeoutseconds, std::size_t maxbytes, endings& ends)
{
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "通信の準備ができません。メモリが足りているかを確かめてください。";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    collected into{result.body, maxbytes};
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &into);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);  // followed here, host checked
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutseconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // A length announced over the cap is refused before the body is read.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxbytes));
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, endwhendue);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &ends);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    std::string current = url;
    for (int hop = 0;; ++hop) {
        curl_easy_setopt(curl.get(), CURLOPT_URL, current.c_str());
        result.body.clear();
        CURLcode code = curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
        if (into.toolarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.body.clear();
            result.error = "ページが" + std::to_string(maxbytes) + "バイトを超えています。";
            return result;
        }
        if (code != CURLE_OK) {
            result.error = message[0] != '\0' ? message : curl_easy_strerror(code);
            return result;
        }
        char* location = nullptr;
        curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &location);
        if (result.status < 300 || result.status >= 400 || location == nullptr) {
            break;
        }
        const std::string next = location;
        if (hop == redirectlimit || !redirectallowed(current, next)) {
            result.body.clear();
            result.error = "転送先（" + next + "）はページのホストと異なるため、たどりません。";
            if (hop == redirectlimit) {
                result.error = "転送が" + std::to_string(redirectlimit) + "回を超えました。";
            }
            return result;
        }
        current = next;
    }
    if (result.status >= 400) {
        result.error = "ページを取得できません。サーバーの答えは " + std::to_string(result.status) + " でした。アドレスを確かめてください。";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

HttpStopScope::HttpStopScope(const std::atomic<bool>& stop) : outer_(currentstop) { currentstop = &stop; }

HttpStopScope::~HttpStopScope() { currentstop = outer_; }

bool httpstopasked() { return currentstop != nullptr && currentstop->load(); }

HttpResult httpget(const std::string& url, long timeoutseconds, std::size_t maxbytes)
{
    if (httpstopasked()) {
        throw HttpStopped();
    }
    curlinit();
    // The transfer runs on a worker thread while this one keeps the windows' events (timers,
    // repaints) running until it ends.
    struct waiting {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        endings ends;
    } wait;
    wait.ends.stop = currentstop;
    HttpResult result;
    std::thread worker([&] {
        HttpResult fetched = transfer(url, timeoutseconds, maxbytes, wait.ends);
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
        wait.ends.abandon = true;
        worker.join();
        throw;
    }
    worker.join();
    if (httpstopasked()) {
        throw HttpStopped();  // what came is not a page: the run that asked ends here
    }
    return result;
}

}  // namespace qarn::platform
