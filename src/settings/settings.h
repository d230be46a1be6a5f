#pragma once
// Every setting of the settings files, each in a global named after its key (a key that
// ends in a blank names its global without the blank; a few keys name other holders, as
// the key tables say). Every part of the program reads these globals directly; the
// readers and writers of ini_sections.h move them to and from the files.

#include <array>
#include <cstdint>
#include <string>

#include "platform/dates.h"
#include "platform/table.h"
#include "settings/setting_value.h"

namespace qarn::settings {

/// The program's own folder, ending in "/"; set first thing at start-up.
extern std::string appfolder;
/// The per-user settings folder, ending in "/": qarn.ini and qarnsim.ini live in it.
extern std::string settingsfolder;

// The keys of qarn.ini ([Bus], the colour sections, [ChartAction], [ChartDisplay],
// [StockRanking]); their kinds, defaults and order are in ini_keys.def.
#define QARN_INI(group, key, holder, kind, rule, dflt, set1, set2) extern holds::kind holder;
#include "settings/ini_keys.def"
#undef QARN_INI

/// The ranking viewer's sort column (0 the code, 1 to 7 an item) and order (0 ascending,
/// otherwise descending), set from "ranksortkey" and "ranksortarray" when [StockRanking] is read.
extern std::int16_t rankviewsortkey;
extern std::int16_t rankviewsortorder;

/// [Tax] of qarn.ini: rates in percent, and the capital-gains method.
struct taxsettingsrecord {
    float torihiki_zeiritu = 0;
    float jyouto_zeiritu = 0;
    float optiontorihiki_zeiritu = 0;
    float syouhi_zeiritu = 0;
    float syotoku_zeiritu = 0;
    float jyumin_zeiritu = 0;
    std::int16_t capitalgain_tax = 0;
};
extern taxsettingsrecord taxsettings;

/// The trading simulator's settings, section "QarnSimulation" of qarnsim.ini.
struct simulationsettingsrecord {
    std::int16_t sim_option = 0;
    std::string sim_buy_title;
    std::string sim_sale_title;
    std::string sim_buy_analysis;
    std::string sim_buy_analysis2;
    std::string sim_buy_analysis3;
    std::string sim_sale_analysis;
    std::string sim_sale_analysis2;
    std::string sim_sale_analysis3;
    platform::DateTime sim_start_date = 0;
    platform::DateTime sim_end_date = 0;
    std::int32_t sim_meigaracode2 = 0;
    std::int16_t sim_analysis_option = 0;
    std::int16_t sim_jyoujyou = 0;
    std::string sim_meigaracode;
    std::int32_t sim_money = 0;
};
extern simulationsettingsrecord simulationsettings;

/// The seven condition slots of the screening group file (rows 1 to 7).
constexpr int screeningslotcount = 7;
extern platform::Table<std::string> screeningtitle;
extern platform::Table<std::string> screeningfile;
extern platform::Table<std::int16_t> screeningcheck;
/// The screening group file that screeninggroupload and screeninggroupsave use.
extern std::string screeninggroupfile;

// ---- Settings of the registry groups (registry_groups.h), each named after its key unless
// another holder is named. Window placement values are stored as they are; the main
// window brings them on screen when it applies them.

// Groups 0 and 1: the main window and the chart window's panes and minute series.
extern std::int16_t WindowState;  // 0 normal, 1 minimised, 2 maximised
extern float MdiFormTop;          // the main window's left edge in twips (the key says Top)
extern float MdiFormLeft;         // its top edge in twips (the key says Left)
extern float MdiFormWidth;
extern float MdiFormHeight;
extern std::string LogoPicture;
extern float mainchartshare;  // Chart1Hiritu: the upper chart pane's share of the chart window
extern std::int16_t ChartList;  // flag: the chart window's side list is shown
extern std::int16_t minutesperbar;   // TimeMinuteNumber
extern std::int16_t minutesperbarx;  // TimeMinuteNumberX
extern std::int16_t minutesperbary;  // TimeMinuteNumberY
extern std::int32_t barsperday;      // 1440 / minutesperbar, rounded half to even
extern std::int32_t barsperdayx;
extern std::int32_t barsperdayy;
/// The bar lengths in minutes that the minute series know (the minute-interval entry
/// takes only these).
inline constexpr std::int16_t minutebarlengths[] = {1, 2, 3, 5, 10, 15, 30, 60};
bool isminutebarlength(double minutes);
extern std::int16_t RealChartLastView;  // flag
extern std::int16_t AnalysisSystemFirstFile;
/// The screen's height in twips, the default of MdiFormWidth and MdiFormHeight; the main
/// window sets it before group 0 is loaded.
extern float screenheighttwips;

// Group 4.
extern std::int16_t qarninidirnocheck;  // flag: start-up skips the logon (settingsfolder is Qarninidir)

// Group 8: the conversion window's settings.
extern std::string TranslateDataFile;
extern std::int16_t TranslateFirstLine;
extern std::int16_t TranslateSeparate;
extern std::int16_t TranslateMeigaraCodeid;
extern std::int16_t TranslateHajimeneid;
extern std::int16_t TranslateTakaneid;
extern std::int16_t TranslateYasuneid;
extern std::int16_t TranslateOwarineid;
extern std::int16_t TranslateDekidakaid;
extern std::string TranslateNikkeiCode;
extern std::int16_t TranslateDekidakaUnit;

// Group 10. charttype and chartsubtype belong to the chart window, which comes later.
extern std::int16_t startcharttype;  // Chart2Default as loaded
extern std::int16_t charttype;       // the lower pane's chart kind now; Chart2Default is saved from it
extern std::int16_t chartsubtype;
extern std::int16_t pricetablechoice;
extern std::int32_t secondstockcode;

// Group 13: the fixed price scale.
extern std::int16_t FixKabukaScale;  // flag
extern float FixKabukaTakane;
extern float FixKabukaYasune;
extern std::uint8_t FixKabukaChart;
extern std::uint8_t FixKabukaChart2;
extern std::uint8_t FixKabukaWChart;
extern std::uint8_t FixKabukaMChart;
extern std::uint8_t FixKabukaTChart;
extern std::int16_t FixKabuScaleHightLowGap;
extern std::int16_t FixKabuScaleHightLowCheck;  // flag

// Group 14: minute-bar files.
extern std::int16_t minutefilecount;  // DaytimeFilecount
extern std::int16_t DaytimeFileViewcount;
extern std::int16_t FullDaytimeFilecount;  // -1: no long-term files
extern std::string fulldayminutefolder;     // FullDaytimeFileDirName

// Group 15: the selected line of each composite chart (a 0 reads and saves as 1).
extern std::int16_t ComplexchartDefault;
extern std::int16_t Complex2chartDefault;
extern std::int16_t Complex3chartDefault;
extern std::int16_t Complex4chartDefault;
extern std::int16_t Complex5chartDefault;
extern std::int16_t Complex6chartDefault;
extern std::int16_t Complex7chartDefault;
extern std::int16_t Complex8chartDefault;

// Groups 17, 18, 19, 20, 27, 100, 200.
extern std::int16_t ShowTrendline;           // flag
extern std::int16_t ShowTrendlineExtension;  // flag
extern std::string KabugetReserveTime;
extern std::int16_t MonthNotGet;  // flag
extern std::int32_t RankErrDefault;
extern std::int16_t StockWebSite;
extern std::int16_t AccountWebSite;
extern std::int16_t YahooKabugetAndUpdate;  // group 27's copy of the web download window's box
extern std::string DadiVudeAppPath;
extern std::string VurizizApppath;

// Group 2: the price-update window's controls, and the layout flag its load sets to 2.
struct updatesettingsrecord {
    std::int16_t CsvUpdate = 0;       // check boxes: 0 off, 1 on, 2 grey
    std::int16_t RondomUpdate = 0;
    std::int16_t StockChange = 0;
    std::int16_t InputFormat = 0;     // list index, -1 none
    std::int16_t RankingSynchro = 0;
};
extern updatesettingsrecord updatesettings;
extern std::int16_t listlayoutflag;

// Group 12: the polling window's stock file box.
struct pollinglistrecord {
    std::string DailyGetMeigaraFile;
};
extern pollinglistrecord pollinglist;

// Group 18: the web download window's check box "同時に株価更新".
struct webdownloadoptionsrecord {
    std::int16_t YahooKabugetAndUpdate = 0;
};
extern webdownloadoptionsrecord webdownloadoptions;

/// Groups 21 to 25 and 231: the values of the real-time quote, ranking and screening
/// windows and of the order window, which those windows bind to their controls. Check
/// boxes hold 0, 1 or 2, lists their index (-1 none), option arrays the selected index
/// (-1 none: the key is then not written), flags -1 or 0.
struct realtimesettingsrecord {
    // Group 21 (and RealComputerNumber in group 23, RealBlinkCount in group 25).
    std::int16_t RealComputerNumber = 0;
    std::int16_t RealFileSelectMode = 0;
    std::string RealtimeSpreadSheetFile;
    std::string Real_Rss_Update_Text;
    std::int16_t RealRssReshowTime = 0;
    std::int16_t RealBlinkCount = 0;
    std::string RealGetMeigaraFile;
    std::int16_t RealPutTickDataSwitch = 0;
    std::int16_t RealChartReshowOption = 0;
    std::int16_t RssTechnicalAlwaysView_Check = 0;
    std::int16_t MonthlyContractMonth = 0;
    std::int16_t FxDdeServerMT4 = 0;
    std::string TickersymbolUSDJPY;
    std::string TickersymbolEURJPY;
    std::string TickersymbolDOWFUTURES;

