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
    EXPECT_TRUE(capped.body.empty());
    EXPECT_EQ(capped.error, "ページが100000バイトを超えています。");
    HttpResult whole = httpget(server.host() + "/big", 5, 200000);
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.body.size(), 200000U);
}

TEST(HttpGet, TimersTickWhileASlowPageIsAwaited)
{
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
    EXPECT_GE(ticks, 5);  // about 30 while the page was awaited; none when the wait blocks
}

}  // namespace
}  // namespace qarn::platform
