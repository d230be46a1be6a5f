#include "settings/settings.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "settings/ini_tables.h"
#include "settings/registry_groups.h"

namespace qarn::settings {

std::string appfolder;
std::string settingsfolder;

#define QARN_INI(group, key, holder, kind, rule, dflt, set1, set2) holds::kind holder{};
#include "settings/ini_keys.def"
#undef QARN_INI

std::int16_t rankviewsortkey = 0;
std::int16_t rankviewsortorder = 0;
taxsettingsrecord taxsettings;
simulationsettingsrecord simulationsettings;
platform::Table<std::string> screeningtitle(screeningslotcount);
platform::Table<std::string> screeningfile(screeningslotcount);
platform::Table<std::int16_t> screeningcheck(screeningslotcount);
std::string screeninggroupfile;

std::int16_t WindowState{};
float MdiFormTop{};
float MdiFormLeft{};
float MdiFormWidth{};
float MdiFormHeight{};
std::string LogoPicture{};
float mainchartshare{};
std::int16_t ChartList{};
std::int16_t minutesperbar{};
std::int16_t minutesperbarx{};
std::int16_t minutesperbary{};
std::int32_t barsperday{};
std::int32_t barsperdayx{};
std::int32_t barsperdayy{};
std::int16_t RealChartLastView{};
std::int16_t AnalysisSystemFirstFile{};
float screenheighttwips{};
std::int16_t qarninidirnocheck{};
std::string TranslateDataFile{};
std::int16_t TranslateFirstLine{};
std::int16_t TranslateSeparate{};
std::int16_t TranslateMeigaraCodeid{};
std::int16_t TranslateHajimeneid{};
std::int16_t TranslateTakaneid{};
std::int16_t TranslateYasuneid{};
std::int16_t TranslateOwarineid{};
std::int16_t TranslateDekidakaid{};
std::string TranslateNikkeiCode{};
std::int16_t TranslateDekidakaUnit{};
std::int16_t startcharttype{};
std::int16_t charttype{};
std::int16_t chartsubtype{};
std::int16_t pricetablechoice{};
std::int32_t secondstockcode{};
std::int16_t FixKabukaScale{};
float FixKabukaTakane{};
float FixKabukaYasune{};
std::uint8_t FixKabukaChart{};
std::uint8_t FixKabukaChart2{};
std::uint8_t FixKabukaWChart{};
std::uint8_t FixKabukaMChart{};
std::uint8_t FixKabukaTChart{};
std::int16_t FixKabuScaleHightLowGap{};
std::int16_t FixKabuScaleHightLowCheck{};
std::int16_t minutefilecount{};
std::int16_t DaytimeFileViewcount{};
std::int16_t FullDaytimeFilecount{};
std::string fulldayminutefolder{};
std::int16_t ComplexchartDefault{};
std::int16_t Complex2chartDefault{};
std::int16_t Complex3chartDefault{};
std::int16_t Complex4chartDefault{};
std::int16_t Complex5chartDefault{};
std::int16_t Complex6chartDefault{};
std::int16_t Complex7chartDefault{};
std::int16_t Complex8chartDefault{};
std::int16_t ShowTrendline{};
std::int16_t ShowTrendlineExtension{};
std::string KabugetReserveTime{};
std::int16_t MonthNotGet{};
std::int32_t RankErrDefault{};
std::int16_t StockWebSite{};
std::int16_t AccountWebSite{};
std::int16_t YahooKabugetAndUpdate{};
std::string DadiVudeAppPath{};
std::string VurizizApppath{};
updatesettingsrecord updatesettings{};
std::int16_t listlayoutflag{};
pollinglistrecord pollinglist{};
webdownloadoptionsrecord webdownloadoptions{};
realtimesettingsrecord realtimesettings{};

namespace {

const char* sectionOf(IniGroup group)
{
    switch (group) {
    case IniGroup::Bus: return "Bus";
    case IniGroup::MenuColor: return "MenuColor";
    case IniGroup::ChartCommonColor: return "ChartCommonColor";
    case IniGroup::ChartAction: return "ChartAction";
    case IniGroup::ChartDisplay:
    case IniGroup::MinuteComposite: return "ChartDisplay";
    case IniGroup::StockRanking: return "StockRanking";
    case IniGroup::Tax: return "Tax";
    case IniGroup::Simulation: return "QarnSimulation";
    case IniGroup::ScreeningGroup: break;
    }
    return "";
}

std::vector<IniSetting> makeIniRows()
{
    std::vector<IniSetting> rows = {
#define QARN_INI(group, key, holder, kind, rule, dflt, set1, set2)                              \
    {IniGroup::group, sectionOf(IniGroup::group), {key, Kind::kind, &holder, dflt}, IniRule::rule, \
     set1, set2},
#include "settings/ini_keys.def"
#undef QARN_INI
    };
    auto tax = [&](std::string_view key, Kind kind, Holder holder, std::string_view fallback) {
        rows.push_back({IniGroup::Tax, "Tax", {key, kind, holder, fallback}});
    };
    tax("torihiki_zeiritu", Kind::float32, &taxsettings.torihiki_zeiritu, "0.1");
    tax("jyouto_zeiritu", Kind::float32, &taxsettings.jyouto_zeiritu, "1.05");
    tax("optiontorihiki_zeiritu", Kind::float32, &taxsettings.optiontorihiki_zeiritu, "0.005");
    tax("syouhi_zeiritu", Kind::float32, &taxsettings.syouhi_zeiritu, "5");
    tax("syotoku_zeiritu", Kind::float32, &taxsettings.syotoku_zeiritu, "20");
    tax("jyumin_zeiritu", Kind::float32, &taxsettings.jyumin_zeiritu, "6");
    tax("capitalgain_tax", Kind::int16, &taxsettings.capitalgain_tax, "1");
    return rows;
}

std::vector<IniSetting> makeSimulationRows()
{
    simulationsettingsrecord& s = simulationsettings;
    std::vector<IniSetting> rows;
    auto add = [&](std::string_view key, Kind kind, Holder holder, std::string_view fallback) {
        rows.push_back({IniGroup::Simulation, "QarnSimulation", {key, kind, holder, fallback}});
    };
    add("sim_option", Kind::int16, &s.sim_option, "0");
    add("sim_buy_title", Kind::text, &s.sim_buy_title, "ゴールデンクロス");
    add("sim_sale_title", Kind::text, &s.sim_sale_title, "デッドクロス");
    add("sim_buy_analysis", Kind::text, &s.sim_buy_analysis,
        "移動平均(66,-1) >= 移動平均(22,-1) And  移動平均(66,0) <= 移動平均(22,0) ");
    add("sim_buy_analysis2", Kind::text, &s.sim_buy_analysis2, "");
    add("sim_buy_analysis3", Kind::text, &s.sim_buy_analysis3, "");
    add("sim_sale_analysis", Kind::text, &s.sim_sale_analysis,
        "移動平均(66,-1) <= 移動平均(22,-1) And  移動平均(66,0) >= 移動平均(22,0) Or 買い値 * 0.9 > 終値(0)");
    add("sim_sale_analysis2", Kind::text, &s.sim_sale_analysis2, "");
    add("sim_sale_analysis3", Kind::text, &s.sim_sale_analysis3, "");
    add("sim_start_date", Kind::date, &s.sim_start_date, "1900/01/01");
    add("sim_end_date", Kind::date, &s.sim_end_date, "2100/01/01");
    add("sim_meigaracode2", Kind::int32, &s.sim_meigaracode2, "1001");
    add("sim_analysis_option", Kind::int16, &s.sim_analysis_option, "1");
    add("sim_jyoujyou", Kind::int16, &s.sim_jyoujyou, "0");
    add("sim_meigaracode", Kind::text, &s.sim_meigaracode, "1001");
    add("sim_money", Kind::int32, &s.sim_money, "0");
    return rows;
}

// Key names of the group file, built once so that the rows can point at them.
struct ScreeningKeys {
    std::string title[screeningslotcount];
    std::string file[screeningslotcount];
    std::string check[screeningslotcount];
    ScreeningKeys()
    {
        for (int n = 1; n <= screeningslotcount; ++n) {
            title[n - 1] = "checktitle" + std::to_string(n);
            file[n - 1] = "checkfile" + std::to_string(n);
            check[n - 1] = "check" + std::to_string(n);
        }
    }
};

std::vector<IniSetting> makeScreeningRows()
{
    static const ScreeningKeys keys;
    std::vector<IniSetting> rows;
    for (int n = 1; n <= screeningslotcount; ++n) {
        rows.push_back({IniGroup::ScreeningGroup, "Title", {keys.title[n - 1], Kind::text, &screeningtitle[n], ""}});
    }
    for (int n = 1; n <= screeningslotcount; ++n) {
        rows.push_back({IniGroup::ScreeningGroup, "File", {keys.file[n - 1], Kind::text, &screeningfile[n], ""}});
    }
    for (int n = 1; n <= screeningslotcount; ++n) {
        rows.push_back({IniGroup::ScreeningGroup, "Check", {keys.check[n - 1], Kind::int16, &screeningcheck[n], "0"}});
    }
    return rows;
}

}  // namespace

std::span<const IniSetting> inisettingrows()
{
    static const std::vector<IniSetting> rows = makeIniRows();
    return rows;
}

std::span<const IniSetting> simulationsettingrows()
{
    static const std::vector<IniSetting> rows = makeSimulationRows();
    return rows;
}

std::vector<IniSetting> screeninggrouprows()
{
    return makeScreeningRows();  // afresh: the rows point into tables that callers may replace
}

void resetsettings()
{
    for (auto rows : {inisettingrows(), simulationsettingrows()}) {
        for (const IniSetting& row : rows) {
            settingclear(row.setting);
        }
    }
    screeningtitle.reset(screeningslotcount);
    screeningfile.reset(screeningslotcount);
    screeningcheck.reset(screeningslotcount);
    registrysettingsclear();
    appfolder.clear();
    settingsfolder.clear();
    rankviewsortkey = 0;
    rankviewsortorder = 0;
    screeninggroupfile.clear();
}

bool isminutebarlength(double minutes)
{
    return std::find(std::begin(minutebarlengths), std::end(minutebarlengths), minutes) != std::end(minutebarlengths);
}

}  // namespace qarn::settings