    // Group 22: RealRank0 to RealRank7 in RealRank[0] to RealRank[7].
    std::array<std::int16_t, 8> RealRank{};
    std::string RealRankSelectList;
    std::int16_t RealRankSortArray = 0;
    std::int16_t RealReshowTime = 0;
    std::string RealSelectMeigaraFile;
    std::int16_t RankReshowKabuchartSwitch = 0;

    // Group 23 (RssAnalysisMeigaraCode2 and RssAnalysisMeigaraCode2x also group 231). The
    // families numbered by title hold title n at [n - 1], the index of its window control.
    std::array<std::int16_t, 8> RealScreening{};
    std::int16_t RealScreeningSelectListNo = 0;
    std::string RealScreeningSelectList;
    std::int16_t RealScreeningReshowTimeId = 0;
    std::int32_t RealPositionScreeningTime = 0;
    std::array<std::string, 10> RssAnalysisTitleSet{};
    std::array<std::string, 10> RssAnalysisData1{};
    std::array<std::string, 10> RssAnalysisData2{};
    std::array<std::int16_t, 10> RssAnalysis_Check{};
    std::array<std::int16_t, 10> RssAnalysis_Hold{};
    std::int16_t RssAnalysis_CommonAnalysis = 0;
    std::array<std::string, 10> RssAnalysisWav_txt{};
    std::int16_t RssAnalysisBlinkCount = 0;
    std::int16_t RssAnalysisSystemFirstFile = 0;
    std::string RssAnalysisMeigaraCode2;
    std::string RssAnalysisMeigaraCode2x;
    std::int16_t RssAnalysisLan_Check = 0;
    std::int16_t RssAnalysisTimer_Gap = 0;
    std::int32_t RealscreeningReshowMagnification = 0;
    std::int16_t RssScrTechnicalAlwaysView_Check = 0;
    std::string RssScrAnalysisOutCountText;
    std::int16_t WaveAudioStop_Check = 0;
    std::string WaveAudioStop_Number;
    std::string RssAnalysisMeigaraFile;
    std::int16_t RssAnalysisEntry_Check = 0;
    std::int16_t ScrReshowKabuchartSwitch = 0;
    std::string RssAnalysisinvalidresult_Text;
    std::int16_t DowAnalysisTimeCheck = 0;

