/*
 * Builds the field tables and editor rows that describe formula lines, and interprets the answers
 * given for scale modes. Control and key names are assembled from prefixes and numbers, stored for
 * good by keep, and referred to by views. The composite and original frames gather their lines as
 * Line records, which linefields and rowsof turn into fields and rows; itemframe fills its lists
 * directly. keepall then stores the finished lists, so a returned Frame can be copied freely while
 * its spans stay valid.
 */
#include "settings/formula_line_fields.h"

#include <deque>
#include <vector>

#include "common/number_helpers.h"
#include "platform/numbers.h"

namespace qarn::settings {

namespace {

using K = FieldKind;

// The tables are made once and kept for the life of the program: fields and rows hold
// views of the names kept here.
std::string_view keep(std::string text)
{
    // A deque leaves its existing elements in place when it grows at the end, so views handed out
    // earlier stay valid. In a vector, growth would move the strings, and short ones hold their
    // characters inside the object. Nothing is removed or shared: each call adds an entry, even
    // for equal text.
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text));
}

template <typename Item>
std::span<const Item> keepall(std::vector<Item> items)
{
    // There is one store per Item type. The span points into the moved vector's buffer, so a
    // stored vector must never be changed afterwards.
    static std::deque<std::vector<Item>> kept;
    return kept.emplace_back(std::move(items));
}

// Names one member of a control array, with the row counted from 0: "original_check" and 2 give
// "original_check(2)".
std::string_view element(std::string_view array, int row)
{
    return keep(std::string(array) + "(" + std::to_string(row) + ")");
}

// Names a settings key, with the number placed between stem and suffix: "complex2", 3 and "_check"
// give "complex23_check".
std::string_view numbered(std::string_view stem, int number, std::string_view suffix = {})
{
    return keep(std::string(stem) + std::to_string(number) + std::string(suffix));
}

Field textbox(std::string_view control, std::string_view key, bool disabled = false)
{
    return {.control = control, .kind = K::text, .key = key, .disabled = disabled};
}

/// The line colour held by the item-name box: a double click opens the colour dialog.
Field linecolour(std::string_view control, std::string_view key)
{
    return {.control = control, .kind = K::colour, .key = key, .action = FieldAction::colour};
}

/// The controls and keys of one formula line.
struct Line {
    EditorRow row;
    std::string_view checkkey, namekey, formulakey, colourkey;
};

/// The lines' fields, field by field over the lines: checks, names, formulas, colours.
void linefields(const std::vector<Line>& lines, std::vector<Field>& fields)
{
    // Four separate passes keep the fields grouped by type; a single loop would interleave them
    // and change the pass order that the frames promise.
    for (const Line& line : lines) {
        fields.push_back({.control = line.row.check, .kind = K::check, .key = line.checkkey});
    }
    for (const Line& line : lines) {
        fields.push_back(textbox(line.row.name, line.namekey));
    }
    for (const Line& line : lines) {
        fields.push_back(textbox(line.row.formula, line.formulakey, true));
    }
    for (const Line& line : lines) {
        // The name box appears a second time here, so one control has two fields: its text under
        // namekey and its colour under colourkey.
        fields.push_back(linecolour(line.row.name, line.colourkey));
    }
}

std::span<const EditorRow> rowsof(const std::vector<Line>& lines)
{
    std::vector<EditorRow> rows;
    for (const Line& line : lines) {
        rows.push_back(line.row);
    }
    return keepall(std::move(rows));
}

/// The previous-close key of a price-bar check: "_yesterdayline_erase" in place of "_check".
std::string_view previousclosekey(std::string_view pricebar)
{
    // Cuts six characters by length without looking at them, so the name passed in has to end in
    // "_check".
    const std::string_view stem = pricebar.substr(0, pricebar.size() - std::string_view("_check").size());
    return keep(std::string(stem) + "_yesterdayline_erase");
}

