// The stock note window as a user opens it from the chart window's item and key: the page
// files it keeps for the chart stock or the second stock, saving, clearing and switching
// pages, the question on closing, and the fetch of the company pages from the loopback
// server, whose failures keep the saved pages and leave the chart and second stocks alone.

#include "views/note/note_form.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "chart/chart_state.h"
#include "chart/window/chart_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;
using views::note_Form;

constexpr const char* folders[] = {"nikkei/database/", "nikkei/company/", "nikkei/finance/", "nikkei/guide/", "note/"};

class NoteRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
    }
    QAction* noteitem() const { return chart()->findChild<QAction*>("mnu_note_select"); }
    fs::path page(int kind, std::int32_t code = 1305) const
    {
        return home / (std::string(folders[kind]) + std::to_string(code) + ".txt");
    }
    std::vector<int> pagespresent(std::int32_t code = 1305) const
    {
        std::vector<int> kinds;
        for (int kind = 0; kind < 5; ++kind) {
            if (fs::exists(page(kind, code))) {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }
    // Opens the window from the chart window's item and runs use on it.
    void opened(const std::function<void(note_Form&)>& use)
    {
        bool shown = false;
        onnextmodal([&](QWidget& modal) {
            shown = true;
            use(dynamic_cast<note_Form&>(modal));
        });
        noteitem()->trigger();
        settle();
        EXPECT_TRUE(shown);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static std::string cp932(const std::string& text) { return platform::cp932FromUtf8(text); }
};

TEST_F(NoteRoad, OpensOnTheNoteAndLeavesNoFileWhenNothingWasTyped)
{
    ASSERT_TRUE(noteitem()->isEnabled());
    const QString name = QString::fromStdString(store::currentcompanyname);
    opened([&](note_Form& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（銘柄情報ノート：") + name + QStringLiteral("[1305]）"));
        EXPECT_EQ(pagespresent(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(readBytes(page(4)), "");
        look("note", &form);
        click(form.Command4);
    });
    EXPECT_TRUE(pagespresent().empty());

    // Its key opens it too.
    store::keytable[1] = {0, 78, 0, 9070};
    store::keycount = 1;
    bool shown = false;
    onnextmodal([&](QWidget& modal) {
        shown = true;
        modal.close();
    });
    QTest::keyClick(chart(), Qt::Key_N);
    settle();
    EXPECT_TRUE(shown);
}

TEST_F(NoteRoad, ANoteKeptByYesIsTheOnlyFileLeft)
{
    opened([&](note_Form& form) {
        form.RichTextBox1->setPlainText(QStringLiteral("押し目買い\n二行目"));
        notifier.queueAnswer(platform::Answer::Yes);
        click(form.Command4);
    });
    EXPECT_EQ(notifier.shown().back().text, "銘柄情報ノートの内容を変更して終了しますか？");
    EXPECT_EQ(pagespresent(), (std::vector<int>{4}));
    EXPECT_EQ(readBytes(page(4)), cp932("押し目買い\r\n二行目"));

    // No keeps the page as it was; Esc asks the same question.
    opened([&](note_Form& form) {
        EXPECT_EQ(form.RichTextBox1->toPlainText(), QStringLiteral("押し目買い\n二行目"));
        form.RichTextBox1->setPlainText(QStringLiteral("捨てる"));
        notifier.queueAnswer(platform::Answer::No);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(readBytes(page(4)), cp932("押し目買い\r\n二行目"));
}

TEST_F(NoteRoad, PagesSwitchAskingAboutAnUnsavedEditAndClearEmptiesAtOnce)
{
    fs::create_directories(home / "nikkei/company");
    writeBytes(page(1), cp932("社名 例\r\n"));
    writeBytes(page(2), cp932("売上高 100\r\n"));
    opened([&](note_Form& form) {
        const std::size_t asked = notifier.shown().size();
        click(form.company_cmd[1]);
        EXPECT_EQ(notifier.shown().size(), asked) << "nothing typed, nothing asked";
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("株ぽるてむ（会社の概要：")));
        EXPECT_EQ(form.RichTextBox1->toPlainText(), QStringLiteral("社名 例\n"));
        form.RichTextBox1->setPlainText(QStringLiteral("書き換え"));
        notifier.queueAnswer(platform::Answer::No);
        click(form.company_cmd[2]);  // the edit is dropped on a no
        ASSERT_EQ(notifier.shown().size(), asked + 1) << "the edit was dropped without a question";
        EXPECT_EQ(notifier.shown().back().text, "会社の概要の内容を変更して終了しますか？");
        EXPECT_EQ(readBytes(page(1)), cp932("社名 例\r\n"));
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("株ぽるてむ（業績・財務の推移：")));
        click(form.Command2);
        EXPECT_EQ(readBytes(page(2)), "");
        click(form.company_cmd[1]);
        EXPECT_EQ(form.RichTextBox1->toPlainText(), QStringLiteral("社名 例\n"));
        click(form.Command4);  // nothing changed since the page was shown: no question
    });
    EXPECT_EQ(pagespresent(), (std::vector<int>{1}));
    EXPECT_EQ(readBytes(page(1)), cp932("社名 例\r\n"));
}

// Tab types a tab in the note and Ctrl+Tab moves on: to 決算書, which a Space then presses;
// the note typed is kept by the question that leaving it asks.
TEST_F(NoteRoad, TabTypesATabInTheNoteAndNothingTypedIsLostByLeavingIt)
{
    opened([&](note_Form& form) {
        ASSERT_TRUE(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }, 2000));
        form.RichTextBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.RichTextBox1, QStringLiteral("buy at"));
        QTest::keyClick(form.RichTextBox1, Qt::Key_Tab);
        QTest::keyClicks(form.RichTextBox1, QStringLiteral("2150"));
        QTest::keyClick(form.RichTextBox1, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), form.RichTextBox1) << "Tab left the note";
        QTest::keyClick(form.RichTextBox1, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), form.Command5) << "Ctrl+Shift+Tab goes back round";
        form.RichTextBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.RichTextBox1, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), form.company_cmd[0]) << "Ctrl+Tab did not move on";
        const std::size_t asked = notifier.shown().size();
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::keyClick(form.company_cmd[0], Qt::Key_Space);
        ASSERT_EQ(notifier.shown().size(), asked + 1) << "the note was dropped without a question";
        EXPECT_EQ(notifier.shown().back().text, "銘柄情報ノートの内容を変更して終了しますか？");
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("株ぽるてむ（決算書データ：")));
        click(form.Command4);
    });
    EXPECT_EQ(pagespresent(), (std::vector<int>{4}));
    EXPECT_EQ(readBytes(page(4)), "buy at\t2150 ");
}

