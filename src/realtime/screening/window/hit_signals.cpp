/*
 * Drives what the user sees and hears after a hit, one step per call of hitsignaltick. The tick
 * counts each title's blink counter in screeningwindow down, writes the tab captions into
 * hitsignals and lets the sound fall due when a counter stands at its full value. A due wave sound
 * also appends a line to the day's result file, for which stock data may be loaded and put back.
 * The same tick moves the automatic-order indicator. The playing and the testing of a sound text
 * share one way of cutting it into paths.
 */
#include "realtime/screening/window/hit_signals.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/sound_player.h"
#include "realtime/feed/trace_append.h"
#include "realtime/screening/engine/screening_view.h"
#include "settings/settings.h"
#include "store/chart_stock_kept.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

// State shared by the tick, the reset and the stop clicks. Its tab captions are the blinking
// copies; the steady texts stay in screeningview.tabcaptions.
hitsignalrecord hitsignals;

namespace {

// Written as a list so that the all-titles stop passes through the same reading as the user's own
// numbers.
constexpr const char* alltitles = "1,2,3,4,5,6,7,8,9,10";
// For this registered code registeredfields exchanges the values of the registered and the second
// stock.
constexpr std::int32_t swappedmaincode = 1073;

std::string withoutlinebreaks(const std::string& text)
{
    return common::charremove(common::charremove(text, "\r"), "\n");
}

std::string extensionof(const std::string& path)
{
    const common::TextParts parts = common::textsplit(path, ".");
    // The parts count from 1, so the index size() is the last one: "a.b.wav" gives "wav". A path
    // without a dot gives an empty extension and is not played.
    return parts.size() < 2 ? std::string() : parts[static_cast<long long>(parts.size())];
}

bool numericpart(const std::string& part) { return platform::isNumeric(part); }

// The stop numbers of this tick: every title while the all-titles stop is on. The list is
// read whole, however long it is.
std::vector<std::int32_t> stopnumbers()
{
    const std::string& text = hitsignals.allsoundstop ? std::string(alltitles) : settings::realtimesettings.WaveAudioStop_Number;
    std::vector<std::int32_t> numbers;
    for (const std::string& part : common::textsplit(text, ",")) {
        // An entry that is no number or does not fit 16 bits is left out without affecting the
        // rest of the list.
        auto value = platform::parseNumber(part);
        if (value) {
            if (auto number = platform::toInt16(*value)) {
                numbers.push_back(*number);
            }
        }
    }
    return numbers;
}

// Tab 0's caption up to its first "買", else its first "準".
std::string tabzerotitle()
{
    const std::string& caption = hitsignals.tabcaptions[0];
    // The order of the marks decides, not their place in the caption: "A準B買" is cut to "A準B",
    // because "買" is looked for first.
    for (const char* mark : {"買", "準"}) {
        const auto at = caption.find(mark);
        if (at != std::string::npos) {
            return caption.substr(0, at);
        }
    }
    return caption;
}

// (Sum of the highs - sum of the lows) / 10 over the ten packed bars ending one before the
// newest; 0 with fewer bars.
double minuterange(const store::MinuteBarTable& bars, std::int32_t count)
{
    // With a count of 200, last is 199 and the bars 190 to 199 are summed. At least 11 bars are
    // needed, otherwise the range is 0.
    const std::int32_t last = count - 1;
    if (last < 10 || !bars.contains(last)) {
        return 0;
    }
    double highs = 0;
    double lows = 0;
    for (std::int32_t k = last - 9; k <= last; ++k) {
        highs += bars[k].high;
        lows += bars[k].low;
    }
    // Equals the average height of the ten bars: if each high lies 5 above its low, the sums
    // differ by 50 and the result is 5.
    return (highs - lows) / 10;
}

// A value that could not be found stays 0, and registeredfields tests the range for that before
// dividing.
struct stockvalues {
    float close = 0;
    double range = 0;
};

// The registered stock's newest close (its daily bars loaded as the chart stock, which is
// put back afterwards) and its range from the base minute series the last pass left.
stockvalues registeredvalues(const screenstockrecord& stock)
{
    stockvalues values;
    // Taken before the slot is looked up, so a stock without a slot still gets its range, with a
    // close of 0.
    values.range = minuterange(store::packedminutebars, store::minutebarcount);
    const int slot = store::masterrowslot(stock.stockindex);
    if (slot < 1) {
        return values;
    }
    // Must be created before currentstockindex changes and live until the return, as its end puts
    // the chart stock back. The close is copied into values before that.
    store::chartstockkept kept;
    store::currentstockindex = stock.stockindex;
    store::dailypriceloadbare(slot, platform::today());
    if (store::dailybars.contains(store::newestdayindex)) {
        values.close = store::dailybars[store::newestdayindex].close;
    }
    return values;
}

// The second code's stock, loaded as the second stock and then the second stock before
// it loaded again.
stockvalues secondvalues()
{
    stockvalues values;
    const auto code = platform::parseNumber(settings::realtimesettings.RssAnalysisMeigaraCode2);
    if (!code) {
        return values;
    }
    // Remembered before secondstockselect, which may change the selected second stock.
    const int keptrow = store::secondstockindex;
    const int slot = store::secondstockselect(static_cast<std::int32_t>(std::abs(*code)));
    if (slot >= 1) {
        store::dailypriceloadsecond(slot, platform::today());
        store::minutebarloadsecond(slot);
        if (store::secondbars.contains(store::newestdayindex)) {
            values.close = store::secondbars[store::newestdayindex].close;
        }
        values.range = minuterange(store::packedminutebarssecond, store::minutebarcountsecond);
    }
    // The index is put back in every case. The bars are loaded again only when the select
    // succeeded, since otherwise nothing replaced them, and when the earlier stock has a slot to
    // load from.
    store::secondstockindex = keptrow;
    const int keptslot = store::masterrowslot(keptrow);
    if (keptslot >= 1 && slot >= 1) {
        store::dailypriceloadsecond(keptslot, platform::today());
        store::minutebarloadsecond(keptslot);
    }
    return values;
}

std::string secondstocknote()
{
    // A missing file gives the placeholder text and a file without lines an empty field; otherwise
    // the first comma field of the last line is used.
    auto bytes = platform::readFileBytes(settings::appfolder + "第二銘柄情報.txt");
    if (!bytes) {
        return "現在の第二銘柄：????|????;????";
    }
    const auto lines = common::textlines(*bytes);
    if (lines.empty()) {
        return "";
    }
    return common::textsplit(platform::utf8FromCp932Lenient(lines.back()), ",")[1];
}

std::array<std::string, 3> mainchartminutes()
{
    const std::string name = platform::formatDateCompact(platform::today()) + "_トレードするメインチャートの分足.txt";
    auto bytes = platform::readFileBytes(settings::appfolder + name);
    if (!bytes) {
        return {"0", "0", "0"};
    }
    const auto lines = common::textlines(*bytes);
    common::TextParts parts = common::textsplit(lines.empty() ? std::string() : platform::utf8FromCp932Lenient(lines[0]), ",");
    // Fields 2 to 4 of the first line are returned, counted from 1, so a shorter line is padded
    // and its absent fields come out empty. A missing file gives zeros instead.
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    return {parts[2], parts[3], parts[4]};
}

// Fields 6 to 13 of a line written while exactly one stock is registered.
std::vector<std::string> registeredfields(const screenstockrecord& stock)
{
    stockvalues main = registeredvalues(stock);
    stockvalues other = secondvalues();
    if (stock.code == swappedmaincode) {
        std::swap(main, other);
    }
    // The next multiple of 5 strictly above the rounded range: 12.4 rounds to 12 and gives 15, 15
    // gives 20, and 0 gives 5.
    const double band = (std::floor(platform::roundHalfEven(main.range) / 5) + 1) * 5;
    double ratio = 0;
    // The ratio stays 0 when the second range is 0, which avoids the division, and also when the
    // quotient cannot be held as money.
    if (other.range != 0) {
        const auto money = platform::moneyFromDouble(main.range / other.range);
        ratio = money ? platform::moneyToDouble(common::priceround(*money, 3)) : 0;
    }
    std::vector<std::string> fields = {platform::formatSingle(main.close), platform::formatNumber(band),
                                       secondstocknote(), platform::formatNumber(ratio)};
    for (const std::string& field : mainchartminutes()) {
        fields.push_back(field);
    }
    fields.push_back(settings::realtimesettings.AutoDealSimulation_Check != 0 ? "シミュレーション売買" : "実売買");
    return fields;
}

void soundresultwrite(int t, const soundchoice& sound)
{
    // One moment serves both the time field and the file name, so a line cannot fall between two
    // dates.
    const platform::DateTime moment = platform::now();
    std::vector<std::string> fields = {platform::formatTime(moment), settings::realtimesettings.AutoDealMultiSystemId,
                                       std::to_string(t), tabzerotitle(), soundname(sound.path)};
    // Registered stocks count from 1. The first five fields are always written; with exactly one
    // stock registered eight more follow, and the sound's code becomes field 14.
    if (screeningwindow.registeredcount() == 1) {
        for (std::string& field : registeredfields(screeningwindow.registeredstocks[1])) {
            fields.push_back(std::move(field));
        }
        fields.push_back(sound.codefield);
    }
    std::string line;
    for (const std::string& field : fields) {
        // The comma depends on the line being non-empty, which the time in first place provides;
        // later fields may be empty and still keep their position.
        line += (line.empty() ? "" : ",") + field;
    }
    traceappend(soundresultpath(moment), {line});
}

bool listed(const std::vector<std::int32_t>& numbers, int t)
{
    for (std::int32_t number : numbers) {
        if (number == t) {
            return true;
        }
    }
    return false;
}

// The sound of title t falls due; midistarted tells whether a MIDI sound already started
// in this tick.
void soundstep(int t, const std::vector<std::int32_t>& stops, bool& midistarted)
{
    // Titles count from 1 while the arrays start at 0.
    const auto index = static_cast<std::size_t>(t - 1);
    const soundchoice sound = soundchoose(screeningview.soundtexts[index], screeningwindow.titlehitcodes[index]);
    const std::string extension = extensionof(sound.path);
    if (extension == "wav") {
        // Written before the stop is tested, so the result file also records wave sounds that were
        // silenced.
        soundresultwrite(t, sound);
        // A wave is silenced only when the stop check is on and the title is listed, so the
        // all-titles stop has no effect without the check.
        if (!(settings::realtimesettings.WaveAudioStop_Check != 0 && listed(stops, t))) {
            platform::soundplayer().play(sound.path, platform::SoundKind::wave);
        }
    } else if (extension == "mid" && !midistarted) {
        midistarted = true;
        platform::soundplayer().play(sound.path, platform::SoundKind::midi);
    }
}

bool manualcancelallowed(platform::DateTime moment)
{
    const std::string time = common::hourplus24upto6(platform::formatTime(moment));
    // Times of fixed width compare correctly as text. The end of each span is excluded: 08:59:59
    // is allowed by it and 09:00:00 is not.
    if ((time >= "08:00:00" && time < "09:00:00") || (time >= "16:00:00" && time < "16:30:00")) {
        return true;
    }
    // An order of registered stock 1 still waits.
    const auto& states = screeningwindow.autotradestates;
    // The contains test comes first so that the state of stock 1 is read only if it exists.
    return states.contains(1) && states[1].entrytitleoffset != 0;
}

void automaticorderindicator()
{
    auto& countdown = screeningwindow.activitycountdown;
    if (countdown < 1) {
        hitsignals.autotabcaption = autotabsteadycaption;
        hitsignals.endenabled = true;
        hitsignals.simulationenabled = true;
        hitsignals.manualcancelenabled = false;
        return;
    }
    hitsignals.endenabled = false;
    hitsignals.simulationenabled = false;
    // The caption shows on even counts and is blank on odd ones. The controls switched off above
    // come back on the first tick that finds the countdown below 1.
    hitsignals.autotabcaption = countdown % 2 == 0 ? autotabsteadycaption : "";
    countdown -= 1;
    hitsignals.manualcancelenabled = manualcancelallowed(platform::now());
}

}  // namespace

