// One batch tick of the intraday polling without the network: the parse of a 50-stock
// quote page and the 50 minute and daily stores, on a minute file and a daily block file
// of 4,000 records; beside it its floor, measured in the same run: the page read with read()
// and each stock's minute and daily record read and written back in place.

#include <benchmark/benchmark.h>

#include "plain_io.h"
#include "download/polling_tables.h"
#include "download/quote_parsing.h"
#include "download/quote_stores.h"
#include "platform/encoding.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/minute_files.h"
#include "store/system_tables.h"
#include "support/quote_page_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int records = 4000;
constexpr int stocks = 50;

/// The stock of batch entry h: code 1300 + h at data slot 80 h.
int slotof(int h) { return 80 * h; }

/// The minute file and block file of 4,000 records and the page of the 50 stocks.
struct pollingfiles {
    testing::TempFolder folder;
    std::string page = (folder / "dailydata.txt").string();

    pollingfiles()
    {
        const std::string path = folder.path().string() + "/";
        settings::systemfolder = settings::minutefolder = settings::pricefolder = path;
        settings::minutefilecount = 1;
        store::masterheader.lastblockfile = 1;
        store::masterheader.daysinlastblock = 50;
        platform::RecordFile minutes(store::minutefilepath(path, 1, ".dat"), store::minuterecordlength,
                                     platform::FileAccess::write);
        const platform::Bytes empty = store::emptyminutepricerecord();
        for (int record = 1; record <= records; ++record) {
            minutes.write(record, empty);
        }
        platform::replaceFile(store::dailyblockpath(1), store::emptydailyblockfile(records));
        download::resetpollingtables();
        std::vector<testing::QuoteFixture> quotes;
        for (int h = 1; h <= stocks; ++h) {
            const std::string code = std::to_string(1300 + h);
            download::pollinglist.push_back({code, "1", "\"銘柄" + std::to_string(h) + "\""});
            quotes.push_back({.code = code, .time = "10:" + std::to_string(10 + h % 40)});
        }
        testing::writeBytes(folder / "dailydata.txt", platform::cp932FromUtf8(testing::labelpage(quotes)));
    }
};

void BM_PollingBatchTick(benchmark::State& state)
{
    pollingfiles files;
    for (auto _ : state) {
        download::resumeline = 1;
        for (int h = 1; h <= stocks; ++h) {
            download::quotelabelparsebatch(h);
            download::minuteslotupdate(slotof(h));
            download::todaybarupdate(slotof(h));
        }
    }
}
BENCHMARK(BM_PollingBatchTick)->Unit(benchmark::kMillisecond);

void BM_PollingBatchTickFloor(benchmark::State& state)
{
    pollingfiles files;
    const std::string minutes = store::minutefilepath(settings::minutefolder, 1, ".dat");
    const std::string days = store::dailyblockpath(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::readplain({files.page}));
        for (int h = 1; h <= stocks; ++h) {
            const auto record = static_cast<std::int64_t>(slotof(h) - 1);
            bench::rewriteplain(minutes, record * static_cast<std::int64_t>(store::minuterecordlength), store::minuterecordlength);
            bench::rewriteplain(days, record * static_cast<std::int64_t>(store::dailyblockrecordlength), store::dailyblockrecordlength);
        }
    }
}
BENCHMARK(BM_PollingBatchTickFloor)->Unit(benchmark::kMillisecond);

}  // namespace
