// The user maintenance window's tab "信用残データ": the margin update file and its three
// runs, and the conversion of a margin text from another source into an update file.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "download/credit_convert.h"
#include "download/margin_import.h"
#include "maintenance/maintenance_form.h"
#include "maintenance/margin_download.h"
#include "maintenance/margin_csv.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

void inform(const std::string& text)
{
    // Both message helpers put the program's title on the box; they differ in the icon alone.
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
}

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// The margin update file stored as its week through the price import's margin import,
/// its caption, code and progress shown in this window for the run.
bool marginfileupdate(const std::string& path, QWidget& window, QProgressBar* bar, QLabel* codelabel)
{
    // A named object, so it lives until the import in the return statement has finished. An
    // unnamed temporary would be destroyed before the import began.
    const importviewshown shown(window, bar, codelabel);
    return download::marginfileimport(path, download::marginweekoffset(path), true);
}

}  // namespace

// Builds both groups on the page and stores the controls that the handlers below read in members,
// so it has to run before any of those handlers. It returns the page it was given, now with its
// layout.
QWidget* maintenance_Form::margintab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    QGroupBox* update = frame(page, QStringLiteral("信用データ取得／更新"));
    auto* grid = new QGridLayout(update);
    // The number is the index that sinyoumeigaraupdatecmd_Click branches on, while the place in
    // the array is the grid column. Column 0 therefore holds "sinyoumeigaraupdatecmd(2)", and
    // reordering the pairs moves buttons without changing what they run.
    const std::pair<int, const char*> runs[] = {{2, "信用更新"}, {1, "信用ＣＳＶ更新"}, {3, "信用ＣＳＶ出力"}};
    for (int column = 0; column < 3; ++column) {
        const auto [index, text] = runs[column];
        const std::string name = "sinyoumeigaraupdatecmd(" + std::to_string(index) + ")";
        QPushButton* button = toolbutton(update, name.c_str(), QString::fromUtf8(text), {}, true);
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, index] { sinyoumeigaraupdatecmd_Click(index); });
        grid->addWidget(button, 0, column);
    }
    Command6 = toolbutton(update, "Command6", QStringLiteral("信用残取得"), {}, true);
    connect(Command6, &QPushButton::clicked, this, &maintenance_Form::Command6_Click);
    grid->addWidget(Command6, 0, 3);
    grid->addWidget(caption(update, QStringLiteral("信用データ更新ファイル：")), 1, 0);
    sinyoumeigaraupdatefile = pathbox(update, "sinyoumeigaraupdatefile");
    grid->addWidget(sinyoumeigaraupdatefile, 1, 1, 1, 2);
    QPushButton* search = toolbutton(update, "sinyoumeigarasearchcmd", QStringLiteral("検索..."), {}, true);
    grid->addWidget(search, 1, 3);
    // One lambda serves the button and the double-click. It captures only the form and reads the
    // member when it runs, so it stays valid after this method returns.
    auto browse = [this] { filechoice(sinyoumeigaraupdatefile, "信用データ更新ファイル|*.txt|", sinyoumeigaraupdatefile); };
    connect(search, &QPushButton::clicked, this, browse);
    ondoubleclick(sinyoumeigaraupdatefile, browse);
    progressrow(grid, 2, update, "sinyoumeigaraLabel", "ProgressBar3");
    // The names must match those given to progressrow above. findChild returns null for a name it
    // does not find, and the handlers pass both pointers on for their runs.
    ProgressBar3 = update->findChild<QProgressBar*>(QStringLiteral("ProgressBar3"));
    sinyoumeigaraLabel = update->findChild<QLabel*>(QStringLiteral("sinyoumeigaraLabel"));
    sinyouinfomation = caption(update, {}, "sinyouinfomation");
    grid->addWidget(sinyouinfomation, 3, 0, 1, 4);
    layout->addWidget(update);

    QGroupBox* make = frame(page, QStringLiteral("信用データ作成"));
    auto* makegrid = new QGridLayout(make);
    translbl = caption(make, QStringLiteral("変換ファイル："), "translbl");
    // A label has no clicked signal, so the form watches its events through a filter;
    // translbl_MouseUp holds the reaction to a released button.
    translbl->installEventFilter(this);
    makegrid->addWidget(translbl, 0, 0);
    transtxt = pathbox(make, "transtxt");
    makegrid->addWidget(transtxt, 0, 1);
    QPushButton* transsearch = toolbutton(make, "transsearchcmd", QStringLiteral("検索..."), {}, true);
    makegrid->addWidget(transsearch, 0, 2);
    auto transbrowse = [this] { filechoice(transtxt, "データ変換ファイル|*.txt|", transtxt); };
    connect(transsearch, &QPushButton::clicked, this, transbrowse);
    ondoubleclick(transtxt, transbrowse);
    code00_chk = new QCheckBox(QStringLiteral("銘柄コードがないとき”００００”"), make);
    code00_chk->setObjectName(QStringLiteral("code00_chk"));
    // Explicitly hidden here, so isHidden() stays true until translbl_MouseUp shows the box;
    // transcmd_Click chooses the conversion by that state.
    code00_chk->setVisible(false);
    makegrid->addWidget(code00_chk, 1, 0, 1, 2);
    transcmd = toolbutton(make, "transcmd", QStringLiteral("変換"), {}, true);
    connect(transcmd, &QPushButton::clicked, this, &maintenance_Form::transcmd_Click);
    makegrid->addWidget(transcmd, 1, 2);
    layout->addWidget(make);
    // The stretch takes the spare height, which keeps the two groups together at the top.
    layout->addStretch();
    return page;
}

