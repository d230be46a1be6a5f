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
    std::size_t offset;  // of a name field holding the bytes
    std::function<std::string()> rewritten;  // the file as the loaded table writes it whole
    bool deleted = false;                     // stock 3 in qarn.del (the master then flags it)
};

/// Each file of the system folder whose records hold a name: loaded and written whole again
/// with nothing changed, its bytes stay the same, also a name's bytes that do not decode.
TEST(NameBytes, AWholeFileRewriteKeepsTheBytesOfNamesThatAreNotChanged)
{
    const namefile files[] = {
        {"qarn.sys", stockmasterrecordlength + 14,
         [] {
             stockmasterload();
             return stockmasterfilebytes();
         }},
        {"qarn.ind", 50,
         [] {
             kanaindexload(settings::systemfolder, 0, 1);
             return kanaindexfilebytes();
         }},
        {"qarn.del", stocklistentrylength + 4,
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
        bytes.replace(file.offset, undecodable.size(), undecodable);
        testing::writeBytes(folder / file.name, bytes);
        deletedlistload();
        EXPECT_EQ(file.rewritten(), bytes);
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
