#include "maintenance/list_prints.h"

#include <vector>

#include "common/text_split.h"
#include "maintenance/price_edits.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

void addedlistprint()
{
    std::string text;
    for (int i = 1; i <= store::addedcount; ++i) {
        text += std::to_string(store::addedlist[i].code) + "," + common::textbeforeblank(store::addedlist[i].name) + "\r\n";
    }
    textfileappend(settings::appfolder + "追加銘柄.txt", text);
}

std::optional<std::string> duplicatelisting()
{
    const std::string input = settings::appfolder + "qarndata2.csv";
    if (!platform::readFileBytes(input)) {
        return "ファイルが見つかりません。（" + input + "）";
    }
    bool marked = false;     // the stock has had a line of market 1 or 2
    bool firstseen = false;  // its first market-3 line has been seen
    std::string previous;
    std::string text;
    for (const std::string& line : textfileutf8lines(input)) {
        const common::TextParts parts = common::textsplit(line, ",");
        const std::string field2 = parts.contains(2) ? parts[2] : std::string();
        const double market = platform::isNumeric(field2) ? platform::parseNumber(field2).value_or(0) : 0;
        if (market == 1 || market == 2) {
            marked = true;
        } else if (parts[1] != previous) {
            marked = false;
            firstseen = false;
        }
        if (market == 3 && !marked) {
            if (firstseen) {
                text += parts[1] + "," + field2 + "," + (parts.contains(3) ? parts[3] : std::string()) + "\r\n";
            }
            firstseen = true;
        }
        previous = parts[1];
    }
    textfileappend(settings::appfolder + "その他市場二重銘柄.txt", text);
    return std::nullopt;
}

}  // namespace qarn::maintenance
