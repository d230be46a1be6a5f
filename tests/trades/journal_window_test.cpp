// The journal window driven as the user drives it: entering, confirming and deleting
// trades, each change checked against the journal file byte for byte.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "journal_window_fixture.h"
#include "trades/journal_edit.h"
#include "trades/torihiki_form.h"

namespace qarn::trades::testing {
namespace {

using platform::Answer;

// Shared steps for the tests that change the journal. They fill the boxes and call the window's
// handlers directly, so an answer must be queued before the handler that asks for it runs. An
// accepted entry adds two rows, the opening trade and an open closing row with date 0 and price 0.
// Confirming later fills that closing row in, or splits it when fewer shares are given.
class JournalWindowEditTest : public JournalWindowTest {
protected:
    /// Types a trade into "新規取引" and presses "ＯＫ", answering Yes to the question.
    void tradeenter(torihiki_Form& form, std::int32_t code, const char* price, const char* shares, int kind)
    {
        // Ten bars before the newest one, so an opening row and a closing row confirmed at the
        // newest bar carry different dates in the file.
        form.torihikitxt[0]->setText(QString::fromStdString(platform::formatDate(store.date(20))));
        form.torihikitxt[1]->setText(QString::number(code));
        form.torihikitxt[2]->setText(price);
        form.torihikitxt[3]->setText(shares);
        // The box counts from 0 and the file from 1: index 0 is stored as tradekind 1, and its
        // closing row as 101.
        form.torihikiCombo->setCurrentIndex(kind);
        // The question is asked and answered inside the click below, so the answer has to be
        // waiting already.
        notifier.queueAnswer(Answer::Yes);
        form.torihikicmd_Click(1);
    }