std::vector<Frame> makeoriginalframes()
{
    struct Chart {
        std::string_view frame, caption, suffix;
        int firstrow, lines;
    };
    // firstrow continues where the chart before stopped, because all three charts share the same
    // control arrays: rows 0-1, 2-3 and 4-6. A changed line count has to shift the charts after
    // it.
    constexpr Chart charts[] = {
        {"Frame21", "オリジナルチャート", "", 0, 2},
        {"Frame28", "オリジナルチャート２", "2", 2, 2},
        {"Frame29", "オリジナルチャート３", "3", 4, 3},
    };
    std::vector<Frame> frames;
    for (int chart = 0; chart < 3; ++chart) {
        const Chart& at = charts[chart];
        const std::string_view title = element("originaltitle_txt", chart);
        std::vector<Line> lines;
        for (int row = at.firstrow; row < at.firstrow + at.lines; ++row) {
            // Controls count from 0 and keys from 1: row 4 is the control "original_check(4)" with
            // the key "original5_check".
            const int n = row + 1;
            lines.push_back({{.check = element("original_check", row), .name = element("originaldata1_txt", row),
                              .formula = element("originaldata2_txt", row), .button = element("originaldata_cmd", row),
                              .title = title, .exprmode = 3, .slot = static_cast<std::int16_t>(row)},
                             numbered("original", n, "_check"), numbered("original", n, "_koumoku"),
                             numbered("original", n, "_analysis"), numbered("original", n, "_color")});
        }
        std::vector<Field> fields;
        linefields(lines, fields);
        const std::string suffix(at.suffix);
        const std::string_view scale = keep("originalmaxminid" + suffix);
        const std::string_view pricebar = keep("original_daychart_check" + suffix);
        fields.push_back({.control = title, .kind = K::text, .key = keep("original_title" + suffix),
                          .caption = "チャート名：", .wide = true});
        // No check while typing; a text that is no scale mode at all is stored as 0.
        fields.push_back({.control = scale, .kind = K::number, .key = scale, .caption = "ＩＤ：",
                          .check = LeaveCheck::wholebyte});
        fields.push_back({.control = pricebar, .kind = K::check, .key = pricebar, .caption = "日足チャート表示"});
        frames.push_back({.name = at.frame, .caption = at.caption, .fields = keepall(std::move(fields)),
                          .rows = rowsof(lines), .namehead = "表示項目", .formulahead = "オリジナルチャート計算式"});
    }
    return frames;
}

}  // namespace

Frame compositeframe(const CompositeSet& set)
{
    const std::string controls(set.controls);
    // Takes whatever follows the seven characters of "complex": "complex2" gives "2", and
    // "complex" gives an empty text. A shorter key prefix makes substr throw std::out_of_range.
    const std::string digit(set.keys.substr(std::string_view("complex").size()));
    std::vector<Line> lines;
    std::vector<std::string_view> titlekeys, scales;
    for (int row = 0; row < 6; ++row) {
        const int n = row + 1;
        const std::string_view scale = element(controls + "maxminid_txt", row);
        // The title label counts on from the set's firstline, while keys restart at 1 in each set:
        // with firstline 7, row 2 is labelled チャート９名： but its keys carry the number 3.
        lines.push_back({{.check = element(controls + "_check", row), .name = element(controls + "data1_txt", row),
                          .formula = element(controls + "data2_txt", row), .button = element(controls + "data_cmd", row),
                          .title = element(controls + "title_txt", row), .exprmode = set.exprmode,
                          .slot = static_cast<std::int16_t>(row), .titleline = true,
                          .label = keep("チャート" + common::widedigits(set.firstline + row) + "名："), .scale = scale},
                         numbered(set.keys, n, "_check"), numbered(set.keys, n, "_koumoku"),
                         numbered(set.keys, n, "_analysis"), numbered(set.keys, n, "_color")});
        titlekeys.push_back(keep("complex_title" + digit + std::to_string(n)));
        scales.push_back(scale);
    }
    std::vector<Field> fields;
    linefields(lines, fields);
    for (int row = 0; row < 6; ++row) {
        fields.push_back({.control = lines[static_cast<std::size_t>(row)].row.title, .kind = K::text,
                          .key = titlekeys[static_cast<std::size_t>(row)], .wide = true});
    }
    fields.push_back({.control = set.pricebar, .kind = K::check, .key = set.pricebar, .caption = set.pricebarcaption});
    // A set without a flag gets no field at all. Otherwise the key comes from the price-bar name,
    // and shownby ties the flag to that check; only a switchable set gets the previousclose
    // action.
    if (!set.flag.empty()) {
        fields.push_back({.control = set.flag, .kind = K::flag, .key = previousclosekey(set.pricebar),
                          .action = set.switchable ? FieldAction::previousclose : FieldAction::none,
                          .shownby = set.pricebar});
    }
    // The scale boxes are the same controls that the editor rows name in .scale, and scalebound
    // becomes the upper limit for the check on leaving the box.
    for (int row = 0; row < 6; ++row) {
        fields.push_back({.control = scales[static_cast<std::size_t>(row)], .kind = K::number,
                          .key = numbered(set.keys, row + 1, "_maxminid"), .check = LeaveCheck::scalemode,
                          .high = static_cast<double>(set.scalebound), .action = FieldAction::scaleprompt});
    }
    return {.name = set.frame, .caption = set.caption, .fields = keepall(std::move(fields)), .rows = rowsof(lines),
            .namehead = "表示項目", .formulahead = set.formulahead};
}

