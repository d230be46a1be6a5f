#include "realtime/tick_files.h"

#include <set>

#include "common/number_helpers.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/feed_traces.h"
#include "store/ramdisk_copy.h"

namespace qarn::realtime {

namespace {

std::set<std::string> unsynced;

const std::string datetitles = "日付,時刻";
const std::string quotetitles =
    "売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,売り気配総数量（売買単位）,"
    "買い気配総数量（売買単位）";

}  // namespace

void notetickfailure(const std::string& reason) { retrytraceonce(tickfailuretext + reason); }

std::string ticktitles() { return datetitles + ",約定値,約定数量（千株）," + quotetitles; }

std::string quoteticktitles() { return datetitles + "," + quotetitles; }

std::string tickfilepath(std::string_view stem, const std::string& code)
{
    return store::tickfilefolder() + std::string(stem) + code + ".csv";
}

std::string ticknumber(double value, int digits)
{
    const std::optional<platform::Money> money = platform::moneyFromDouble(value);
    return platform::formatNumber(platform::moneyToDouble(common::priceround(money.value_or(0), digits)));
}

bool tickfileappend(const std::string& path, const std::string& code, const std::string& name,
                    const std::string& titles, const std::string& line)
{
    const std::string opening = platform::cp932FromUtf8Replacing(code + "," + name + "\r\n" + titles + "\r\n");
    const std::string text = line.empty() ? std::string() : platform::cp932FromUtf8Replacing(line + "\r\n");
    const platform::WriteResult result = platform::appendText(path, opening, text);
    if (!result) {
        notetickfailure(result.reason());
        return false;
    }
    unsynced.insert(path);
    return true;
}

void tickfilessync()
{
    for (const std::string& path : unsynced) {
        if (const platform::WriteResult result = platform::syncPath(path); !result) {
            notetickfailure(result.reason());
        }
    }
    unsynced.clear();
}

void tickfilesreset()
{
    unsynced.clear();
    feedtracesreset();
}

}  // namespace qarn::realtime
