#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "maintenance/maintenance2_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/main_window_road.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

// The tab ツール of the system window on a store of stocks 1001, 1302 (stored close 15000)
// and 1303.
class TextConversions : public testing::MainWindowRoad {
protected:
    void SetUp() override
    {
        store.stocks(3).stockcode(1, 1001).days(30).prices([](int stock, int) {
            const float close = stock == 2 ? 15000.0f : 500.0f;
            return testing::StoredDay{close, close, close, close, 100.0f};
        });
    }
    std::string file(const fs::path& relative, const std::string& content)
    {
        fs::create_directories((home / relative).parent_path());
        testing::writeBytes(home / relative, platform::cp932FromUtf8(content));
        return (home / relative).string();
    }
    std::string text(const fs::path& relative) const
    {
        return platform::utf8FromCp932(testing::readBytes(home / relative));
    }
    /// Runs the option's conversion of the file in the system window.
    void convert(int option, const std::vector<std::string>& paths)
    {
        start();
        onnextmodal([&](QWidget& modal) {
            auto& form = *qobject_cast<maintenance2_Form*>(&modal);
            form.transopt[option]->click();
            for (const std::string& path : paths) {
                form.transtxt->setText(QString::fromStdString(path));
                form.transcmd->click();
                EXPECT_TRUE(form.transcmd->isEnabled());
            }
        });
        choose("system_maintenance(2)");
    }
};

TEST_F(TextConversions, ChoosingAnOptionShowsItsFolderInTheBox)
{
    start();
    onnextmodal([&](QWidget& modal) {
        auto& form = *qobject_cast<maintenance2_Form*>(&modal);
        EXPECT_EQ(form.transtxt->text().toStdString(), settings::appfolder + "option/");
        const char* folders[] = {"credit/", "option/", "cyoukan/", "html/"};
        for (int option : {2, 0, 3, 1}) {
            form.transtxt->setText(QStringLiteral("/somewhere/chosen.txt"));
            form.transopt[option]->click();
            EXPECT_EQ(form.transtxt->text().toStdString(), settings::appfolder + folders[option]);
        }
    });
    choose("system_maintenance(2)");
}

TEST_F(TextConversions, TheCallAndPutTablesOfADateGoToTheirFilesAndTheCombinedFileGrowsWithEachRun)
{
    file("option/optionc/o241105.txt",
         "241105\r\nコ\r\n11月\r\n100　200　　300\r\n12月\r\n150　250.5\r\n\r\n1月\r\n10　20\r\n2月\r\n3月\r\n5　6\r\n"
         "4月\r\n1　2\r\n");
    // The put table has no kind line: its rows go to the puts file with an empty kind.
    const std::string puts = file("option/optionp/o241105.txt", "241105\r\n11月\r\n1　2.5　x\r\n3　4\r\n");
    convert(1, {puts, puts});
    const std::string calls = "20241105,202411,0,100,200,300\r\n20241105,202412,0,150,250\r\n20241105\r\n"
                              "20241105,202501,0,10,20\r\n";
    const std::string putrows = "20241105,202411,,3,4\r\n";
    EXPECT_EQ(text("option/optionc/C20241105.txt"), calls);
    EXPECT_EQ(text("option/optionp/P20241105.txt"), putrows);
    EXPECT_EQ(text("option/optionall/O20241105.txt"), calls + putrows + calls + putrows);
    EXPECT_EQ(messagetexts().back(), "変換が終了しました。（出力先：" + (home / "option/optionall/O20241105.txt").string() + "）");
}

TEST_F(TextConversions, AnOptionTableWithValuesBeforeItsDateLineIsRefusedWithoutWriting)
{
    const std::string calls = file("option/optionc/o1.txt", "\r\n11月\r\n100　200\r\n241105\r\n");
    file("option/optionp/o1.txt", "241105\r\n11月\r\n1\r\n");
    convert(1, {calls});
    EXPECT_FALSE(fs::exists(home / "option/optionall"));
    EXPECT_FALSE(fs::exists(home / "option/optionp/P20241105.txt"));
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{
                              "オプションファイルの日付行（yymmdd）が違うか、日付行の前に値があります。（3行目：100　200）"}));
}

TEST_F(TextConversions, TheMorningPaperRecordsOfKindZeroAndSixAreAppendedBesideTheInput)
{
    const std::string input = file("cyoukan/c.txt", "XX2411050XX1301極洋 100  200 300 400 x 500 extra\r\n"
                                                    "XX2411056XX1302銘柄二 1 2 3 4 5 6\r\n"
                                                    "XX2411053XX1303飛ばす 1 2 3 4 5 6\r\n"
                                                    "XX2411050XX1304短い 7\r\n");
    convert(2, {input, input});
    const std::string run = "241105\r\n1301,1,極洋,100,200,300,400,500\r\n1302,2,銘柄二,1,2,3,4,6\r\n1304,1,短い,7,,,,\r\n";
    EXPECT_EQ(text("cyoukan/w241105.txt"), run + run);
}

TEST_F(TextConversions, TheSectionListTakesEachStocksPricesScaledToTheStoreFromTheFileOfItsDate)
{
    const std::string list = file("html/プライム銘柄.txt",
                                  "20240301\r\n1302,1,\"銘柄二\"\r\n1303,1,\"銘柄三\"\r\n9999,1,\"なし\"\r\n\r\n");
    file("html/W240301", "a,1,2,3,4,b,10,c,d,1301x\r\na,10,11,9,10.5,b,1000,c,d,1302A\r\na,5,6,4,5,b,70,c,d,1303\r\n");
    const std::string wrong = file("html/その他.txt", "20240301\r\n1302,1,\"銘柄二\"\r\n");
    convert(3, {list, wrong});
    EXPECT_EQ(text("html/プライム20240301.txt"),
              "20240301\r\n1302,1,\"銘柄二\",1000,1100,900,1050,1000\r\n1303,1,\"銘柄三\",5,6,4,5,70\r\n");
    EXPECT_EQ(messagetexts().back(), "入力ファイルが違います。\r\nプライム銘柄.txt\r\nスタンダード銘柄.txt\r\nグロース銘柄.txt\r\nを指定して下さい。");
    EXPECT_FALSE(fs::exists(home / "html/その他20240301.txt"));
}

}  // namespace
}  // namespace qarn::maintenance
