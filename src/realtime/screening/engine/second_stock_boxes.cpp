#include "realtime/screening/engine/second_stock_boxes.h"

#include <cmath>

#include "common/text_split.h"
#include "formula/minute/minute_accessors.h"
#include "platform/numbers.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

namespace {

bool knowncode(const std::string& part)
{
    auto code = platform::parseNumber(part);
    if (!code) {
        return false;
    }
    auto whole = platform::toInt32(std::fabs(*code));
    return whole && store::stocklookup(*whole) != -999;
}

void label7plain()
{
    screeningwindow.secondstockcaption = "第二銘柄コード：";
    screeningwindow.secondstockcolour = 0;
}

}  // namespace

std::string secondstockboxtext()
{
    const auto& options = settings::realtimesettings;
    return options.RssAnalysisMeigaraCode2x + "," + options.RssAnalysisMeigaraCode2;
}

std::string secondstockpicked(std::int32_t picked)
{
    if (picked != 0) {
        settings::realtimesettings.RssAnalysisMeigaraCode2 = std::to_string(picked);
    }
    return secondstockboxtext();
}

std::string secondstockboxleft(const std::string& text)
{
    common::TextParts parts = common::textsplit(text, ",");
    parts.resize(std::max<std::size_t>(parts.size(), 2));
    if (knowncode(parts[1]) && knowncode(parts[2])) {
        settings::realtimesettings.RssAnalysisMeigaraCode2x = parts[1];
        settings::realtimesettings.RssAnalysisMeigaraCode2 = parts[2];
    }
    label7plain();
    return secondstockboxtext();
}

label7look label7() { return {screeningwindow.secondstockcaption, screeningwindow.secondstockcolour}; }

std::string limitpricedefault()
{
    switch (settings::realtimesettings.AutoDealTradeType_Option) {
    case 2:
    case 4:
        return "0";
    default:
        return "9999999";
    }
}

std::string limitpricedoubleclick()
{
    const double second = std::fabs(platform::parseNumber(settings::realtimesettings.RssAnalysisMeigaraCode2).value_or(0));
    const auto series = second == 1005 || second == 1006 ? store::MinuteSeries::second : store::MinuteSeries::base;
    const auto found = formula::closepriceminute(*screeningwindow.context, series, 0, -999);
    if (!found || found->close == -999) {
        return limitpricedefault();
    }
    return platform::formatSingle(found->close);
}

std::string limitpriceleft(const std::string& text)
{
    const std::string shown = platform::isNumeric(text) ? text : limitpricedefault();
    screeningwindow.context->inputs.screeninglimitprice = platform::parseNumber(shown).value_or(0);
    return shown;
}

}  // namespace qarn::realtime
