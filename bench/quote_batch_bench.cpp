// One batch of the web download's first source without the network: the parse of a
// 50-stock quote page with the batch copies of the price and financial-data files and
// the append of the batch's lines, the price file half-way through a 4,000-stock run.
// Beside it its floor, measured in the same run: the batch copies and appends alone.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/eucjp_convert.h"
#include "download/quote_batches.h"
#include "download/web_download_state.h"
#include "download/web_pages.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "support/quote_batch_page.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int stocks = 50;
constexpr int linesbefore = 2000;

/// The yahoo folder with the batch page and the two run files of linesbefore lines each.
struct batchfolder {
    testing::TempFolder folder;
    std::string prices;
    std::string finance;

    batchfolder()
    {
        settings::appfolder = folder.path().string() + "/";
        std::filesystem::create_directories(folder / "yahoo");
        download::resetwebdownloadstate();
        std::vector<testing::quoteblock> blocks;
        for (int h = 1; h <= stocks; ++h) {
            const std::string code = std::to_string(2000 + h);
            download::downloadlist.push_back({code, "1", "\"銘柄" + std::to_string(h) + "\"", "50"});
            blocks.push_back({code});
        }
        (void)platform::writeFileAtomically(download::workfilepath("yahoodata.txt"),
                                            common::eucjptosjis(testing::quotebatchpage(blocks)));
        prices = "20261217\r\n";
        finance = "20261217\r\n";
        for (int line = 0; line < linesbefore; ++line) {
            prices += "1301,1,\"銘柄\",5000,5100,4900,5050,123.4,50\r\n";
            finance += "1301,1000000,10.5,-5.2,300,40.1,0,2.5,3,100\r\n";
        }
    }
    void reset(benchmark::State& state)
    {
        state.PauseTiming();
        // As the run leaves them: replaced, not yet flushed to disk.
        (void)platform::writeFileAtomically(download::workfilepath("YahooHtm.txt"), prices, platform::Lasting::bycaller);
        (void)platform::writeFileAtomically(download::workfilepath("ZaimuHtm.txt"), finance, platform::Lasting::bycaller);
        download::batchstart = 1;
        download::batchlast = stocks - 1;
        download::linecursor = 1;
        download::writtenlinecount = 0;
        state.ResumeTiming();
    }
};

void BM_QuoteBatchParse(benchmark::State& state)
{
    batchfolder batch;
    for (auto _ : state) {
        batch.reset(state);
        download::quotebatchparse();
    }
    if (download::writtenlinecount != stocks) {
        state.SkipWithError("the batch wrote the wrong number of lines");
    }
}

void BM_FloorBatchFiles(benchmark::State& state)
{
    batchfolder batch;
    std::string prices;
    std::string finance;
    for (int h = 1; h <= stocks; ++h) {
        prices += "2001,1,\"銘柄1\",5000,5100,4900,5050,123.4,50\r\n";
        finance += "2001,1000000,10.5,-5.2,300,40.1,0,2.5,3,100\r\n";
    }
    for (auto _ : state) {
        batch.reset(state);
        download::yahoofilecopy("YahooHtm.txt", "SaveYahooHtm.txt");
        download::yahoofilecopy("ZaimuHtm.txt", "SaveZaimuHtm.txt");
        download::yahoofileappend("YahooHtm.txt", prices);
        download::yahoofileappend("ZaimuHtm.txt", finance);
    }
}

BENCHMARK(BM_FloorBatchFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuoteBatchParse)->Unit(benchmark::kMillisecond);

}  // namespace