TEST_F(NoteRoad, FetchingReplacesGoodPagesAndNamesTheOthersOnce)
{
    LoopbackServer server;
    settings::companyinfopage_host = server.host();
    server.page("/cdb/compinfo.cfm?scode=1305",
                cp932("<TABLE><TR><TD>ニュース</TD></TR><TR><TD>社名</TD><TD>例 工業</TD></TR></TABLE>"));
    server.page("/cdb/stockinfo.cfm?scode=1305", "<HTML><BODY>maintenance</BODY></HTML>");
    fs::create_directories(home / "nikkei/guide");
    writeBytes(page(3), cp932("ＰＥＲ 12.3\r\n"));
    store::secondstockselect(1001);
    opened([&](note_Form& form) {
        click(form.Command3);
        EXPECT_TRUE(form.Command3->isEnabled());
        click(form.company_cmd[1]);
        // The end of the table after the row is one empty line.
        EXPECT_EQ(form.RichTextBox1->toPlainText(), QStringLiteral("社名 例工業\n\n"));
        click(form.Command4);
    });
    const std::string message = notifier.shown().back().text;
    EXPECT_EQ(message.find("次の情報を取得できませんでした。"), 0u) << message;
    EXPECT_EQ(message.find("概要"), std::string::npos);
    EXPECT_NE(message.find("財務：" + server.host() + "/cdb/fininfo.cfm?scode=1305：ページを取得できません。サーバーの答えは 404 でした。"),
              std::string::npos);
    EXPECT_NE(message.find("指標："), std::string::npos);
    EXPECT_EQ(readBytes(page(1)), cp932("社名 例工業\r\n\r\n"));
    EXPECT_EQ(readBytes(page(3)), cp932("ＰＥＲ 12.3\r\n"));
    EXPECT_FALSE(fs::exists(page(2))) << "the empty page is deleted on closing";
    EXPECT_EQ(store::currentstockcode, 1305);
    EXPECT_EQ(store::secondstockcode, 1001);
}

// Events run while each page is awaited: a close then is refused and the button stays off.
TEST_F(NoteRoad, TheWindowStaysWhileItsPagesAreFetched)
{
    LoopbackServer server;
    settings::companyinfopage_host = server.host();
    // Each page answers late enough for its fetch to wait at least once, however fast it is.
    for (const char* path : {"/cdb/compinfo.cfm?scode=1305", "/cdb/fininfo.cfm?scode=1305",
                             "/cdb/stockinfo.cfm?scode=1305"}) {
        server.delay(path, 40);
    }
    opened([&](note_Form& form) {
        YieldingNotifier waiting;
        int yields = 0;
        waiting.onyield = [&] {
            ++yields;
            EXPECT_FALSE(form.Command3->isEnabled());
            form.close();
            EXPECT_TRUE(form.isVisible());
        };
        {
            const platform::NotifierScope scope(waiting);
            click(form.Command3);
        }
        EXPECT_GE(yields, 3);
        EXPECT_TRUE(form.Command3->isEnabled());
        click(form.Command4);
    });
}

TEST_F(NoteRoad, TheLowerPaneFocusServesTheSecondStock)
{
    store::secondstockselect(1302);
    chart::chartstate.pagingfocus = 0;
    opened([&](note_Form& form) {
        EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("[1302]）")));
        form.RichTextBox1->setPlainText(QStringLiteral("二番目"));
        click(form.Command1);
        click(form.Command4);
    });
    EXPECT_EQ(pagespresent(1302), (std::vector<int>{4}));
    EXPECT_TRUE(pagespresent(1305).empty());
}

}  // namespace
}  // namespace qarn::testing
