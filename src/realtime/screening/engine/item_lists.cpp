/*
 * Keeps named item lists in a file of fixed-length records, the first a header with the count and
 * the list last shown, and builds the texts shown to the user about them. load fills current_ and
 * comes before the edits. add, change and remove each alter a copy of the state, both its lists
 * and its raw bytes, and hand it to write, which replaces current_ only once the file is written.
 * A failed write therefore leaves the lists in memory as they were.
 */
#include "realtime/screening/engine/item_lists.h"

#include <algorithm>
#include <span>

#include "common/text_split.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/record_file.h"
#include "realtime/screening/engine/item_table.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// Records count from 1: with a length of 100, n = 3 gives bytes 200 to 299. Bytes too short for
// the record are padded with zeros first. That resize can move the buffer, so a span must not be
// used after a later call on the same bytes.
std::span<std::uint8_t> recordbytes(std::string& bytes, std::size_t length, int n)
{
    const std::size_t end = static_cast<std::size_t>(n) * length;
    if (bytes.size() < end) {
        bytes.resize(end, '\0');
    }
    return {reinterpret_cast<std::uint8_t*>(bytes.data()) + end - length, length};
}

// -1 marks a value out of range, so a damaged number is not later used as an index.
std::int16_t within(std::int16_t value, int low, int high)
{
    return value >= low && value <= high ? value : std::int16_t{-1};
}

// Opens the bracket only; the question that uses it adds the closing one.
std::string askedname(std::string_view name)
{
    return "\r\n「" + std::string(name);
}

}  // namespace

itemlistfile::itemlistfile(std::filesystem::path path, const itemlistkind& kind)
    : path_(std::move(path)), kind_(kind)
{
}

platform::WriteResult itemlistfile::load(const itemlist& seed)
{
    const std::optional<std::string> bytes = platform::readFileBytesOrEmpty(path_);
    if (!bytes) {
        return platform::WriteResult::failure(platform::unreadtext(path_));
    }
    // The raw bytes are kept beside the decoded lists, so whatever the file holds outside the
    // known fields survives a later write.
    state next{*bytes, {}, {}};
    const platform::FieldReader in(recordbytes(next.bytes, kind_.recordlength, 1));
    next.header = {in.int16(0), in.int16(2)};
    // An empty file is padded to a header of zeros and so lands here too: the seed becomes the
    // only list and is written at once.
    if (next.header.count <= 0) {
        next.header = {1, 0};
        next.lists.push_back(seed);
        putlist(next, 1, seed);
        return write(std::move(next));
    }
    // List n is in record n + 1, behind the header. Where the file ends before the count does, the
    // padding makes the key and items of the lists beyond it read as 0.
    for (int n = 1; n <= next.header.count; ++n) {
        const platform::FieldReader record(recordbytes(next.bytes, kind_.recordlength, n + 1));
        itemlist list;
        list.key = within(record.int16(0), -1, itemlistitemcount - 1);
        for (std::size_t k = 0; k < list.items.size(); ++k) {
            list.items[k] = within(record.int16(2 + 2 * k), 0, realitemcount - 1);
        }
        list.name = common::blanktrimright(record.text(16, itemlistnamebytes));
        if (kind_.rankfields) {
            list.order = record.int16(66);
            list.ranks = record.int16(68);
            list.reserved = record.int16(70);
        }
        next.lists.push_back(std::move(list));
    }
    if (next.header.lastshown < 0 || next.header.lastshown >= next.header.count) {
        next.header.lastshown = 0;
    }
    // Values corrected while reading are corrected in the lists only; the bytes keep the old ones
    // until putlist writes that list again.
    current_ = std::move(next);
    return platform::WriteResult::success();
}

// The new list goes behind the last one and becomes the list last shown, whose position counts
// from 0.
platform::WriteResult itemlistfile::add(const itemlist& list)
{
    state next = current_;
    next.lists.push_back(list);
    next.header.count = static_cast<std::int16_t>(next.lists.size());
    next.header.lastshown = static_cast<std::int16_t>(next.header.count - 1);
    putlist(next, next.header.count, list);
    return write(std::move(next));
}

