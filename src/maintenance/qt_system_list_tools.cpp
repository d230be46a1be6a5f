// The system maintenance window's tools over list texts: the margin block files built anew
// from a date list, the CSV sort and its index, the update-file list, the last-line removal, the
// quote page conversion, the two merges and the text conversions of the tab ツール.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "maintenance/maintenance2_form.h"
#include "maintenance/file_set.h"
#include "maintenance/list_texts.h"
#include "maintenance/margin_build.h"
#include "maintenance/merge_texts.h"
#include "maintenance/quote_page.h"
#include "maintenance/text_conversions.h"
#include "download/credit_convert.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

void inform(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
}

}  // namespace

// The lambda captures the path by reference, here and in the other handlers, so runtool has to
// finish the work before it returns.
void maintenance2_Form::Command13_Click()
{
    // The box is read once, before the run, so the build keeps one path whatever the box holds
    // later.
    const std::string datelist = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        const marginbuildoutcome outcome = marginblocksbuild(datelist, progressshown(ProgressBar1, meigaralabel));
        if (!outcome.failure.empty()) {
            // The restored flag goes into the message's ending, because what the user is told
            // about the old files depends on whether they were put back.
            warn("信用データファイルを作成できませんでした。" + unchangedtail(outcome.failure, outcome.restored));
        } else if (!outcome.unfilled.empty()) {
            warn(listedtext("次の銘柄は信用ＣＳＶファイルがないか正しくない行があるため、信用残が空のままです。", outcome.unfilled));
        }
    });
}

void maintenance2_Form::Command22_Click()
{
    // Read before the question is asked, so the answer applies to the path that stood in the box
    // at the click.
    const std::string path = sysfiletext->text().toStdString();
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle, "ＣＳＶデータはzuvodezu形式データ？\r\nはい　：zuvodezu形式データ\r\nいいえ：５０音順データ",
        platform::MessageIcon::Warning, platform::QuestionButtons::YesNo, platform::Answer::No);
    // Only an explicit Yes chooses the first layout; every other answer falls to the kana order.
    const sortlayout layout = answer == platform::Answer::Yes ? sortlayout::raravido : sortlayout::kana;
    runtool(ProgressBar1, meigaralabel,
            [&] { reportfailure(csvtextsort(path, layout, progressshown(ProgressBar1, meigaralabel))); });
}

void maintenance2_Form::Command23_Click()
{
    runtool(ProgressBar1, meigaralabel, [&] { reportfailure(alldataindex(progressshown(ProgressBar1, meigaralabel))); });
}

void maintenance2_Form::Command21_Click()
{
    const std::string path = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] { reportfailure(updatefilelist(path)); });
}

void maintenance2_Form::Command25_Click()
{
    const std::string list = sysfiletext2->text().toStdString();
    // The caption is kept here and set again after runtool, outside the lambda, so the messages
    // for this run still appear under the temporary title.
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("株ぽるてむ（ＣＳＶデータの最後を削除）"));
    runtool(ProgressBar2, meigaralabel2, [&] {
        const lastlineoutcome outcome = lastlineremove(list, progressshown(ProgressBar2, meigaralabel2));
        if (!outcome.failure.empty()) {
            warn(outcome.failure);
        }
        // The three results are tested independently: one run can stop with a failure and still
        // have refused lines and missing files to list, giving up to three messages.
        if (!outcome.refused.empty()) {
            warn(listedtext("次の行は銘柄コードが４桁の数字でないため、飛ばしました。", outcome.refused));
        }
        if (!outcome.missing.empty()) {
            warn(listedtext("次の銘柄は信用ＣＳＶファイルがないため、飛ばしました。", outcome.missing));
        }
    });
    setWindowTitle(caption);
}

void maintenance2_Form::Command32_Click()
{
    const std::string page = sysfiletext2->text().toStdString();
    runtool(ProgressBar2, meigaralabel2, [&] { reportfailure(quotepageconvert(page)); });
}

void maintenance2_Form::Command56_Click()
{
    const std::string first = sysfiletext3->text().toStdString();
    runtool(ProgressBar3, meigaralabel3, [&] { reportfailure(handbookmerge(first)); });
}

void maintenance2_Form::Command57_Click()
{
    const std::string text = sysfiletext3->text().toStdString();
    runtool(ProgressBar3, meigaralabel3, [&] { reportfailure(columnmerge(text)); });
}

// The index goes straight into the table, so it must be 0 to 3, in the order of the transopt
// buttons that transcmd_Click tests. Index 2, for example, puts the application folder +
// "cyoukan/" into the path box. A new option needs an entry here and a branch there.
void maintenance2_Form::transopt_Click(int index)
{
    constexpr const char* folders[] = {"credit/", "option/", "cyoukan/", "html/"};
    transtxt->setText(qtext(settings::appfolder + folders[index]));
}

void maintenance2_Form::transcmd_Click()
{
    const std::string path = transtxt->text().toStdString();
    // Disabled during the conversion so that a second click can't start another; each way out
    // below has to enable it again.
    transcmd->setEnabled(false);
    if (transopt[0]->isChecked()) {
        // The margin conversion shows its own failure.
        if (download::creditdataconvert(path)) {
            inform("変換が終了しました。");
        }
        // This branch leaves early and never reaches the shared ending, so it enables the button
        // itself.
        transcmd->setEnabled(true);
        return;
    }
    // Both texts start empty. If no option is checked they stay so, and the ending shows no
    // message.
    conversionresult result;
    if (transopt[1]->isChecked()) {
        // One path yields two tables, calls and puts, which share a combined folder. The puts are
        // converted only after the calls succeeded, and their result replaces the first one: the
        // final message therefore names the output of the puts, while a failure of the calls is
        // kept and shown.
        const optionpaths tables = optiontablepaths(path);
        result = optiontrans(tables.calls, tables.combinedfolder);
        if (result.failure.empty()) {
            result = optiontrans(tables.puts, tables.combinedfolder);
        }
    } else if (transopt[2]->isChecked()) {
        result = cyoukantrans(path);
    } else if (transopt[3]->isChecked()) {
        result = kabukatutrans(path);
    }
    // Enabled before the message, so the button is already usable when the box is closed.
    transcmd->setEnabled(true);
    if (!result.failure.empty()) {
        // A failure takes precedence over an output path, so a run never reports both an error and
        // its completion.
        warn(result.failure);
    } else if (!result.output.empty()) {
        inform("変換が終了しました。（出力先：" + result.output + "）");
    }
}

}  // namespace qarn::maintenance
