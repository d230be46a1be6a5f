/*
 * Checks what is typed into an item's parameter fields and builds the item text from them.
 * fieldcheck handles one field as the user leaves it and keeps, rewrites or empties it. itemtext
 * goes over the fields again through firstunconverted, which tests conversion but no ranges, and
 * unconvertedfield names the field that failed there. Both stages rest on the same tests for
 * words, dates and 16-bit numbers. The item table is found through one shared pointer that
 * ItemTableScope swaps, with the catalogue as the fallback.
 */
#include "analysis/editor/item_parameters.h"

#include "analysis/editor/item_catalogue.h"

#include <algorithm>

#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::analysis {

namespace {

// Returns a reference to the static pointer so that ItemTableScope can assign through it. Null
// means that no table is installed; the pointer does not own the table.
const ItemTable*& installed()
{
    static const ItemTable* current = nullptr;
    return current;
}

bool startswith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

const std::vector<std::string>& namedwords()
{
    // Built once, on first use: 3 leads times (2 sides with 3 numbers, plus 7 dates) makes 3 * 13
    // = 39 words.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all;
        for (const char* lead : {"", "w", "m"}) {
            for (const char* side : {"simulationbuy", "simulationsell"}) {
                for (int i = 1; i <= 3; ++i) {
                    all.push_back(lead + std::string(side) + std::to_string(i));
                }
            }
            for (int i = 1; i <= 7; ++i) {
                all.push_back(lead + std::string("analysisdate") + std::to_string(i));
            }
        }
        return all;
    }();
    return words;
}

// dailyanalysisinterval9 only in the last field of a 分足 item that is not one of these.
bool takesinterval9(std::string_view chosenname)
{
    if (!startswith(chosenname, "分足")) {
        return false;
    }
    for (std::string_view refused : {"分足時刻", "分足日付", "分足日時", "分足分析", "分足レンジ"}) {
        if (startswith(chosenname, refused)) {
            return false;
        }
    }
    return true;
}

// Gives nothing both for text that is no number and for a number outside 16 bits, so callers treat
// the two alike.
std::optional<std::int16_t> toparameter(std::string_view text)
{
    const auto number = platform::parseNumber(text);
    return number ? platform::toInt16(*number) : std::nullopt;
}

}  // namespace

RangeTest anyvalue()
{
    return [](int, const ParameterTexts&) { return true; };
}

// The bounds are captured by value because the returned test is called after this function has
// ended.
RangeTest between(int low, int high)
{
    return [low, high](int value, const ParameterTexts&) { return value >= low && value <= high; };
}

RangeTest atmost(int high)
{
    return [high](int value, const ParameterTexts&) { return value <= high; };
}

RangeTest atleast(int low)
{
    return [low](int value, const ParameterTexts&) { return value >= low; };
}

RangeTest zeroorbetween(int low, int high)
{
    return [low, high](int value, const ParameterTexts&) { return value == 0 || (value >= low && value <= high); };
}

RangeTest atmostfield(int k)
{
    // A lead field still empty, or holding a word, gives no bound (it is not checked again
    // when the lead is filled in later).
    return [k](int value, const ParameterTexts& fields) {
        // The bound is read anew at each check: with "25" in field 1, a test made with k = 1
        // passes 25 and refuses 26.
        const std::optional<std::int16_t> bound = toparameter(fields[static_cast<std::size_t>(k - 1)]);
        return !bound || value <= *bound;
    };
}

const ItemTable& itemtable()
{
    const ItemTable* current = installed();
    return current != nullptr ? *current : catalogueitems();
}

// previous_ is set before the body replaces the pointer. Just the address is kept, so the table
// must outlive the scope, and nested scopes must end in reverse order, or the wrong table is
// restored.
ItemTableScope::ItemTableScope(const ItemTable& table) : previous_(installed()) { installed() = &table; }

ItemTableScope::~ItemTableScope() { installed() = previous_; }

bool isnamedword(std::string_view text)
{
    const auto& words = namedwords();
    return std::find(words.begin(), words.end(), text) != words.end();
}

bool hasleadingword(std::string_view text)
{
    if (startswith(text, "buyselltime") || startswith(text, "tcurrentday")) {
        return true;
    }
    for (std::string_view stem : {"dailyanalysistime", "dailyanalysisinterval"}) {
        // The size test comes first so that the index stays within the text. One digit from 1 to 9
        // after the stem is enough; what follows it is not looked at.
        if (startswith(text, stem) && text.size() > stem.size() && text[stem.size()] >= '1' &&
            text[stem.size()] <= '9') {
            return true;
        }
    }
    return false;
}

