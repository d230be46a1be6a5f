#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::store {
namespace {

/// Bytes no code page decodes, where a name stands in a record.
const std::string undecodable = "\x85\x40";

struct namefile {
    const char* name;
    std::size_t offset;  // where the bytes that do not decode stand in a name field
    std::string bytes;
    std::function<std::string()> rewritten;  // the file as the loaded table writes it whole
    bool deleted = false;                     // stock 3 in qarn.del (the master then flags it)
};

/// Each file of the system folder whose records hold a name: loaded and written whole again
/// with nothing changed, its bytes stay the same, also a name's bytes that do not decode.
TEST(NameBytes, AWholeFileRewriteKeepsTheBytesOfNamesThatAreNotChanged)
{
    const namefile files[] = {
        // A lead byte cut off at the end of the field reads as a blank, which the load
        // does not change.
        {"qarn.sys", stockmasterrecordlength + 14 + 15, "\x82",
         [] {
             stockmasterload();
             return stockmasterfilebytes();
         }},
        {"qarn.ind", 50, undecodable,
         [] {
             kanaindexload(settings::systemfolder, 0, 1);
             return kanaindexfilebytes();
         }},
        {"qarn.del", stocklistentrylength + 4, undecodable,
         [] {
             deletedlistload();
             return stocklistfilebytes(deletedlist, deletedlistheader.code);
         },
         true},
    };
    for (const namefile& file : files) {
        SCOPED_TRACE(file.name);
        resetsystemtables();
        testing::TempFolder folder;
        testing::StoreBuilder builder{folder};
        builder.stocks(3).days(10).kanaindex();
        if (file.deleted) {
            builder.deleted(3, 1, -1);
        }
        builder.open();
        std::string bytes = testing::readBytes(folder / file.name);
        bytes.replace(file.offset, file.bytes.size(), file.bytes);
        testing::writeBytes(folder / file.name, bytes);
        deletedlistload();
        EXPECT_EQ(file.rewritten(), bytes);
    }
}

/// A master name the load shows changed ("?" as "-", cut to 8 characters) is written back as
/// shown, not with the bytes it was read from.
TEST(NameBytes, AMasterNameTheLoadChangedIsWrittenBackAsShown)
{
    const struct {
        const char* what;
        std::string stored;
        std::string written;
    } cases[] = {
        {"a question mark", "ABC?DEFGHIJKLMNO", "ABC-DEFG        "},
        {"bytes that do not decode", undecodable + "BCDEFGHIJKLMN ", "-BCDEFGH        "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetsystemtables();
        testing::TempFolder folder;
        testing::StoreBuilder builder{folder};
        builder.stocks(3).days(10).open();
        std::string bytes = testing::readBytes(folder / "qarn.sys");
        const std::size_t name = 2 * stockmasterrecordlength + 14;
        bytes.replace(name, 16, c.stored);
        testing::writeBytes(folder / "qarn.sys", bytes);
        deletedlistload();
        stockmasterload();
        bytes.replace(name, 16, c.written);
        EXPECT_EQ(stockmasterfilebytes(), bytes);
    }
}

TEST(NameBytes, ANameChangedFromUndecodableBytesIsWrittenAsTheNewName)
{
    resetsystemtables();
    testing::TempFolder folder;
    testing::StoreBuilder builder{folder};
    builder.stocks(3).days(10).open();
    std::string bytes = testing::readBytes(folder / "qarn.sys");
    bytes.replace(2 * stockmasterrecordlength + 14, undecodable.size(), undecodable);
    testing::writeBytes(folder / "qarn.sys", bytes);
    stockmasterload();
    stockmaster[3].companyname = "新名";
    const Bytes record = encodeStockMasterRecord(stockmaster[3]);
    EXPECT_EQ(std::string(record.begin() + 14, record.begin() + 30), "\x90\x56\x96\xBC" + std::string(12, ' '));
}

}  // namespace
}  // namespace qarn::store
