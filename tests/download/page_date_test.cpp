/*
 * Runs a table of cells through download::pagedate and compares each result with the expected date
 * or, for a cell that must be refused, with an empty optional.
 */
#include <gtest/gtest.h>

#include "download/page_reading.h"
#include "platform/dates.h"

namespace qarn::testing {
namespace {

// A cell counts only as a whole: 20245年6月3日 must not pass by losing a digit, nor Junio by matching
// Jun. Blanks, tabs and line ends around a date don't matter.
TEST(PageDate, ReadsTheDateCellsOfThePagesAndNothingElse)
{
    struct Case {
        std::string cell;
        std::optional<platform::DateTime> date;
    };
    const platform::DateTime june3 = platform::dateSerial(2024, 6, 3);
    const Case cases[] = {
        {"2024/06/03", june3},
        {" 2024年6月3日 ", june3},
        {"2024年06月03日", june3},
        {"June 3, 2024", june3},
        {"\tJun. 3, 2024\r\n", june3},
        {"Jun 03, 2024", june3},
        {"2024年13月3日", std::nullopt},
        {"2024年6月3", std::nullopt},
        {"20245年6月3日", std::nullopt},
        {"Ju 3, 2024", std::nullopt},
        {"Junio 3, 2024", std::nullopt},
        {"June 3 2024", std::nullopt},
        {"June 3, 20245", std::nullopt},
        {"", std::nullopt},
        // A huge cell neither overflows the stack nor takes long.
        {std::string(30000, ' '), std::nullopt},
        {std::string(30000, ' ') + "2024年6月3日" + std::string(30000, ' '), june3},
        {std::string(100000, 'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        // The message shows 40 bytes at most, as cells run to 100000 characters.
        EXPECT_EQ(download::pagedate(c.cell), c.date) << c.cell.substr(0, 40);
    }
}

}  // namespace
}  // namespace qarn::testing