void hitsignalsreset()
{
    // A fresh record also drops the click count and the all-titles stop; the captions must then be
    // filled in again from screeningview.
    hitsignals = hitsignalrecord{};
    for (std::size_t t = 0; t < analysistitlecount; ++t) {
        hitsignals.tabcaptions[t] = screeningview.tabcaptions[t];
    }
}

void hitsignaltick()
{
    const std::vector<std::int32_t> stops = stopnumbers();
    // One blink takes two ticks, caption shown and then blank. With a blink count of 3 the counter
    // runs 6, 5, 4, 3, 2, 1, and the next tick restores the caption.
    const int full = 2 * settings::realtimesettings.RssAnalysisBlinkCount;
    bool midistarted = false;
    for (int t = 1; t <= analysistitlecount; ++t) {
        const auto index = static_cast<std::size_t>(t - 1);
        auto& counter = screeningwindow.titleblinkcounts[index];
        const std::string& itemname = screeningview.tabcaptions[index];
        if (counter < 1) {
            hitsignals.tabcaptions[index] = itemname;
            continue;
        }
        // Tested for equality before the count goes down, so a hit sounds once, at the start of
        // its blinking. A blink count of 0 never gets here, as a counter below 1 has already been
        // passed over.
        if (counter == full) {
            soundstep(t, stops, midistarted);
        }
        hitsignals.tabcaptions[index] = counter % 2 == 0 ? itemname : std::string();
        counter -= 1;
    }
    automaticorderindicator();
}

