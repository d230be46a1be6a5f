#include "settings/settings.h"
#include "store/stock_lists.h"

#include <stdexcept>

namespace qarn::store {

stocklistentry decodeStockListEntry(std::span<const std::uint8_t> bytes)
{
    FieldReader in(bytes);
    stocklistentry entry{in.int32(0), in.text(4, 16), in.int16(20), in.int16(22)};
    entry.storedname = in.textstored(4, 16);
    return entry;
}

Bytes encodeStockListEntry(const stocklistentry& entry)
{
    Bytes bytes(stocklistentrylength, 0);
    FieldWriter out(bytes);
    out.int32(0, entry.code);
    out.text(4, 16, entry.name, entry.storedname);
    out.int16(20, entry.delistcheck1);
    out.int16(22, entry.delistcheck2);
    return bytes;
}

std::string stocklistfilebytes(const platform::Table<stocklistentry>& list, int count)
{
    std::string bytes;
    stocklistentry header;
    header.code = count;
    auto add = [&bytes](const stocklistentry& entry) {
        Bytes record = encodeStockListEntry(entry);
        bytes.append(record.begin(), record.end());
    };
    add(header);
    for (int i = 1; i <= count; ++i) {
        add(list[i]);
    }
    return bytes;
}

namespace {

// A missing list is created empty, so that the writers (the import's backup among them)
// find it; a store that cannot be written, a read-only one, reads it as empty all the same.
// The count is the low 16 bits of the header's first field. The list is taken only when
// the whole file reads, so that a damaged file leaves the list as it was.
void loadStockList(const std::string& path, stocklistentry& header,
                   platform::Table<stocklistentry>& list, int& count)
{
    if (!platform::fileExists(path)) {
        (void)platform::writeFileAtomically(path, "");
    }
    RecordFile file(path, stocklistentrylength, FileAccess::read);
    stocklistentry storedheader = decodeStockListEntry(file.read(1));
    int stored = static_cast<std::int16_t>(storedheader.code & 0xFFFF);
    if (stored < 0) {
        throw std::range_error("negative entry count in " + path);
    }
    platform::Table<stocklistentry> entries(static_cast<std::size_t>(stored));
    for (int i = 1; i <= stored; ++i) {
        entries[i] = decodeStockListEntry(file.read(i + 1));
    }
    header = storedheader;
    list = std::move(entries);
    count = stored;
}

}  // namespace

void deletedlistload(const std::string& systemfolder)
{
    loadStockList(systemfolder + "qarn.del", deletedlistheader, deletedlist, deletedcount);
}

void addedlistload(const std::string& systemfolder)
{
    loadStockList(systemfolder + "qarn.add", addedlistheader, addedlist, addedcount);
}

int deletedcodecheck(std::int32_t code)
{
    for (int i = 1; i <= deletedcount; ++i) {
        if (deletedlist[i].code == code) {
            return -1;
        }
    }
    return 0;
}

int deletedlistcontains(const stockmasterrecord& row) { return deletedcodecheck(row.code); }

namespace {

std::string deletedlistpath() { return settings::systemfolder + "qarn.del"; }

// The list in memory as the whole of qarn.del, then read back from what the disk holds.
platform::WriteResult deletedlistsave()
{
    platform::WriteResult written =
        platform::writeFileAtomically(deletedlistpath(), stocklistfilebytes(deletedlist, deletedcount));
    deletedlistload();
    return written;
}

}  // namespace

platform::WriteResult delfileremove(std::int32_t code)
{
    for (int i = 1; i <= deletedcount; ++i) {
        if (deletedlist[i].code == code) {
            deletedlist.rows().erase(deletedlist.rows().begin() + (i - 1));
            --deletedcount;
            return deletedlistsave();
        }
    }
    return platform::WriteResult::success();
}

platform::WriteResult deletedflagset(std::int32_t code, std::int16_t flag)
{
    deletedlistload();
    for (int i = 1; i <= deletedcount; ++i) {
        if (deletedlist[i].code == code) {
            deletedlist[i].delistcheck2 = flag;
            break;
        }
    }
    return deletedlistsave();
}

platform::WriteResult deletedcountersreset(const std::function<void(int, int)>& progress)
{
    deletedlistload();
    if (deletedcount == 0) {
        return platform::WriteResult::success();
    }
    for (int i = 1; i <= deletedcount; ++i) {
        progress(i, deletedcount);
        deletedlist[i].delistcheck1 = 1;
    }
    return deletedlistsave();
}

void deletedlistload() { deletedlistload(settings::systemfolder); }
void addedlistload() { addedlistload(settings::systemfolder); }

}  // namespace qarn::store