    // Group 24: the automatic orders (keys without 2 for new orders, with 2 for exits).
    std::int16_t AutoDealAnalysisTitle_Combo = 0;
    std::int16_t AutoDealMarketCd_Option = 0;
    std::int16_t AutoDealTradeType_Option = 0;
    std::int16_t AutoDealMgnMaturityCd_Option = 0;
    std::int16_t AutoDealExecCondCd_Combo = 0;
    std::int16_t AutoDealAccountCd_Option = 0;
    std::string AutoDealOrderValue_Text;
    std::int16_t AutoDealMarketOrderKbn_Option = 0;
    std::int16_t AutoDeallMarketOrderPrice_Combo = 0;
    std::int16_t AutoDealAnalysis_Check = 0;
    std::int16_t AutoDealOnly1Time_Check = 0;
    std::int16_t AutoDeallMarketOrderPricew_Combo = 0;
    std::int16_t AutoDealWLimitOption = 0;
    std::int16_t AutoDealOnly1TimeDay = 0;
    std::string AutoDealCloseEntryTime;
    std::string AutoDealMorningCloseEntryTime;
    std::int16_t AutoDealAnalysisTitle2_Combo = 0;
    std::int16_t AutoDealMarketCd2_Option = 0;
    std::int16_t AutoDealTradeType2_Option = 0;
    std::int16_t AutoDealExecCondCd2_Combo = 0;
    std::int16_t AutoDealAccountCd2_Option = 0;
    std::string AutoDealOrderValue2_Text;
    std::int16_t AutoDealMarketOrderKbn2_Option = 0;
    std::int16_t AutoDeallMarketOrderPrice2_Combo = 0;
    std::int16_t AutoDeallOderDay2_Combo = 0;
    std::int16_t AutoDeallPositionList2_Combo = 0;
    std::int16_t AutoDeallMarketOrderPrice2w_Combo = 0;
    std::int16_t AutoDealWLimitOption2 = 0;
    std::int16_t AutoDealSimulation_Check = 0;
    std::int16_t AutoDealDoten_Check = 0;
    std::string AutoDealDotenLimitTime;
    std::int16_t AutoDealDotenMarketOrderKbn = 0;
    std::string RssUpdateAnalysisText;
    std::int16_t AutoDealCancelAnalysis = 0;
    std::int16_t AutoDealCompanyId_Combo = 0;
    std::string AutoDealMultiSystemId;
    std::string AutoDealDotenSystemId;
    std::int16_t AutoDealLosscut_Check = 0;
    std::int16_t AutoDealQarnStopCheck = 0;
    std::string AutoDealQarnStopTime;
    std::int16_t AutoDealEveningStopCheck = 0;
    std::int16_t AutoDealReverseLimitOperationId = 0;
};
extern realtimesettingsrecord realtimesettings;

/// A stored value that later code divides by or steps with, as that code must use it: a
/// 0 or a negative value counts as 1 ("trendlineratio", "moveday", "TimeMinuteNumber").
/// The stored value itself is kept. The other keys used so guard themselves at their use:
/// "veawday" (the bar window), "meigaralistshow_number" (the side list's rows), the
/// minute bars per day (the minute series) and the period numbers (the indicators).
template <typename Number>
Number usabledivisor(Number stored)
{
    return stored < 1 ? Number{1} : stored;
}

/// Empties every setting of this folder, as at process start (tests).
void resetsettings();

}  // namespace qarn::settings
