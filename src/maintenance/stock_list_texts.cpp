/*
 * Writes stock lists as CP932 text files. stocklisttexts and patrollists set up a table of
 * listfile entries whose predicates choose stocks by their master record; listswalk then passes
 * once over the kana index and appends each stock's line to every entry that takes it, and
 * fileswrite stores the results. stocklisttextofcodes works the other way round, from the codes of
 * a file to their index entries. The kana index is shared with the rest of the program, so a pass
 * in code order changes its order for everyone until the codeorderwalk object goes.
 */
#include "maintenance/stock_list_texts.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "download/stock_id_lists.h"
#include "maintenance/price_edits.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/code_list.h"
#include "store/record_sorts.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

// Tested by two predicates of stocklisttexts, once plain and once negated, so every stock the walk
// lets through lands in exactly one of the two sample files.
constexpr std::int32_t samplecodes[] = {1001, 1332, 1605, 1661, 1803, 1812, 1924, 1928, 2810, 2871,
                                        3101, 3105, 3861, 3865, 4502, 4568, 5405, 5406, 6501, 6702,
                                        7012, 7013, 7201, 7267, 8001, 8002, 9062, 9064, 9694, 9719};

constexpr std::int32_t life100codes[] = {
    1001, 1332, 1801, 1812, 1928, 2201, 2202, 2282, 2501, 2503, 2779, 2801, 2802, 2871, 3103, 3401, 3402,
    3404, 3407, 3861, 4005, 4010, 4042, 4151, 4324, 4452, 4502, 4505, 4568, 4689, 4901, 4911, 5002, 5108,
    5201, 5232, 5332, 5401, 5406, 5715, 5802, 6326, 6361, 6366, 6501, 6502, 6701, 6702, 6752, 6753, 6758,
    6857, 6971, 7004, 7011, 7013, 7201, 7203, 7211, 7267, 7731, 7733, 7751, 7911, 7951, 8001, 8002, 8031,
    8035, 8053, 8183, 8233, 8238, 8264, 8267, 8306, 8307, 8331, 8583, 8601, 8604, 8755, 8801, 8802, 8830,
    9001, 9007, 9020, 9062, 9064, 9101, 9202, 9205, 9433, 9437, 9501, 9532, 9613, 9737, 9984};

/// The industry files of the patrol folder, by sector code 10, 20, ... 330.
constexpr const char* industries[] = {
    "水産・農林", "鉱業",     "建設",     "食品",       "繊維製品", "パルプ・紙", "化学",
    "医薬品",     "石油・石炭", "ゴム",   "ガラス・土石製品", "鉄鋼", "非鉄金属", "金属製品",
    "機械",       "電気機器", "輸送用機器", "精密機器", "その他製品", "卸売",     "小売",
    "銀行",       "その他金融", "証券",   "保険",       "不動産",   "陸運",       "海運",
    "空運",       "倉庫・運輸", "情報・通信", "電気・ガス", "サービス"};

// The length comes from the array's type, so codes can be added or taken out without a count to
// keep. The search is linear, so they need no order either.
template <std::size_t N>
bool listed(const std::int32_t (&codes)[N], std::int32_t code)
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

/// A list file: its name, its first lines and which stocks it holds.
struct listfile {
    std::string name;
    std::string head;
    // listswalk calls this for every file it is given, and calling an empty std::function throws.
    // It may stay empty just where the text is made beforehand, as in stocklisttextofcodes.
    std::function<bool(const store::stockmasterrecord&)> holds;
    std::string text = {};
    bool withslot = false;
};

/// Walks the kana index in code order while it lives: sorts it by code, and back in
/// reading order when it goes (however the pass ends).
struct codeorderwalk {
    codeorderwalk() { store::kanaindexsortcode(); }
    ~codeorderwalk() { store::kanaindexsortreading(); }
    // A copy would sort the index back when it went, perhaps while the first walk was still
    // running.
    codeorderwalk(const codeorderwalk&) = delete;
    codeorderwalk& operator=(const codeorderwalk&) = delete;
};