std::span<const Frame> originalframes()
{
    // Built on the first call and reused, so the returned span stays valid; compositeframe and
    // itemframe, by contrast, build and store new lists at every call.
    static const std::vector<Frame> frames = makeoriginalframes();
    return frames;
}

Frame itemframe(const ItemRows& rows)
{
    // Three lists are filled side by side in one loop, so that the joined table can run through
    // all names, then all formulas, then all titles.
    std::vector<Field> names, formulas, titles;
    std::vector<EditorRow> editorrows;
    for (int i = 0; i < rows.count; ++i) {
        // The control row and the key number advance together from separate starts: with firstrow
        // 10 and firstkey 1, the third row is control 12 and key 3.
        const int row = rows.firstrow + i;
        const int key = rows.firstkey + i;
        // A slot given in rows applies to every row of the frame; without one, each row hands over
        // its own control index.
        EditorRow editor{.name = element(rows.names, row), .formula = element(rows.formulas, row),
                         .button = element(rows.buttons, row), .exprmode = rows.exprmode,
                         .slot = rows.slot.value_or(static_cast<std::int16_t>(row))};
        names.push_back(textbox(editor.name, numbered(rows.namekey, key)));
        formulas.push_back(textbox(editor.formula, numbered(rows.formulakey, key), true));
        if (!rows.titles.empty()) {
            editor.title = element(rows.titles, row);
            editor.titleline = true;
            titles.push_back({.control = editor.title, .kind = K::caption, .key = numbered(rows.titlekey, key)});
        }
        if (rows.numbered) {
            // Numbers follow the control row and not the position in the frame, so a frame with
            // firstrow 10 starts at １１ and carries on from the frame before it.
            editor.number = keep(common::widedigits(row + 1));
        }
        editorrows.push_back(editor);
    }
    // names becomes the complete field list from here on; formulas and titles are copied onto its
    // end in that order.
    names.insert(names.end(), formulas.begin(), formulas.end());
    names.insert(names.end(), titles.begin(), titles.end());
    return {.name = rows.frame, .caption = rows.caption, .fields = keepall(std::move(names)),
            .rows = keepall(std::move(editorrows)), .namehead = "表示項目", .formulahead = rows.formulahead};
}

std::string scaleprompt(double bound)
{
    std::string prompt =
        "最大値、最小値をどのように変更するかを数字で選択してください。\r\n"
        "　０：変更しない\r\n"
        "　１：チャートの最大値、最小値に合わせて変更\r\n"
        "　２：０～１００に変更\r\n"
        "　３：－１００～１００に変更\r\n";
    if (bound >= 4) {
        prompt += "　４：チャートの最大値、最小値に合わせて変更（チャートの最後まで最新値を表示）\r\n";
    }
    return prompt + "１０：１０を指定した他の最大値、最小値に合わせて変更";
}

bool scalemodeaccepted(std::string_view text, double bound)
{
    const std::optional<double> value = platform::parseNumber(text);
    // 10 and 20 are accepted whatever the bound is: with bound 3, "3" and "10" pass, while "4",
    // "-1" and text that is no number fail.
    return value && (*value == 10 || *value == 20 || (*value >= 0 && *value <= bound));
}

std::optional<std::string> scaleanswer(const std::optional<std::string>& answer, double bound)
{
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    // With bound 4, "4" comes back unchanged and "7" becomes "0"; the empty optional above is what
    // tells the caller to leave the box alone.
    return scalemodeaccepted(*answer, bound) ? *answer : "0";
}

std::string previousclosecaption(std::string_view caption, bool suppressed)
{
    return std::string(caption) + (suppressed ? "（前日線抑止）" : "");
}

}  // namespace qarn::settings
