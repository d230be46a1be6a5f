/*
 * Writes the feed's trace entries and turns failures into entries instead of letting them stop the
 * feed. runtraced catches three kinds of exception and passes their text to retrytraceonce, which
 * lets each distinct text through to rssretrytrace once. The set of texts already noted lives as
 * long as the program and is emptied only by feedtracesreset. A link error takes its own path and
 * may end in a question that starts the shutdown.
 */
#include "realtime/feed/feed_traces.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/quote_line.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/trace_append.h"
#include "settings/settings.h"

namespace qarn::realtime {

std::function<void()> feedshutdownhook;

namespace {

const std::string dashes(67, '-');

std::set<std::string> notedfailures;

std::string flag(bool value) { return value ? "True" : "False"; }

std::string today() { return platform::formatDateCompact(platform::now()); }

// The name is joined to the folder without a separator, so appfolder has to end with one.
void append(const std::string& name, const std::vector<std::string>& lines)
{
    traceappend(settings::appfolder + name, lines);
}

}  // namespace

void rssretrytrace(const std::string& reason)
{
    append("RssRetryPrint_" + today() + ".txt",
           {dashes, "リトライ時刻:" + platform::formatTime(platform::now()), "リトライ内容:" + reason});
}

void retrytraceonce(const std::string& text)
{
    // insert reports true only for a text not yet in the set. The reason is part of the text, so
    // one step failing for two different reasons leaves two entries.
    if (notedfailures.insert(text).second) {
        rssretrytrace(text);
    }
}

// Exceptions of other types pass through to the caller. What the step changed before it threw
// stays changed.
void runtraced(const std::string& text, const std::function<void()>& step)
{
    try {
        step();
    } catch (const platform::FileError& error) {
        retrytraceonce(text + platform::usertext(error));
    } catch (const std::out_of_range& error) {
        retrytraceonce(text + platform::usertext(error));
    } catch (const std::overflow_error& error) {
        retrytraceonce(text + platform::usertext(error));
    }
}

std::string lostmessagequestion()
{
    return "メッセージキューがいっぱいのため、ＤＤＥメッセージが失われています。\r\n"
           "このまま株ぽるてむを起動していても、リアルタイム株価は取得できません。\r\n"
           "リアルタイム株価を取得するためには、株ぽるてむを再起動する必要があります。\r\n"
           "株ぽるてむを終了しますか？";
}

void ddeerrortrace(const std::string& number, const std::string& description)
{
    append("DdeErrPrint_" + today() + ".txt",
           {dashes, "エラー時刻:" + platform::formatTime(platform::now()), "エラー番号:" + number,
            "エラー内容:" + description, "autotimerddeconnectswitchフラグ：" + flag(watchdogrelink),
            "autotimerswitchフラグ:" + flag(autotimerswitch),
            "allmeigaraddeconnectswitchフラグ:" + flag(allmeigaraddeconnectswitch),
            "エラー銘柄のSymbol:" + linkingsymbol});
    // The error number arrives as text, so the constant is converted for the comparison. The entry
    // above is already written when the question opens.
    if (number != std::to_string(platform::quotelinklost)) {
        return;
    }
    const platform::Answer answer =
        platform::notifier().ask("株ぽるてむ(ＤＤＥメッセージ消失)", lostmessagequestion(), platform::MessageIcon::Warning,
                                 platform::QuestionButtons::YesNo, platform::Answer::Yes);
    if (answer == platform::Answer::Yes) {
        // Set before the hook runs, so that code called from the hook already sees the feed as
        // closing.
        feedclosing = true;
        if (feedshutdownhook) {
            feedshutdownhook();
        }
    }
}

void rowtrace(int row)
{
    const quoterow& r = quoterows[row];
    const platform::DateTime now = platform::now();
    // A slash cannot stand in a file name: "USD/JPY.R" becomes "USDJPYR".
    const std::string symbol = common::charremove(common::charremove(r.rowsymbol, "/"), ".");
    append("rss" + symbol + "_" + today() + ".txt",
           {platform::formatDate(now) + "," + platform::formatTime(now) + ",出来高更新時刻：" +
            platform::formatTime(r.volumechangetime) + ",終値更新時刻：" + platform::formatTime(r.lastpricetime) +
            ",ＲＳＳエラーカウンタ：" + std::to_string(r.closeonlycount)});
}

void feedtracesreset()
{
    traceappendreset();
    notedfailures.clear();
}

}  // namespace qarn::realtime