/// The kana index walked in its present order: each stock's line to every file that holds
/// it, an entry skipped when its code is the previous entry's or a deleted stock's.
void listswalk(std::vector<listfile>& files, const toolprogress& progress)
{
    std::int32_t previous = -1;
    for (int i = 1; i <= store::kanaindexcount; ++i) {
        const store::kanaindexrecord& entry = store::kanaindex[i];
        // Reported ahead of the skips, so the share reaches 100 at the last entry even when that
        // one is left out; entry 50 of 200 gives 25.
        progress(std::to_string(entry.code), 100.0 * i / store::kanaindexcount);
        const bool repeated = entry.code == previous;
        // Kept for skipped entries too, so a run of three equal codes gives at most one line, and
        // none when its first entry is refused. Neighbours alone are compared: in code order the
        // entries of a code stand together, while in reading order a code whose entries lie apart
        // can get a line for each.
        previous = entry.code;
        if (repeated || store::deletedcodecheck(entry.code) != 0 || !store::stockmaster.contains(entry.masterindex)) {
            continue;
        }
        const store::stockmasterrecord& stock = store::stockmaster[entry.masterindex];
        const std::string line = store::codelistlinewrite(store::stocklistfields(entry, stock));
        for (listfile& file : files) {
            if (file.holds(stock)) {
                // The slot has to go in before the line's CR LF, so those two characters are cut
                // off and put back: a line "...\r\n" of a stock in slot 12 becomes "...,12\r\n".
                file.text += file.withslot ? line.substr(0, line.size() - 2) + "," + std::to_string(stock.dataslot) + "\r\n"
                                           : line;
            }
        }
    }
}

// Stops at the first file that fails and returns its reason. Files written before it keep their
// new contents, so a failed run can leave new and old lists side by side.
std::optional<std::string> fileswrite(const std::string& folder, const std::vector<listfile>& files)
{
    for (const listfile& file : files) {
        // Joined as they stand, so the folder must end with its separator.
        const std::string path = folder + file.name;
        if (const platform::WriteResult written =
                platform::writeFileAtomically(path, platform::cp932FromUtf8(file.head + file.text));
            !written) {
            return written.reason();
        }
    }
    return std::nullopt;
}

std::string dateline() { return platform::formatDateCompact(platform::today()) + "\r\n"; }

bool kind(const store::stockmasterrecord& stock, int value) { return stock.listingtype == value; }
bool market(const store::stockmasterrecord& stock, int value) { return stock.listingcode == value; }

}  // namespace

std::optional<std::string> stocklisttexts(bool codeorder, const toolprogress& progress)
{
    // Stays empty for the reading order, and then nothing is sorted here or on leaving. Once set
    // it lives to the end of the function, so the return after a failed write restores the order
    // too.
    std::optional<codeorderwalk> order;
    if (codeorder) {
        order.emplace();
    }
    // Taken once, so that a run across midnight still puts the same date in every file.
    const std::string head = dateline();
    std::vector<listfile> files = {
        {"プライム銘柄.txt", head, [](const auto& s) { return market(s, 1); }},
        {"スタンダード銘柄.txt", head, [](const auto& s) { return market(s, 2); }},
        {"グロース銘柄.txt", head, [](const auto& s) { return market(s, 3); }},
        {"全銘柄.txt", head, [](const auto&) { return true; }},
        {"サンプル銘柄.txt", head, [](const auto& s) { return listed(samplecodes, s.code); }},
        {"サンプル銘柄以外.txt", head, [](const auto& s) { return !listed(samplecodes, s.code); }},
        {"貸借銘柄.txt", head, [](const auto& s) { return kind(s, 4); }},
        {"日経２２５銘柄.txt", head, [](const auto& s) { return kind(s, 5); }},
        {"全銘柄ＩＤ.txt", head, [](const auto&) { return true; }, {}, true},
    };
    listswalk(files, progress);
    return fileswrite(settings::systemfolder, files);
}

std::optional<std::string> stocklisttextofcodes(const std::string& codefile, bool nikkei225,
                                                std::vector<std::string>& skipped, const toolprogress& progress)
{
    // Checked before anything is written, so the existing list stays when the code file is missing
    // or names a folder.
    if (!platform::readFileBytes(codefile) || std::filesystem::is_directory(codefile)) {
        return "コードファイルが見つかりません。（" + codefile + "）";
    }
    const std::vector<std::string> lines = textfileutf8lines(codefile);
    std::string text = dateline();
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        progress(lines[n - 1], 100.0 * static_cast<double>(n) / static_cast<double>(lines.size()));
        const std::optional<double> number = platform::isNumeric(lines[n - 1]) ? platform::parseNumber(lines[n - 1]) : std::nullopt;
        if (!number) {
            // n counts from 1, so the note gives the line number as a reader of the file counts
            // it.
            skipped.push_back(std::to_string(n) + "行目：" + lines[n - 1]);
            continue;
        }
        for (int i = 1; i <= store::kanaindexcount; ++i) {
            const store::kanaindexrecord& entry = store::kanaindex[i];
            // The number is compared as a double, so 1001.5 matches no entry. An entry without a
            // master record is passed over and the search goes on to the next one of that code.
            if (entry.code == *number && store::stockmaster.contains(entry.masterindex)) {
                store::codelistfields fields = store::stocklistfields(entry, store::stockmaster[entry.masterindex]);
                // Changes the written line alone; the stock's kind in the master stays as it is.
                fields.field[7] = nikkei225 ? "5" : "4";
                text += store::codelistlinewrite(fields);
                break;
            }
        }
    }
    // The text already begins with the date line, so the head is empty.
    const std::vector<listfile> file = {{nikkei225 ? "日経２２５銘柄.txt" : "貸借銘柄.txt", "", {}, text}};
    return fileswrite(settings::systemfolder, file);
}

