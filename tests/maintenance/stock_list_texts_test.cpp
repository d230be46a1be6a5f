/*
 * Checks the stock list texts and patrol lists written from the global stock master and kana
 * index, which each test refills with the same five-stock market. The tests run a writer, read its
 * files back from a temporary folder and compare them with whole expected lines. Calls that list
 * in code order must also leave the shared kana index in reading order, even when writing fails,
 * so the index is captured before the call and compared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "maintenance/stock_list_texts.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

// Sector stands before listing type here, the reverse of the table in SetUp: master row 3 holds
// listing 3, type 4 and sector 150, which gives "1302,3,...,150,4,0". The names and the reading
// come from one kana entry, so 1302 has two possible lines.
const std::string l1302a = "1302,3,\"銘柄2\",\"会社ﾆ\",\"ｱ\",150,4,0";
// The registered name is cut at its first blank, so " 空白" comes out empty.
const std::string l1303 = "1303,1,\"銘柄3\",\"\",\"ｲ\",330,5,0";
const std::string l1302b = "1302,3,\"銘柄2\",\"会社\",\"ｳ\",150,4,0";
const std::string l1001 = "1001,0,\"銘柄1\",\"x\",\"ｴ\",0,5,0";
// The short name "AB CD" ends at its blank, and the 30-character reading keeps its first 25, up to
// ﾎ.
const std::string l1305 = "1305,2,\"AB\",\"e\",\"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎ\",10,0,0";

/// A market of five stocks in memory: 1001 a Nikkei 225 stock of no market or industry,
/// 1302 a Growth loan stock listed twice in the kana index, 1303 a Prime Nikkei 225 stock
/// whose registered name begins with a blank, 1304 deleted, 1305 a Standard stock whose
/// short name holds a blank and whose reading is longer than 25 characters.
class StockListTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        // The master must be filled before the fields below are set, because they overwrite single
        // values in its rows.
        built.stocks(5).deleted(4, 1, -1).open();
        settings::appfolder = built.folder();
        // Each entry is listing code, listing type, sector code and master row. The first stock,
        // 1001, is in row 2; row 5 belongs to the deleted 1304 and is left alone.
        const std::array<int, 4> fields[] = {{0, 5, 0, 2}, {3, 4, 150, 3}, {1, 5, 330, 4}, {2, 0, 10, 6}};
        for (const auto& [listing, type, sector, row] : fields) {
            store::stockmaster[row].listingcode = static_cast<std::int16_t>(listing);
            store::stockmaster[row].listingtype = static_cast<std::int16_t>(type);
            store::stockmaster[row].sectorcode = static_cast<std::int16_t>(sector);
        }
        store::stockmaster[6].companyname = "AB CD           ";
        const std::vector<store::kanaindexrecord> entries = {
            {"会社ﾆ", "ｱ", 1302, 3}, {" 空白", "ｲ", 1303, 4}, {"会社", "ｳ", 1302, 3},
            {"x", "ｴ", 1001, 2},     {"d", "ｵ", 1304, 5},      {"e", "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ", 1305, 6}};
        // The index is read from 1 to kanaindexcount, so it needs one element more than there are
        // entries; element 0 stays unused and is not counted.
        store::kanaindex.reset(entries.size() + 1);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            store::kanaindex[static_cast<long long>(i) + 1] = entries[i];
        }
        store::kanaindexcount = static_cast<int>(entries.size());
    }
    std::string text(const std::string& name) const { return platform::utf8FromCp932(testing::readBytes(folder / name)); }
    static std::string lines(const std::string& head, const std::vector<std::string>& rows)
    {
        std::string joined = head;
        for (const std::string& row : rows) {
            joined += row + "\r\n";
        }
        return joined;
    }
    // Only codes are compared, so the two entries of 1302 count as alike.
    std::vector<std::int32_t> kanacodes() const
    {
        std::vector<std::int32_t> codes;
        for (int i = 1; i <= store::kanaindexcount; ++i) {
            codes.push_back(store::kanaindex[i].code);
        }
        return codes;
    }

    // Declared before the builder, which is constructed with it.
    testing::TempFolder folder;
    testing::StoreBuilder built{folder};
    toolprogress progress = [](const std::string&, double) {};
    const std::string today = platform::formatDateCompact(platform::today()) + "\r\n";
};

TEST_F(StockListTextsTest, TheNineListsWalkTheKanaIndexInReadingOrder)
{
    EXPECT_EQ(stocklisttexts(false, progress), std::nullopt);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"プライム銘柄.txt", {l1303}},
        {"スタンダード銘柄.txt", {l1305}},
        {"グロース銘柄.txt", {l1302a, l1302b}},
        {"全銘柄.txt", {l1302a, l1303, l1302b, l1001, l1305}},
        {"サンプル銘柄.txt", {l1001}},
        {"サンプル銘柄以外.txt", {l1302a, l1303, l1302b, l1305}},
        {"貸借銘柄.txt", {l1302a, l1302b}},
        {"日経２２５銘柄.txt", {l1303, l1001}},
        {"全銘柄ＩＤ.txt", {l1302a + ",3", l1303 + ",4", l1302b + ",3", l1001 + ",2", l1305 + ",6"}},
    };
    for (const auto& [name, rows] : expected) {
        EXPECT_EQ(text(name), lines(today, rows)) << name;
    }
}

TEST_F(StockListTextsTest, InCodeOrderAStockStandsOnceAndTheIndexIsInReadingOrderAfterwards)
{
    const std::vector<std::int32_t> readingorder = kanacodes();
    EXPECT_EQ(stocklisttexts(true, progress), std::nullopt);
    const std::string all = text("全銘柄.txt");
    EXPECT_EQ(all.substr(0, today.size() + l1001.size()), today + l1001);
    // First and last match coincide only if no second line starts with 1302. The leading line
    // break keeps the digits from matching inside another field.
    EXPECT_EQ(all.find("\r\n1302,"), all.rfind("\r\n1302,"));
    EXPECT_EQ(kanacodes(), readingorder);

    fs::remove(folder / "全銘柄.txt");
    // A folder that is not empty now holds the list's name, so the file cannot be written and the
    // call must report a failure.
    fs::create_directories(folder / "全銘柄.txt" / "x");
    EXPECT_NE(stocklisttexts(true, progress), std::nullopt);
    EXPECT_EQ(kanacodes(), readingorder);
}

TEST_F(StockListTextsTest, TheListOfACodeFileFollowsTheFileAndListsWhatIsNoCode)
{
    testing::writeBytes(folder / "codes.txt", "1303\r\nabc\r\n1302\r\n1303\r\n9999\r\n");
    std::vector<std::string> skipped;
    EXPECT_EQ(stocklisttextofcodes((folder / "codes.txt").string(), true, skipped, progress), std::nullopt);
    // The flag sets the listing type written: true gives 5 even to 1302, whose master type is 4,
    // and false gives 4 to 1303. Repeated codes repeat their line, and 9999, a number without a
    // stock, is neither listed nor reported as skipped.
    EXPECT_EQ(text("日経２２５銘柄.txt"), lines(today, {l1303, "1302,3,\"銘柄2\",\"会社ﾆ\",\"ｱ\",150,5,0", l1303}));
    EXPECT_EQ(skipped, std::vector<std::string>{"2行目：abc"});
    EXPECT_EQ(stocklisttextofcodes((folder / "codes.txt").string(), false, skipped, progress), std::nullopt);
    EXPECT_EQ(text("貸借銘柄.txt"), lines(today, {"1303,1,\"銘柄3\",\"\",\"ｲ\",330,4,0", l1302a, "1303,1,\"銘柄3\",\"\",\"ｲ\",330,4,0"}));
}

TEST_F(StockListTextsTest, ThePatrolListsHoldEachStockOnceInCodeOrderUnderTheirTitles)
{
    const std::vector<std::int32_t> readingorder = kanacodes();
    EXPECT_EQ(patrollists(progress), std::nullopt);
    const std::string date = "D:" + platform::formatDate(platform::today()) + "\r\n";
    // Here 貸借銘柄 takes types 4 and 5, unlike the plain list of that name, which takes type 4 alone.
    // A list without stocks still has its title and date lines.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"プライム銘柄", {l1303}},
        {"全銘柄", {l1001, "1302", l1303, l1305}},
        {"Ｌｉｆｅ１００銘柄", {l1001}},
        {"日経２２５銘柄以外（全銘柄）", {"1302", l1305}},
        {"日経２２５銘柄以外（グロース）", {"1302"}},
        {"日経２２５銘柄以外（貸借プライム）", {}},
        {"日経２２５銘柄（１０ＸＸ銘柄を含む）", {l1001, l1303}},
        {"貸借銘柄", {l1001, "1302", l1303}},
        {"日経２２５銘柄", {l1303}},
        {"サービス", {l1303}},
        {"水産・農林", {l1305}},
        {"機械", {"1302"}},
    };
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "patrol")) {
        files += entry.path().extension() == ".txt";
    }
    EXPECT_EQ(files, 49U);
    for (const auto& [name, rows] : expected) {
        // Industry files carry 銘柄 in their title but not in their file name.
        const bool industry = name == "サービス" || name == "水産・農林" || name == "機械";
        const std::string title = industry ? name + "銘柄" : name;
        const std::string got = text("patrol/" + name + ".txt");
        std::string want = "T:" + title + "\r\n" + date;
        // The length of want is the offset in got where the next line starts, as long as all lines
        // before it agree.
        for (const std::string& row : rows) {
            // The stock listed twice in the kana index gives one line, of either entry.
            want += row == "1302" ? got.substr(want.size(), got.find("\r\n", want.size()) + 2 - want.size()) : row + "\r\n";
        }
        EXPECT_EQ(got, want) << name;
        EXPECT_EQ(got.find("\r\n1302,"), got.rfind("\r\n1302,")) << name;
    }
    EXPECT_TRUE(fs::exists(folder / "patrol" / "銘柄ＩＤ順全銘柄（削除銘柄を除く）.txt"));
    EXPECT_EQ(kanacodes(), readingorder);
}

}  // namespace
}  // namespace qarn::maintenance
