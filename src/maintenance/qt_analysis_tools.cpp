// The system maintenance window's tools over trade tapes, trade results and screening
// days: the tape runs and their test, the large trades by minute, the range reports, the
// filter days, the yearly range classes, the M-point survey and the CME futures file.

#include <QLineEdit>
#include <QProgressBar>

#include "common/text_split.h"
#include "maintenance/cme_file.h"
#include "maintenance/filter_days.h"
#include "maintenance/large_trades.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/range_classes.h"
#include "maintenance/range_reports.h"
#include "maintenance/tick_lines.h"
#include "maintenance/trade_tape_tools.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/tools/mpoint_survey.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

/// A numeric answer as a whole number (halves to even); nothing for a text that is no
/// number or a number beyond the 32-bit range.
std::optional<std::int32_t> wholeanswer(const std::string& answer)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. No sign or range is checked
    // here, so 0 and negative numbers reach the tools as typed.
    const std::optional<double> number = platform::parseNumber(answer);
    return number ? platform::toInt32(*number) : std::nullopt;
}

// toStdString gives UTF-8, the encoding the prompts and messages here use as well.
std::string boxtext(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

void maintenance2_Form::Ayumi_Command_Click()
{
    const std::string path = boxtext(sysfiletext2);
    if (path.empty()) {
        return;
    }
    const std::optional<std::int32_t> step = wholeanswer(inputbox("実行する番号を入力してください。\r\n"
                                                                  "１：歩み情報を作成\r\n"
                                                                  "２：歩み情報を分析",
                                                                  "1"));
    // An answer without a usable number equals neither 1 nor 2, so it ends the handler without
    // starting a tool, just as 3 does.
    if (step == 1) {
        // The tool captures path by reference, so runtool has to finish the call before this
        // handler returns. The same holds for the other handlers that pass it their local values.
        runtool(ProgressBar2, meigaralabel2, [&] { reportfailure(ayumireport(path)); });
    } else if (step == 2) {
        runtool(ProgressBar2, meigaralabel2, [&] { reportfailure(ayumitrades(path)); });
    }
}

void maintenance2_Form::Cme_Command_Click()
{
    const std::string path = boxtext(sysfiletext2);
    if (path.empty()) {
        return;
    }
    // The answer picks the product the file is made for. Yes is preselected, and every answer
    // other than Yes means the yen product.
    const bool dollars = platform::notifier().ask(platform::programtitle,
                                                  "ＣＭＥ日経先物はドル建てですか？\r\n"
                                                  "はい　：ドル建て\r\n"
                                                  "いいえ：円建て",
                                                  platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                                  platform::Answer::Yes) == platform::Answer::Yes;
    runtool(ProgressBar2, meigaralabel2,
            [&] { reportfailure(cmenikkeimake(path, dollars ? cmedollarproduct : cmeyenproduct)); });
}

void maintenance2_Form::Command45_Click()
{
    const std::string path = boxtext(sysfiletext3);
    if (path.empty()) {
        return;
    }
    // The answer is a multiple of the trading unit, not a number of shares: with a unit of 100
    // shares, 100 stands for a volume of 10,000 shares.
    const std::optional<std::int32_t> multiple =
        wholeanswer(inputbox("大口だと判断する売買単位の倍数を入力してください。\r\n"
                             "例）１００：売買単位の１００倍の出来高があると大口とする。",
                             "100"));
    // Without a number there is no threshold to work with, so the run ends before the progress
    // display is touched.
    if (!multiple) {
        return;
    }
    runtool(ProgressBar3, meigaralabel3, [&] {
        // The analysis reports its own progress through this callback, on the same bar and label
        // that runtool was given.
        reportfailure(largetradeanalysis(path, *multiple, progressshown(ProgressBar3, meigaralabel3)));
    });
}

void maintenance2_Form::Command49_Click()
{
    const std::string path = boxtext(sysfiletext3);
    if (path.empty()) {
        return;
    }
    // The answer also decides what the chosen file has to be: a file of trade results for 1, tick
    // data for 2.
    const std::optional<std::int32_t> route = wholeanswer(inputbox("実行する番号を入力してください。\r\n"
                                                                   "１：自動売買結果の値幅確率を作成\r\n"
                                                                   "２：ＴＩＣＫデータから値幅確率を作成",
                                                                   "1"));
    if (route == 1) {
        runtool(ProgressBar3, meigaralabel3, [&] { reportfailure(traderangereport(path)); });
    } else if (route == 2) {
        // Only the tick route needs a width, so this second question comes after the first answer.
        // Without a number here nothing runs.
        const std::optional<std::int32_t> step = wholeanswer(inputbox("値幅を入力してください。\r\n"
                                                                      "例１）１０：１０円の値幅の値幅確率を作成\r\n"
                                                                      "例２）１００：１００円の値幅の値幅確率を作成\r\n"
                                                                      "例３）１０００：１０００円の値幅の値幅確率を作成",
                                                                      "10"));
        if (step) {
            runtool(ProgressBar3, meigaralabel3, [&] { reportfailure(tickrangereports(path, *step)); });
        }
    }
}

void maintenance2_Form::Command50_Click()
{
    const std::string path = boxtext(sysfiletext3);
    if (path.empty()) {
        return;
    }
    const std::optional<std::int32_t> filtercount =
        wholeanswer(inputbox("フィルター銘柄数を入力してください。\r\n"
                             "例）５０：対象銘柄が５０銘柄以上の日をフィルター日とする。",
                             "50"));
    if (!filtercount) {
        return;
    }
    // Only the folder of the chosen file is passed on, not its name, so picking another file of
    // the same folder gives the same run. The application folder goes along as the first argument.
    runtool(ProgressBar3, meigaralabel3,
            [&] { reportfailure(filterdaysmake(settings::appfolder, folderof(path), *filtercount)); });
}

void maintenance2_Form::Command51_Click()
{
    const std::string path = boxtext(sysfiletext3);
    if (path.empty()) {
        return;
    }
    // Both values come from one answer and are split at the comma. The parts count from 1, so
    // "50,8" gives width 50 from part 1 and column 8 from part 2.
    const common::TextParts parts = common::textsplit(inputbox("値幅間隔と値幅カラムを入力してください。\r\n"
                                                               "例）５０円幅で値幅のあるカラムカラムが８のとき５０，８にする。",
                                                               "50,8"),
                                                      ",");
    // Tested before parts 1 and 2 are read. Further parts are ignored: "50,8,3" runs as "50,8".
    if (parts.size() < 2) {
        return;
    }
    const std::optional<std::int32_t> width = wholeanswer(parts[1]);
    const std::optional<std::int32_t> column = wholeanswer(parts[2]);
    // Both values must be numbers; there is no default for one that is missing.
    if (!width || !column) {
        return;
    }
    runtool(ProgressBar3, meigaralabel3, [&] { reportfailure(rangeclassreport(path, *width, *column)); });
}

// Needs no file, so the path box is not read.
void maintenance2_Form::Command55_Click()
{
    const std::optional<std::int32_t> range =
        wholeanswer(inputbox("Ｍポイント情報調査範囲を数字で指定してください。",
                             std::to_string(realtime::defaultsurveyrange), "株ぽるてむ（Ｍポイント情報調査範囲）"));
    runtool(ProgressBar3, meigaralabel3, [&] {
        // Unlike in the other handlers, an answer without a usable number does not stop the tool:
        // the survey then runs with the default range that the prompt proposed.
        reportfailure(realtime::mpointsurvey(realtime::maintenancesurvey, range.value_or(realtime::defaultsurveyrange)));
    });
}

}  // namespace qarn::maintenance