std::optional<std::string> patrollists(const toolprogress& progress)
{
    // Held until the function returns, so stockidlistsave also runs while the index is in code
    // order.
    const codeorderwalk order;
    const std::string folder = settings::appfolder + "patrol/";
    std::error_code error;
    // An error here is not reported by itself; without the folder, the first write in fileswrite
    // fails and supplies the message.
    std::filesystem::create_directories(folder, error);
    const std::string date = "D:" + platform::formatDate(platform::today()) + "\r\n";
    auto file = [&](const std::string& title, std::function<bool(const store::stockmasterrecord&)> holds) {
        return listfile{title + ".txt", "T:" + title + "\r\n" + date, std::move(holds)};
    };
    auto not225 = [](const store::stockmasterrecord& s) { return !kind(s, 5); };
    // The lists overlap, so one stock can go to several. 貸借銘柄 takes kinds 4 and 5 here, while the
    // file of that name in the system folder takes kind 4 alone. 日経２２５銘柄 leaves out codes
    // beginning with "10", such as 1001, which the list marked １０ＸＸ keeps.
    std::vector<listfile> files = {
        file("プライム銘柄", [](const auto& s) { return market(s, 1); }),
        file("スタンダード銘柄", [](const auto& s) { return market(s, 2); }),
        file("グロース銘柄", [](const auto& s) { return market(s, 3); }),
        file("全銘柄", [](const auto&) { return true; }),
        file("Ｌｉｆｅ１００銘柄", [](const auto& s) { return listed(life100codes, s.code); }),
        file("日経２２５銘柄以外（全銘柄）", not225),
        file("日経２２５銘柄以外（プライム）", [=](const auto& s) { return not225(s) && market(s, 1); }),
        file("日経２２５銘柄以外（スタンダード）", [=](const auto& s) { return not225(s) && market(s, 2); }),
        file("日経２２５銘柄以外（グロース）", [=](const auto& s) { return not225(s) && market(s, 3); }),
        file("日経２２５銘柄以外（貸借銘柄）", [](const auto& s) { return kind(s, 4); }),
        file("日経２２５銘柄以外（貸借プライム）", [](const auto& s) { return kind(s, 4) && market(s, 1); }),
        file("日経２２５銘柄（１０ＸＸ銘柄を含む）", [](const auto& s) { return kind(s, 5); }),
        file("貸借銘柄", [](const auto& s) { return kind(s, 4) || kind(s, 5); }),
        file("日経２２５銘柄", [](const auto& s) { return kind(s, 5) && std::to_string(s.code).substr(0, 2) != "10"; }),
    };
    for (std::size_t k = 0; k < std::size(industries); ++k) {
        // The sector follows from the place in the table, 10 for the first name and 330 for the
        // thirty-third, so a name put in between would shift all those after it.
        const int sector = static_cast<int>(k + 1) * 10;
        listfile industry = file(std::string(industries[k]) + "銘柄", [=](const auto& s) { return s.sectorcode == sector; });
        // The title keeps the ending 銘柄 but the file name drops it: 水産・農林.txt begins with
        // "T:水産・農林銘柄".
        industry.name = std::string(industries[k]) + ".txt";
        files.push_back(std::move(industry));
    }
    listswalk(files, progress);
    if (std::optional<std::string> failed = fileswrite(folder, files)) {
        return failed;
    }
    if (const platform::WriteResult written = download::stockidlistsave(); !written) {
        return written.reason();
    }
    return std::nullopt;
}

}  // namespace qarn::maintenance
