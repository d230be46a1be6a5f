// qarnsample: makes the sample installation that scripts/run --sample starts the program on,
// in the application folder $QARN_HOME, with its registry file in $XDG_CONFIG_HOME/qarn/.
// The store comes the way a user makes one: the texts of a made-up market (sample_market.h)
// go through the builders of メンテナンス → システム保守 → システムファイル作成 (the stock
// master, the daily block files, the kana index, the margin files) and the newest days
// through the import of 株価更新. Beside it: a recorded day of ticks for the quote board
// and qarnfeed, the board's list, and the order program's folder with the order stand-in
// (libqarnorder.so, beside this program) and the screening settings that hand it orders.
// It takes no argument but --help, which only says how it is used. It writes only into an
// application folder and a registry file's folder that are empty or not there yet and that
// it can make and write into: one holding anything, a user's own store above all, or one it
// cannot use, is refused before anything is written.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/work_files.h"
#include "download/price_update_run.h"
#include "download/download_tables.h"
#include "maintenance/block_build.h"
#include "maintenance/margin_build.h"
#include "maintenance/master_build.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "qarnsample/sample_folders.h"
#include "qarnsample/sample_market.h"
#include "realtime/recording/tick_files.h"
#include "settings/ini_sections.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_upkeep.h"
#include "store/ramdisk_copy.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"

