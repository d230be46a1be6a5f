#pragma once
// The journal window over a store of three stocks whose stock 2 (code 1302) closed its
// newest day at 1,100, the journal file in the store's folder, the clock the day after
// the newest bar and a scripted notifier.

#include <QApplication>
#include <QLineEdit>

#include <initializer_list>
#include <string>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/test_application.h"
#include "trades_fixture.h"

namespace qarn::trades::testing {

/// A row as the journal file must hold it.
struct StoredRow {
    std::int16_t tradeno = 1;
    std::int16_t localno = 1;
    platform::DateTime tradedate = 0;
    std::int32_t code = 1302;
    float price = 0;
    float shares = 1000;
    std::int16_t tradekind = 1;
    std::int16_t taxmethod = 1;
    std::int16_t feetable = 1;
};

class JournalWindowTest : public TradesTest {
protected:
    JournalWindowTest()
    {
        store.stocks(3).days(30).setday(2, 30, {1000, 1150, 990, 1100, 5000}).setday(1, 30, {30000, 30000, 30000, 30000, 1}).open();
        clock.set(store.date(30) + 1);
        settings::meisai_file = (folder / "qarn.trn").string();
    }

    /// The journal file's bytes for these rows, their names and newest prices as the
    /// store gives them.
    std::string journalfile(std::int16_t count, std::int16_t lastno, std::int32_t cash,
                            std::initializer_list<StoredRow> rows) const
    {
        ::qarn::testing::RecordBytes bytes;
        bytes.i16(count).i16(lastno).i32(cash).zeros(60);
        for (const StoredRow& r : rows) {
            const int stock = r.code == 1001 ? 1 : r.code - 1300;
            bytes.i16(r.tradeno).i16(r.localno).f64(r.tradedate).i32(r.code).text("銘柄" + std::to_string(stock), 16)
                .f32(r.price).f32(r.shares).i16(r.tradekind).f64(store.date(30))
                .f32(store.stored(stock, 30).close).i16(r.taxmethod).i16(r.feetable).zeros(10);
        }
        return bytes.str();
    }
    /// As at a new start: no journal in memory, no trade on show.
    static void journalforget()
    {
        store::tradejournal.clear();
        store::tradejournalcount = 0;
        resettradestate();
    }
    std::string journalbytes() const { return ::qarn::testing::readBytes(folder / "qarn.trn"); }
    void journalwrite(const std::string& bytes) const { ::qarn::testing::writeBytes(folder / "qarn.trn", bytes); }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }
    static std::string textof(const QLineEdit* box) { return box->text().toStdString(); }
    static QColor colourof(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

    QApplication& application = ::qarn::testing::testApplication();
    ::qarn::testing::TempFolder folder;
    ::qarn::testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    platform::FixedClock clock{0};
};

}  // namespace qarn::trades::testing