    /// One cash buy of 1,000 shares of 1302 at 1,000, entered into an empty journal.
    void cashbuyenter(torihiki_Form& form)
    {
        // Loading comes first: it reads the journal and sets up the boxes that the entry then
        // fills.
        form.Form_Load();
        tradeenter(form, 1302, "1000", "1000", 0);
    }
};

// The trade costs 1,000 x 1,000 = 1,000,000 plus 11,500 commission and 575 tax, so the cash goes
// from 0 to -1,012,075. The file then holds two rows, and the last trade number is 2 because the
// closing row takes a number of its own.
TEST_F(JournalWindowEditTest, AnEmptyJournalLeavesOnlyTheEntryAndOkEntersACashBuy)
{
    torihiki_Form form;
    form.Form_Load();
    for (QPushButton* button : {form.kaibmeisaicmd, form.kaiameisaicmd, form.kaiupdatecmd, form.uribmeisaicmd,
                                form.uriameisaicmd, form.uriupdatecmd, form.ameigaracmd, form.bmeigaracmd}) {
        EXPECT_FALSE(button->isEnabled());
    }
    // The fee window is modal and holds up the call that opens it. The timer must therefore be set
    // first; it fires inside the modal window's own event loop and closes it.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    form.fee_cmd_Click();  // closed at once: nothing to redraw
    tradeenter(form, 1302, "1000", "1000", 0);

    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "取引明細書（1302：銘柄2 ）を追加しますか？");
    // The closing row keeps the fixture's defaults of date 0 and price 0, which mark it as open,
    // while the window shows it at the newest close.
    EXPECT_EQ(journalbytes(), journalfile(2, 2, -1012075,
                                          {{.tradedate = store.date(20), .price = 1000},
                                           {.tradeno = 2, .tradekind = 101}}));
    // Rows are counted from 1, and the current trade is known by its opening row, not its closing
    // row.
    EXPECT_EQ(currenttraderow, 1);
    EXPECT_EQ(textof(form.kaitxt[7]), "1012075");
    EXPECT_EQ(textof(form.moneytxt), "-1012075");
    EXPECT_EQ(textof(form.uritxt[3]), "1100") << "the open row at the newest close";
    EXPECT_TRUE(form.uriupdatecmd->isEnabled());
    EXPECT_TRUE(form.torihikitxt[1]->text().isEmpty()) << "the entry is cleared";
    EXPECT_EQ(form.torihikiCombo->currentIndex(), -1);
}

// Both refusals happen before anything is stored, but they treat the entry differently: missing
// data leaves the typed boxes as they are and colours the empty one, while a wrong kind of option
// trade clears the entry.
TEST_F(JournalWindowEditTest, MissingEntriesAreMarkedAndOptionsMustBeCashBuys)
{
    torihiki_Form form;
    form.Form_Load();
    form.torihikitxt[1]->setText("1302");
    form.torihikicmd_Click(1);
    EXPECT_EQ(lastmessage(), "取引データが入力されていません。");
    EXPECT_EQ(colourof(form.torihikitxt[0]), QColor(255, 255, 192));
    EXPECT_EQ(textof(form.torihikitxt[1]), "1302") << "the entries stay";

    // Index 1 is the second kind in the list; code 1001 is taken as an option and is accepted only
    // with index 0.
    tradeenter(form, 1001, "105", "2", 1);
    EXPECT_EQ(lastmessage(), "オプション取引は買い（現物）を選択して下さい。");
    EXPECT_TRUE(form.torihikitxt[1]->text().isEmpty());
    EXPECT_EQ(store::tradejournalcount, 0);
}

// With withholding chosen, the sale brings in 1,074,330 and the cash ends at -1,012,075 +
// 1,074,330 = 62,255. That is also the gain shown in the last checked box, since the journal
// started with no cash.
TEST_F(JournalWindowEditTest, ConfirmingInFullBooksTheValuationAndStoresTheChosenMethod)
{
    torihiki_Form form;
    cashbuyenter(form);
    // Answers are used in the order they are queued: first whether to confirm, then the tax
    // method. Yes to the second stores taxmethod 0, No stores 1.
    notifier.queueAnswer(Answer::Yes);  // 確定しますか
    notifier.queueAnswer(Answer::Yes);  // 源泉分離課税
    form.uriupdatecmd_Click();
    // 1,100,000 less 12,400 commission, 620 and 1,100 taxes and the 11,550 transfer tax.
    EXPECT_EQ(journalbytes(), journalfile(2, 2, -1012075 + 1074330,
                                          {{.tradedate = store.date(20), .price = 1000},
                                           {.tradeno = 2, .tradedate = store.date(30), .price = 1100,
                                            .tradekind = 101, .taxmethod = 0}}));
    // A confirmed row can't be confirmed again, which would book its proceeds twice.
    EXPECT_FALSE(form.uriupdatecmd->isEnabled());
    EXPECT_EQ(colourof(form.uritxt[0]), QColor(0, 255, 255));
    EXPECT_EQ(textof(form.uritxt[11]), "62255");
}

// 400 shares at 1,100 are 440,000, less 5,060 commission, 253 and 440 taxes: 434,247. Under the
// declared method the tax on the gain is booked too. 400 shares cost 404,830 to buy, so the gain
// is 29,417 and its tax 1,765 + 5,883 = 7,648, which leaves the 426,599 added to the cash.
TEST_F(JournalWindowEditTest, ConfirmingPartSplitsTheRowAndShowsTheRest)
{
    torihiki_Form form;
    cashbuyenter(form);
    // Fewer shares than the open row holds is what asks for a split.
    form.uritxt[4]->setText("400");
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::No);  // 申告分離課税
    form.uriupdatecmd_Click();
    // The count grows to 3 but the last trade number stays 2, because both closing rows share
    // trade number 2 and differ in localno. The opening row's localno holds the number of closing
    // rows, here 2.
    EXPECT_EQ(journalbytes(), journalfile(3, 2, -1012075 + 426599,
                                          {{.localno = 2, .tradedate = store.date(20), .price = 1000},
                                           {.tradeno = 2, .tradedate = store.date(30), .price = 1100,
                                            .shares = 400, .tradekind = 101},
                                           {.tradeno = 2, .localno = 2, .shares = 600, .tradekind = 101}}));
    // The window moves on to the open remainder, so a second confirmation would take the 600
    // shares and not the 400 already booked.
    EXPECT_EQ(currentlocalno, 2);
    EXPECT_EQ(textof(form.uritxt[4]), "600");
    EXPECT_TRUE(form.uribmeisaicmd->isEnabled());
    form.closingrowstep(-1);
    EXPECT_EQ(textof(form.uritxt[4]), "400");
}

