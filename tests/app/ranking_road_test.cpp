// The price ranking as a user meets it: run from the price-update window's 分析 button
// and after a new-day import with 株価更新と同時分析.

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/ranking_file.h"
#include "app/mdiform1_form.h"
#include "download/update_form.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

class RankingRoad : public MainWindowRoad {
protected:
    /// Opens 株価更新, lets the form be set up and closes it.
    void updatewindow(const std::function<void(download::update_Form&)>& act)
    {
        onnextmodal([&act](QWidget& modal) {
            auto* form = qobject_cast<download::update_Form*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            act(*form);
        });
        choose("kabuka_update");
    }
};

TEST_F(RankingRoad, TheAnalysisButtonRanksTheDateOfTheBoxAndAnImportRanksTheNewDay)
{
    store.kanaindex().marginweeks(4);  // what the import backs up
    start();
    const platform::DateTime day = store.date(200);
    notifier.queueAnswer(platform::Answer::Yes);  // 日足データで分析
    bool barhidden = false;
    updatewindow([&](download::update_Form& form) {
        form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(day)));
        form.Command5->click();
        barhidden = form.ProgressBar1->isHidden();
        EXPECT_TRUE(form.analysis_day_Text->isEnabled());
    });
    EXPECT_TRUE(barhidden);
    const analysis::rankingheader header = analysis::rankingheaderread(analysis::currentrankingfile);
    EXPECT_EQ(header.rowcount, store.stockcount() - 1 + 1);  // every master entry after the header
    EXPECT_EQ(header.analysisdate, day);
    EXPECT_TRUE(fs::exists(settings::appfolder + "rank/R" + platform::formatDateCompact(day) + ".csv"));
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).analysisdate, day);
    store::marketanalysisload();
    EXPECT_EQ(store::analysisstate.analysisdate, day);
    EXPECT_EQ(analysis::rankingperiod, 0);

    // A new day imported with the ranking option: ranked and kept as the newest generation.
    const platform::DateTime newday = platform::today();
    const fs::path file = home / "newday.txt";
    ASSERT_TRUE(platform::writeFileAtomically(
        file, platform::cp932FromUtf8(platform::formatDateCompact(newday) + "\r\n" +
                                      "1001,9,\"銘柄1\",1500,1510,1490,1505,1000\r\n" +
                                      "1305,1,\"銘柄5\",1500,1530,1480,1520,4000\r\n")));
    updatewindow([&](download::update_Form& form) {
        form.Text1->setText(QString::fromStdString(file.string()));
        form.Check2->setChecked(true);
        form.stockchange->setChecked(false);
        form.Ranking_Check->setChecked(true);
        form.analysis_day_Text->setText(QString::fromStdString(platform::formatDate(newday)));
        form.Command1->click();
    });
    EXPECT_EQ(analysis::rankingheaderread(analysis::currentrankingfile).analysisdate, newday);
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(0)).analysisdate, newday);
    EXPECT_EQ(analysis::rankingheaderread(analysis::rankgenerationname(1)).analysisdate, day);
    EXPECT_EQ(analysis::rankingvaluesget(1305).values[1], 4000);
}

}  // namespace
}  // namespace qarn::testing
