#include "download/price_convert.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "download/price_file.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::download {

namespace {

enum column { codecolumn, opencolumn, highcolumn, lowcolumn, closecolumn, volumecolumn };

/// A conversion that stops: its message.
struct convertfailure {
    std::string text;
};

std::string separatorof(int choice)
{
    switch (choice) {
    case 1:
        return "\t";
    case 2:
        return " ";
    default:
        return ",";
    }
}

/// A price field as it is written: without grouping commas when it is a number, else "0".
std::string pricefield(const std::string& field)
{
    return platform::isNumeric(field) ? common::charremove(field, ",") : std::string("0");
}

/// The converted line of a source line, or nothing when its stock is not written.
std::optional<std::string> convertedline(const conversionchoice& choice, const std::string& line, int number,
                                         double divisor)
{
    common::TextParts fields = common::textsplit(line, separatorof(choice.separator));
    auto field = [&](column c) {
        int n = choice.columns[static_cast<std::size_t>(c)];
        return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[n] : std::string();
    };
    std::string codefield = field(codecolumn);
    if (common::textlength(codefield) < 4) {
        throw convertfailure{atline("株価フォーマットが違います。", number, line)};
    }
    std::string code = common::textleft(codefield, 4);
    int listing = 0;
    std::string name;
    if (code == choice.nikkeicode) {
        code = "1001";
        listing = 1;
        name = "日経平均株価";
    }
    std::optional<double> codenumber = platform::parseNumber(code);
    std::optional<std::int32_t> codevalue = codenumber ? platform::toInt32(*codenumber) : std::nullopt;
    if (!codevalue) {
        throw convertfailure{atline("銘柄コードが数字ではありません。", number, line)};
    }
    if (name.empty()) {
        if (store::secondstockselect(*codevalue) == -999) {
            listing = 3;
            name = "未登録銘柄";
        } else {
            const store::stockmasterrecord& stock = store::stockmaster[store::secondstockindex];
            listing = stock.listingcode;
            name = store::shortname(stock.companyname);
        }
    }

    std::string volumetext = field(volumecolumn);
    std::optional<double> volume = platform::parseNumber(volumetext);
    std::string close = field(closecolumn);
    if (!platform::isNumeric(close) || !volume || (*volume == 0 && *codevalue >= 1300)) {
        close = "0";
    }
    std::string volumefield = "0";
    if (volume) {
        std::optional<platform::Money> money = platform::moneyFromDouble(*volume / divisor);
        if (!money) {
            throw convertfailure{atline("出来高が大きすぎます。", number, line)};
        }
        volumefield = platform::formatNumber(platform::moneyToDouble(*money));
    }
    if (*codevalue < 1000) {
        listing = 9;
    }
    if (choice.otheronly) {
        listing = 3;
    }
    if (listing < 1 || listing > 3) {
        return std::nullopt;
    }
    return code + "," + std::to_string(listing) + ",\"" + name + "\"," + pricefield(field(opencolumn)) + "," +
           pricefield(field(highcolumn)) + "," + pricefield(field(lowcolumn)) + "," + pricefield(close) + "," +
           volumefield;
}

std::string convertedfile(const conversionchoice& choice)
{
    std::optional<platform::DateTime> date = platform::parseDate(choice.datadate);
    if (!date) {
        throw convertfailure{"データ日付が正しくありません。（" + choice.datadate + "）"};
    }
    std::optional<std::string> bytes = platform::readFileBytes(choice.sourcepath);
    if (!bytes) {
        // The file that could not be read, or, with the box left empty, that none was named.
        const std::string named = choice.sourcepath.empty() ? "元のファイルが指定されていません" : choice.sourcepath;
        throw convertfailure{"元のファイルが開けません。（" + named + "）"};
    }
    std::optional<double> unit = platform::parseNumber(choice.volumeunit);
    double divisor = unit && *unit == 1000 ? 1 : 1000;
    std::string text = platform::formatDateCompact(*date) + "\r\n";
    std::vector<std::string> lines = common::textlines(*bytes);
    if (lines.size() < static_cast<std::size_t>(std::max(choice.firstline, 1))) {
        throw convertfailure{"元のファイルに株価の行がありません。（" + choice.sourcepath + "）"};
    }
    for (std::size_t n = static_cast<std::size_t>(std::max(choice.firstline, 1)); n <= lines.size(); ++n) {
        std::string line = platform::utf8FromCp932Replacing(lines[n - 1]);
        if (std::optional<std::string> converted = convertedline(choice, line, static_cast<int>(n), divisor)) {
            text += *converted + "\r\n";
        }
    }
    return text;
}

}  // namespace

bool pricefileconvert(const conversionchoice& choice)
{
    std::string path = settings::appfolder + "Raravido.txt";
    std::string failure;
    try {
        platform::WriteResult written =
            platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(convertedfile(choice)));
        if (written) {
            platform::notifier().message(platform::programtitle, "株価変換が終了しました。",
                                         platform::MessageIcon::Information);
            return true;
        }
        failure = written.reason();
    } catch (const convertfailure& fault) {
        failure = fault.text;
    }
    platform::notifier().message(platform::programtitle, failure, platform::MessageIcon::Error);
    return false;
}

}  // namespace qarn::download
