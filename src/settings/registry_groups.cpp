/*
 * Loads and saves numbered groups of settings in the registry. Each group is a pair of row tables,
 * one for loading and one for saving, whose rows tie a key to a global, a default and a check on
 * the value. The tables are built once, on first use, and point straight at the globals. Loading
 * goes through the rows in order, stores the registry text or the default, then works out
 * dependent values; saving turns the globals into text and hands them over in one call. The
 * per-user section is derived from settingsfolder at each call, so group 4, which loads that
 * folder, belongs before the per-user groups.
 */
#include "settings/registry_groups.h"

#include <deque>
#include <map>
#include <vector>

#include "common/text_split.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "settings/settings.h"

namespace qarn::settings {

namespace {

// Rows keep this mark rather than a section name, because the name behind peruser changes with
// settingsfolder while the tables stay as built. sectionName turns it into text at each load and
// save.
enum class Section : std::uint8_t { common, peruser, addin };

// What a control or a later division accepts; anything else counts as malformed.
enum class Accept : std::uint8_t {
    // Any text that converts to the row's kind is taken. The other marks need an int16 holder,
    // since storeValue and registrygroupsave fetch that pointer type from it.
    any,
    check,    // a check box: 0, 1 or 2
    list,     // a list index up to the list's last item, -1 for none
    option,   // an option index 0 to highest; a negative value (none selected) is not written
    barlength,  // minutes per bar: a length the minute series know, the bars per day divided by it
};

// How a key's default is formed.
enum class DefaultFrom : std::uint8_t {
    plain,
    app,           // below appfolder
    settings,      // below settingsfolder
    previous,      // the value just read for the key before it
    screenheight,  // screenheighttwips
    feedprogram,   // the feed program beside this program
};

// The key and the fallback are views, so their characters must live as long as the tables: string
// literals do, and built texts are kept in static deques. The highest field counts for list and
// option rows and is ignored for the rest.
struct RegistrySetting {
    Section section = Section::common;
    Setting setting;
    DefaultFrom from = DefaultFrom::plain;
    Accept accept = Accept::any;
    std::int16_t highest = 0;
};

// The two lists may differ in keys, sections, holders and order. An empty save list marks a group
// that is loaded but not written.
struct RegistryGroup {
    std::vector<RegistrySetting> load;
    std::vector<RegistrySetting> save;
};

// Keys built from a family name and a number; a deque never moves what it holds.
std::string_view numberedKey(const std::string& family, int number)
{
    // Rows hold views of these strings, so they stay for the life of the program. In a vector,
    // growth would move the strings and leave the views of short ones dangling. Each call appends,
    // even for a repeated name; the tables are built once, so the list stays small.
    static std::deque<std::string> keys;
    keys.push_back(family + std::to_string(number));
    return keys.back();
}

// Collects rows in the order of the calls, which is also the order they are loaded and written in.
// The calls return the builder itself so that a table can be written as one chain.
class GroupBuilder {
public:
    explicit GroupBuilder(Section section) : section_(section) {}