// p counts from 0, while putlist counts lists from 1; a p outside the lists throws before anything
// is written.
platform::WriteResult itemlistfile::change(int p, const itemlist& list)
{
    state next = current_;
    next.lists.at(static_cast<std::size_t>(p)) = list;
    next.header.lastshown = static_cast<std::int16_t>(p);
    putlist(next, p + 1, list);
    return write(std::move(next));
}

// p must name an existing list, since erase does not check it.
platform::WriteResult itemlistfile::remove(int p)
{
    state next = current_;
    next.lists.erase(next.lists.begin() + p);
    // The lists behind the removed one move up a record. With five lists and p = 1, lists 2 to 4
    // are rewritten; the old fifth record keeps its bytes but lies beyond the count, so load does
    // not read it.
    for (int n = p + 1; n <= static_cast<int>(next.lists.size()); ++n) {
        putlist(next, n, next.lists[static_cast<std::size_t>(n - 1)]);
    }
    next.header.count = static_cast<std::int16_t>(next.lists.size());
    // The list before the removed one is shown next: p = 3 gives 2, and p = 0 stays at 0.
    next.header.lastshown = static_cast<std::int16_t>(std::max(p - 1, 0));
    return write(std::move(next));
}

// Changes memory only; the choice reaches the file with save. A position outside the lists selects
// the first.
void itemlistfile::show(int p)
{
    current_.header.lastshown = static_cast<std::int16_t>(p >= 0 && p < current_.header.count ? p : 0);
}

platform::WriteResult itemlistfile::save()
{
    return write(current_);
}

// Changes only the bytes of the state passed in; the header and the file wait for write.
void itemlistfile::putlist(state& to, int n, const itemlist& list) const
{
    platform::FieldWriter out(recordbytes(to.bytes, kind_.recordlength, n + 1));
    out.int16(0, list.key);
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        out.int16(2 + 2 * k, list.items[k]);
    }
    // A character the code page lacks is kept as "?" rather than losing the list; a name
    // beyond 50 bytes is cut before the character that would not fit whole.
    out.text(16, itemlistnamebytes, platform::utf8FromCp932(platform::cp932FromUtf8Replacing(list.name)));
    if (kind_.rankfields) {
        out.int16(66, list.order);
        out.int16(68, list.ranks);
        out.int16(70, list.reserved);
    }
}

platform::WriteResult itemlistfile::write(state next)
{
    // The header is put in last, so that the count and the lists go to disk in the same atomic
    // write.
    platform::FieldWriter out(recordbytes(next.bytes, kind_.recordlength, 1));
    out.int16(0, next.header.count);
    out.int16(2, next.header.lastshown);
    platform::WriteResult result = platform::writeFileAtomically(path_, next.bytes);
    if (result) {
        current_ = std::move(next);
    }
    return result;
}

std::filesystem::path itemlistpath(const itemlistkind& kind)
{
    // The folder and the file name are joined as they are, so the folder setting must end with its
    // separator.
    return (kind.insystemfolder ? settings::systemfolder : settings::settingsfolder) + std::string(kind.filename);
}

std::string itemlistshownname(const itemlist& list)
{
    return common::blankremove(list.name);
}

std::string itemlistaddquestion(const itemlistkind& kind, std::string_view name)
{
    return "新規に作成するリアル株価" + std::string(kind.word) + "項目リストの名称を" + askedname(name) + "」として登録しますか？";
}

std::string itemlistchangequestion(const itemlistkind& kind, std::string_view name)
{
    return "リアル株価" + std::string(kind.word) + "項目リスト名称" + askedname(name) + "」の内容を変更しますか？";
}

std::string itemlistlastrefusal(const itemlistkind& kind)
{
    return "最後のリストのため、リアル株価" + std::string(kind.word) + "項目選択リストから削除できません。";
}

std::string itemlistunregisteredrefusal(const itemlistkind& kind)
{
    return "既存のリストでないため（作成途中のリストのため）、リアル株価" + std::string(kind.word) +
           "項目選択リストから削除できません。";
}

std::string itemlistfailure(const itemlistkind& kind, std::string_view reason)
{
    return "リアル株価" + std::string(kind.word) + "項目リストファイル（" + itemlistpath(kind).string() +
           "）を読み書きできませんでした。\r\n" + std::string(reason);
}

}  // namespace qarn::realtime
