#pragma once
// The analysis items of the expression editor: the item table that the catalogue fills,
// one entry per item word, and the rules every item shares: the check of a parameter
// field when the user leaves it, and the item text that 項目確定 builds.
//
// An entry gives, per parameter field in order, the field's caption and its range test;
// the number of parameters (parmcount) is the number of fields given, and the fields after
// them are not used. Its item text is its formula word with the parameter texts:
//
//   移動平均 with fields "25", "0"              ->  "移動平均(25,0) "
//   ＲＣＩ（順位相関指数） (word ＲＣＩ), "9", "-1" ->  "ＲＣＩ(9,-1) "
//   日付 without fields                         ->  "日付 "
//
// Range tests see the field's value as a 16-bit integer (0 for a date or time) and, for a
// bound taken from another field, the texts of all four fields.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::analysis {

/// The texts of the four parameter fields, field 1 first.
using ParameterTexts = std::array<std::string, 4>;

/// True keeps the field's value.
using RangeTest = std::function<bool(int value, const ParameterTexts& fields)>;
RangeTest anyvalue();
/// Inclusive bounds.
RangeTest between(int low, int high);
RangeTest atmost(int high);
RangeTest atleast(int low);
/// 0, or within the bounds.
RangeTest zeroorbetween(int low, int high);
/// At most the number in field k (1 to 4); without a 16-bit number there, no bound.
RangeTest atmostfield(int k);

struct ItemParameter {
    std::string caption;
    RangeTest range;
};

struct ItemEntry {
    std::string name;
    std::vector<ItemParameter> parameters;
    /// The formula word of the item text when it is not the name.
    std::string word;
    /// A date or time is refused in every field but the last, where 項目確定 passes it.
    bool timetextinlastfieldonly = false;

    int parmcount() const { return static_cast<int>(parameters.size()); }
};

/// What the editor asks of the item catalogue.
class ItemTable {
public:
    virtual ~ItemTable() = default;
    /// The names the item list offers, in catalogue order: those the filter code keeps, or
    /// the whole catalogue without a code.
    virtual std::vector<std::string> itemlist(std::optional<int> filtercode) const = 0;
    /// The entry that item selection and the field checks use, also of words the list
    /// never offers; null when unknown.
    virtual const ItemEntry* item(std::string_view name) const = 0;
    /// The entry 項目確定 builds the item text from, which may know more words.
    virtual const ItemEntry* confirmitem(std::string_view name) const { return item(name); }
};

/// The table in use: the one installed last, or the catalogue.
const ItemTable& itemtable();

/// Installs a table for the lifetime of the object, then restores the one before.
class ItemTableScope {
public:
    explicit ItemTableScope(const ItemTable& installed);
    ~ItemTableScope();
    ItemTableScope(const ItemTableScope&) = delete;
    ItemTableScope& operator=(const ItemTableScope&) = delete;

private:
    const ItemTable* previous_;
};

/// One of the 39 variable words taken whole (simulationbuy1, wanalysisdate3, ...).
bool isnamedword(std::string_view text);
/// Begins with buyselltime, tcurrentday, dailyanalysistime1-9 or dailyanalysisinterval1-9.
bool hasleadingword(std::string_view text);
/// Reads as a date or a time of day and not as a plain number.
bool readsasdateortime(std::string_view text);

/// The text field k (1 to 4) keeps when the user leaves it: the text as typed, a number
/// rewritten as its 16-bit integer ("5.6" gives "6", "2.5" gives "2"), or "" when the
/// value is refused. entry is the chosen item's (null when none or unknown).
std::string fieldcheck(int k, const ParameterTexts& fields, int parmcount, std::string_view chosenname,
                       const ItemEntry* entry);

/// The text 項目確定 inserts for the chosen item (with its final blank): the word and as
/// many field texts as the entry has parameters; "" when the name has no entry; nothing
/// when a field does not convert (the error path).
std::optional<std::string> itemtext(std::string_view chosenname, const ItemEntry* entry, int parmcount,
                                    const ParameterTexts& fields);

/// The field (1 to 4) whose text sends itemtext on its error path, checked in its order:
/// the last parameter first, then fields 1 on; 1 when every field converts.
int unconvertedfield(std::string_view chosenname, int parmcount, const ParameterTexts& fields);

}  // namespace qarn::analysis
