#include "realtime/screening/engine/item_table.h"

namespace qarn::realtime {

namespace {

template <float (*Accessor)(const itemscan&)>
float window(const itemscan& scan, previousdayvalues) { return Accessor(scan); }

template <float (*Accessor)(const itemscan&, float)>
float withclose(const itemscan& scan, previousdayvalues previous) { return Accessor(scan, previous.close); }

template <float (*Accessor)(const itemscan&, float&)>
float withclosechanged(const itemscan& scan, previousdayvalues previous) { return Accessor(scan, previous.close); }

float gapup(const itemscan& scan, previousdayvalues previous)
{
    return realitemgapup(scan, previous.high, previous.close);
}

float gapdown(const itemscan& scan, previousdayvalues previous)
{
    return realitemgapdown(scan, previous.low, previous.close);
}

template <float previousdayvalues::*Field>
float previousday(const itemscan&, previousdayvalues previous) { return previous.*Field; }

}  // namespace

const std::array<realitem, realitemcount> realitems = {{
    {"始値", &window<&realitemopen>},
    {"高値", &window<&realitemhigh>},
    {"安値", &window<&realitemlow>},
    {"現在値", &withclose<&realitemcurrent>},
    {"出来高", &window<&realitemvolume>},
    {"価格ﾃｨｯｸ", &window<&realitempriceticks>},
    {"出来高ﾃｨｯｸ", &window<&realitemvolumeticks>},
    {"前日比", &withclosechanged<&realitemchange>},
    {"前日比率", &withclosechanged<&realitemchangerate>},
    {"価格変動幅", &window<&realitemrange>},
    {"価格変動率", &withclose<&realitemrangerate>},
    {"上ひげ率", &withclose<&realitemuppershadow>},
    {"下ひげ率", &withclose<&realitemlowershadow>},
    {"上窓あけ率", &gapup},
    {"下窓あけ率", &gapdown},
    {"売気配数量", &window<&realitemaskqty>},
    {"売気配合計", &window<&realitemasktotal>},
    {"買気配数量", &window<&realitembidqty>},
    {"買気配合計", &window<&realitembidtotal>},
    {"気配数量比", &window<&realitemqtydiff>},
    {"気配数量率", &window<&realitemqtyrate>},
    {"気配合計比", &window<&realitemtotaldiff>},
    {"気配合計率", &window<&realitemtotalrate>},
    {"売気配値", &window<&realitemaskprice>},
    {"売気配現在比", &withclosechanged<&realitemaskdiff>},
    {"売気配現在率", &withclosechanged<&realitemaskrate>},
    {"買気配値", &window<&realitembidprice>},
    {"買気配現在比", &withclosechanged<&realitembiddiff>},
    {"買気配現在率", &withclosechanged<&realitembidrate>},
    {"前日始値", &previousday<&previousdayvalues::open>},
    {"前日高値", &previousday<&previousdayvalues::high>},
    {"前日安値", &previousday<&previousdayvalues::low>},
    {"前日終値", &previousday<&previousdayvalues::close>},
    {"前日出来高", &previousday<&previousdayvalues::volume>},
}};

std::optional<int> realitemnumber(std::string_view name)
{
    for (int k = 0; k < realitemcount; ++k) {
        if (realitems[static_cast<std::size_t>(k)].name == name) {
            return k + 1;
        }
    }
    return std::nullopt;
}

float realitemvalue(std::string_view name, const itemscan& scan, const previousdayvalues& previous)
{
    const auto number = realitemnumber(name);
    return number ? realitems[static_cast<std::size_t>(*number - 1)].accessor(scan, previous) : 0;
}

}  // namespace qarn::realtime