// The share count is checked only after both questions, so both queued answers must be used up
// even though nothing is stored. The box is cleared and the file stays the same byte for byte.
TEST_F(JournalWindowEditTest, TooManySharesAsksTheMethodFirstThenStoresNothing)
{
    torihiki_Form form;
    cashbuyenter(form);
    const std::string before = journalbytes();
    form.uritxt[4]->setText("1200");
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::Yes);
    form.uriupdatecmd_Click();
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
    EXPECT_EQ(lastmessage(), "株数が多すぎます。");
    EXPECT_TRUE(form.uritxt[4]->text().isEmpty());
    EXPECT_EQ(journalbytes(), before);
}

// A provisional confirmation writes the date as -1 and leaves the cash alone; the final one writes
// the real date and books the proceeds of 210,000 - 8,400 - 420 - 10 = 201,170. The row therefore
// passes through three dates: 0 open, -1 provisional, then the day of the sale.
TEST_F(JournalWindowEditTest, AnOptionIsConfirmedProvisionallyThenFinallyBookingTheCashOnce)
{
    torihiki_Form form;
    form.Form_Load();
    tradeenter(form, 1001, "105", "2", 0);
    // 210,000 with 8,400 commission, 420 consumption tax and 10 option tax.
    const StoredRow opening{.tradedate = store.date(20), .code = 1001, .price = 105, .shares = 2};
    EXPECT_EQ(journalbytes(), journalfile(2, 2, -218830,
                                          {opening, {.tradeno = 2, .code = 1001, .price = 105, .shares = 2,
                                                     .tradekind = 101}}));
    notifier.queueAnswer(Answer::Yes);
    // For an option the second question is whether the confirmation is provisional, and not which
    // tax method to use; the stored taxmethod stays 1.
    notifier.queueAnswer(Answer::Yes);  // 仮確定ですか
    form.uriupdatecmd_Click();
    EXPECT_EQ(journalbytes(), journalfile(2, 2, -218830,
                                          {opening, {.tradeno = 2, .tradedate = -1, .code = 1001, .price = 105,
                                                     .shares = 2, .tradekind = 101}}));
    EXPECT_EQ(colourof(form.uritxt[3]), QColor(255, 0, 255));
    // The form is never shown in this test, so isVisible would be false for every box. isVisibleTo
    // tells whether the box would appear if the form did.
    EXPECT_FALSE(form.uritxt[8]->isVisibleTo(&form)) << "no transfer tax on an option";

    notifier.queueAnswer(Answer::Yes);
    // No to the provisional question makes the confirmation final.
    notifier.queueAnswer(Answer::No);
    form.uriupdatecmd_Click();
    EXPECT_EQ(journalbytes(), journalfile(2, 2, -218830 + 201170,
                                          {opening, {.tradeno = 2, .tradedate = store.date(30), .code = 1001,
                                                     .price = 105, .shares = 2, .tradekind = 101}}));
}

// The 10 contracts become 4 provisional and 6 open, then the 4 become 2 confirmed and 2 left over.
// The left-over row is put in between, so the row of 6 moves from localno 2 to 3 and the opening
// row's count rises to 3.
TEST_F(JournalWindowEditTest, ConfirmingPartOfAnEarlierProvisionalRowRenumbersTheLaterClosingRows)
{
    torihiki_Form form;
    form.Form_Load();
    tradeenter(form, 1001, "105", "10", 0);
    form.uritxt[4]->setText("4");
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::Yes);  // 仮確定ですか: 4 provisional, 6 open
    form.uriupdatecmd_Click();
    // After the first split the window shows the open 6; one step back reaches the provisional 4.
    form.closingrowstep(-1);
    ASSERT_EQ(currentlocalno, 1);
    form.uritxt[4]->setText("2");
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::No);  // confirmed for good: 2 of the 4
    form.uriupdatecmd_Click();
    // Bought for 1,093,627 (1,050,000, 41,500 commission, 2,075 and 52 taxes); 2 contracts
    // sold for 201,170.
    EXPECT_EQ(journalbytes(),
              journalfile(4, 2, -1093627 + 201170,
                          {{.localno = 3, .tradedate = store.date(20), .code = 1001, .price = 105, .shares = 10},
                           {.tradeno = 2, .tradedate = store.date(30), .code = 1001, .price = 105, .shares = 2,
                            .tradekind = 101},
                           {.tradeno = 2, .localno = 2, .code = 1001, .price = 105, .shares = 2, .tradekind = 101},
                           {.tradeno = 2, .localno = 3, .code = 1001, .price = 105, .shares = 6, .tradekind = 101}}));
    EXPECT_EQ(currentlocalno, 2);
}

