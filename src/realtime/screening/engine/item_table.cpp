/*
 * Binds each item name to the function that computes its value and finds it again by name. Small
 * adapters give accessors with differing parameters one common signature, so a table entry needs
 * just a name, a function pointer and the records read. A map built on the first lookup turns a
 * name into its 1-based position, and that position less one indexes the table.
 */
#include "realtime/screening/engine/item_table.h"

#include <unordered_map>

namespace qarn::realtime {

namespace {

template <float (*Accessor)(const itemscan&)>
float window(const itemscan& scan, previousdayvalues) { return Accessor(scan); }

template <float (*Accessor)(const itemscan&, float)>
float withclose(const itemscan& scan, previousdayvalues previous) { return Accessor(scan, previous.close); }

// The accessor takes the close by reference and may overwrite it; previous is this call's own
// copy, so the change ends here and the next item starts from the unchanged close.
template <float (*Accessor)(const itemscan&, float&)>
float withclosechanged(const itemscan& scan, previousdayvalues previous) { return Accessor(scan, previous.close); }

// Needs the previous high as well as the close, which the one-value adapters cannot pass. Both are
// floats, so swapped arguments would still compile.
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

constexpr itemrecords pricesalone{};
// The flags stand in the order book, quotes. They must cover what the accessor reads, since
// callers use them to leave out records that no shown item needs.
constexpr itemrecords book{true, false};
constexpr itemrecords quotes{false, true};

}  // namespace

// The order carries meaning: 前日比 is entry 8, so its number is 8, its index and ranking code 7.
// Moving or inserting an entry shifts the codes of those after it.
const std::array<realitem, realitemcount> realitems = {{
    {"始値", &window<&realitemopen>, pricesalone},
    {"高値", &window<&realitemhigh>, pricesalone},
    {"安値", &window<&realitemlow>, pricesalone},
    {"現在値", &withclose<&realitemcurrent>, pricesalone},
    {"出来高", &window<&realitemvolume>, pricesalone},
    {"価格ﾃｨｯｸ", &window<&realitempriceticks>, quotes},
    {"出来高ﾃｨｯｸ", &window<&realitemvolumeticks>, quotes},
    {"前日比", &withclosechanged<&realitemchange>, pricesalone},
    {"前日比率", &withclosechanged<&realitemchangerate>, pricesalone},
    {"価格変動幅", &window<&realitemrange>, pricesalone},
    {"価格変動率", &withclose<&realitemrangerate>, pricesalone},
    {"上ひげ率", &withclose<&realitemuppershadow>, pricesalone},
    {"下ひげ率", &withclose<&realitemlowershadow>, pricesalone},
    {"上窓あけ率", &gapup, pricesalone},
    {"下窓あけ率", &gapdown, pricesalone},
    {"売気配数量", &window<&realitemaskqty>, book},
    {"売気配合計", &window<&realitemasktotal>, book},
    {"買気配数量", &window<&realitembidqty>, book},
    {"買気配合計", &window<&realitembidtotal>, book},
    {"気配数量比", &window<&realitemqtydiff>, book},
    {"気配数量率", &window<&realitemqtyrate>, book},
    {"気配合計比", &window<&realitemtotaldiff>, book},
    {"気配合計率", &window<&realitemtotalrate>, book},
    {"売気配値", &window<&realitemaskprice>, quotes},
    {"売気配現在比", &withclosechanged<&realitemaskdiff>, quotes},
    {"売気配現在率", &withclosechanged<&realitemaskrate>, quotes},
    {"買気配値", &window<&realitembidprice>, quotes},
    {"買気配現在比", &withclosechanged<&realitembiddiff>, quotes},
    {"買気配現在率", &withclosechanged<&realitembidrate>, quotes},
    {"前日始値", &previousday<&previousdayvalues::open>, pricesalone},
    {"前日高値", &previousday<&previousdayvalues::high>, pricesalone},
    {"前日安値", &previousday<&previousdayvalues::low>, pricesalone},
    {"前日終値", &previousday<&previousdayvalues::close>, pricesalone},
    {"前日出来高", &previousday<&previousdayvalues::volume>, pricesalone},
}};

std::optional<int> realitemnumber(std::string_view name)
{
    // Looked up for every shown item at each hit of a run: by name rather than along the list.
    static const std::unordered_map<std::string_view, int> numbers = [] {
        std::unordered_map<std::string_view, int> byname;
        for (int k = realitemcount; k >= 1; --k) {
            byname[realitems[static_cast<std::size_t>(k - 1)].name] = k;  // the first of a name holds
        }
        return byname;
    }();
    // The match is exact: 価格ﾃｨｯｸ with its half-width kana is not found under a full-width
    // spelling.
    const auto found = numbers.find(name);
    return found == numbers.end() ? std::nullopt : std::optional<int>(found->second);
}

float realitemvalue(std::string_view name, const itemscan& scan, const previousdayvalues& previous)
{
    const auto number = realitemnumber(name);
    // The 0 for an unknown name looks the same as an item whose value is 0; realitemnumber tells
    // them apart.
    return number ? realitems[static_cast<std::size_t>(*number - 1)].accessor(scan, previous) : 0;
}

}  // namespace qarn::realtime
