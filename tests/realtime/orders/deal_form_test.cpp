/*
 * Drives the order window as a user would and checks what reaches the order library and which
 * messages appear. A deal_Form reads the order globals when it is constructed and probes the
 * library for a slot that answers; Form_Activate then links the order board, and
 * oder_Command_Click checks the entries and hands the order over. Tests therefore script the
 * library and call opening before they create a form. The recording library keeps each call as a
 * row of numbered fields, probes included, so the order calls come after the probe calls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <string>
#include <vector>

#include "realtime/feed/board_fixture.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/orders/deal_form.h"
#include "realtime/orders/order_program.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/drawn_face.h"
#include "support/main_window_road.h"
#include "support/recording_order_library.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

using RecordingOrderLibrary = testing::RecordingOrderLibrary;
using Call = RecordingOrderLibrary::Call;

// Gives each test a master with a future (1006) and a stock (7203), a feed that answers for 7203
// and a recording library in place of the order program.
class DealFormTest : public qarn::testing::BoardFixture {
protected:
    void SetUp() override
    {
        // Qt needs an application object before a widget is created, so this comes first.
        qarn::testing::testApplication();
        BoardFixture::SetUp();
        // The readiness found by one form is kept in a global, so it is cleared between tests.
        orderprogramreset();
        master({1006, 7203});
        settings::DadiVudeAppPath = RecordingOrderLibrary::folder();
        settings::orderlibrary_file = RecordingOrderLibrary::filename;
        serveunit("RSS|7203.T", "1000");
    }
    void TearDown() override
    {
        // The order board and program state are put back before the base fixture ends, the reverse
        // of the order in SetUp.
        orderboardreset();
        orderprogramreset();
        BoardFixture::TearDown();
    }
    void serveunit(const std::string& topic, const std::string& unit)
    {
        server.answer(topic, "現在値", "2500");
        server.answer(topic, "単位株数", unit);
    }
    // Sets the globals that tell the next deal_Form its stock and its kind of order. Both flags 0
    // mean a new order; it has no effect on what a form already created has shown.
    static void opening(std::int32_t code, std::int16_t exitflag, std::int16_t cancelflag)
    {
        orderstockcode = code;
        orderexitflag = exitflag;
        ordercancelflag = cancelflag;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : notifier.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    /// The feed's new last price of 7203, once the board shows it.
    void pushlast(const std::string& price)
    {
        server.push("RSS|7203.T", "現在値", price);
        // Polls up to 40 times with 10 ms pauses, since the push arrives from the server at its
        // own time. A timeout is not reported here; the caller's check then fails. The price has
        // to be written as the cell shows it: the cell drops trailing zeros, so waiting for
        // 2510.50 would use up all the rounds.
        for (int i = 0; i < 40 && orderboard.kakaku_Text[pricelast].text() != price; ++i) {
            quoteboard.pollpushes();
            QThread::msleep(10);
        }
    }

    RecordingOrderLibrary library;
};

// Slots are tried upwards from 1 until one returns 0. Here slot 1 has no script and fails and slot
// 2 answers, which makes two calls.
TEST_F(DealFormTest, TheReadinessProbeFindsTheFirstAnsweringSlot)
{
    library.script(2, {0});
    opening(7203, 0, 0);
    deal_Form ready;
    EXPECT_EQ(ready.orderprogramslot(), 2);
    // -1 means ready and 0 not ready; the order button follows this value.
    EXPECT_EQ(orderprogramready, -1);
    EXPECT_TRUE(ready.oder_Command()->isEnabled());
    ASSERT_EQ(library.calls().size(), 2u);
    EXPECT_EQ(library.calls()[1][0], 0);
    // Field 16 carries the number of the slot that is called.
    EXPECT_EQ(library.calls()[1][16], 2);
    EXPECT_TRUE(notifier.shown().empty());

    // Drops the scripts and the recorded calls, so that no slot answers. The next form tries ten
    // slots and then gives one message.
    library.reset();
    deal_Form none;
    EXPECT_EQ(orderprogramready, 0);
    EXPECT_FALSE(none.oder_Command()->isEnabled());
    EXPECT_EQ(library.calls().size(), 10u);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（株ぽるおーとチェック）");

    // a program that is not set up is no message, whatever another window found before
    orderprogramready = -1;
    settings::orderlibrary_file = "missing.so";
    deal_Form missing;
    EXPECT_EQ(orderprogramready, 0);
    EXPECT_FALSE(missing.oder_Command()->isEnabled());
    // Still the one message from the form before: the missing library added none.
    EXPECT_EQ(notifier.shown().size(), 1u);
}

// The kind of order follows from both flags, and the code adds whether it is a future or a stock.
// The quantity frame and the positions frame exclude each other: an exit order shows the
// positions, the others the quantity. The term frame is open for the cancel order alone, the
// account frame for the stock but not for the future.
TEST_F(DealFormTest, TheKindOfOrderSetsCaptionEntriesAndFrames)
{
    struct Case {
        std::int32_t code;
        std::int16_t exitflag, cancelflag;
        QString caption, trade;
        bool quantityshown, positionsshown, termenabled, accountenabled;
    };
    const Case cases[] = {
        {1006, 0, 0, "株ぽるてむ（売買注文：新規注文）", "先物買い", true, false, false, false},
        {7203, 0, 0, "株ぽるてむ（売買注文：新規注文）", "現物買い", true, false, false, true},
        {7203, 1, 0, "株ぽるてむ（売買注文：返済注文）", "現物売り", false, true, false, true},
        {1006, 1, 0, "株ぽるてむ（売買注文：返済注文）", "先物売り", false, true, false, false},
        {7203, 0, 1, "株ぽるてむ（売買注文：キャンセル注文）", "キャンセル", true, false, true, true},
    };
    for (const Case& c : cases) {
        opening(c.code, c.exitflag, c.cancelflag);
        deal_Form form;
        EXPECT_EQ(form.windowTitle(), c.caption) << c.code;
        EXPECT_EQ(form.Trade_Combo()->currentText(), c.trade) << c.code;
        // isHidden is asked instead of isVisible because the form is not shown, and every widget
        // of such a window counts as not visible.
        EXPECT_EQ(!form.Frame4()->isHidden(), c.quantityshown) << c.code;
        EXPECT_EQ(!form.Frame24()->isHidden(), c.positionsshown) << c.code;
        EXPECT_EQ(form.Frame8()->isEnabled(), c.termenabled) << c.code;
        EXPECT_EQ(form.mgnMaturityCd_Option(0)->isChecked(), c.termenabled) << c.code;
        EXPECT_EQ(form.Frame10()->isEnabled(), c.accountenabled) << c.code;
        EXPECT_EQ(form.OrderPriceId_Combo()->currentText(), "現在値");
        EXPECT_TRUE(form.marketOrderKbn_Option(1)->isChecked());
        EXPECT_TRUE(form.accountCd_Option(1)->isChecked());
        EXPECT_EQ(form.Option_Combo()->currentIndex(), 2);
    }
    opening(7203, 1, 0);
    deal_Form exit;
    EXPECT_EQ(exit.Trade_Combo()->count(), 7);
    EXPECT_EQ(exit.meigaramei()->text(), QStringLiteral("銘柄7203"));
}

// A quantity has to be one to eight digits and nothing else, and then a multiple of the unit. With
// a unit of 1000, 1500 leaves 500 over and 500 is less than one unit; a comma, a point, nine
// digits or an empty entry fail the first check.
TEST_F(DealFormTest, QuantitiesThatAreNotWholeUnitsAreRefused)
{
    library.script(1, {0});
    opening(7203, 0, 0);
    deal_Form form;
    form.Form_Activate();
    ASSERT_TRUE(orderboard.boardlinked);
    // The unit comes from the feed when the window is activated; the division check and the
    // default quantity both depend on it.
    ASSERT_EQ(form.tangen_Label()->text(), "1000");
    const std::string digits = "数量は、半角数字８桁以内で入力して下さい。";
    const std::string units = "数量は、売買単位で割り切れる数値を入力して下さい。";
    struct Case {
        const char* quantity;
        std::string message;
    };
    for (const Case& c : {Case{"1500", units}, Case{"500", units}, Case{"123456789", digits}, Case{"1,000", digits},
                          Case{"1000.5", digits}, Case{"", digits}}) {
        notifier = {};
        form.orderValue_Text()->setText(QString::fromUtf8(c.quantity));
        form.oder_Command_Click();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.quantity;
        EXPECT_EQ(form.orderValue_Text()->text(), "1000") << "the entries return to their defaults";
        EXPECT_TRUE(form.oder_Command()->isEnabled());
    }
    EXPECT_EQ(library.calls().size(), 1u) << "only the readiness probe went over";
}

// Result 0 ends the order with a success message and puts the default quantity back. Result 2 is
// tried again, up to three calls in all; the other results end at once. After a failure the entry
// stays, so the user can send it again.
TEST_F(DealFormTest, TheOrderGoesOverFieldByFieldAndItsResultIsTold)
{
    struct Case {
        std::initializer_list<std::int32_t> results;
        std::size_t calls;
        std::string message;
        bool reset;
    };
    const Case cases[] = {
        {{0}, 1, "売買注文を「株ぽるおーと」に渡しました。", true},
        {{1}, 1, handoffmessage(1), false},
        {{2, 2, 2}, 3, handoffmessage(2), false},
        {{2, 0}, 2, "売買注文を「株ぽるおーと」に渡しました。", true},
        {{3}, 1, handoffmessage(3), false},
        {{7}, 1, handoffmessage(7), false},
    };
    for (const Case& c : cases) {
        library.reset();
        library.script(1, {2});  // the probe of slot 1 fails: slot 2 answers
        library.script(2, {0});
        notifier = {};
        opening(7203, 0, 0);
        deal_Form form;
        form.Form_Activate();
        ASSERT_EQ(form.orderprogramslot(), 2);
        // The result script for the order is set after the form has used up the answer to its
        // probe.
        library.script(2, c.results);
        form.orderValue_Text()->setText("3000");
        form.oder_Command_Click();
        const std::vector<Call> calls = library.calls();
        // The first two calls are the probes of slots 1 and 2, so the order starts at index 2.
        ASSERT_EQ(calls.size(), 2 + c.calls);
        // Field 8 holds the quantity in units, 3000 / 1000 = 3, and field 16 the slot found by the
        // probe. A repeated try has to send the same fields.
        const Call expected = {2, 0, 7203, 0, 0, 4, 0, 0, 3, 0, 0, 1, 1, 0, 0, 0, 2, 0};
        for (std::size_t i = 2; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i], expected);
        }
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(form.orderValue_Text()->text(), c.reset ? "1000" : "3000");
        EXPECT_TRUE(form.oder_Command()->isEnabled());
    }
}

// Moves the entries off their defaults so that a field filled from the wrong entry is noticed.
// Fields 0, 5, 6 and 10 carry the chosen index; field 8 is 5000 / 1000 = 5. The price choice is
// not sent as its index: entry 16 goes over as -8. Field 3 is 2 for a cancel order.
TEST_F(DealFormTest, EveryEntryReachesItsField)
{
    library.script(1, {0});
    opening(7203, 0, 1);
    deal_Form form;
    form.Form_Activate();
    form.Option_Combo()->setCurrentIndex(3);
    form.marketCd_Option(3)->setChecked(true);
    form.mgnMaturityCd_Option(1)->setChecked(true);
    form.OrderPriceId_Combo()->setCurrentIndex(16);
    form.execCondCd_Combo()->setCurrentIndex(4);
    form.marketOrderKbn_Option(0)->setChecked(true);
    form.accountCd_Option(0)->setChecked(true);
    form.orderValue_Text()->setText("5000");
    form.oder_Command_Click();
    ASSERT_EQ(library.calls().size(), 2u);
    // the cancel entry leaves field 4 as the readiness probe left it
    EXPECT_EQ(library.calls()[1], (Call{3, 0, 7203, 2, 0, 3, 1, 0, 5, -8, 4, 0, 0, 0, 0, 0, 1, 0}));
}

// The test types no quantity, and the order still goes over: field 8 is 1, one unit. Field 3 is 1
// for an exit order, and field 7 follows the index of OderDay2_Combo.
TEST_F(DealFormTest, AnExitOrderTakesTheDefaultQuantityUnchecked)
{
    library.script(1, {0});
    opening(7203, 1, 0);
    deal_Form form;
    form.Form_Activate();
    form.OderDay2_Combo()->setCurrentIndex(1);
    form.oder_Command_Click();
    ASSERT_EQ(library.calls().size(), 2u);
    EXPECT_EQ(library.calls()[1][3], 1);
    EXPECT_EQ(library.calls()[1][4], 1);  // 現物売り
    EXPECT_EQ(library.calls()[1][7], 1);
    EXPECT_EQ(library.calls()[1][8], 1);
}

TEST_F(DealFormTest, AnUnknownCodeOrAnUnreachableFeedClosesTheWindow)
{
    library.script(1, {0});
    opening(4444, 0, 0);
    deal_Form unknown;
    // Shown first, because the check that the window has closed would hold for a window that was
    // not opened.
    unknown.show();
    EXPECT_TRUE(unknown.meigaramei()->text().isEmpty());
    unknown.Form_Activate();
    EXPECT_EQ(messages(), std::vector<std::string>{"選択した銘柄コード（4444）は正しくありません。"});
    EXPECT_FALSE(unknown.isVisible());

    // a feed that is gone, and one that takes the link and never answers it
    linktimeouttenths = 2;
    const struct {
        const char* name;
        void (*fail)(testing::QuoteLoopbackServer&);
        const char* number;
    } feeds[] = {
        {"gone", [](testing::QuoteLoopbackServer& feed) { feed.goaway(); }, "エラー番号:282"},
        {"silent", [](testing::QuoteLoopbackServer& feed) { feed.silent("RSS|7203.T", "現在値"); }, "エラー番号:286"},
    };
    for (const auto& feed : feeds) {
        // Each case has a server of its own. It is declared before the form, so it is destroyed
        // after it.
        testing::QuoteLoopbackServer failing((temp / "feed" / (std::string(feed.name) + ".sock")).string());
        quoteboard.uselink(failing.path());
        // The feed is made to fail before the window is activated, since activation opens the
        // links.
        feed.fail(failing);
        notifier = {};
        opening(7203, 0, 0);
        deal_Form failed;
        failed.show();
        failed.Form_Activate();
        EXPECT_FALSE(orderboard.boardlinked) << feed.name;
        ASSERT_EQ(notifier.shown().size(), 1u) << feed.name;
        const std::string& text = notifier.shown()[0].text;
        // Searching backwards from position 0 can match at the start alone, so this tests how the
        // text begins; the error number is looked for anywhere in it.
        EXPECT_EQ(text.rfind("銘柄7203（7203）のリアルタイム株価を取得できる環境にありません。", 0), 0u) << feed.name;
        EXPECT_NE(text.find(feed.number), std::string::npos) << feed.name;
        EXPECT_EQ(orderboard.kakaku_Text[pricelast].link.mode(), 0) << feed.name;
        EXPECT_FALSE(failed.isVisible()) << feed.name;
    }
}

TEST_F(DealFormTest, TheBoardShowsLiveValues)
{
    library.script(1, {0});
    serveorderboard("RSS|7203.T");
    opening(7203, 0, 0);
    deal_Form form;
    form.show();
    form.Form_Activate();
    pushlast("2510");
    auto* last = form.findChild<QLineEdit*>("kakaku_Text3");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), "2510");
    // The pushed 2510 is higher than the price taken when the link was made, so the run of trades
    // gets one upward arrow.
    EXPECT_EQ(form.ayumi_Frame()->title(), "歩み(↑)");
    // A cell in the desktop's colours, the text box's face and text by their numbers (5, 8),
    // shows them as the quote board shows its own.
    orderboard.kakaku_Text[pricelast].setcolours(-2147483643, -2147483640);
    EXPECT_EQ(qarn::testing::drawnface(*last).name(), QApplication::palette().color(QPalette::Base).name());
    EXPECT_EQ(last->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    boardblink();
    qarn::testing::lookat("deal_form", form);
}

TEST_F(DealFormTest, AStockOnTheQuoteBoardTakesTheBoardsPreviousClose)
{
    quoterowcount = 1;
    // Summary rows count from 1. The close has to be in place before the form is activated, which
    // takes it over for row 1.
    summaryrows.reset(1);
    summaryrows[1].code = 7203;
    summaryrows[1].close = 2615.35f;
    library.script(1, {0});
    serveorderboard("RSS|7203.T");
    opening(7203, 0, 0);
    deal_Form form;
    form.show();
    form.Form_Activate();
    pushlast("2500");
    // 2500 - 2615.35 = -115.35. The close is a float held slightly above 2615.35, so the text is
    // right only after rounding, and both boards have to round alike.
    EXPECT_EQ(form.findChild<QLineEdit*>("kakaku_Text4")->text(), "-115.35");
    EXPECT_EQ(pricechangetext(2500, previousclose(1)), "-115.35") << "what the quote board shows";
}

}  // namespace
}  // namespace qarn::realtime
