/*
 * Runs httpget against a loopback server living in the test process, so no outside network is
 * needed. Pages, delays and redirects are set up on the server first, then the fetch is judged by
 * its result and, where it matters, by the request lines the server saw. The cases cover raw
 * bytes, failures, the size cap, a responsive event loop during the wait, and the limits on
 * redirects.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <string>

#include "platform/http.h"
#include "platform/qt_notifier.h"
#include "support/loopback_server.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

using testing::LoopbackServer;

TEST(HttpGet, FetchesTheWholeBodyAsBytes)
{
    // The leading bytes are not valid UTF-8, so a body passed through a text decoder on its way
    // would come back changed.
    std::string body("\xa4\xb3\xa4\xf3<td>1,234</td>\r\n", 18);
    LoopbackServer server;
    server.page("/t?c=1983&s=1302&z=", body);
    HttpResult result = httpget(server.host() + "/t?c=1983&s=1302&z=", 5, 1 << 20);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, body);
    EXPECT_EQ(server.requestlines(), std::vector<std::string>{"GET /t?c=1983&s=1302&z= HTTP/1.1"});
}

TEST(HttpGet, AnErrorStatusOrNoServerFails)
{
    // Kept outside the block so that the address outlives its server: the second fetch goes to a
    // port nobody listens on any more.
    std::string host;
    {
        LoopbackServer server;
        host = server.host();
        HttpResult result = httpget(host + "/missing", 5, 1 << 20);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, 404);
    }
    HttpResult refused = httpget(host + "/", 5, 1 << 20);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST(HttpGet, APageLargerThanTheCapIsAFailedFetch)
{
    LoopbackServer server;
    server.page("/big", std::string(200000, 'x'));
    HttpResult capped = httpget(server.host() + "/big", 5, 100000);
    EXPECT_FALSE(capped.ok);
    // The part already received is not handed out, so a caller cannot take a cut page for a whole
    // one.
    EXPECT_TRUE(capped.body.empty());
    EXPECT_EQ(capped.error, "ページが100000バイトを超えています。");
    // The cap is inclusive: 200000 bytes under a cap of 200000 still pass.
    HttpResult whole = httpget(server.host() + "/big", 5, 200000);
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.body.size(), 200000U);
}

TEST(HttpGet, TimersTickWhileASlowPageIsAwaited)
{
    // The application has to exist before the timer and the notifier, as Qt delivers timeouts
    // through its event loop.
    testing::testApplication();
    QtNotifier windows;
    NotifierScope scope(windows);
    LoopbackServer server;
    server.page("/slow", "done");
    server.delay("/slow", 600);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    HttpResult result = httpget(server.host() + "/slow", 5, 1 << 20);
    timer.stop();
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "done");
    // 600 ms at 20 ms a tick gives the 30; asking for 5 leaves room for a loaded machine.
    EXPECT_GE(ticks, 5);  // about 30 while the page was awaited; none when the wait blocks
}

/// Redirects are followed within the host asked of; one to another computer (here another
/// address of the loopback) is refused before anything is asked of it.
TEST(HttpGet, ARedirectIsFollowedOnlyWithinTheHostOfThePage)
{
    LoopbackServer server;
    server.page("/new", "moved here");
    server.redirect("/old", server.host() + "/new");
    // Same port, other address: rfind takes the last colon, the one before the port, whatever
    // colon a scheme brings.
    server.redirect("/away", "http://127.0.0.2:" + server.host().substr(server.host().rfind(':') + 1) + "/new");
    server.redirect("/loop", server.host() + "/loop");
    HttpResult moved = httpget(server.host() + "/old", 5, 1 << 20);
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "moved here");
    HttpResult away = httpget(server.host() + "/away", 5, 1 << 20);
    EXPECT_FALSE(away.ok);
    EXPECT_NE(away.error.find("127.0.0.2"), std::string::npos) << away.error;
    HttpResult loop = httpget(server.host() + "/loop", 5, 1 << 20);
    EXPECT_FALSE(loop.ok);
    // /old and /new make 2, /away 1, and /loop its first request plus five followed redirects, 6.
    // A request sent on to the other address would make it 10.
    EXPECT_EQ(server.requestlines().size(), 2U + 1U + 6U);  // a loop stops after five redirects
}

}  // namespace
}  // namespace qarn::platform
