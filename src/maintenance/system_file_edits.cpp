/*
 * Turns a choice made in the viewer into a change of qarn.del or qarn.sys and tells the caller how
 * to redraw. choiceapply relies on the selectedcode and selectedcolumn that the preceding mouse
 * press left in the form state, and passes on to delchoice, firstfilemove or headerset. Writes
 * that fail come back as a WriteResult, which reported turns into a message. A change of the days
 * used also reloads the market index, because the loaded prices depend on that header field.
 */
#include "maintenance/system_file_edits.h"

#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/stock_lists.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr std::int16_t flagtrue = -1;
constexpr std::int16_t flagfalse = 0;
constexpr std::int32_t marketindexcode = 1001;

void inform(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
}

// True when written; else says which file could not be written.
bool reported(const platform::WriteResult& written, const char* file)
{
    if (!written) {
        platform::notifier().message(platform::programtitle,
                                     "システムファイル（" + settings::systemfolder + file + "）に書き込めませんでした。",
                                     platform::MessageIcon::Error);
    }
    return written.ok();
}

// Taking the field as a pointer to member gives both editable header fields one write path. The
// value is narrowed to 16 bits, so its range has to be settled by the caller.
bool headerset(std::int16_t store::stockmasterheader::*field, int value)
{
    return reported(store::stockmasterheaderedit(
                        [&](store::stockmasterheader& header) { header.*field = static_cast<std::int16_t>(value); }),
                    "qarn.sys");
}

void deletedremove(formstate& state, std::int32_t code)
{
    // Must come before the question, which shows the current name and code this lookup leaves in
    // the store. When it finds nothing (-999) the question shows the bare code, and the removal
    // can still go ahead.
    state.codeboxslot = store::currentstockselect(code);
    const bool found = state.codeboxslot != -999;
    const std::string name = found ? store::currentcompanyname : std::string();
    const std::string shown = std::to_string(found ? store::currentstockcode : code);
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "削除ファイルから" + name + "(" + shown + ")" + "を削除しますか？\r\n" +
            "一時売買停止銘柄になっていた場合、[はい]をクリックして下さい。",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::No);
    if (answer == platform::Answer::Yes) {
        reported(store::delfileremove(code), "qarn.del");
    }
}

// The first block file moved to the number, when the window's rule allows it.
bool firstfilemove(formkind kind, int number)
{
    const int last = store::masterheader.lastblockfile;
    if (kind == formkind::user) {
        // -1 is the one result that lets the user window go on; the system window does not make
        // this check.
        if (store::marginfilescheck() != -1) {
            inform("信用データ（ＱＡＲＮＳｘｘｘ）は全てなければ先頭ファイルを変更できません。");
            return false;
        }
        if (number > last - 10) {
            inform("データファイルは１０ファイル以上必要です。");
            return false;
        }
    } else if (number - 1 > last - 4) {
        inform("データファイルは４ファイル以上必要です。");
        return false;
    }
    return headerset(&store::stockmasterheader::firstblockfile, number);
}

}  // namespace

void firstblockfiletext(const std::string& text)
{
    const int last = store::masterheader.lastblockfile;
    const std::optional<double> number = platform::isNumeric(text) ? platform::parseNumber(text) : std::nullopt;
    // The comparison with the cast refuses fractions: 2.5 becomes 2 and differs, while 3.0 passes.
    // This path does not go through firstfilemove, so the margin file check is not made either.
    if (!number || *number != static_cast<int>(*number) || *number < 1 || *number > last) {
        inform("先頭ファイルＮＯは１から" + std::to_string(last) + "までの数字で指定してください。");
        return;
    }
    headerset(&store::stockmasterheader::firstblockfile, static_cast<int>(*number));
}

namespace {

// The market index again as the chart and the second stock, over the new day count.
void marketindexreload(platform::DateTime& newestdaydate)
{
    const platform::DateTime today = platform::today();
    const int slot = store::currentstockselect(marketindexcode);
    if (slot != -999) {
        store::dailypriceload(slot, today);
    }
    const int second = store::secondstockselect(marketindexcode);
    if (second != -999) {
        store::dailypriceloadsecond(second, today);
    }
    // Read after both loads, so it gives the newest day under the changed count. Without a loaded
    // day the caller's date stays as it was.
    if (store::newestdayindex >= 1 && store::dailybars.contains(store::newestdayindex)) {
        newestdaydate = store::dailybars[store::newestdayindex].date;
    }
}

choiceoutcome delchoice(formstate& state, int item)
{
    choiceoutcome outcome{viewrefresh::page, false};
    // Items follow the order of the words in the box: 0 True, 1 False, 2 Delete.
    std::int16_t flag = item == 0 ? flagtrue : flagfalse;
    if (item == 2) {
        deletedremove(state, state.selectedcode);
        outcome.hidebox = true;
        flag = flagfalse;
    }
    // 0 means the press found no readable code. After Delete this step runs with the False flag
    // whatever the answer was.
    if (state.selectedcode != 0) {
        delfilechange(state.selectedcode, flag);
    }
    return outcome;
}

}  // namespace

void delfilechange(std::int32_t code, std::int16_t flag)
{
    reported(store::deletedflagset(code, flag), "qarn.del");
}

choiceoutcome choiceapply(formstate& state, systemfile file, int item, platform::DateTime& newestdaydate)
{
    if (item < 0) {
        return {};
    }
    if (file == systemfile::del && item <= 2) {
        return delchoice(state, item);
    }
    if (file != systemfile::sys) {
        return {};
    }
    // The box lists its numbers from 1, so item 0 is number 1.
    const int number = item + 1;
    if (state.selectedcolumn == 2) {
        // A refused or failed change returns the default outcome, which neither redraws the grid
        // nor hides the box.
        return firstfilemove(state.kind, number) ? choiceoutcome{viewrefresh::whole, true} : choiceoutcome{};
    }
    if (state.selectedcolumn == 4 && state.kind == formkind::user) {
        if (!headerset(&store::stockmasterheader::daysinlastblock, number)) {
            return {};
        }
        marketindexreload(newestdaydate);
        return {viewrefresh::whole, true};
    }
    return {};
}

void qarndelcount1(const std::function<void(double)>& progress)
{
    platform::WriteResult written = store::deletedcountersreset([&](int entry, int count) {
        progress(static_cast<double>(entry) / count * 100);
        // Lets the window handle its events between entries of a long list.
        platform::notifier().yieldToEvents();
    });
    reported(written, "qarn.del");
}

}  // namespace qarn::maintenance