bool wavestopclick()
{
    hitsignals.stopclicks += 1;
    // The first five clicks only count; the sixth switches the all-titles stop and starts the
    // count again. The return value tells that the stop changed, and the next tick reads it.
    if (hitsignals.stopclicks < 6) {
        return false;
    }
    hitsignals.allsoundstop = !hitsignals.allsoundstop;
    hitsignals.stopclicks = 0;
    return true;
}

namespace {

// A sound text cut into its default path and its (code, path) pairs: a text that begins
// with a code takes its first pair's path as the default.
struct soundtextparts {
    // Used when no code in the list equals the hit code.
    std::string defaultpath;
    std::vector<std::pair<std::string, std::string>> coded;
};

soundtextparts soundtextcut(const std::string& soundtext)
{
    const std::string text = withoutlinebreaks(soundtext);
    const common::TextParts parts = common::textsplit(text, ",");
    if (parts.size() == 1) {
        return {text, {}};
    }
    // Tells at which positions the codes stand. "1,a.wav,2,b.wav" begins with a code, so codes are
    // at odd positions and the default is a.wav. "a.wav,1,b.wav" begins with the default, so codes
    // are at even positions.
    const int parity = numericpart(parts[1]) ? 1 : 0;
    soundtextparts cut{parts[1 + parity], {}};
    const auto count = static_cast<long long>(parts.size());
    // Stops one before the last part because the path is read at m + 1. A code with an empty path
    // after it forms no pair.
    for (long long m = 1; m < count; ++m) {
        if (!parts[m + 1].empty() && numericpart(parts[m]) && m % 2 == parity) {
            cut.coded.emplace_back(parts[m], parts[m + 1]);
        }
    }
    return cut;
}

}  // namespace