// Deleting removes the opening row together with its closing row and leaves the cash at 777. The
// later trade moves up from rows 5 and 6 to 3 and 4 and its numbers drop by two, as does the last
// trade number.
TEST_F(JournalWindowEditTest, DeletingRenumbersTheLaterTradeAndDeletingTheLastClosesTheWindow)
{
    journalwrite(journalfile(6, 6, 777,
                             {{.tradedate = store.date(20), .price = 1000},
                              {.tradeno = 2, .tradekind = 101},
                              {.tradeno = 3, .tradedate = store.date(21), .price = 900, .shares = 500},
                              {.tradeno = 4, .shares = 500, .tradekind = 101},
                              {.tradeno = 5, .tradedate = store.date(22), .price = 800, .tradekind = 2,
                               .taxmethod = 0, .feetable = 2},
                              {.tradeno = 6, .tradekind = 102, .taxmethod = 0, .feetable = 2}}));
    {
        torihiki_Form form;
        form.Form_Load();
        // Steps to the second trade, whose opening row is row 3, so that the deletion has a trade
        // before it and one after it.
        form.ameigaracmd_Click();
        EXPECT_EQ(currenttraderow, 3);
        notifier.queueAnswer(Answer::Yes);
        form.Image1_Click();
        EXPECT_EQ(notifier.shown().back().text, "取引明細書（1302：銘柄2 ）を削除しますか？");
        // Header and rows are 68 bytes each, so the header and four rows end at 5 * 68 = 340. What
        // follows is taken from the file itself: the test fixes the counted rows and leaves the
        // bytes behind them open.
        EXPECT_EQ(journalbytes(),
                  journalfile(4, 4, 777,
                              {{.tradedate = store.date(20), .price = 1000},
                               {.tradeno = 2, .tradekind = 101},
                               {.tradeno = 3, .tradedate = store.date(22), .price = 800, .tradekind = 2,
                                .taxmethod = 0, .feetable = 2},
                               {.tradeno = 4, .tradekind = 102, .taxmethod = 0, .feetable = 2}}) +
                      journalbytes().substr(5 * 68));
        EXPECT_EQ(currenttraderow, 1);
        EXPECT_EQ(textof(form.kaitxt[3]), "1000");
    }

    // The journal lives in globals that outlast the first window; they are emptied so that the
    // next load starts from the file written below.
    journalforget();
    const std::string one = journalfile(2, 2, 777, {{.tradedate = store.date(20), .price = 1000},
                                                    {.tradeno = 2, .tradekind = 101}});
    journalwrite(one);
    torihiki_Form form;
    form.Form_Load();
    notifier.queueAnswer(Answer::Yes);
    form.Image1_Click();
    EXPECT_EQ(lastmessage(), "すべての取引明細を削除しました。");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The count says no rows; the rows stay behind it, the cash as it was.
    EXPECT_EQ(journalbytes(), ::qarn::testing::RecordBytes().i16(0).i16(0).i32(777).zeros(60).str() + one.substr(68));

    // Opened again on the emptied journal, the fee and tax windows come and go with no row to
    // draw again, though the deleted trade was the current one.
    torihiki_Form again;
    again.Form_Load();
    for (const auto press : {&torihiki_Form::fee_cmd_Click, &torihiki_Form::tax_cmd_Click}) {
        // A single-shot timer fires once, so each of the two modal windows needs its own, set
        // before the window opens.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        (again.*press)();
    }
    EXPECT_EQ(textof(again.kaitxt[3]), "");
    EXPECT_FALSE(again.kaiupdatecmd->isEnabled());
}

