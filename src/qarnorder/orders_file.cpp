#include "orders_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qarn::orderstandin {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string withslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

/// A day count (day 0 = 1899/12/30, the fraction the time of day) as "yyyy/mm/dd hh:nn:ss".
std::string daycounttext(double daycount)
{
    if (!std::isfinite(daycount) || std::abs(daycount) > 3e6) {
        return "";
    }
    auto seconds = static_cast<long long>(std::llround(daycount * 86400.0));
    long long days = seconds / 86400;
    seconds %= 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    using namespace std::chrono;
    const sys_days epoch = sys_days(year{1899} / December / 30);
    const year_month_day date{epoch + std::chrono::days{days}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

std::string localtimetext(std::time_t moment)
{
    std::tm parts{};
    if (::localtime_r(&moment, &parts) == nullptr) {
        return "";
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

bool writewhole(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string ordersfilepath()
{
    const std::string named = environment("QARN_ORDERS_FILE");
    if (!named.empty()) {
        return named;
    }
    std::string home = withslash(environment("QARN_HOME"));
    if (home.empty()) {
        home = withslash(environment("HOME")) + ".local/share/qarn/";
    }
    return home + "qarnorders.txt";
}

std::string ordersheader()
{
    return "received,messageid,analysissystemnumber,stockcode,ordertype,tradekind,marketcode,marginterm,"
           "positiondates,units,limitpriceid,execcondition,orderclass,accountcode,ticktimelow,ticktimehigh,"
           "tickpricebits,orderprogramnumber,spare,ticktime,tickprice\n";
}

std::string orderline(const orderfields& fields, std::time_t received)
{
    std::string line = localtimetext(received);
    for (const std::int32_t field : fields) {
        line += "," + std::to_string(field);
    }
    const auto bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fields[14])) << 32) |
                      static_cast<std::uint32_t>(fields[13]);
    char price[32];
    std::snprintf(price, sizeof price, "%.7g", static_cast<double>(std::bit_cast<float>(fields[15])));
    return line + "," + daycounttext(std::bit_cast<double>(bits)) + "," + price + "\n";
}

bool orderappend(const std::string& path, const std::string& line)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    struct stat info {};
    bool written = ::fstat(descriptor, &info) == 0;
    if (written && info.st_size == 0) {
        written = writewhole(descriptor, ordersheader());
    }
    written = written && writewhole(descriptor, line);
    written = ::close(descriptor) == 0 && written;
    return written;
}

}  // namespace qarn::orderstandin
