/*
 * Checks how the chart steps from the current stock to a neighbour under orders A to F. A small
 * stock master and a kana index are built first; the tests then ask for the neighbouring row, for
 * the order that a setting and list kind select, and for the full step that opens a stock through
 * the host. The current row lives in the shared store, so it is set before each step.
 */
#include <gtest/gtest.h>

#include "chart/stock_stepping.h"
#include "commands_fixture.h"

namespace qarn::chart::testing {
namespace {

// Rows 2 to 8; market and sector chosen so every order has a different neighbour.
class NormalSteps : public CommandsTest {
protected:
    NormalSteps()
    {
        // Each row is code, market, sector. The index below copies codes out of this table, so it
        // has to be filled first.
        stockmasterset({{1301, 1, 10}, {1302, 2, 10}, {1303, 1, 20}, {1304, 1, 10}, {1305, 2, 20}, {1306, 1, 20}, {1307, 2, 10}});
        // Kana order: 1305, 1301, 1307, 1303, 1302 (1304 and 1306 are not in the index).
        const std::vector<std::pair<std::string, int>> kana = {
            {"ｱ", 6}, {"ｲ", 2}, {"ｳ", 8}, {"ｴ", 4}, {"ｵ", 3}};
        store::kanaindex.reset(kana.size());
        for (std::size_t i = 0; i < kana.size(); ++i) {
            // Index rows count from 1, hence the shift from the zero-based loop; each points to a
            // master row, so "ｱ" with 6 is stock 1305.
            store::kanaindexrecord& r = store::kanaindex[static_cast<int>(i) + 1];
            r.reading = kana[i].first;
            r.masterindex = static_cast<std::int16_t>(kana[i].second);
            r.code = store::stockmaster[kana[i].second].code;
        }
        store::kanaindexcount = static_cast<int>(kana.size());
    }

    std::optional<std::int32_t> neighbour(std::int32_t code, int direction, steporder order)
    {
        // Codes run without gaps from row 2, so 1301 gives 2 and 1307 gives 8. A fixture with gaps
        // in its codes would break this.
        store::currentstockindex = static_cast<int>(code - 1299);
        const std::optional<int> row = normalstepneighbour(direction, order);
        if (!row) {
            return std::nullopt;
        }
        return store::stockmaster[*row].code;
    }
};

TEST_F(NormalSteps, OrdersChooseTheirNeighbours)
{
    struct Case {
        const char* name;
        std::int32_t from;
        int direction;
        steporder order;
        std::optional<std::int32_t> to;
    };
    // A follows master rows, B keeps the market, E the sector, F both; C and D follow the kana
    // index, D within one market. For D, 1301 going forward passes 1307 (market 2) and lands on
    // 1303 (market 1).
    const Case cases[] = {
        {"A next", 1301, 1, steporder::A, 1302},
        {"A at the last", 1307, 1, steporder::A, std::nullopt},
        {"A at the first", 1301, -1, steporder::A, std::nullopt},
        {"B same market", 1301, 1, steporder::B, 1303},
        {"B back", 1307, -1, steporder::B, 1305},
        {"B none left", 1306, 1, steporder::B, std::nullopt},
        {"E same sector", 1302, 1, steporder::E, 1304},
        {"F market and sector", 1301, 1, steporder::F, 1304},
        {"F only a half match at the end", 1304, 1, steporder::F, std::nullopt},
        {"C kana next", 1301, 1, steporder::C, 1307},
        {"C kana last row", 1302, 1, steporder::C, std::nullopt},
        {"C kana row 1 back", 1305, -1, steporder::C, std::nullopt},
        {"D kana same market", 1301, 1, steporder::D, 1303},
        {"D reaches the last row", 1307, 1, steporder::D, 1302},
        {"D skips other markets going back", 1302, -1, steporder::D, 1307},
        {"D reaches row 1 going back", 1307, -1, steporder::D, 1305},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(neighbour(c.from, c.direction, c.order), c.to) << c.name;
    }
}

TEST_F(NormalSteps, SettingAndListKindChooseTheOrder)
{
    EXPECT_EQ(normalsteporder(0, 5), steporder::A);
    EXPECT_EQ(normalsteporder(2, 0), steporder::C);
    // Under setting 3 the list kind decides: 5 gives F, 6 gives no order.
    EXPECT_EQ(normalsteporder(3, 5), steporder::F);
    EXPECT_EQ(normalsteporder(3, 6), std::nullopt);
}

TEST_F(NormalSteps, StepOpensTheNeighbourAndClearsTheListDate)
{
    settings::movetype_defalt = 3;
    // Starts non-zero so that the clearing can be seen.
    chartstate.listentrydate = 5;
    store::currentstockindex = 2;
    normalstep(1, 5);  // from an industry list of one market: F
    EXPECT_EQ(chartstate.listentrydate, 0);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].code, 1304);
    // Row 5 is 1304. Later rows match it by market alone (1306) or sector alone (1307), so F finds
    // nothing.
    store::currentstockindex = 5;
    normalstep(1, 5);
    EXPECT_EQ(host.opened.size(), 1u);  // no such stock: nothing, no message
    EXPECT_TRUE(notes.shown().empty());
}

}  // namespace
}  // namespace qarn::chart::testing
