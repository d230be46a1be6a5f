#include "orders_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

/// Writes the line, the header first into an empty file, then what goes with it; when either
/// fails the file is cut back to the length it had.
bool appendwhole(int descriptor, const std::string& line, const std::function<bool()>& alongside)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return false;
    }
    const bool written = writewhole(descriptor, info.st_size == 0 ? ordersheader() + line : line) && alongside();
    if (!written) {
        // Nothing of the record stays, so that the next one starts a line of its own.
        while (::ftruncate(descriptor, info.st_size) != 0 && errno == EINTR) {
        }
    }
    return written;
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
    for (const std::int32_t value : fields) {
        line += "," + std::to_string(value);
    }
    return line + "," + ticktimetext(fields) + "," + tickpricetext(fields) + "\n";
}

bool orderappend(const std::string& path, const std::string& line, const std::function<bool()>& alongside)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    const bool written = appendwhole(descriptor, line, alongside);
    return ::close(descriptor) == 0 && written;
}

}  // namespace qarn::orderstandin
