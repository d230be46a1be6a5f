// The system maintenance window's tools over intraday files: the derived bar files of one
// file, and the division, join, selection and monthly filter of the tick files.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "maintenance/intraday_bar_files.h"
#include "maintenance/maintenance2_form.h"
#include "maintenance/tick_file_tools.h"
#include "maintenance/tick_lines.h"
#include "platform/clock.h"
#include "settings/settings.h"

namespace qarn::maintenance {

// The minutes are not tested against the modes named in the prompt: any whole number that toInt32
// takes, -1 and 999 among them, goes to derivedbarsmake as it is.
void maintenance2_Form::HalfdayCandle_Click()
{
    const std::string answer = inputbox("分足を作成する分数を数字で指定してください。\r\n"
                                        "例１）１０：１０分足を作成\r\n"
                                        "例２）２１０：通常の半日足を作成\r\n"
                                        "例３）９９９：特殊な半日足を作成\r\n"
                                        "例４）－１：分足から簡易ＴＩＣＫを作成",
                                        "5");
    const std::optional<double> number = platform::parseNumber(answer);
    if (!number) {
        return;
    }
    const std::optional<std::int32_t> length = platform::toInt32(*number);
    // An answer that is no number ended quietly above; one that is a number but has no 32-bit
    // value is named in a warning.
    if (!length) {
        reportfailure("分足の分数に" + answer + "は指定できません。");
        return;
    }
    const std::string path = sysfiletext2->text().toStdString();
    if (path.empty()) {
        reportfailure("システム作成用ファイルが指定されていません。");
        return;
    }
    runtool(ProgressBar2, meigaralabel2, [&] { reportfailure(derivedbarsmake(path, *length)); });
}

// Only stores the day for a later TickDivision_Command_Click. The modifiers are compared for
// equality, so Shift and Ctrl with Alt held as well does nothing.
void maintenance2_Form::TickDivision_Command_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (button != Qt::RightButton || shift != (Qt::ShiftModifier | Qt::ControlModifier)) {
        return;
    }
    const std::string answer = inputbox("分割する日付を指定して下さい。\r\n"
                                        "例）2008/01/31までと2008/02/01以降で分ける場合\r\n"
                                        "　　2008/01/31を指定する。",
                                        platform::formatDate(platform::today()));
    // An answer that does not read as a date leaves the day chosen before in force.
    if (const std::optional<platform::DateTime> date = platform::parseDate(answer)) {
        state().tickdivisiondate = *date;
    }
}

void maintenance2_Form::TickDivision_Command_Click()
{
    const std::string list = sysfiletext2->text().toStdString();
    runtool(ProgressBar2, meigaralabel2, [&] {
        reportfailure(tickdivision(settings::appfolder, list, state().tickdivisiondate,
                            progressshown(ProgressBar2, meigaralabel2)));
    });
}

void maintenance2_Form::tickjoin_Command_Click()
{
    // Any file of the wanted folder serves in the box, as the join works on the folder and not on
    // the file.
    const std::string root = folderof(sysfiletext2->text().toStdString());
    if (root.empty()) {
        reportfailure("tick結合するフォルダのファイルが指定されていません。");
        return;
    }
    runtool(ProgressBar2, meigaralabel2, [&] { reportfailure(tickjoin(root, progressshown(ProgressBar2, meigaralabel2))); });
}

void maintenance2_Form::TickSelect_Command_Click()
{
    const std::string list = sysfiletext3->text().toStdString();
    // Tested before the folder is asked for, so nobody answers the question in vain. A path that
    // names a directory is refused too.
    if (list.empty() || !std::filesystem::is_regular_file(list)) {
        reportfailure("tick選択するための銘柄ファイルが指定されていません。");
        return;
    }
    std::string root = inputbox("過去のＴＩＣＫデータがあるディレクトリを入力してください。\r\n"
                                "例）" + settings::appfolder + "200701の中にtickデータがある時、" +
                                    settings::appfolder + "にする。",
                                settings::appfolder);
    // Cancel reaches here as empty text as well, so both end without a message. The test must also
    // come before back(), which needs at least one character.
    if (root.empty()) {
        return;
    }
    // tickselection gets a root that ends in a slash: "/data/ticks" becomes "/data/ticks/", and a
    // root that has one already is unchanged.
    if (root.back() != '/') {
        root += '/';
    }
    runtool(ProgressBar3, meigaralabel3, [&] {
        reportfailure(tickselection(settings::appfolder, list, root, platform::today(),
                             progressshown(ProgressBar3, meigaralabel3)));
    });
}

void maintenance2_Form::Command15_Click()
{
    const std::string list = sysfiletext2->text().toStdString();
    // The caption changes outside runtool, which turns a std::exception from the tool into a
    // message and returns normally, so the line after it puts the caption back then too.
    setWindowTitle(QStringLiteral("株ぽるてむ（月単位のファイルに分割）"));
    runtool(ProgressBar2, meigaralabel2, [&] {
        reportfailure(monthlyfilter(settings::appfolder, list, progressshown(ProgressBar2, meigaralabel2)));
    });
    setWindowTitle(QStringLiteral("株ぽるてむ"));
}

}  // namespace qarn::maintenance