// Three refusals, each of which must leave the counted rows, the cash and the numbers as they
// were: trade numbers past 16 bits, cash past 32 bits, and a price too large for the money type.
TEST_F(JournalWindowEditTest, ChangesThatWouldOverflowTheFileAreRefused)
{
    // A new trade takes two numbers, 32,767 and 32,768, and the second is past the largest 16-bit
    // value. The cash would overflow as well, but the full journal is what gets reported.
    journalwrite(journalfile(2, 32766, -2147000000, {{.tradedate = store.date(20), .price = 1000},
                                                      {.tradeno = 2, .tradekind = 101}}));
    const std::string full = journalbytes();
    torihiki_Form form;
    form.Form_Load();
    tradeenter(form, 1302, "1000", "1000", 0);
    EXPECT_EQ(lastmessage(), journalfullmessage);
    EXPECT_EQ(journalbytes(), full);

    // Now the numbers fit and the cash doesn't: -2,147,000,000 - 1,012,075 is below the 32-bit
    // minimum of -2,147,483,648.
    journalwrite(journalfile(2, 2, -2147000000, {{.tradedate = store.date(20), .price = 1000},
                                                  {.tradeno = 2, .tradekind = 101}}));
    const std::string poor = journalbytes();
    journalforget();
    torihiki_Form again;
    again.Form_Load();
    tradeenter(again, 1302, "1000", "1000", 0);
    EXPECT_EQ(lastmessage(), amounttoolargemessage);
    EXPECT_EQ(store::tradejournalcount, 2);
    EXPECT_EQ(store::cashbalance, -2147000000);
    // Compares only the length of the earlier file, so bytes behind the counted rows don't matter
    // here.
    EXPECT_EQ(journalbytes().substr(0, poor.size()), poor) << "the count and its rows as they were";

    // A price past what money holds, entered and confirmed.
    journalwrite(journalfile(2, 2, 0, {{.tradedate = store.date(20), .price = 1000}, {.tradeno = 2, .tradekind = 101}}));
    const std::string one = journalbytes();
    journalforget();
    torihiki_Form third;
    third.Form_Load();
    tradeenter(third, 1302, "100000000000000000000", "1000", 0);
    EXPECT_EQ(lastmessage(), amounttoolargemessage);
    EXPECT_EQ(store::tradejournalcount, 2);
    EXPECT_EQ(journalbytes().substr(0, one.size()), one);
    // The same price as a sale price: both questions are answered first, then the amount is
    // refused and the closing row must still be open, with date 0.
    third.uritxt[3]->setText("100000000000000000000");
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::Yes);
    third.uriupdatecmd_Click();
    EXPECT_EQ(lastmessage(), amounttoolargemessage);
    EXPECT_EQ(store::tradejournal[2].tradedate, 0);
    EXPECT_EQ(store::cashbalance, 0);
    EXPECT_EQ(journalbytes().substr(0, one.size()), one);
}

// The entry itself is valid and passes the question; it fails at the write. Count, last number and
// cash must then go back to their values before the entry, or a later save would store a trade the
// user was told had failed.
TEST_F(JournalWindowEditTest, AFailedWriteIsReportedAndTheJournalInMemoryStaysAsStored)
{
    torihiki_Form form;
    form.Form_Load();
    std::filesystem::create_directory(folder / "blocked");  // no file can replace a folder
    // Changed after loading, so that only the save meets the folder.
    settings::meisai_file = (folder / "blocked").string();
    tradeenter(form, 1302, "1000", "1000", 0);
    EXPECT_EQ(lastmessage(), "取引明細ファイル（" + settings::meisai_file + "）に書き込めませんでした。");
    EXPECT_EQ(store::tradejournalcount, 0);
    EXPECT_EQ(store::tradejournallastno, 0);
    EXPECT_EQ(store::cashbalance, 0);
}

// Three rows pass the load, because the first trade is complete and is the one on show. The broken
// one is met only on stepping to it.
TEST_F(JournalWindowTest, AJournalThatBreaksTheTradeRulesIsReportedNotFatal)
{
    journalwrite(journalfile(3, 4, 0, {{.tradedate = store.date(20), .price = 1000},
                                       {.tradeno = 2, .tradekind = 101},
                                       {.tradeno = 3, .tradedate = store.date(21), .price = 900}}));
    torihiki_Form form;
    form.Form_Load();
    ASSERT_TRUE(form.ameigaracmd->isEnabled());
    // Goes through the button's own signal, as a user's press does, and not straight to the
    // handler as in the other tests.
    form.ameigaracmd->click();  // trade 2 has no closing row
    EXPECT_EQ(notifier.shown().back().icon, platform::MessageIcon::Error);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // the beginning of the message and leaves the rest free.
    EXPECT_EQ(notifier.shown().back().text.rfind("取引明細を処理できませんでした。", 0), 0u);
}