// Runs the append for index 1, the week import for 2 and the export for any other value. The
// lambda works on locals by reference and the result is read right after runtool, so this relies
// on the work being done when runtool returns.
void maintenance_Form::sinyoumeigaraupdatecmd_Click(int index)
{
    const std::string path = sinyoumeigaraupdatefile->text().toStdString();
    // Kept because a run changes the window title; it is put back below before the completion
    // message appears.
    const QString caption = windowTitle();
    bool finished = false;
    runtool(ProgressBar3, sinyoumeigaraLabel, [&] {
        const toolprogress progress = progressshown(ProgressBar3, sinyoumeigaraLabel);
        if (index == 1) {
            setWindowTitle(QStringLiteral("株ぽるてむ（信用ＣＳＶデータ更新：日足）"));
            const margincsvappendoutcome outcome = margincsvappend(path, progress);
            // Refused rows and completion are reported separately: a run that skipped some rows
            // and still finished shows this warning first and the completion message afterwards.
            if (!outcome.refused.empty()) {
                warn(listedtext("次の行は銘柄コードが４桁の数字でないため、書き込みませんでした。", outcome.refused));
            }
            finished = outcome.finished;
        } else if (index == 2) {
            finished = marginfileupdate(path, *this, ProgressBar3, sinyoumeigaraLabel);
        } else if (const std::optional<std::string> failure = margincsvexport(progress)) {
            warn("信用ＣＳＶファイルを書き込めませんでした。\r\n" + *failure);
        }
    });
    setWindowTitle(caption);
    if (finished) {
        inform(index == 1 ? "信用ＣＳＶデータを更新しました。" : "信用データを更新しました。");
    }
}

// Goes through the host setting, the hold, the check for newer data and then the download. The
// button is disabled only after the two early refusals, so each later way out has to enable it
// again.
void maintenance_Form::Command6_Click()
{
    if (!hostset(settings::memberpage_host, "memberpage_host")) {
        return;
    }
    // The check of the source lets events through before the tool's run: the program's end
    // and another run wait for it too.
    const platform::RunHold run(this, "メンテナンス", &platform::notifier(), platform::RunClose::bywindow);
    if (run.refused()) {
        return;
    }
    // Disabled before events are let through below; otherwise a second click could enter this
    // handler again during the check.
    Command6->setEnabled(false);
    sinyouinfomation->setText(QStringLiteral("取得する信用残データがあるかどうかを調査中"));
    sinyouinfomation->setVisible(true);
    // Gives the window a chance to paint the notice and the disabled button before the check
    // starts.
    platform::notifier().yieldToEvents();
    const bool newer = marginnewcheck();
    sinyouinfomation->setVisible(false);
    if (!newer) {
        inform("信用残は最新状態です。\r\n（データ取得元にまだ最新データが登録されていない場合もあります。）");
        Command6->setEnabled(true);
        return;
    }
    runtool(ProgressBar3, sinyoumeigaraLabel, [&] {
        const margindownloadoutcome outcome = margindownload(progressshown(ProgressBar3, sinyoumeigaraLabel));
        sinyoumeigaraLabel->clear();
        if (!outcome.failure.empty()) {
            warn("信用残データを書き込めませんでした。\r\n" + outcome.failure);
            // Leaves only the lambda; the method goes on after runtool and enables the button
            // again.
            return;
        }
        inform("信用残データを" + std::to_string(outcome.fetched) + "／" + std::to_string(outcome.tried) +
               "銘柄取得しました。");
        // With 1498 of 1500 stocks fetched and "1301" and "1305" missing, the first message shows
        // 1498／1500 and a second one lists "1301,1305". When the two counts are equal the second
        // message is left out.
        if (outcome.fetched != outcome.tried) {
            std::string codes;
            for (const std::string& code : outcome.missing) {
                // The comma goes before each code but the first, so the list has none at its end.
                codes += (codes.empty() ? "" : ",") + code;
            }
            inform("銘柄コード：" + codes + "は、信用残データ未取得です。");
        }
    });
    Command6->setEnabled(true);
}

void maintenance_Form::transcmd_Click()
{
    const std::string path = transtxt->text().toStdString();
    // Disabled for the length of the conversion and enabled again whether it succeeded or not.
    transcmd->setEnabled(false);
    const bool converted =
        !code00_chk->isHidden() ? download::creditdataconvertzero(path) : download::creditdataconvert(path);
    transcmd->setEnabled(true);
    // A failed conversion has shown its own message; the completion follows only success.
    if (converted) {
        inform("変換が終了しました。");
    }
}

void maintenance_Form::translbl_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // The comparison is exact: it needs Shift and Ctrl and no other modifier, so holding Alt as
    // well leaves the box as it was.
    if (button == Qt::RightButton && shift == (Qt::ShiftModifier | Qt::ControlModifier)) {
        code00_chk->setVisible(true);
    }
}

}  // namespace qarn::maintenance
