// The trade journal as a user meets it: the main window started on a store whose journal
// holds a few trades, the journal window opened from the trade menu and its fee and tax
// dialogs opened from its buttons.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>

#include "settings/settings.h"
#include "store/trade_journal.h"
#include "support/journal_file.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"
#include "trades/fee_form.h"
#include "trades/tax_form.h"
#include "trades/torihiki_form.h"

namespace qarn::trades::testing {
namespace {

using ::qarn::testing::RecordBytes;

// Adds nothing to the main window's fixture; it gives these tests a suite name of their own.
class JournalRoad : public ::qarn::testing::MainWindowRoad {};

TEST_F(JournalRoad, TheTradeMenuShowsTheTradesAndTheFeeAndTaxDialogs)
{
    ::qarn::testing::writeBytes(home / "qarn.trn", RecordBytes().i16(0).i16(0).i32(1234).zeros(60).str());
    // The journal file has to be in place before this call, because the start-up reads it.
    start();
    EXPECT_EQ(settings::meisai_file, (home / "qarn.trn").string());
    EXPECT_EQ(store::cashbalance, 1234) << "the start-up loads the journal";
    // A cash buy sold in part, a short sale not bought back yet, an index option confirmed
    // provisionally.
    ::qarn::testing::tradejournalwrite(settings::meisai_file, 3000000, {{1, 2, store.date(200), 2, 1000, 1000, 1},
                                             {2, 1, store.date(240), 2, 1100, 400, 101},
                                             {2, 2, 0, 2, 0, 600, 101},
                                             {3, 1, store.date(210), 3, 2000, 500, 3},
                                             {4, 1, 0, 3, 0, 500, 103},
                                             {5, 1, store.date(220), 1, 105, 10, 1},
                                             {6, 1, -1, 1, 120, 10, 101}});
    // An ASSERT that fails inside the callback leaves only the callback. The flag is set near its
    // end, so the test also fails when the window never came or the callback stopped early.
    bool seen = false;
    // Registered before the menu item is chosen, since the item returns only when the modal window
    // has closed.
    onnextmodal([this, &seen](QWidget& modal) {
        auto* journal = qobject_cast<torihiki_Form*>(&modal);
        ASSERT_NE(journal, nullptr) << modal.metaObject()->className();
        // This is the cash written after the start, not the 1234 loaded by it.
        EXPECT_EQ(journal->moneytxt->text(), "3000000");
        EXPECT_EQ(journal->kaitxt[1]->text().trimmed(), "銘柄2");
        // The first trade's 1,000 shares are closed in two rows, 400 sold and 600 still open. The
        // journal opens on the last of them.
        EXPECT_EQ(journal->uritxt[4]->text(), "600") << "the last closing row";
        EXPECT_TRUE(journal->uribmeisaicmd->isEnabled());
        look("journal_cash_buy", journal);
        // Each click goes on to the next trade, so the order of the rows written above decides
        // what the checks below expect.
        journal->ameigaracmd->click();
        EXPECT_EQ(journal->uritxt[3]->text(), "2000") << "the short sale in the sell frame";
        look("journal_short_sale", journal);
        journal->ameigaracmd->click();
        EXPECT_EQ(journal->uritxt[3]->text(), "120") << "the option's own price";
        look("journal_option", journal);

        // Each dialog's callback is set just before the click that opens it, because the click
        // does not return while the dialog is shown. Both run nested inside the journal window's
        // own callback.
        onnextmodal([this](QWidget& dialog) {
            auto* fee = qobject_cast<fee_Form*>(&dialog);
            ASSERT_NE(fee, nullptr) << dialog.metaObject()->className();
            EXPECT_EQ(fee->Combo1->currentText(), "ＸＸ証券");
            look("fee_dialog", fee);
        });
        journal->fee_cmd->click();
        onnextmodal([this](QWidget& dialog) {
            auto* tax = qobject_cast<tax_Form*>(&dialog);
            ASSERT_NE(tax, nullptr) << dialog.metaObject()->className();
            look("tax_dialog", tax);
        });
        journal->tax_cmd->click();
        seen = true;
        // Closes the journal window, which lets the menu choice below return.
        journal->cancelcmd->click();
    });
    choose("qarn_trans");
    EXPECT_TRUE(seen);
    // Looking through the trades and cancelling leaves all seven rows in place.
    EXPECT_EQ(store::tradejournalcount, 7);
}

TEST_F(JournalRoad, AJournalThatBreaksTheTradeRulesIsReportedAndTheStartGoesOn)
{
    ::qarn::testing::tradejournalwrite((home / "qarn.trn").string(), 0, {{1, 1, 45300, 2, 1000, 1000, 1}});  // no closing row
    start();
    const auto& shown = notifier.shown();
    // The rest of the message is left open: rfind from position 0 finds the text only at the
    // start. Any message may match, since the start-up may show others as well.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& message) {
        return message.text.rfind("取引明細を処理できませんでした。", 0) == 0;
    }));
}

}  // namespace
}  // namespace qarn::trades::testing
