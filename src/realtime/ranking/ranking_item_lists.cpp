/*
 * Keeps the ranking's item lists twice: decoded in lists_ and as the raw file image in bytes_.
 * Record 1 of the image is the header, and list n sits in record n + 1. Adding, changing or
 * removing a list updates lists_, header_ and the affected records, then write() puts the header
 * in and saves the whole image. load has to come first, since it fills all of these from the file.
 */
#include "realtime/ranking/ranking_item_lists.h"

#include <algorithm>
#include <span>

#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/record_file.h"
#include "realtime/screening/item_table.h"

namespace qarn::realtime {

namespace {

std::span<std::uint8_t> recordbytes(std::string& bytes, int n)
{
    // Records count from 1: record 2 ends at twice the record length and starts one length before
    // that. Growing can move the buffer, so a span from an earlier call must not be kept.
    const std::size_t end = static_cast<std::size_t>(n) * rankitemlistrecordlength;
    if (bytes.size() < end) {
        bytes.resize(end, '\0');
    }
    return {reinterpret_cast<std::uint8_t*>(bytes.data()) + end - rankitemlistrecordlength, rankitemlistrecordlength};
}

std::int16_t within(std::int16_t value, int low, int high)
{
    // A value outside the range becomes -1, no choice, so a damaged file cannot yield a position
    // beyond the item table.
    return value >= low && value <= high ? value : std::int16_t{-1};
}

rankitemlist readlist(std::string& bytes, int n)
{
    const platform::FieldReader in(recordbytes(bytes, n));
    rankitemlist list;
    list.key = within(in.int16(0), -1, rankingitemcount - 1);
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        list.items[k] = within(in.int16(2 + 2 * k), 0, realitemcount - 1);
    }
    list.name = common::blanktrimright(in.text(16, rankitemlistnamebytes));
    return list;
}

}  // namespace

rankitemlistfile::rankitemlistfile(std::filesystem::path path) : path_(std::move(path)) {}

platform::WriteResult rankitemlistfile::load(const rankitemlist& seed)
{
    const std::optional<std::string> bytes = platform::readFileBytesOrEmpty(path_);
    // After a failed read the lists held so far stay as they were.
    if (!bytes) {
        return platform::WriteResult::failure("cannot read " + path_.string());
    }
    bytes_ = *bytes;
    const platform::FieldReader in(recordbytes(bytes_, 1));
    header_ = {in.int16(0), in.int16(2)};
    lists_.clear();
    // An empty file reads as a zero count and gets seed as its single list, written out at once.
    if (header_.count <= 0) {
        header_ = {1, 0};
        lists_.push_back(seed);
        putlist(1, seed);
        return write();
    }
    for (int n = 1; n <= header_.count; ++n) {
        lists_.push_back(readlist(bytes_, n + 1));
    }
    if (header_.lastshown < 0 || header_.lastshown >= header_.count) {
        header_.lastshown = 0;
    }
    bytes_.resize(std::max(bytes->size(), static_cast<std::size_t>(header_.count + 1) * rankitemlistrecordlength));
    return platform::WriteResult::success();
}

platform::WriteResult rankitemlistfile::add(const rankitemlist& list)
{
    lists_.push_back(list);
    // The count goes up first because it is also the number of the new list.
    header_.count = static_cast<std::int16_t>(lists_.size());
    header_.lastshown = static_cast<std::int16_t>(header_.count - 1);
    putlist(header_.count, list);
    return write();
}

platform::WriteResult rankitemlistfile::change(int p, const rankitemlist& list)
{
    // at() throws for a bad position before the header or the image is changed.
    lists_.at(static_cast<std::size_t>(p)) = list;
    header_.lastshown = static_cast<std::int16_t>(p);
    putlist(p + 1, list);
    return write();
}

platform::WriteResult rankitemlistfile::remove(int p)
{
    lists_.erase(lists_.begin() + p);
    // The later lists move down one record. Removing position 1 of 4 rewrites lists 2 and 3; the
    // old fourth record keeps its bytes but lies past the new count.
    for (int n = p + 1; n <= static_cast<int>(lists_.size()); ++n) {
        putlist(n, lists_[static_cast<std::size_t>(n - 1)]);
    }
    header_.count = static_cast<std::int16_t>(lists_.size());
    header_.lastshown = static_cast<std::int16_t>(std::max(p - 1, 0));
    return write();
}

platform::WriteResult rankitemlistfile::save()
{
    return write();
}

void rankitemlistfile::putlist(int n, const rankitemlist& list)
{
    platform::FieldWriter out(recordbytes(bytes_, n + 1));
    out.int16(0, list.key);
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        out.int16(2 + 2 * k, list.items[k]);
    }
    // A character the code page lacks is kept as "?" rather than losing the list.
    out.text(16, rankitemlistnamebytes, platform::utf8FromCp932(platform::cp932FromUtf8Replacing(list.name)));
}

platform::WriteResult rankitemlistfile::write()
{
    platform::FieldWriter out(recordbytes(bytes_, 1));
    out.int16(0, header_.count);
    out.int16(2, header_.lastshown);
    return platform::writeFileAtomically(path_, bytes_);
}

std::string rankitemlistshownname(const rankitemlist& list)
{
    return common::blankremove(list.name);
}

}  // namespace qarn::realtime