// ---- Browsing, boxes and the cash -------------------------------------------------------------

TEST_F(JournalWindowTest, RowsShowInTheirFramesWithTheirStates)
{
    journalwrite(journalfile(6, 4, 0,
                             {{.localno = 3, .tradedate = store.date(20), .price = 1000, .shares = 900},
                              {.tradeno = 2, .tradedate = store.date(25), .price = 1200, .shares = 300, .tradekind = 101},
                              {.tradeno = 2, .localno = 2, .shares = 300, .tradekind = 101},
                              {.tradeno = 2, .localno = 3, .shares = 300, .tradekind = 101},
                              {.tradeno = 3, .tradedate = store.date(21), .price = 900, .tradekind = 3},
                              {.tradeno = 4, .tradekind = 103}}));
    torihiki_Form form;
    form.Form_Load();
    EXPECT_EQ(textof(form.kaitxt[0]), platform::formatDate(store.date(20)));
    EXPECT_TRUE(form.kaitxt[0]->isReadOnly());
    EXPECT_EQ(colourof(form.kaitxt[3]), QColor(0, 255, 255));
    EXPECT_EQ(currentlocalno, 3) << "the last closing row";
    EXPECT_FALSE(form.uriameisaicmd->isEnabled());
    EXPECT_TRUE(form.uribmeisaicmd->isEnabled());
    EXPECT_FALSE(form.bmeigaracmd->isEnabled());
    EXPECT_TRUE(form.ameigaracmd->isEnabled());
    EXPECT_FALSE(form.uritxt[0]->isReadOnly());
    // The file holds date 0 for this open row; the box offers the newest bar's date in its place.
    EXPECT_EQ(textof(form.uritxt[0]), platform::formatDate(store.date(30)));

    form.ameigaracmd_Click();  // a short sale: sold in the sell frame, bought back in the buy frame
    // The first trade takes one opening and three closing rows, so the second one starts at row 5.
    EXPECT_EQ(currenttraderow, 5);
    EXPECT_EQ(textof(form.uritxt[3]), "900");
    EXPECT_EQ(textof(form.kaitxt[3]), "1100");
    EXPECT_TRUE(form.kaiupdatecmd->isEnabled());
    EXPECT_FALSE(form.optzeitxt->isVisibleTo(&form));
    EXPECT_TRUE(form.bmeigaracmd->isEnabled());
    EXPECT_FALSE(form.ameigaracmd->isEnabled());
    form.bmeigaracmd_Click();
    EXPECT_EQ(currenttraderow, 1);
}

// Setting the text by code moves no focus, so each case calls the leave handler itself. A date is
// rewritten in full form, while text that is no date or number empties the box. The code case also
// fills the name label that is checked after the loop.
TEST_F(JournalWindowTest, TheEditingRulesOfTheBoxes)
{
    torihiki_Form form;
    form.Form_Load();
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {form.torihikitxt[0], "2024/1/5", "2024/01/05"},
        {form.torihikitxt[0], "あした", ""},
        {form.torihikitxt[3], "12a", ""},
        {form.torihikitxt[3], "1200", "1200"},
        {form.torihikitxt[2], "250.5", "250.5"},
        {form.torihikitxt[1], "1302", "1302"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->setText(c.typed);
        form.boxleave(c.box);
        EXPECT_EQ(textof(c.box), c.kept);
    }
    EXPECT_EQ(form.meigaralbl->text(), "銘柄2");
    form.torihikitxt[1]->setText("9999");
    form.boxleave(form.torihikitxt[1]);
    EXPECT_EQ(lastmessage(), "銘柄コード：9999が見つかりません。");
    EXPECT_TRUE(form.torihikitxt[1]->text().isEmpty());
    EXPECT_TRUE(form.meigaralbl->text().isEmpty());
}

