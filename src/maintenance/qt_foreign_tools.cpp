// The system maintenance window's foreign market tools: the China code list, the day's
// Chinese and Hong Kong quotes, the US price histories, and the US tickers and company
// profiles. Each shows at its end what it could not do.

#include <QLabel>
#include <QProgressBar>

#include <QLineEdit>

#include "maintenance/china_code_list.h"
#include "maintenance/china_quotes.h"
#include "maintenance/foreign_history.h"
#include "maintenance/us_profiles.h"
#include "maintenance/maintenance2_form.h"
#include "platform/notifier.h"

namespace qarn::maintenance {

namespace {

// Each warning is tested by itself, so a failure does not hide the pages, names or lines gathered
// before it: one outcome can bring four messages, in this order. An outcome whose parts are empty
// shows nothing.
void foreignoutcomeshow(const foreignoutcome& outcome)
{
    const auto warn = [](const std::string& text) {
        platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
    };
    if (!outcome.failure.empty()) {
        warn(outcome.failure);
    }
    if (!outcome.failedpages.empty()) {
        warn(listedtext("次のページを取得できなかったため、空のページとして読みました。", outcome.failedpages));
    }
    if (!outcome.refusednames.empty()) {
        warn(listedtext("次の名前はファイル名に使えない文字を含むため、ファイルを書きませんでした。", outcome.refusednames));
    }
    if (!outcome.refusedlines.empty()) {
        warn(listedtext("次の行はアドレスか番号が正しくないため、読みませんでした。", outcome.refusedlines));
    }
}

}  // namespace

void maintenance2_Form::Command35_Click()
{
    // This download needs no list file, so no path box is read. If it throws, foreignoutcomeshow
    // is not reached and runtool shows the exception's text instead.
    runtool(ProgressBar2, meigaralabel2, [&] {
        foreignoutcomeshow(chinacodelistdownload(state().foreign, progressshown(ProgressBar2, meigaralabel2)));
    });
}

void maintenance2_Form::Command47_Click()
{
    // The path is taken before runtool disables the boxes. The tool may hold it by reference
    // because runtool calls the tool before it returns.
    const std::string list = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        foreignoutcomeshow(usahistoryrun(state().foreign, list, progressshown(ProgressBar1, meigaralabel)));
    });
}

// Works from the same path box as Command47_Click, and hands the run the same state().foreign.
void maintenance2_Form::Command42_Click()
{
    const std::string list = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        foreignoutcomeshow(chinaquotesrun(state().foreign, list, progressshown(ProgressBar1, meigaralabel)));
    });
}

void maintenance2_Form::Command43_Click()
{
    // The two US list tools read the second path box and get no part of the window's state, unlike
    // the others here.
    const std::string list = sysfiletext2->text().toStdString();
    runtool(ProgressBar2, meigaralabel2,
            [&] { foreignoutcomeshow(usatickerrun(list, progressshown(ProgressBar2, meigaralabel2))); });
}

void maintenance2_Form::Command44_Click()
{
    const std::string list = sysfiletext2->text().toStdString();
    runtool(ProgressBar2, meigaralabel2,
            [&] { foreignoutcomeshow(usaprofilerun(list, progressshown(ProgressBar2, meigaralabel2))); });
}

}  // namespace qarn::maintenance
