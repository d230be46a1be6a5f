#include "download/opri_codes.h"

#include "common/text_split.h"
#include "common/text_units.h"
#include "download/download_tables.h"
#include "download/price_file.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

/// True for a field of exactly four characters that reads as a number.
bool fourdigitcode(std::string_view field)
{
    return common::textlength(field) == 4 && platform::isNumeric(field);
}

}  // namespace

void opricodelistload()
{
    opricodelist.clear();
    opricodecount = 0;
    std::string path = settings::systemfolder + "qarnopri.txt";
    if (!platform::fileExists(path)) {
        return;
    }
    for (const std::string& line : readtextlines(path)) {
        common::TextParts parts = common::textsplit(line, ",");
        if (fourdigitcode(parts[1])) {
            auto code = platform::parseNumber(parts[1]);
            opricodelist.push_back({static_cast<std::int32_t>(*code), 0});
            ++opricodecount;
        }
    }
}

int opricodemarked(std::int32_t code)
{
    for (int r = 1; r <= opricodecount; ++r) {
        if (opricodelist[r].code == code) {
            return opricodelist[r].marked == -1 ? -1 : 0;
        }
    }
    return 0;
}

int opricodemark(std::int32_t code, std::string_view price, int mode)
{
    if (nottraded(price) || mode != 3) {
        return 0;
    }
    for (int r = 1; r <= opricodecount; ++r) {
        if (opricodelist[r].code == code) {
            opricodelist[r].marked = -1;
            break;
        }
    }
    return -1;
}

}  // namespace qarn::download
