/*
 * Checks what is typed into the feed settings and applies the accepted values. The parsing
 * functions return an empty optional for a refused answer and change nothing, the question
 * builders only compose text, and the two count changes write the global settings before they save
 * and prepare files.
 */
#include "realtime/feed/feed_settings.h"

#include <filesystem>

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/registry_groups.h"
#include "settings/setting_value.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/minute_upkeep.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

std::optional<std::int16_t> computernumberof(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    // A number outside 16 bits is refused, not clamped: 40000 gives nothing, while -5 becomes 1
    // below.
    const std::optional<std::int16_t> number = value ? platform::toInt16(*value) : std::nullopt;
    if (!number) {
        return std::nullopt;
    }
    return *number <= 0 ? std::int16_t{1} : *number;
}

std::optional<std::int16_t> minutedaysof(const std::string& answer, int minutefilecount)
{
    const std::optional<double> value = platform::parseNumber(answer);
    // The limits are tested before the rounding, so 1.6 is refused although it would round to 2,
    // and with 20 files 20.4 is refused too.
    if (!value || *value < 2 || *value > 9999 || *value > minutefilecount) {
        return std::nullopt;
    }
    return platform::toInt16(*value);
}

std::optional<std::array<std::string, 3>> terminalsymbolsof(const std::string& answer)
{
    if (answer.empty()) {
        return std::nullopt;
    }
    const common::TextParts parts = common::textsplit(answer, ",");
    // The parts count from 1. An answer such as A,,C has three parts but is refused for the empty
    // second one.
    if (parts.size() < 3 || parts[1].empty() || parts[2].empty() || parts[3].empty()) {
        return std::nullopt;
    }
    return std::array<std::string, 3>{parts[1], parts[2], parts[3]};
}

std::string minutefilecountquestion(int oldcount, int newcount)
{
    // Estimated at 24 MB a file, so 20 files are announced as 480.
    const std::int32_t megabytes = static_cast<std::int32_t>(newcount) * 24;
    return "分足ファイル数を" + std::to_string(oldcount) + "から" + std::to_string(newcount) +
           "に変更しますか？\r\n\r\n注１）　分足ファイルを作成するためには約" + std::to_string(megabytes) +
           "ＭＢ必要になります。\r\n注２）　分足ファイル数を変更後は株ぽるてむを再起動してください。\r\n";
}

std::string fulldayfilecountquestion(int oldcount, int newcount)
{
    return "長期分足ファイル数を" + std::to_string(oldcount) + "から" + std::to_string(newcount) +
           "に変更しますか？\r\n\r\n注１）　長期分足ファイルを作成するためには約" + platform::formatNumber(newcount * 0.33) +
           "ＧＢ必要になります。\r\n注２）　長期分足ファイル数を変更後は株ぽるてむを再起動してください。\r\n";
}

std::string tickoutputquestion()
{
    return "tickディレクトリ（" + settings::appfolder + "tick/）に「tick銘柄コード.csv（ex. tick1001.csv）」\r\n"
           "のファイル名で値動き情報を出力しますか？";
}

void minutefilecountchange(std::int16_t count)
{
    // Both counts are set first, because the save and the preparation below work from the settings
    // and get no count passed.
    settings::minutefilecount = count;
    settings::DaytimeFileViewcount = count;
    settings::showsettingsreport(settings::registrygroupsave(14));
    store::minutefilesprepare();
    // The series are loaded again only after the files are prepared for the new count.
    const int slot = store::masterrowslot(store::currentstockindex);
    store::minutebarload(slot);
    store::minutebarloadx(slot);
    store::minutebarloady(slot);
    if (store::secondstockindex != 0) {
        store::minutebarloadsecond(store::masterrowslot(store::secondstockindex));
    }
}

void fulldayfilecountchange(std::int16_t count)
{
    settings::FullDaytimeFilecount = count;
    settings::showsettingsreport(settings::registrygroupsave(14));
    store::fulldayminuteprepare(1);
}

bool fulldayfoldercheck(std::string& folder)
{
    if (common::textlength(folder) < 4) {
        folder.clear();
        return false;
    }
    std::string tested = folder;
    // The length test above guarantees a last character to look at. The slash is cut from a copy,
    // so an accepted folder keeps the form in which it was typed.
    if (tested.back() == '/') {
        tested.pop_back();
    }
    std::error_code error;
    if (std::filesystem::is_directory(tested, error) && !error) {
        return true;
    }
    platform::notifier().message("株ぽるてむ", "指定したディレクトリが見つかりません。", platform::MessageIcon::Information);
    folder.clear();
    return false;
}

}  // namespace qarn::realtime