    // Affects the rows added after it; those already collected keep their section.
    GroupBuilder& in(Section section)
    {
        section_ = section;
        return *this;
    }
    GroupBuilder& add(std::string_view key, Kind kind, Holder holder, std::string_view fallback,
                      DefaultFrom from = DefaultFrom::plain)
    {
        rows_.push_back({section_, {key, kind, holder, fallback}, from});
        return *this;
    }
    GroupBuilder& check(std::string_view key, std::int16_t* holder, std::string_view fallback = "0")
    {
        return limited(key, holder, fallback, Accept::check);
    }
    // The last argument is the number of items, not the highest index: 20 items accept 0 to 19,
    // and -1 for no choice.
    GroupBuilder& list(std::string_view key, std::int16_t* holder, std::string_view fallback, std::int16_t items)
    {
        limited(key, holder, fallback, Accept::list);
        rows_.back().highest = static_cast<std::int16_t>(items - 1);
        return *this;
    }
    // Unlike list, this takes the highest index itself: 1 accepts 0 and 1. A stored -1 is rejected
    // on loading.
    GroupBuilder& option(std::string_view key, std::int16_t* holder, std::string_view fallback,
                         std::int16_t highest)
    {
        limited(key, holder, fallback, Accept::option);
        rows_.back().highest = highest;
        return *this;
    }
    // Fixes the kind to int16, which the checks rely on. The highest field starts at 0, so list
    // and option set it on the row just added.
    GroupBuilder& limited(std::string_view key, std::int16_t* holder, std::string_view fallback, Accept accept)
    {
        rows_.push_back({section_, {key, Kind::int16, holder, fallback}, DefaultFrom::plain, accept});
        return *this;
    }
    // Gives a copy, so a caller can take the rows so far and go on adding to the builder.
    std::vector<RegistrySetting> rows() const { return rows_; }
    RegistryGroup both() const { return {rows_, rows_}; }

private:
    Section section_;
    std::vector<RegistrySetting> rows_;
};

constexpr Kind text = Kind::text;
constexpr Kind int16 = Kind::int16;
constexpr Kind int32 = Kind::int32;
constexpr Kind byte = Kind::byte;
constexpr Kind float32 = Kind::float32;
constexpr Kind flag = Kind::flag;

// Makes the tables of groups 0 and 1. The section passed in decides where the load reads from; the
// save table is the same for both groups.
RegistryGroup windowGroup(Section userSection)
{
    // The loads read twelve keys from one section and AnalysisSystemFirstFile from "Common".
    auto placement = [](GroupBuilder& b) {
        b.add("WindowState", int16, &WindowState, "2")
            .add("MdiFormTop", float32, &MdiFormTop, "0")
            .add("MdiFormLeft", float32, &MdiFormLeft, "0")
            .add("MdiFormWidth", float32, &MdiFormWidth, "", DefaultFrom::screenheight)
            .add("MdiFormHeight", float32, &MdiFormHeight, "", DefaultFrom::screenheight)
            .add("LogoPicture", text, &LogoPicture, "bmp/qarn.bmp", DefaultFrom::app);
    };
    auto panes = [](GroupBuilder& b) {
        b.add("Chart1Hiritu", float32, &mainchartshare, "0.5")
            .add("ChartList", flag, &ChartList, "-1")
            .limited("TimeMinuteNumber", &minutesperbar, "5", Accept::barlength)
            .limited("TimeMinuteNumberX", &minutesperbarx, "5", Accept::barlength)
            .limited("TimeMinuteNumberY", &minutesperbary, "5", Accept::barlength)
            .add("RealChartLastView", flag, &RealChartLastView, "0");
    };
    GroupBuilder load(userSection);
    placement(load);
    panes(load);
    load.in(Section::common).add("AnalysisSystemFirstFile", int16, &AnalysisSystemFirstFile, "1");

    // Both saves write the placement to "Common", then everything but the first file to
    // the per-user section.
    GroupBuilder save(Section::common);
    placement(save);
    // The in call at the end leaves this row in "Common" and moves the section for the two calls
    // below it.
    save.add("AnalysisSystemFirstFile", int16, &AnalysisSystemFirstFile, "1").in(Section::peruser);
    placement(save);
    panes(save);
    return {load.rows(), save.rows()};
}

// The default for settingsfolder is appfolder with nothing added. Loading this group can change
// which section the per-user groups use from then on. The tables differ in the first letter of the
// second key, which names one value in a store that ignores case, as the Windows registry does.
RegistryGroup folderGroup()
{
    GroupBuilder load(Section::common);
    load.add("Qarninidir", text, &settingsfolder, "", DefaultFrom::app)
        .add("qarninidirnocheck", flag, &qarninidirnocheck, "-1");
    GroupBuilder save(Section::common);
    save.add("Qarninidir", text, &settingsfolder, "", DefaultFrom::app)
        .add("Qarninidirnocheck", flag, &qarninidirnocheck, "-1");
    return {load.rows(), save.rows()};
}

// The load fills startcharttype while the save writes charttype, so the chart type in use at the
// save becomes the starting type at the next load. The other three keys use the same globals both
// ways.
RegistryGroup chartDefaultsGroup()
{
    GroupBuilder load(Section::peruser);
    load.add("Chart2Default", int16, &startcharttype, "40");
    GroupBuilder save(Section::peruser);
    save.add("Chart2Default", int16, &charttype, "40");
    for (GroupBuilder* b : {&load, &save}) {
        b->add("Chart2SubchartDefault", int16, &chartsubtype, "1")
            .add("Chart2DataDefault", int16, &pricetablechoice, "1")
            .add("SearchMeigaraCode2Default", int32, &secondstockcode, "1001");
    }
    return {load.rows(), save.rows()};
}

RegistryGroup realtimeQuoteGroup()
{
    // The rows point at members of the global record. Clearing assigns a new value to the record
    // in place, so these pointers stay good.
    realtimesettingsrecord& r = realtimesettings;
    GroupBuilder b(Section::common);
    b.add("RealComputerNumber", int16, &r.RealComputerNumber, "1")
        .add("RealFileSelectMode", int16, &r.RealFileSelectMode, "0")
        .add("RealtimeSpreadSheetFile", text, &r.RealtimeSpreadSheetFile, "", DefaultFrom::feedprogram)
        .in(Section::peruser)
        .add("Real_Rss_Update_Text", text, &r.Real_Rss_Update_Text, "")
        .list("RealRssReshowTime", &r.RealRssReshowTime, "0", 20)
        .list("RealBlinkCount", &r.RealBlinkCount, "3", 6)
        .add("RealGetMeigaraFile", text, &r.RealGetMeigaraFile, "patrol/serial.txt", DefaultFrom::app)
        .add("RealPutTickDataSwitch", flag, &r.RealPutTickDataSwitch, "0")
        .add("RealChartReshowOption", flag, &r.RealChartReshowOption, "0")
        .check("RssTechnicalAlwaysView_Check", &r.RssTechnicalAlwaysView_Check)
        .check("MonthlyContractMonth", &r.MonthlyContractMonth)
        .check("FxDdeServerMT4", &r.FxDdeServerMT4)
        .add("TickersymbolUSDJPY", text, &r.TickersymbolUSDJPY, "USDJPY_")
        .add("TickersymbolEURJPY", text, &r.TickersymbolEURJPY, "EURJPY_")
        .add("TickersymbolDOWFUTURES", text, &r.TickersymbolDOWFUTURES, "DJ30");
    return b.both();
}

// Defaults by position, shared by the RealRank and RealScreening keys: RealRank1 starts as "3" and
// RealRank7 as "10".
constexpr const char* standardItems[8] = {"0", "3", "4", "5", "6", "7", "8", "10"};

RegistryGroup realtimeRankingGroup()
{
    realtimesettingsrecord& r = realtimesettings;
    GroupBuilder b(Section::peruser);
    // Keys and array elements both count from 0. RealRank0 accepts -1 to 6 because it has 7 items;
    // RealRank1 to RealRank7 accept -1 to 33.
    for (int i = 0; i < 8; ++i) {
        // The key item is a position among the seven chosen items; the others are item codes.
        b.list(numberedKey("RealRank", i), &r.RealRank[i], standardItems[i], i == 0 ? 7 : 34);
    }
    b.add("RealRankSelectList", text, &r.RealRankSelectList, "標準ランキング項目リスト")
        .add("RealRankSortArray", int16, &r.RealRankSortArray, "1")
        .add("RealReshowTime", int16, &r.RealReshowTime, "5")
        .add("RealSelectMeigaraFile", text, &r.RealSelectMeigaraFile, "")
        .add("RankReshowKabuchartSwitch", flag, &r.RankReshowKabuchartSwitch, "-1");
    return b.both();
}

// The two rows must stay next to each other in this order, because the second defaults to the
// value just read for the first. With neither stored, both become "1001"; with the first alone
// stored, the second copies it.
void secondStockCodes(GroupBuilder& b)
{
    realtimesettingsrecord& r = realtimesettings;
    b.add("RssAnalysisMeigaraCode2", text, &r.RssAnalysisMeigaraCode2, "1001")
        .add("RssAnalysisMeigaraCode2x", text, &r.RssAnalysisMeigaraCode2x, "", DefaultFrom::previous);
}

// Builds one long table in the builder and cuts it into a load and a save list near the end, since
// one key is loaded here without being saved.
RegistryGroup realtimeScreeningGroup()
{
    static const char* fullWidthNumbers[10] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};
    realtimesettingsrecord& r = realtimesettings;
    GroupBuilder b(Section::peruser);
    for (int i = 0; i < 8; ++i) {
        b.add(numberedKey("RealScreening", i), int16, &r.RealScreening[i], standardItems[i]);
    }
    b.add("RealScreeningSelectListNo", int16, &r.RealScreeningSelectListNo, "0")
        .add("RealScreeningSelectList", text, &r.RealScreeningSelectList, "標準スクリーニング結果表示項目リスト")
        .list("RealScreeningReshowTimeId", &r.RealScreeningReshowTimeId, "15", 70)
        .add("RealPositionScreeningTime", int32, &r.RealPositionScreeningTime, "0");
    // The default titles are built at run time and the rows hold views of them, so they need the
    // same static deque as the numbered keys.
    static std::deque<std::string> titles;
    // These keys count from 1 and the arrays from 0: RssAnalysisTitleSet1 belongs to element 0 and
    // RssAnalysisTitleSet10 to element 9. The RealScreening keys above count from 0 like their
    // array.
    for (int n = 1; n <= 10; ++n) {
        titles.push_back(std::string("分析タイトル") + fullWidthNumbers[n - 1]);
        b.add(numberedKey("RssAnalysisTitleSet", n), text, &r.RssAnalysisTitleSet[n - 1], titles.back());
    }
    for (int n = 1; n <= 10; ++n) {
        titles.push_back(std::string("分析項目") + fullWidthNumbers[n - 1]);
        b.add(numberedKey("RssAnalysisData1", n), text, &r.RssAnalysisData1[n - 1], titles.back());
    }
    for (int n = 1; n <= 10; ++n) {
        b.add(numberedKey("RssAnalysisData2", n), text, &r.RssAnalysisData2[n - 1], "");
    }
    for (int n = 1; n <= 10; ++n) {
        b.add(numberedKey("RssAnalysis_Check", n), flag, &r.RssAnalysis_Check[n - 1], "0");
    }
    for (int n = 1; n <= 10; ++n) {
        b.add(numberedKey("RssAnalysis_Hold", n), flag, &r.RssAnalysis_Hold[n - 1], "0");
    }
    b.add("RssAnalysis_CommonAnalysis", flag, &r.RssAnalysis_CommonAnalysis, "0");
    for (int n = 1; n <= 10; ++n) {
        b.add(numberedKey("RssAnalysisWav_txt", n), text, &r.RssAnalysisWav_txt[n - 1], "");
    }
    b.add("RssAnalysisBlinkCount", int16, &r.RssAnalysisBlinkCount, "3")
        .add("RssAnalysisSystemFirstFile", int16, &r.RssAnalysisSystemFirstFile, "1");
    secondStockCodes(b);
    b.add("RssAnalysisLan_Check", flag, &r.RssAnalysisLan_Check, "0")
        .add("RssAnalysisTimer_Gap", int16, &r.RssAnalysisTimer_Gap, "0")
        .add("RealscreeningReshowMagnification", int32, &r.RealscreeningReshowMagnification, "1")
        .check("RssScrTechnicalAlwaysView_Check", &r.RssScrTechnicalAlwaysView_Check)
        .add("RssScrAnalysisOutCountText", text, &r.RssScrAnalysisOutCountText, "0")
        .check("WaveAudioStop_Check", &r.WaveAudioStop_Check)
        .add("WaveAudioStop_Number", text, &r.WaveAudioStop_Number, "1,2,3,4,5,6,7,8,9,10");
    // The save list is copied before RealComputerNumber is added, so this group reads that key and
    // does not write it. Moving the copy below the next statement would make the group write it to
    // the per-user section.
    std::vector<RegistrySetting> save = b.rows();
    // Group 21 fills the same global from "Common", so the group loaded last decides its value.
    b.add("RealComputerNumber", int16, &r.RealComputerNumber, "1");
    GroupBuilder rest(Section::peruser);
    rest.add("RssAnalysisMeigaraFile", text, &r.RssAnalysisMeigaraFile, "")
        .add("RssAnalysisEntry_Check", flag, &r.RssAnalysisEntry_Check, "0")
        .add("ScrReshowKabuchartSwitch", flag, &r.ScrReshowKabuchartSwitch, "-1")
        .add("RssAnalysisinvalidresult_Text", text, &r.RssAnalysisinvalidresult_Text, "")
        .add("DowAnalysisTimeCheck", flag, &r.DowAnalysisTimeCheck, "0");
    std::vector<RegistrySetting> load = b.rows();
    // The remaining rows go to the end of both lists, behind RealComputerNumber in the load list.
    for (const RegistrySetting& row : rest.rows()) {
        load.push_back(row);
        save.push_back(row);
    }
    return {load, save};
}

// The last number means different things here: list rows give an item count and option rows a
// highest index. So AutoDealExecCondCd_Combo with 5 accepts -1 to 4, and AutoDealMarketCd_Option
// with 4 accepts 0 to 4. The rows made with add, the time texts among them, are checked for
// conversion alone.
RegistryGroup autoDealGroup()
{
    realtimesettingsrecord& r = realtimesettings;
    GroupBuilder b(Section::peruser);
    b.list("AutoDealAnalysisTitle_Combo", &r.AutoDealAnalysisTitle_Combo, "0", 10)
        .option("AutoDealMarketCd_Option", &r.AutoDealMarketCd_Option, "4", 4)
        .option("AutoDealTradeType_Option", &r.AutoDealTradeType_Option, "0", 4)
        .option("AutoDealMgnMaturityCd_Option", &r.AutoDealMgnMaturityCd_Option, "0", 1)
        .list("AutoDealExecCondCd_Combo", &r.AutoDealExecCondCd_Combo, "0", 5)
        .option("AutoDealAccountCd_Option", &r.AutoDealAccountCd_Option, "1", 1)
        .add("AutoDealOrderValue_Text", text, &r.AutoDealOrderValue_Text, "1")
        .option("AutoDealMarketOrderKbn_Option", &r.AutoDealMarketOrderKbn_Option, "1", 1)
        .list("AutoDeallMarketOrderPrice_Combo", &r.AutoDeallMarketOrderPrice_Combo, "15", 31)
        .check("AutoDealAnalysis_Check", &r.AutoDealAnalysis_Check)
        .check("AutoDealOnly1Time_Check", &r.AutoDealOnly1Time_Check)
        .list("AutoDeallMarketOrderPricew_Combo", &r.AutoDeallMarketOrderPricew_Combo, "15", 31)
        .add("AutoDealWLimitOption", int16, &r.AutoDealWLimitOption, "0")
        .add("AutoDealOnly1TimeDay", int16, &r.AutoDealOnly1TimeDay, "0")
        .add("AutoDealCloseEntryTime", text, &r.AutoDealCloseEntryTime, "00:00:00")
        .add("AutoDealMorningCloseEntryTime", text, &r.AutoDealMorningCloseEntryTime, "00:00:00")
        .list("AutoDealAnalysisTitle2_Combo", &r.AutoDealAnalysisTitle2_Combo, "1", 10)
        .option("AutoDealMarketCd2_Option", &r.AutoDealMarketCd2_Option, "4", 4)
        .option("AutoDealTradeType2_Option", &r.AutoDealTradeType2_Option, "0", 6)
        .list("AutoDealExecCondCd2_Combo", &r.AutoDealExecCondCd2_Combo, "0", 5)
        .option("AutoDealAccountCd2_Option", &r.AutoDealAccountCd2_Option, "1", 1)
        .add("AutoDealOrderValue2_Text", text, &r.AutoDealOrderValue2_Text, "1")
        .option("AutoDealMarketOrderKbn2_Option", &r.AutoDealMarketOrderKbn2_Option, "1", 1)
        .list("AutoDeallMarketOrderPrice2_Combo", &r.AutoDeallMarketOrderPrice2_Combo, "15", 31)
        .list("AutoDeallOderDay2_Combo", &r.AutoDeallOderDay2_Combo, "0", 2)
        .list("AutoDeallPositionList2_Combo", &r.AutoDeallPositionList2_Combo, "3", 8)
        .list("AutoDeallMarketOrderPrice2w_Combo", &r.AutoDeallMarketOrderPrice2w_Combo, "15", 31)
        .add("AutoDealWLimitOption2", int16, &r.AutoDealWLimitOption2, "0")
        .check("AutoDealSimulation_Check", &r.AutoDealSimulation_Check)
        .check("AutoDealDoten_Check", &r.AutoDealDoten_Check)
        .add("AutoDealDotenLimitTime", text, &r.AutoDealDotenLimitTime, "14:30:00")
        .add("AutoDealDotenMarketOrderKbn", int16, &r.AutoDealDotenMarketOrderKbn, "0")
        .add("RssUpdateAnalysisText", text, &r.RssUpdateAnalysisText, "")
        .add("AutoDealCancelAnalysis", int16, &r.AutoDealCancelAnalysis, "0")
        .list("AutoDealCompanyId_Combo", &r.AutoDealCompanyId_Combo, "0", 4)
        .add("AutoDealMultiSystemId", text, &r.AutoDealMultiSystemId, "0")
        .add("AutoDealDotenSystemId", text, &r.AutoDealDotenSystemId, "0")
        .check("AutoDealLosscut_Check", &r.AutoDealLosscut_Check)
        .check("AutoDealQarnStopCheck", &r.AutoDealQarnStopCheck)
        .add("AutoDealQarnStopTime", text, &r.AutoDealQarnStopTime, "00:00:00")
        .check("AutoDealEveningStopCheck", &r.AutoDealEveningStopCheck)
        .add("AutoDealReverseLimitOperationId", int16, &r.AutoDealReverseLimitOperationId, "0");
    return b.both();
}

// With the empty save list, registrygroupsave returns before it touches the registry.
RegistryGroup loadOnly(const GroupBuilder& b) { return {b.rows(), {}}; }

// The map keys are the group numbers callers pass. A number without an entry, such as 5 or 16,
// loads and saves nothing and gives an empty report.
std::map<std::int16_t, RegistryGroup> makeGroups()
{
    std::map<std::int16_t, RegistryGroup> groups;
    groups[0] = windowGroup(Section::common);
    groups[1] = windowGroup(Section::peruser);
    groups[2] = GroupBuilder(Section::common)
                    .check("CsvUpdate", &updatesettings.CsvUpdate, "0")
                    .check("RondomUpdate", &updatesettings.RondomUpdate, "1")
                    .check("StockChange", &updatesettings.StockChange, "1")
                    .list("InputFormat", &updatesettings.InputFormat, "0", 2)
                    .check("RankingSynchro", &updatesettings.RankingSynchro, "0")
                    .both();
    groups[3] = {};  // the vendor login: not read or written (see the header)
    groups[4] = folderGroup();
    groups[8] = GroupBuilder(Section::common)
                    .add("TranslateDataFile", text, &TranslateDataFile, "")
                    .add("TranslateFirstLine", int16, &TranslateFirstLine, "-1")
                    .add("TranslateSeparate", int16, &TranslateSeparate, "0")
                    .add("TranslateMeigaraCodeid", int16, &TranslateMeigaraCodeid, "-1")
                    .add("TranslateHajimeneid", int16, &TranslateHajimeneid, "-1")
                    .add("TranslateTakaneid", int16, &TranslateTakaneid, "-1")
                    .add("TranslateYasuneid", int16, &TranslateYasuneid, "-1")
                    .add("TranslateOwarineid", int16, &TranslateOwarineid, "-1")
                    .add("TranslateDekidakaid", int16, &TranslateDekidakaid, "-1")
                    .add("TranslateNikkeiCode", text, &TranslateNikkeiCode, "1001")
                    .add("TranslateDekidakaUnit", int16, &TranslateDekidakaUnit, "1")
                    .both();
    groups[10] = chartDefaultsGroup();
    // The default is settingsfolder followed by "qarn.chk", worked out at load time, so it follows
    // the folder set by then. The global filled here names the file that screeninggroupload and
    // screeninggroupsave use.
    groups[11] = GroupBuilder(Section::peruser)
                     .add("AnalysisGroupFile", text, &screeninggroupfile, "qarn.chk", DefaultFrom::settings)
                     .both();
    groups[12] = GroupBuilder(Section::common)
                     .add("DailyGetMeigaraFile", text, &pollinglist.DailyGetMeigaraFile, "patrol/serial.txt",
                          DefaultFrom::app)
                     .both();
    groups[13] = GroupBuilder(Section::peruser)
                     .add("FixKabukaScale", flag, &FixKabukaScale, "0")
                     .add("FixKabukaTakane", float32, &FixKabukaTakane, "1000")
                     .add("FixKabukaYasune", float32, &FixKabukaYasune, "500")
                     .add("FixKabukaChart", byte, &FixKabukaChart, "1")
                     .add("FixKabukaChart2", byte, &FixKabukaChart2, "1")
                     .add("FixKabukaWChart", byte, &FixKabukaWChart, "1")
                     .add("FixKabukaMChart", byte, &FixKabukaMChart, "1")
                     .add("FixKabukaTChart", byte, &FixKabukaTChart, "1")
                     .add("FixKabuScaleHightLowGap", int16, &FixKabuScaleHightLowGap, "0")
                     .add("FixKabuScaleHightLowCheck", flag, &FixKabuScaleHightLowCheck, "0")
                     .both();
    groups[14] = GroupBuilder(Section::common)
                     .add("DaytimeFilecount", int16, &minutefilecount, "3")
                     .add("DaytimeFileViewcount", int16, &DaytimeFileViewcount, "3")
                     .add("FullDaytimeFilecount", int16, &FullDaytimeFilecount, "-1")
                     .add("FullDaytimeFileDirName", text, &fulldayminutefolder, "")
                     .both();
    // A 0 in any of these eight is raised to 1 after loading and again before saving.
    groups[15] = GroupBuilder(Section::peruser)
                     .add("ComplexchartDefault", int16, &ComplexchartDefault, "1")
                     .add("Complex2chartDefault", int16, &Complex2chartDefault, "1")
                     .add("Complex3chartDefault", int16, &Complex3chartDefault, "1")
                     .add("Complex4chartDefault", int16, &Complex4chartDefault, "1")
                     .add("Complex5chartDefault", int16, &Complex5chartDefault, "1")
                     .add("Complex6chartDefault", int16, &Complex6chartDefault, "1")
                     .add("Complex7chartDefault", int16, &Complex7chartDefault, "1")
                     .add("Complex8chartDefault", int16, &Complex8chartDefault, "1")
                     .both();
    groups[17] = GroupBuilder(Section::common)
                     .add("ShowTrendline", flag, &ShowTrendline, "0")
                     .add("ShowTrendlineExtension", flag, &ShowTrendlineExtension, "0")
                     .both();
    // YahooKabugetAndUpdate is also read by group 27, into a global of its own and without the 0
    // to 2 check. Group 18 is the one that writes it.
    groups[18] = GroupBuilder(Section::common)
                     .check("YahooKabugetAndUpdate", &webdownloadoptions.YahooKabugetAndUpdate, "0")
                     .add("KabugetReserveTime", text, &KabugetReserveTime, "21:00:00")
                     .add("MonthNotGet", flag, &MonthNotGet, "0")
                     .both();
    groups[19] = GroupBuilder(Section::common).add("RankErrDefault", int32, &RankErrDefault, "0").both();
    groups[20] = GroupBuilder(Section::common)
                     .add("StockWebSite", int16, &StockWebSite, "1")
                     .add("AccountWebSite", int16, &AccountWebSite, "1")
                     .both();
    groups[21] = realtimeQuoteGroup();
    groups[22] = realtimeRankingGroup();
    groups[23] = realtimeScreeningGroup();
    groups[24] = autoDealGroup();
    // Reads RealBlinkCount from "Common" into the member that group 21 fills from the per-user
    // section, so the later of the two loads wins.
    groups[25] = loadOnly(GroupBuilder(Section::common).list("RealBlinkCount", &realtimesettings.RealBlinkCount, "3", 6));
    groups[27] = loadOnly(
        GroupBuilder(Section::common).add("YahooKabugetAndUpdate", int16, &YahooKabugetAndUpdate, "0"));
    groups[100] = loadOnly(GroupBuilder(Section::addin).add("DadiVudeAppPath", text, &DadiVudeAppPath, ""));
    groups[200] =
        loadOnly(GroupBuilder(Section::common).add("VurizizApppath", text, &VurizizApppath, "", DefaultFrom::app));
    // Loads just the two stock codes of group 23, from the same section and keys, and leaves the
    // rest of that group's values alone.
    GroupBuilder codes(Section::peruser);
    secondStockCodes(codes);
    groups[231] = loadOnly(codes);
    return groups;
}

// The local static is built at the first call, and later calls return the same map. The rows need
// the addresses of the globals and not their values, so the time of that first call does not
// matter.
const std::map<std::int16_t, RegistryGroup>& registrygroups()
{
    static const std::map<std::int16_t, RegistryGroup> groups = makeGroups();
    return groups;
}

std::string sectionName(Section section)
{
    switch (section) {
    case Section::common: return "Common";
    case Section::addin: return "Addin";
    case Section::peruser: return registryusersection(settingsfolder);
    }
    // Reached by no enumerator; it gives the function a result for a value outside the
    // enumeration.
    return "Common";
}

// Works out the default at the time of the call, so changes to the folders or the screen height
// count without rebuilding the tables. The previous text matters to rows marked
// DefaultFrom::previous and to no others.
std::string defaultText(const RegistrySetting& row, const std::string& previous)
{
    const std::string fallback(row.setting.fallback);
    switch (row.from) {
    case DefaultFrom::app: return appfolder + fallback;
    case DefaultFrom::settings: return settingsfolder + fallback;
    case DefaultFrom::previous: return previous;
    case DefaultFrom::screenheight: return platform::formatSingle(screenheighttwips);
    case DefaultFrom::feedprogram: {
        const std::string folder = platform::programFolder();
        // Without a program folder or a program name no path can be formed, and the row's own
        // fallback is used instead.
        return folder.empty() || feedprogram_name.empty() ? fallback : folder + feedprogram_name;
    }
    case DefaultFrom::plain: break;
    }
    return fallback;
}

// A default that follows this program's folder stays unstored until the user makes it another
// value: stored, it would go on naming the old folder once the program moves.
bool keptasdefault(const RegistrySetting& row, const std::string& section, const std::string& text)
{
    // All three conditions are needed. If a value is already stored, the default is written over
    // it; skipping the write would bring the old choice back at the next load.
    return row.from == DefaultFrom::feedprogram && text == defaultText(row, {}) &&
           !platform::registry().value(registryapplication, section, row.setting.key);
}

bool accepted(const RegistrySetting& row, std::int16_t value)
{
    switch (row.accept) {
    case Accept::check: return value >= 0 && value <= 2;
    // The -1 for "nothing chosen" is valid here but not for options, which is why a save writes -1
    // for a list and leaves an option out.
    case Accept::list: return value >= -1 && value <= row.highest;
    case Accept::option: return value >= 0 && value <= row.highest;
    case Accept::barlength: return isminutebarlength(value);
    case Accept::any: break;
    }
    return true;
}

// Stores the text when it converts and the row's control would take it.
bool storeValue(const RegistrySetting& row, std::string_view text)
{
    if (row.accept == Accept::any) {
        return settingfromtext(row.setting, text);
    }
    std::int16_t value = 0;
    if (!settingfromtext({row.setting.key, row.setting.kind, &value, {}}, text) || !accepted(row, value)) {
        return false;
    }
    *std::get<std::int16_t*>(row.setting.holder) = value;
    return true;
}

// A day has 1440 minutes, so 5-minute bars give 288. The argument must not be 0; the barlength
// check on the three lengths guards this division.
std::int32_t barsPerDay(std::int16_t minutes)
{
    return static_cast<std::int32_t>(platform::roundHalfEven(1440.0 / minutes));
}

// Changes a 0 and nothing else; a negative value stays as it is.
void raiseZeroLines()
{
    for (std::int16_t* line : {&ComplexchartDefault, &Complex2chartDefault, &Complex3chartDefault,
                               &Complex4chartDefault, &Complex5chartDefault, &Complex6chartDefault,
                               &Complex7chartDefault, &Complex8chartDefault}) {
        if (*line == 0) {
            *line = 1;
        }
    }
}

// Runs after all rows of the group are stored, because the bar counts must come from the lengths
// finally accepted, defaults included.
void afterLoad(std::int16_t group)
{
    switch (group) {
    case 0:
    case 1:
        barsperday = barsPerDay(minutesperbar);
        barsperdayx = barsPerDay(minutesperbarx);
        barsperdayy = barsPerDay(minutesperbary);
        break;
    case 2: listlayoutflag = 2; break;
    case 15: raiseZeroLines(); break;
    default: break;
    }
}

}  // namespace

