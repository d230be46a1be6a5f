/*
 * Answers, per exprmode, how the editor window looks and which transfer globals it works on. One
 * lookup, transferof, turns the use into pointers to its globals; set-up, hand-back and the row
 * functions all go through it and take a null pointer to mean that the use lacks that value. A
 * row's values travel from expressionrowput into the globals, through expressionsetup into the
 * window, by expressionhandback into the globals again, and by expressionrowtake into the row. As
 * the state is global, one such round has to end before the next begins.
 */
#include "analysis/editor/expression_uses.h"

#include "analysis/editor/expression_transfer.h"
#include "analysis/editor/formula_layout.h"
#include "common/number_helpers.h"

namespace qarn::analysis {

namespace {

const std::string conditioncaption = "株ぽるてむ（分析用ファイル作成）";
const std::string compositecaption = "株ぽるてむ（複合チャート項目作成）";
const std::string titlecaption = "タイトル：";
const std::string chartnamecaption = "チャート名：";

// The globals of one use; a missing title or slot is null.
struct Transfer {
    std::int16_t* slot = nullptr;
    std::string* name = nullptr;
    std::string* formula = nullptr;
    std::string* title = nullptr;
};

// Use 0 and unknown uses get nulls throughout. The callers read a null formula as nothing to
// transfer, so a new use must set at least that pointer.
Transfer transferof(int exprmode)
{
    switch (exprmode) {
    case 1:
    case 4: return {&dataitemslot, &dataitemname, &dataitemformula, nullptr};
    case 2: return {&rankitemslot, &rankitemname, &rankitemformula, &rankitemtitle};
    case 3: return {&originalitemslot, &originalitemname, &originalitemformula, &originalcharttitle};
    case 5: return {nullptr, nullptr, &simconditionformula, &simconditiontitle};
    case 6:
    case 7:
    case 8:
    case 9: return {&compositeitemslot, &compositeitemname, &compositeitemformula, &compositecharttitle};
    case 10: return {&realanalysisslot, &realanalysisname, &realanalysisformula, &realanalysistitle};
    default: return {};
    }
}

// Returns an optional so that the conditionals in defaultname can have std::nullopt as their other
// arm; a plain string has no common type with it.
std::optional<std::string> spare(int number) { return "予備" + common::widedigits(number); }

// The name an empty box hands back for the slot; nothing keeps the opener's name.
std::optional<std::string> defaultname(int exprmode, int slot)
{
    switch (exprmode) {
    // The nine slots form three groups of three, and the number restarts in each group: slot 4
    // gives 4 % 3 + 1 = 2.
    case 1: return slot >= 0 && slot <= 8 ? spare(slot % 3 + 1) : std::nullopt;
    case 4: return slot >= 0 && slot <= 3 ? spare(slot + 1) : std::nullopt;
    case 2: return slot >= 0 && slot <= 6 ? spare(slot + 1) : std::nullopt;
    case 3:
    case 6:
    case 7:
    case 8:
    // This is a filled optional with an empty string in it, so the hand-back clears the name;
    // std::nullopt would leave the global as it is.
    case 9: return "";
    case 10:
        return slot >= 0 && slot <= 9 ? std::optional<std::string>("分析項目" + common::widedigits(slot + 1)) : std::nullopt;
    default: return std::nullopt;
    }
}

// The title an empty box hands back for the slot; nothing keeps the opener's title.
std::optional<std::string> defaulttitle(int exprmode, int slot)
{
    static const char* const composite[] = {"複合チャート", "週足複合チャート", "月足複合チャート", "分足複合チャート"};
    switch (exprmode) {
    case 2: return "";
    case 3:
        if (slot < 0 || slot > 6) {
            return std::nullopt;
        }
        // The groups are uneven: slots 0 and 1, slots 2 and 3, then slots 4 to 6.
        return slot <= 1 ? "オリジナルチャート" : slot <= 3 ? "オリジナルチャート２" : "オリジナルチャート３";
    case 6:
    case 7:
    case 8:
    case 9:
        if (slot < 0 || slot > 5) {
            return std::nullopt;
        }
        // The case labels keep the index within 0 to 3. Use 7 with slot 2 takes the second entry
        // and the number 3.
        return composite[exprmode - 6] + common::widedigits(slot + 1);
    case 10:
        return slot >= 0 && slot <= 9 ? std::optional<std::string>("分析タイトル" + common::widedigits(slot + 1))
                                      : std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<ExpressionUse> expressionuse(int exprmode)
{
    switch (exprmode) {
    case 0: return ExpressionUse{conditioncaption, titlecaption, NameRow::Hidden, true, true, 300020};
    case 1: return ExpressionUse{"株ぽるてむ（データ表示項目作成）", titlecaption, NameRow::TitlePlace, false, false, 400100};
    case 2:
        return ExpressionUse{"株ぽるてむ（ランキング項目作成）", titlecaption, NameRow::LocationPlace, true, false, 300050};
    case 3:
        return ExpressionUse{"株ぽるてむ（オリジナルチャート項目作成）", chartnamecaption, NameRow::LocationPlace, true,
                             false, 400095};
    case 4:
        return ExpressionUse{"株ぽるてむ（さやデータ表示項目作成）", titlecaption, NameRow::TitlePlace, false, false, 400100};
    case 5:
        return ExpressionUse{"株ぽるてむ（シミュレーション項目作成）", titlecaption, NameRow::Hidden, true, true, 300070};
    case 6:
    case 7:
    case 8:
    case 9: return ExpressionUse{compositecaption, chartnamecaption, NameRow::LocationPlace, true, false, 400095};
    case 10:
        return ExpressionUse{"株ぽるてむ（リアルタイム分析項目作成）", titlecaption, NameRow::LocationPlace, true, true,
                             400095};
    default: return std::nullopt;
    }
}

std::optional<int> itemfiltercode(int exprmode, int dataitemslot)
{
    // Indexed by the use. The -1 at use 1 is never returned, because that use is decided by its
    // slot further down.
    static constexpr int codes[] = {0, -1, 1, 1, 4, 5, 1, 2, 3, 9, 10};
    if (exprmode < 0 || exprmode > 10) {
        return std::nullopt;
    }
    if (exprmode != 1) {
        return codes[exprmode];
    }
    if (dataitemslot >= 0 && dataitemslot <= 8) {
        // Integer division groups the slots: 0 to 2 give 1, 3 to 5 give 2, 6 to 8 give 3.
        return dataitemslot / 3 + 1;
    }
    return dataitemslot == 9 ? std::optional<int>(11) : std::nullopt;
}

const std::vector<std::string>& logicentries()
{
    static const std::vector<std::string> entries = {"And（かつ）", "Or （または）", "Not（否定）"};
    return entries;
}

std::vector<std::string> logiccombofilter(int code, const std::vector<std::string>& entries)
{
    std::vector<std::string> kept;
    if (code > 10) {
        return kept;
    }
    for (const std::string& entry : entries) {
        // compare stops at the end of the entry, so one shorter than three characters counts as
        // different from Not and is kept.
        if (code == 5 || entry.compare(0, 3, "Not") != 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

ExpressionFields expressionsetup(int exprmode)
{
    const Transfer transfer = transferof(exprmode);
    ExpressionFields fields;
    // Use 0 leaves here with empty fields, since its text does not come from these globals.
    if (transfer.formula == nullptr) {
        return fields;
    }
    fields.name = transfer.name != nullptr ? *transfer.name : std::string();
    fields.formula = formulalayout(exprmode, *transfer.formula);
    fields.title = transfer.title != nullptr ? *transfer.title : std::string();
    return fields;
}

void expressionhandback(int exprmode, const ExpressionFields& window)
{
    const Transfer transfer = transferof(exprmode);
    if (transfer.formula == nullptr) {
        return;
    }
    *transfer.formula = formulaflatten(window.formula);
    // The test reads the box text before flattening, so a single blank already counts as text. Use
    // 5 has no slot to look a default up with and comes in here even with an empty box.
    if (transfer.slot == nullptr || !window.formula.empty()) {
        // The simulator's conditions, and any box with text, take the window's texts.
        if (transfer.name != nullptr) {
            *transfer.name = window.name;
        }
        if (transfer.title != nullptr) {
            *transfer.title = window.title;
        }
        return;
    }
    // Each use that has a slot also has a name, hence no null test on the name. Where there is no
    // default, as for use 1 with slot 9, the global keeps what it held.
    if (auto name = defaultname(exprmode, *transfer.slot)) {
        *transfer.name = *name;
    }
    // Uses 1 and 4 have a slot but no title.
    if (transfer.title != nullptr) {
        if (auto title = defaulttitle(exprmode, *transfer.slot)) {
            *transfer.title = *title;
        }
    }
}

void expressionrowput(const settings::ExpressionRow& row)
{
    // Set for use 0 as well, although the rest of the function then writes nothing.
    exprmode = row.exprmode;
    const Transfer transfer = transferof(row.exprmode);
    if (transfer.slot != nullptr) {
        *transfer.slot = row.slot;
    }
    // The pairs carry pointers, so the assignment in the loop reaches the global itself; the null
    // test skips what the use lacks.
    for (auto [global, value] : {std::pair{transfer.name, &row.name}, std::pair{transfer.formula, &row.formula},
                                 std::pair{transfer.title, &row.title}}) {
        if (global != nullptr) {
            *global = *value;
        }
    }
}

// Goes by the row's own exprmode and not by the global one, so the row must still have the use it
// was put with. The slot is not read back, and a row field without a global keeps its value.
void expressionrowtake(settings::ExpressionRow& row)
{
    const Transfer transfer = transferof(row.exprmode);
    for (auto [global, value] : {std::pair{transfer.name, &row.name}, std::pair{transfer.formula, &row.formula},
                                 std::pair{transfer.title, &row.title}}) {
        if (global != nullptr) {
            *value = *global;
        }
    }
}

}  // namespace qarn::analysis