soundchoice soundchoose(const std::string& soundtext, std::int32_t hitcode)
{
    const soundtextparts cut = soundtextcut(soundtext);
    for (const auto& [code, path] : cut.coded) {
        // Codes are compared as numbers but returned as written, for the result file. Among equal
        // codes the first pair wins.
        if (platform::parseNumber(code).value_or(0) == hitcode) {
            return {path, code};
        }
    }
    return {cut.defaultpath, "1"};
}

std::vector<std::string> soundtestlist(const std::string& soundtext)
{
    const soundtextparts cut = soundtextcut(soundtext);
    // The default comes first, so a text that begins with a code lists its first path twice:
    // "1,a.wav,2,b.wav" gives a.wav, a.wav, b.wav.
    std::vector<std::string> paths = {cut.defaultpath};
    for (const auto& coded : cut.coded) {
        paths.push_back(coded.second);
    }
    return paths;
}

void soundtestplay(const std::string& soundtext)
{
    // Plays without regard to the stop list, writes no result line and does not limit the MIDI
    // sounds.
    for (const std::string& path : soundtestlist(soundtext)) {
        const std::string extension = extensionof(path);
        if (extension == "mid") {
            platform::soundplayer().play(path, platform::SoundKind::midi);
        } else if (extension == "wav") {
            platform::soundplayer().play(path, platform::SoundKind::wave);
        }
    }
}

void rssanalysiswav_choose(int i, platform::Notifier& ask)
{
    std::string& text = screeningview.soundtexts[static_cast<std::size_t>(i)];
    if (auto chosen = ask.chooseFile("スクリーニング結果音ファイル", "スクリーニング結果音ファイル|*.wav;*.mid|", text)) {
        // The chosen path replaces the whole sound text, coded pairs included; a cancelled choice
        // leaves it unchanged.
        text = *chosen;
    }
}

std::string soundresultpath(platform::DateTime moment)
{
    return settings::appfolder + platform::formatDateCompact(common::sessiondatebefore6(moment)) +
           "_リアルタイム分析音声出力結果.txt";
}

std::string soundname(const std::string& path)
{
    // The extension goes first, then the folders under either separator: "C:\sounds\hit.wav"
    // becomes "hit".
    const std::string beforedot = common::textsplit(path, ".")[1];
    return common::textafterlast(common::textafterlast(beforedot, "\\"), "/");
}

}  // namespace qarn::realtime
