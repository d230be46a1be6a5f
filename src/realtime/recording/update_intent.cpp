#include "realtime/recording/update_intent.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/file_texts.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/ramdisk_copy.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

constexpr std::string_view intentstart = "QRTU";
constexpr std::string_view intentclose = "QRTE";
// An intent whose update stands is voided by this mark over its start: the file keeps its
// length and blocks, which emptying it and filling it again at every update gave back
// and took anew.
constexpr std::string_view intentvoid = "QRTV";
constexpr std::size_t intentheader = intentstart.size() + 8;  // the start and the intent's length

[[noreturn]] void failwrite(const std::string& path) { throw platform::FileError(platform::unwrittentext(path)); }

[[noreturn]] void failread(const std::string& path) { throw platform::FileError(platform::unreadtext(path)); }

// ---- The intent's bytes: its length, its steps, their count and a hash, between two --
// marks. The file may go on past the intent with what a longer one left there.

void put64(std::string& out, std::uint64_t value)
{
    std::array<char, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    out.append(bytes.data(), bytes.size());  // one append: the intent is written at every update
}

void puttext(std::string& out, const std::string& text)
{
    put64(out, text.size());
    out += text;
}

std::uint64_t hashof(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string encode(const std::vector<updateintent::step>& steps)
{
    std::string out(intentstart);
    put64(out, 0);  // the length, once known
    for (const updateintent::step& s : steps) {
        out += static_cast<char>(s.what);
        puttext(out, s.path);
        put64(out, s.recordlength);
        put64(out, static_cast<std::uint64_t>(s.number));
        put64(out, s.offset);
        puttext(out, s.bytes);
        puttext(out, s.opening);
    }
    put64(out, steps.size());
    const std::uint64_t length = out.size() + 8 + intentclose.size();
    for (std::size_t i = 0; i < 8; ++i) {
        out[intentstart.size() + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    }
    put64(out, hashof(out));
    out += intentclose;
    return out;
}

/// Reads the intent's fields in turn; any read past its end makes it no intent.
class intentreader {
public:
    explicit intentreader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> number()
    {
        if (bytes_.size() - at_ < 8) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
        }
        at_ += 8;
        return value;
    }
    std::optional<std::string> text()
    {
        const std::optional<std::uint64_t> length = number();
        if (!length || *length > bytes_.size() - at_) {
            return std::nullopt;
        }
        std::string value(bytes_.substr(at_, *length));
        at_ += *length;
        return value;
    }
    std::optional<char> byte() { return at_ < bytes_.size() ? std::optional<char>(bytes_[at_++]) : std::nullopt; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

/// The steps of the whole intent the file starts with; nothing for an empty or a voided
/// one or one a kill cut short.
std::optional<std::vector<updateintent::step>> decode(std::string_view file)
{
    const std::size_t trailer = 16 + intentclose.size();
    if (file.size() < intentheader + trailer || !file.starts_with(intentstart)) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> length = intentreader(file.substr(intentstart.size(), 8)).number();
    if (*length < intentheader + trailer || *length > file.size()) {
        return std::nullopt;
    }
    const std::string_view bytes = file.substr(0, *length);
    if (!bytes.ends_with(intentclose)) {
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - trailer);
    intentreader tail(bytes.substr(body.size(), 16));
    const std::optional<std::uint64_t> count = tail.number();
    if (tail.number() != hashof(bytes.substr(0, body.size() + 8))) {
        return std::nullopt;
    }
    intentreader reader(body.substr(intentheader));
    std::vector<updateintent::step> steps;
    for (std::uint64_t n = 0; n < *count; ++n) {
        updateintent::step s;
        const std::optional<char> what = reader.byte();
        std::optional<std::string> path = reader.text();
        const std::optional<std::uint64_t> length = reader.number();
        const std::optional<std::uint64_t> number = reader.number();
        const std::optional<std::uint64_t> offset = reader.number();
        std::optional<std::string> written = reader.text();
        std::optional<std::string> opening = reader.text();
        if (!what || !path || !length || !number || !offset || !written || !opening || *what < 0 ||
            *what > static_cast<char>(updateintent::step::replace)) {
            return std::nullopt;
        }
        if (*what == updateintent::step::record && (*offset > *length || written->size() > *length - *offset)) {
            return std::nullopt;  // a part reaching past its record
        }
        s.what = static_cast<updateintent::step::kind>(*what);
        s.path = std::move(*path);
        s.recordlength = *length;
        s.number = static_cast<std::int64_t>(*number);
        s.offset = *offset;
        s.bytes = std::move(*written);
        s.opening = std::move(*opening);
        steps.push_back(std::move(s));
    }
    return steps;
}

// ---- The intent file ------------------------------------------------------------------

/// The intent file, kept open between updates.
class intentfile {
public:
    ~intentfile() { close(); }
    /// Writes the intent at the start of the file.
    void write(const std::string& bytes)
    {
        open();
        if (platform::faultedstep(platform::ReplaceStep::record) || !writeat(bytes)) {
            failwrite(path_);
        }
    }
    /// Voids the intent the file starts with, which this run wrote.
    void voided()
    {
        if (fd_ < 0 || path_ != updateintentpath()) {
            open();  // the intent written was looked at then, and is not looked at again
        }
        if (platform::faultedstep(platform::ReplaceStep::record) || !writeat(intentvoid)) {
            failwrite(path_);
        }
    }
    void empty()
    {
        open();
        if (platform::faultedstep(platform::ReplaceStep::record) || ::ftruncate(fd_, 0) != 0) {
            failwrite(path_);
        }
    }
    /// What the file holds; "" when it is missing.
    std::string read()
    {
        const std::optional<std::string> bytes = platform::readFileBytesOrEmpty(updateintentpath());
        if (!bytes) {
            errno = EIO;
            failread(updateintentpath());
        }
        return *bytes;
    }
    void close()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    bool writeat(std::string_view bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (put <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        return true;
    }

    /// Whether the file open was removed from its path: not looked at again while a run
    /// holding its looks at the day files (which writes this file in place alone) looked
    /// in their generation.
    bool removed()
    {
        if (removedlook_.current(path_)) {
            return false;
        }
        removedlook_.made(path_);
        return platform::openFileRemoved(fd_);
    }

    void open()
    {
        if (fd_ >= 0 && path_ == updateintentpath() && !removed()) {
            return;
        }
        close();
        path_ = updateintentpath();
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            failwrite(path_);
        }
    }

    std::string path_;
    int fd_ = -1;
    store::HeldLook removedlook_;  // the last look at whether the file was removed
};

intentfile intent;
bool standing = false;  // an intent of this run was not voided

std::span<const std::uint8_t> bytesof(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// ---- Making a step again --------------------------------------------------------------

/// The bytes written into the record; a record the file does not hold yet is written whole.
void recordmake(const updateintent::step& s)
{
    platform::RecordFile file(s.path, s.recordlength, platform::FileAccess::write);
    file.lockExclusive();
    if (file.holds(s.number)) {
        file.writePart(s.number, s.offset, bytesof(s.bytes));
    } else {
        platform::Bytes record = file.read(s.number);
        std::memcpy(record.data() + s.offset, s.bytes.data(), s.bytes.size());
        file.write(s.number, record);
    }
    if (s.path == store::realtimeworkpath() && store::realtimeworktable.contains(s.number)) {
        store::realtimeworktable[s.number] = store::decoderealtimeworkrecord(file.read(s.number));
    }
}

/// Whether the file holds the step's text after its length before.
bool appended(const updateintent::step& s)
{
    const std::optional<std::string> bytes = platform::readFileBytes(s.path);
    if (!bytes) {
        failread(s.path);
    }
    const std::string text = (s.number == 0 ? s.opening : std::string()) + s.bytes;
    return std::string_view(*bytes).substr(static_cast<std::size_t>(s.number)).starts_with(text);
}

/// The text appended unless the file holds it already. What stands after the length before
/// in its place is what an append that failed left (a disk that filled up takes part of a
/// line): it is cut off first, so that the line is made whole and once.
void appendmake(const updateintent::step& s)
{
    std::error_code error;
    std::uintmax_t length = std::filesystem::exists(s.path, error) ? std::filesystem::file_size(s.path, error) : 0;
    if (error) {
        throw platform::FileError(platform::unreadtext(s.path, error));
    }
    if (static_cast<std::int64_t>(length) > s.number) {
        if (appended(s)) {
            return;
        }
        if (const platform::WriteResult cut = platform::cutFile(s.path, s.number, platform::Lasting::bycaller); !cut) {
            throw platform::FileError(cut.reason());
        }
        length = static_cast<std::uintmax_t>(s.number);
    }
    platform::AppendFile file(s.path);
    const platform::WriteResult result = file.append(length == 0 ? s.opening : std::string(), s.bytes);
    if (!result) {
        throw platform::FileError(result.reason());
    }
}

void replacemake(const updateintent::step& s)
{
    const platform::WriteResult result = platform::writeFileAtomically(s.path, s.bytes);
    if (!result) {
        throw platform::FileError(result.reason());
    }
}

/// A step whose file (a record file) or folder is no longer there, as a ramdisk emptied
/// by a restart leaves it: nothing of it is left to make whole.
bool gone(const updateintent::step& s)
{
    std::error_code error;
    const std::filesystem::path path(s.path);
    return s.what == updateintent::step::record ? !std::filesystem::exists(path, error)
                                                : !std::filesystem::is_directory(path.parent_path(), error);
}

void stepsmake(const std::vector<updateintent::step>& steps)
{
    for (const updateintent::step& s : steps) {
        if (gone(s)) {
            continue;
        }
        switch (s.what) {
        case updateintent::step::record:
            recordmake(s);
            break;
        case updateintent::step::append:
            appendmake(s);
            break;
        case updateintent::step::replace:
            replacemake(s);
            break;
        }
    }
}

}  // namespace

std::string updateintentpath() { return settings::systemfolder + "qarnt.upd"; }

void updateintent::recordwrite(const std::string& path, std::size_t recordlength, std::int64_t record,
                               std::size_t offset, std::span<const std::uint8_t> bytes)
{
    steps_.push_back({step::record, path, recordlength, record, offset,
                      std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {}});
}

void updateintent::append(const std::string& path, std::int64_t lengthbefore, const std::string& opening,
                          const std::string& text)
{
    steps_.push_back({step::append, path, 0, lengthbefore, 0, text, opening});
}

void updateintent::replace(const std::string& path, const std::string& text)
{
    steps_.push_back({step::replace, path, 0, 0, 0, text, {}});
}

void updateintent::begin()
{
    updateintentmakestanding();
    intent.write(encode(steps_));
    standing = true;
}

void updateintent::end()
{
    intent.voided();
    standing = false;
}

void updateintent::abandon(bool putback)
{
    if (!putback) {
        return;
    }
    try {
        end();
    } catch (const platform::FileError&) {
        // the intent stands: the next update or start makes the update whole
    }
}

void updateintentmakestanding()
{
    if (standing) {
        updateintentreplay();
    }
}

void updateintentclose() { intent.close(); }

void updateintentcopyhome()
{
    if (settings::ramdiskfolder.empty() || store::savedsystemfolder.empty()) {
        return;
    }
    const std::string from = settings::ramdiskfolder + "qarnt.upd";
    const std::optional<std::string> bytes = platform::readFileBytesOrEmpty(from);
    if (!bytes) {
        errno = EIO;
        failread(from);
    }
    const std::string to = store::savedsystemfolder + "qarnt.upd";
    std::optional<std::vector<updateintent::step>> steps = decode(*bytes);
    if (!steps) {
        // one copied home before stands for an update made since
        std::error_code error;
        if (std::filesystem::remove(to, error); error) {
            failwrite(to);
        }
        return;
    }
    for (updateintent::step& s : *steps) {
        s.path = store::ramdiskhomepath(s.path);
    }
    if (const platform::WriteResult result = platform::writeFileAtomically(to, encode(*steps)); !result) {
        throw platform::FileError(result.reason());
    }
}

void updateintentreplay()
{
    const std::string bytes = intent.read();
    if (bytes.empty()) {
        standing = false;
        return;
    }
    if (const std::optional<std::vector<updateintent::step>> steps = decode(bytes)) {
        stepsmake(*steps);
    }
    intent.empty();  // an intent a kill cut short: nothing of it was made
    standing = false;
}

}  // namespace qarn::realtime