namespace qarn::sample {
namespace {

namespace fs = std::filesystem;

/// A step that failed: what the program said.
struct samplefailure {
    std::string text;
};

void writetext(const std::string& path, const std::string& utf8)
{
    platform::makeFolders(fs::path(path).parent_path());
    if (const platform::WriteResult written = platform::writeFileAtomically(path, platform::cp932FromUtf8(utf8));
        !written) {
        throw samplefailure{written.reason()};
    }
}

void refused(const std::optional<std::string>& failure)
{
    if (failure) {
        throw samplefailure{*failure};
    }
}

/// A block builder's outcome: its failure, or a stock it left without the text's values.
void filled(const std::string& failure, const std::vector<std::string>& unfilled, const std::string& what)
{
    refused(!failure.empty() ? std::optional(failure)
            : !unfilled.empty() ? std::optional(what + "を読めない銘柄があります。（" + unfilled.front() + "）")
                                : std::nullopt);
}

const maintenance::toolprogress quiet = [](const std::string&, double) {};

/// The code list, the daily texts (6501.csv the calendar) and the margin texts, through the
/// four builders in the order a user presses them.
void storebuild(const samplemarket& market)
{
    const std::string codelist = settings::appfolder + "sysdata/kabucode.dat";
    writetext(codelist, market.codelisttext());
    for (std::size_t s = 0; s < market.stocks().size(); ++s) {
        writetext(settings::csvday_dir + std::to_string(market.stocks()[s].code) + ".csv", market.dailytext(s));
    }
    const std::vector<platform::DateTime> weeks = market.weekstarts();
    std::string weeklist = "日付\r\n";
    for (const platform::DateTime week : weeks) {
        weeklist += platform::formatDate(week) + "\r\n";
    }
    const std::string weekpath = settings::appfolder + "sysdata/margin_weeks.txt";
    writetext(weekpath, weeklist);
    for (std::size_t s = 1; s < market.stocks().size(); ++s) {
        std::string text = "日付,売り残,買い残\r\n";
        for (std::size_t w = 0; w < weeks.size(); ++w) {
            const auto [sell, buy] = market.marginof(s, w);
            text += platform::formatDate(weeks[w]) + "," + std::to_string(static_cast<long>(sell)) + "," +
                    std::to_string(static_cast<long>(buy)) + "\r\n";
        }
        writetext(settings::appfolder + "credit/" + std::to_string(market.stocks()[s].code) + ".csv", text);
    }

    refused(maintenance::stockmasterbuild(codelist, quiet));
    const maintenance::blockbuildoutcome blocks = maintenance::dailyblocksbuild(settings::csvday_dir + "6501.csv", quiet);
    filled(blocks.failure, blocks.unfilled, "日足ＣＳＶファイル");
    refused(maintenance::kanaindexbuild(codelist, quiet));
    maintenance::marginbuildoutcome margins = maintenance::marginblocksbuild(weekpath, quiet);
    std::erase(margins.unfilled, "1001");  // the index has no margin balances
    filled(margins.failure, margins.unfilled, "信用残ファイル");
}

/// The newest days, a price file each, through the run of 株価更新.
void newdaysimport(const samplemarket& market)
{
    download::updateoptions options;
    options.keepfile = false;
    platform::DateTime newest = market.days()[static_cast<std::size_t>(market.builtdays() - 1)];
    for (std::size_t d = static_cast<std::size_t>(market.builtdays()); d < market.days().size(); ++d) {
        const std::string path = settings::appfolder + "yahoo/sample" + std::to_string(d - market.builtdays() + 1) + ".txt";
        writetext(path, market.pricefiletext(d));
        download::importfilepath = path;
        download::chosenfilepath = path;
        if (download::priceupdaterun(options, newest).failed) {
            throw samplefailure{"株価更新に失敗しました。（" + download::importreportpath() + "）"};
        }
    }
}

/// The minute-bar day files of the newest days, as 日中足ファイル作成 makes them, so that
/// 株価分析 stores the recorded day's ticks into that day's file.
void minutefilesmake()
{
    const int slot = store::currentstockselect(1001);
    store::dailypriceload(slot, platform::today());
    platform::makeFolders(settings::minutefolder);
    if (!store::minutedatafilesrecreate(settings::minutefolder, settings::minutefilecount)) {
        throw samplefailure{"日中足ファイルを作成できません。"};
    }
}

/// The ticks of the newest day for the board's stocks, their list and the feed's settings.
void recordeddaywrite(const samplemarket& market)
{
    std::string board;
    platform::makeFolders(store::tickfilefolder());
    for (const std::size_t s : samplemarket::boardstocks()) {
        const samplestock& stock = market.stocks()[s];
        const std::string code = std::to_string(stock.code);
        board += code + "\r\n";
        for (const sampletick& tick : market.ticks(s)) {
            using realtime::ticknumber;
            const std::string line = platform::formatDate(tick.time) + "," + platform::formatTime(tick.time) + "," +
                                     ticknumber(tick.price, 4) + "," + ticknumber(tick.quantity, 4) + "," +
                                     ticknumber(tick.price + 1, 4) + "," + ticknumber(tick.price - 1, 4) + ",3,5,40,35";
            if (!realtime::tickfileappend(realtime::tickfilepath("tick", code), code, stock.name, realtime::ticktitles(),
                                          line)) {
                throw samplefailure{"ティックファイルに書き込めません。（" + realtime::tickfilepath("tick", code) + "）"};
            }
        }
    }
    realtime::tickfilessync();
    realtime::tickfilessyncwait();
    writetext(settings::serial_file, board);
    const std::string feed = settings::settingsfolder + "qarnfeed.ini";
    for (const auto& [key, value] : {std::pair{"day", platform::formatDate(market.recordedday())}, {"speed", "60"}}) {
        if (const platform::WriteResult written = platform::writeProfileString(feed, "qarnfeed", key, value); !written) {
            throw samplefailure{written.reason()};
        }
    }
}

/// The order program's folder with the stand-in in it, named in the registry, and the
/// screening's titles and automatic-order page set for a margin buy at 10:00 and its sale
/// at 10:30 of the board's stocks. The days of a run are not kept: the screening window
/// forgets them each time it opens, and its day dialog chooses them.
void ordersetup()
{
    const std::string folder = settings::appfolder + "order/";
    platform::makeFolders(folder);
    std::error_code ignored;
    fs::remove(folder + "libdadivude.so", ignored);
    std::error_code unlinked;
    fs::create_symlink(platform::programFolder() + "libqarnorder.so", folder + "libdadivude.so", unlinked);
    if (unlinked) {
        throw samplefailure{platform::unwrittentext(folder + "libdadivude.so", unlinked)};
    }
    if (const platform::WriteResult written = platform::registry().setValue("QARN", "Addin", "DadiVudeAppPath", folder);
        !written) {
        throw samplefailure{written.reason()};
    }
    settings::registrygroupload(23);
    settings::registrygroupload(24);
    auto& options = settings::realtimesettings;
    options.RssAnalysisData2[0] = "分足現在時刻秒(0)=36000";
    options.RssAnalysis_Check[0] = -1;
    options.RssAnalysisData2[2] = "分足現在時刻秒(0)=37800";
    options.RssAnalysis_Check[2] = -1;
    options.RssAnalysisMeigaraFile = settings::serial_file;
    options.RssUpdateAnalysisText = settings::serial_file;  // the stocks of 株価分析
    options.AutoDealAnalysis_Check = 1;
    options.AutoDealAnalysisTitle_Combo = 0;
    options.AutoDealTradeType_Option = 1;  // 信用買い
    options.AutoDealAccountCd_Option = 1;  // 特定
    options.AutoDealMarketOrderKbn_Option = 1;
    options.AutoDeallMarketOrderPrice_Combo = 15;  // 現在値
    options.AutoDealAnalysisTitle2_Combo = 2;
    options.AutoDealTradeType2_Option = 2;  // 信用売り closes the 信用買い
    options.AutoDealAccountCd2_Option = 1;
    options.AutoDeallPositionList2_Combo = 4;  // 特定口座_持ち株情報_信用買い
    options.AutoDealMultiSystemId = "1";
    for (const std::int16_t group : {23, 24}) {
        if (const settings::SettingsReport report = settings::registrygroupsave(group); !report.unwritten.empty()) {
            throw samplefailure{settings::settingsreportmessage(report)};
        }
    }
}

void samplemake()
{
    settings::appfolder = platform::applicationFolder();
    platform::makeFolders(settings::appfolder);
    // Every folder the program's start makes in an empty application folder, before the
    // sample writes any of them (the start tells a row made by the folder it tests).
    for (const app::datafolderrow& row : app::datafolderrows()) {
        app::datafoldersensure(row);
    }
    // The settings as the program's start reads them, from a registry file that holds none.
    for (const std::int16_t group : {0, 100, 200, 4, 8, 14, 19, 20, 1, 3}) {
        settings::registrygroupload(group);
    }
    settings::settingsfolder = settings::appfolder;
    settings::inisectionsload();
    const samplemarket market;
    store::deletedlistload();
    store::addedlistload();
    storebuild(market);
    newdaysimport(market);
    minutefilesmake();
    recordeddaywrite(market);
    ordersetup();
}

constexpr const char* usage =
    "使い方：qarnsample [--help]\n"
    "見本のインストールをアプリケーションフォルダ $QARN_HOME（既定は ~/.local/share/qarn/）に、\n"
    "そのレジストリファイルを $XDG_CONFIG_HOME/qarn/registry.txt（既定は ~/.config/qarn/）に作ります。\n"
    "どちらのフォルダも、空のときかまだないときにだけ作ります。何かあるときは何も書かずに終わります。\n"
    "scripts/run --sample はこれを build/sample/ の中に作ります。\n"
    "\n"
    "  --help  この説明を表示します（何も作りません）\n";

}  // namespace
}  // namespace qarn::sample

int main(int argc, char** argv)
{
    // An argument it does not know makes nothing: it would write into the folders the
    // environment names, the user's own ones when it names none.
    for (int a = 1; a < argc; ++a) {
        const std::string_view word = argv[a];
        if (word != "--help" && word != "-h") {
            std::cerr << "qarnsample: 使えない引数です。（" << word << "）\n\n" << qarn::sample::usage;
            return 2;
        }
    }
    if (argc > 1) {
        std::cout << qarn::sample::usage;
        return 0;
    }
    // Both folders are looked at before anything is written into either.
    if (const std::optional<std::string> refusal = qarn::sample::samplefoldersrefusal(
            {qarn::platform::applicationFolder(), qarn::platform::registry().folder()})) {
        std::cerr << "qarnsample: " << *refusal << '\n';
        return 1;
    }
    try {
        qarn::sample::samplemake();
    } catch (const qarn::sample::samplefailure& failure) {
        std::cerr << "qarnsample: " << failure.text << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "qarnsample: " << error.what() << '\n';
        return 1;
    }
    std::cout << "qarnsample: " << qarn::platform::applicationFolder() << '\n';
    return 0;
}