// A double click opens the calendar only on a box that can be edited. The opening row's date is
// locked and stays; the open closing row's date is emptied when the calendar is closed without a
// pick.
TEST_F(JournalWindowTest, LockedBoxesIgnoreTheirEventsAndTheCalendarCanBeLeftWithoutAPick)
{
    journalwrite(journalfile(2, 2, 0, {{.tradedate = store.date(20), .price = 1000}, {.tradeno = 2, .tradekind = 101}}));
    torihiki_Form form;
    form.Form_Load();
    const std::string date = textof(form.kaitxt[0]);
    int opened = 0;
    // Looks for a modal window before closing it, because on the locked box none may have opened
    // when the timer fires.
    auto closemodal = [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++opened;
            modal->close();
        }
    };
    QTimer::singleShot(0, closemodal);
    form.boxdoubleclick(form.kaitxt[0]);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(textof(form.kaitxt[0]), date);
    // Lets the first timer fire now, with no window open. Left waiting, it would go off inside the
    // calendar opened below.
    QApplication::processEvents();

    QTimer::singleShot(0, closemodal);
    form.boxdoubleclick(form.uritxt[0]);
    EXPECT_EQ(opened, 1) << "the calendar of an open row";
    EXPECT_TRUE(form.uritxt[0]->text().isEmpty());
}

TEST_F(JournalWindowTest, TheCashBoxAsksBeforeItChangesTheBalance)
{
    journalwrite(journalfile(2, 2, 5000, {{.tradedate = store.date(20), .price = 1000}, {.tradeno = 2, .tradekind = 101}}));
    const std::string stored = journalbytes();
    torihiki_Form form;
    form.Form_Load();
    ASSERT_TRUE(form.moneytxt->isReadOnly());
    form.moneytxt_DblClick();
    EXPECT_FALSE(form.moneytxt->isReadOnly());
    form.moneytxt_LostFocus();
    EXPECT_TRUE(notifier.shown().empty()) << "the same amount asks nothing";

    // No answer means that no question may be asked: text that is no number just brings back the
    // old amount. The accepted change comes last, because the earlier cases expect a balance of
    // 5,000.
    const struct {
        const char* typed;
        std::optional<Answer> answer;
        const char* shown;
        std::int32_t cash;
    } cases[] = {{"8000", Answer::No, "5000", 5000}, {"ばつ", std::nullopt, "5000", 5000}, {"8000", Answer::Yes, "8000", 8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form.moneytxt_DblClick();
        form.moneytxt->setText(c.typed);
        if (c.answer) {
            notifier.queueAnswer(*c.answer);
        }
        form.moneytxt_LostFocus();
        // Shows that the question was really asked in the cases that queued an answer.
        EXPECT_EQ(notifier.unusedAnswers(), 0u);
        EXPECT_EQ(textof(form.moneytxt), c.shown);
        EXPECT_EQ(store::cashbalance, c.cash);
        EXPECT_TRUE(form.moneytxt->isReadOnly());
        EXPECT_EQ(colourof(form.moneytxt), QColor(0, 255, 0));
    }
    EXPECT_EQ(notifier.shown().back().text, "現金の金額が変更されています。\n変更しますか？");
    EXPECT_EQ(journalbytes(), stored) << "written at the next save";
    form.cancelcmd_Click();
    // The cash is the 4 bytes after the two 16-bit counts of the header, so it starts at byte 4.
    // Closing the window is what saves it.
    EXPECT_EQ(journalbytes().substr(4, 4), ::qarn::testing::RecordBytes().i32(8000).str());
}

TEST_F(JournalWindowTest, PrintIsWithdrawnAndTheCheckBoxSetsTheTradeTimeSettings)
{
    torihiki_Form form;
    form.Form_Load();
    form.printcmd_Click();
    form.printcmd_Click();
    ASSERT_EQ(notifier.shown().size(), 2u);
    EXPECT_EQ(notifier.shown()[1].text, "印刷機能は、中止しました。");
    EXPECT_EQ(tradetimesettings, 1);
    form.tax_chk->setChecked(false);
    // setChecked doesn't emit the clicked signal, so the handler is called by hand to pass the new
    // state on to the setting.
    form.tax_chk_Click();
    EXPECT_EQ(tradetimesettings, 0);
}

}  // namespace
}  // namespace qarn::trades::testing