// Looks for a folder part named USERID or userid and returns the part after it:
// "/data/USERID/user1/" gives "user1". Other spellings such as "UserId" do not match. Without a
// match, or with nothing after it, the result is "Common".
std::string registryusersection(std::string_view folder)
{
    const common::TextParts parts = common::textsplit(folder, "/");
    std::string section = "Common";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[static_cast<long long>(i)];
        const std::string& next = parts[static_cast<long long>(i) + 1];
        if ((part == "USERID" || part == "userid") && !next.empty()) {
            // The loop goes on after a match, so the last pair in the path wins:
            // "/USERID/a/USERID/b/" gives "b".
            section = next;
        }
    }
    return section;
}

// The stored position is handed out when both the stored and the current window state are 0;
// otherwise the result is a default-constructed placement. WindowState defaults to 2, so a first
// start gets the latter.
MainWindowPlacement mainwindowplacement(std::int16_t currentwindowstate)
{
    if (WindowState != 0 || currentwindowstate != 0) {
        return {};
    }
    return {false, MdiFormTop, MdiFormLeft, MdiFormWidth, MdiFormHeight};
}

void registrysettingsclear()
{
    const std::string folder = settingsfolder;  // Qarninidir's holder is cleared by resetsettings
    for (const auto& [number, group] : registrygroups()) {
        // Both lists are needed, because some globals stand in one of them alone: startcharttype
        // is only loaded and charttype only saved. Clearing a shared one twice does no harm.
        for (const auto* rows : {&group.load, &group.save}) {
            for (const RegistrySetting& row : *rows) {
                settingclear(row.setting);
            }
        }
    }
    // The folder is put back because it selects the per-user section for the loads that follow.
    settingsfolder = folder;
    updatesettings = {};
    pollinglist = {};
    webdownloadoptions = {};
    realtimesettings = {};
    barsperday = barsperdayx = barsperdayy = 0;
    listlayoutflag = 0;
    // Groups 0 and 1 take their default window size from this, so it has to be set again before
    // they are loaded.
    screenheighttwips = 0;
}

