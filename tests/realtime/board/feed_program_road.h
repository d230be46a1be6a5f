#pragma once
// The quote window on the road with the feed program a user runs: qarnfeed started by 実行
// from the settings tab on a socket of the test's own, replaying the recorded days of the
// tick folder, and the preparation question answered once it listens.

#include "quote_window_road.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "realtime/feed/feed_program.h"
#include "realtime/relay/lan_relay.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"
#include "support/patient_notifier.h"
#include "support/recording_order_library.h"

namespace qarn::realtime {

inline constexpr const char* tickfileheader =
    "日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,"
    "売り気配総数量（売買単位）,買い気配総数量（売買単位）\r\n";

class FeedProgramRoad : public QuoteWindowRoad {
protected:
    ~FeedProgramRoad() override { feedprocessend(); }
    /// Starts on the stock list and the chart stock, and opens the quote window, its board on
    /// the feed's socket.
    void openonfeed(const std::string& list, std::int32_t chartcode = 1305)
    {
        startwithlist(list, chartcode);
        ASSERT_NE(openwindow(), nullptr);
        settings::relay_localaddress = "127.0.0.1";  // computer No.1's relay end on a port of its own
        settings::relay_port = 0;
        settings::quotelink_socket = socket;
        quoteboard.uselink(socket);
    }
    /// A tick file of the tick folder, written as the recording writes it (UTF-8 given).
    static void tickfile(const std::string& name, const std::string& utf8)
    {
        testing::writeBytes(std::filesystem::path(store::tickfilefolder()) / name, platform::cp932FromUtf8(utf8));
    }
    /// The settings folder's qarnfeed.ini.
    static void feedsettings(const std::string& lines)
    {
        testing::writeBytes(std::filesystem::path(settings::settingsfolder) / "qarnfeed.ini", "[qarnfeed]\r\n" + lines);
    }
    static QString feedprogrambeside()
    {
        return QString::fromStdString(testing::RecordingOrderLibrary::folder() + "qarnfeed");
    }
    void run()
    {
        QTest::mouseClick(window->run_cmd, Qt::LeftButton);
        settle();
    }

    std::string socket = (sockets / "qarnfeed.sock").string();
    testing::PatientNotifier patient{socket};
    platform::NotifierScope patientscope{patient};
};

}  // namespace qarn::realtime
