/*
 * Finds the orders file from the environment, builds the text that goes into it and appends that
 * text under an exclusive lock. An ordersopen opens and locks the file in its constructor, keeps
 * both through length and append, and gives them up by closing the descriptor. When opening or
 * locking failed, length finds nothing and append answers false.
 */
#include "orders_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/files.h"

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

// A write may take fewer bytes than it was handed, so the loop goes on from the bytes already
// done. A signal only repeats the call; a write of zero bytes counts as a failure, or the loop
// could spin forever.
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
    // A variable set to nothing counts as unset here, because environment gives "" for both.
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
           "tickpricebits,orderprogramnumber,spare,ticktime,tickprice,refusal\n";
}

std::string orderline(const orderfields& fields, std::time_t received, const std::string& refusal)
{
    std::string line = localtimetext(received);
    for (const std::int32_t value : fields) {
        line += "," + std::to_string(value);
    }
    return line + "," + ticktimetext(fields) + "," + tickpricetext(fields) + "," + refusal + "\n";
}

ordersopen::ordersopen(std::string path)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600))
{
    // Waits until the other holder lets go. A signal repeats the wait; another error closes the
    // file and sets -1, which ends the loop and makes held() false.
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
        }
    }
}

ordersopen::~ordersopen()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::int64_t> ordersopen::length() const
{
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? std::optional<std::int64_t>(info.st_size) : std::nullopt;
}

bool ordersopen::append(const std::string& line)
{
    // Read before the write, since only a length of 0 brings the header. A failed sync answers
    // false although the bytes may already stand in the file.
    const std::optional<std::int64_t> before = length();
    return before && !platform::faultedstep(platform::ReplaceStep::append) &&
           writewhole(fd_, *before == 0 ? ordersheader() + line : line) && platform::syncOpenFileData(fd_, path_);
}

}  // namespace qarn::orderstandin