bool readsasdateortime(std::string_view text)
{
    return !platform::isNumeric(text) && (platform::parseDate(text) || platform::parseTime(text));
}

std::string fieldcheck(int k, const ParameterTexts& fields, int parmcount, std::string_view chosenname,
                       const ItemEntry* entry)
{
    const std::string& text = fields[static_cast<std::size_t>(k - 1)];
    // The variable words pass in the last field alone. In an earlier field they fall through to
    // the number test and come back as "".
    const bool last = parmcount == k;
    if (last && isnamedword(text)) {
        return text;
    }
    if (last && hasleadingword(text)) {
        // The conditional covers the whole || expression: a text that does not begin with
        // dailyanalysisinterval9 is kept for any item.
        return !startswith(text, "dailyanalysisinterval9") || takesinterval9(chosenname) ? text : "";
    }
    const bool dateortime = readsasdateortime(text);
    if (dateortime && entry != nullptr && entry->timetextinlastfieldonly && !last) {
        return "";
    }
    // Returns before the entry and its range are looked at, so these items keep a date or time
    // that the rule above has not refused.
    if (dateortime && startswith(chosenname, "分足時刻")) {
        return text;
    }
    // A number beyond the 16-bit range counts as no number.
    const std::optional<std::int16_t> number = dateortime ? std::nullopt : toparameter(text);
    if (!number && !dateortime) {
        return "";
    }
    // A date or time is tested as 0: between(1, 10) refuses it, zeroorbetween(1, 10) passes it.
    const int value = number ? *number : 0;
    if (entry == nullptr || k > entry->parmcount()) {
        return "";
    }
    // The range test gets a copy in which this field already has its rewritten number, "6" for a
    // typed "5.6", so it sees the text that will be kept.
    ParameterTexts checked = fields;
    checked[static_cast<std::size_t>(k - 1)] = number ? std::to_string(*number) : text;
    const RangeTest& range = entry->parameters[static_cast<std::size_t>(k - 1)].range;
    // A parameter without a range test accepts the value; calling an empty std::function would
    // throw.
    if (range && !range(value, checked)) {
        return "";
    }
    return checked[static_cast<std::size_t>(k - 1)];
}

namespace {

/// The first field that does not convert, in 項目確定's order, or 0.
int firstunconverted(std::string_view chosenname, int parmcount, const ParameterTexts& fields)
{
    // Limits the count to the four fields, since it is used as an array index below.
    const int n = std::clamp(parmcount, 0, 4);
    if (n == 0) {
        return 0;
    }
    const std::string& last = fields[static_cast<std::size_t>(n - 1)];
    if (!isnamedword(last) && !hasleadingword(last) && !readsasdateortime(last) && !toparameter(last)) {
        return n;
    }
    const bool minutetime = n == 3 && startswith(chosenname, "分足時刻");
    // For a 分足時刻 item with three parameters the loop starts at 3 and k < n fails at once, so its
    // fields 1 and 2 are not tested and may hold a time. Otherwise each field before the last must
    // be a 16-bit number.
    for (int k = minutetime ? 3 : 1; k < n; ++k) {
        if (!toparameter(fields[static_cast<std::size_t>(k - 1)])) {
            return k;
        }
    }
    return 0;
}

}  // namespace

int unconvertedfield(std::string_view chosenname, int parmcount, const ParameterTexts& fields)
{
    return std::max(firstunconverted(chosenname, parmcount, fields), 1);
}

std::optional<std::string> itemtext(std::string_view chosenname, const ItemEntry* entry, int parmcount,
                                    const ParameterTexts& fields)
{
    // Comes before the entry test, so a field that does not convert gives nothing even when the
    // name has no entry.
    if (firstunconverted(chosenname, parmcount, fields) != 0) {
        return std::nullopt;
    }
    if (entry == nullptr) {
        return std::string();
    }
    std::string text = entry->word.empty() ? std::string(chosenname) : entry->word;
    if (entry->parmcount() > 0) {
        text += '(';
        // The loop follows the entry's own count, while the check above went by parmcount; the two
        // must agree for each inserted text to have been tested. An entry may have at most four
        // parameters, as there are no more fields to read.
        for (int k = 1; k <= entry->parmcount(); ++k) {
            text += (k > 1 ? "," : "") + fields[static_cast<std::size_t>(k - 1)];
        }
        text += ')';
    }
    return text + " ";
}

}  // namespace qarn::analysis