SettingsReport registrygroupload(std::int16_t settingsgroup)
{
    SettingsReport report;
    auto group = registrygroups().find(settingsgroup);
    if (group == registrygroups().end()) {
        return report;
    }
    const platform::RegistryStore& store = platform::registry();
    // Holds the text of the row before, for rows whose default copies it. It is empty at the first
    // row.
    std::string previous;
    for (const RegistrySetting& row : group->second.load) {
        const std::string section = sectionName(row.section);
        const std::string fallback = defaultText(row, previous);
        std::optional<std::string> stored = store.value(registryapplication, section, row.setting.key);
        if (stored && !storeValue(row, *stored)) {
            report.replaced.push_back(section + "\\" + std::string(row.setting.key));
            // Dropping the rejected text sends the row down the same path as a missing key. Both
            // get the default, but a missing key is not reported.
            stored.reset();
        }
        if (!stored) {
            storeValue(row, fallback);
        }
        // Taken from the global and not from the stored text, so a following row copies the value
        // in effect, even when that was a default.
        previous = settingtotext(row.setting);
    }
    afterLoad(settingsgroup);
    return report;
}

SettingsReport registrygroupsave(std::int16_t settingsgroup)
{
    SettingsReport report;
    auto group = registrygroups().find(settingsgroup);
    // Ends before the zero lines are raised and before any section is worked out, so an unknown or
    // load-only group changes nothing.
    if (group == registrygroups().end() || group->second.save.empty()) {
        return report;
    }
    // Done before the texts are formed, so that 1 is written where a 0 was set since the load.
    if (settingsgroup == 15) {
        raiseZeroLines();
    }
    // The rows are gathered first and written in one call. The two placement blocks of groups 0
    // and 1 can fall in the same section when the per-user section is "Common"; they then carry
    // the same texts twice.
    std::vector<platform::RegistryValue> values;
    for (const RegistrySetting& row : group->second.save) {
        if (row.accept == Accept::option && *std::get<std::int16_t*>(row.setting.holder) < 0) {
            continue;  // no option selected: the stored choice stays
        }
        std::string section = sectionName(row.section);
        std::string text = settingtotext(row.setting);
        // This test uses section and text, so it must stand before both are moved into the list.
        if (keptasdefault(row, section, text)) {
            continue;
        }
        values.push_back({std::string(registryapplication), std::move(section), std::string(row.setting.key),
                          std::move(text)});
    }
    // There is one result for the whole list, so a failure adds a single entry with the reason and
    // does not name the keys.
    if (platform::WriteResult result = platform::registry().setValues(values); !result) {
        report.unwritten.push_back("QARN: " + result.reason());
    }
    return report;
}

}  // namespace qarn::settings
