/*
 * Turns the tables in memory into the viewer's grid texts and decides what a press on a cell
 * offers. gridtexts makes ten empty rows and lets the fill function of the file overwrite those
 * that have an entry, so the rest stay blank. lastposition and clampedposition keep the scroll
 * position in step with the rows each fill function shows. gridmousedown records the pressed
 * column and, for the deleted list, the row's code in the form state; the edits made from the
 * choice box later depend on both.
 */
#include "maintenance/system_file_view.h"

#include <algorithm>
#include <array>

#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Compared as exact text, so a name in capitals does not match.
constexpr std::array<std::pair<std::string_view, systemfile>, 4> filenames{{
    {"qarn.sys", systemfile::sys},
    {"qarn.ind", systemfile::ind},
    {"qarn.del", systemfile::del},
    {"qarn.add", systemfile::add},
}};

std::string filenameof(std::string_view path) { return common::textafterlast(path, "/"); }

std::string number(long long value) { return std::to_string(value); }

// Rows a page shows below the fixed rows, and the first table entry of page position p.
int pagerows(systemfile file) { return file == systemfile::ind ? 9 : 7; }

// Every row gets its full number of columns, so a row that no entry fills still has a text for
// each cell.
Rows emptyrows(int columns) { return Rows(gridrows, std::vector<std::string>(static_cast<std::size_t>(columns))); }

void fillsys(Rows& rows, int position)
{
    rows[0] = {"日付ｺｰﾄﾞ", "日付ﾚｺｰﾄﾞ", "先頭ﾌｧｲﾙ", "ｶﾚﾝﾄﾌｧｲﾙ", "ｶﾚﾝﾄﾚｺｰﾄﾞ", "信用先頭", "信用ｶﾚﾝﾄ"};
    rows[1] = {"銘柄ｺｰﾄﾞ", "銘柄ﾚｺｰﾄﾞ", "上場ｺｰﾄﾞ", "種別ｺｰﾄﾞ", "業種ｺｰﾄﾞ", "銘柄ﾗﾝｸ", "銘柄名"};
    const store::stockmasterheader& h = store::masterheader;
    rows[2] = {number(h.headercode),      number(h.headerslot),       number(h.firstblockfile),
               number(h.lastblockfile),   number(h.daysinlastblock),  number(h.firstmarginfile),
               number(h.newestmarginfile)};
    for (int r = 3; r < gridrows; ++r) {
        // Row 3 shows entry position + 1, so the first page starts at entry 2 and position p
        // covers entries p + 1 to p + 7. Row 2 belongs to the header, and entry 1 is never shown
        // as a stock.
        const int entry = position + r - 2;
        if (entry < 2 || entry > store::stockcount) {
            continue;
        }
        const store::stockmasterrecord& s = store::stockmaster[entry];
        rows[r] = {number(s.code),       number(s.dataslot),  number(s.listingcode),
                   number(s.listingtype), number(s.sectorcode), number(s.stockrank),
                   common::textbeforeblank(s.companyname)};
    }
}

void fillind(Rows& rows, int position)
{
    rows[0] = {"登記社名", "銘柄名（読み）", "銘柄ｺｰﾄﾞ", "ｶﾚﾝﾄﾚｺｰﾄﾞ"};
    for (int r = 1; r < gridrows; ++r) {
        // With one heading row, row 1 shows the entry at the position itself, and position p
        // covers entries p to p + 8.
        const int entry = position + r - 1;
        if (entry < 1 || entry > store::kanaindexcount) {
            continue;
        }
        const store::kanaindexrecord& k = store::kanaindex[entry];
        rows[r] = {common::textbeforeblank(k.name), common::textbeforeblank(k.reading), number(k.code),
                   number(k.masterindex)};
    }
}

void filllist(Rows& rows, int position, bool deleted)
{
    const platform::Table<store::stocklistentry>& list = deleted ? store::deletedlist : store::addedlist;
    const int count = deleted ? store::deletedcount : store::addedcount;
    if (deleted) {
        rows[0] = {"削除銘柄数", "予備１", "予備２", "予備３"};
        rows[1] = {"銘柄ｺｰﾄﾞ", "銘柄名", "削除カウンタ", "削除銘柄"};
        rows[2] = {number(count), "", "", ""};
    } else {
        rows[0] = {"追加銘柄数", "予備１"};
        rows[1] = {"銘柄ｺｰﾄﾞ", "銘柄名"};
        rows[2] = {number(count), ""};
    }
    for (int r = 3; r < gridrows; ++r) {
        // Rows 3 to 9 show entries p to p + 6, counted from 1 without the offset of the stock
        // master.
        const int entry = position + r - 3;
        if (entry < 1 || entry > count) {
            continue;
        }
        const store::stocklistentry& e = list[entry];
        if (deleted) {
            // The name is cut to 8 first and then before its blank. The words True and False must
            // stay as delclick spells them, since it recognises the cell by its text.
            rows[r] = {number(e.code), common::textbeforeblank(common::textleft(e.name, 8)), number(e.delistcheck1),
                       e.delistcheck2 != 0 ? "True" : "False"};
        } else {
            rows[r] = {number(e.code), common::textbeforeblank(e.name)};
        }
    }
}

std::optional<long long> wholenumber(std::string_view text)
{
    // Nothing for a text that is no number, which callers turn into "no item selected" or code 0.
    std::optional<double> value = platform::parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return platform::toInt32(*value);
}

// The numbers 1 to last as the window writes them, the cell's number selected.
choicebox numberbox(formkind kind, int last, std::string_view celltext)
{
    choicebox box;
    for (int n = 1; n <= last; ++n) {
        // The user window has the blanks after the number and the system window before it; the
        // choice is passed on as an item index, so the blanks do not matter there.
        box.items.push_back(kind == formkind::user ? number(n) + "     " : "     " + number(n));
    }
    std::optional<long long> cell = wholenumber(celltext);
    // A cell showing 12 selects item 11, which choiceapply turns back into 12. A number outside 1
    // to last selects nothing.
    box.selected = cell && *cell >= 1 && *cell <= last ? static_cast<int>(*cell - 1) : -1;
    return box;
}

gridclick sysclick(const formstate& state, const cellpress& press, std::string_view celltext)
{
    // Row 2 holds the header's values, the one row of this table that can be edited.
    if (press.row != 2) {
        return {};
    }
    const bool user = state.kind == formkind::user;
    gridclick click;
    if (press.column == 2) {
        click.box = numberbox(state.kind, store::masterheader.lastblockfile, celltext);
    } else if (user && press.column == 4) {
        click.box = numberbox(state.kind, 100, celltext);
    } else if (user && press.column == 6) {
        // Column 6 gives a message in place of a box, so it returns before the placing below,
        // which needs box to be set.
        click.message = marginlastmessage();
        return click;
    } else {
        return {};
    }
    // The seven columns are equally wide and the ten rows equally high, so the press on column 4
    // puts the box at 4/7 across and 2/10 down, over the cell itself.
    click.box->left = press.column / 7.0;
    click.box->top = press.row / 10.0;
    click.box->width = 1 / 7.0;
    return click;
}

gridclick delclick(formstate& state, const cellpress& press, std::string_view celltext)
{
    const bool user = state.kind == formkind::user;
    const std::vector<std::string> words = {"True", "False", "Delete"};
    // The cell must hold one of the first three words in the user window, or of the first two in
    // the system window. Headings and the count row hold none of them, so a press there offers
    // nothing. The box lists all three words in both windows.
    const auto found = std::find(words.begin(), words.begin() + (user ? 3 : 2), celltext);
    if (press.row < 1 || press.column != 3 || found == words.begin() + (user ? 3 : 2)) {
        return {};
    }
    choicebox box;
    for (const std::string& word : words) {
        box.items.push_back("     " + word);
    }
    // The index in words is the item number that delchoice later reads, so the order of the words
    // is fixed.
    box.selected = static_cast<int>(found - words.begin());
    // The column widths are 1, 2, 1 and 1 parts of 5, so the fourth column starts after four
    // parts.
    box.left = 4 / 5.0;
    box.top = press.row / 10.0;
    box.width = 1 / 5.0;
    // An unreadable code becomes 0, on which delchoice leaves the flag alone.
    state.selectedcode = static_cast<std::int32_t>(wholenumber(common::blankremove(press.rowcode)).value_or(0));
    return {box, std::nullopt};
}

}  // namespace

std::optional<systemfile> systemfileof(std::string_view path)
{
    const std::string name = filenameof(path);
    for (const auto& [text, file] : filenames) {
        if (name == text) {
            return file;
        }
    }
    return std::nullopt;
}

std::string notsystemfilemessage(std::string_view path) { return filenameof(path) + "はシステムファイルではありません。"; }

gridlayout layoutof(systemfile file)
{
    using enum cellalign;
    switch (file) {
    case systemfile::sys:
        // The values stand in the order of gridlayout's members; the second is the number of fixed
        // rows and the last the page step, which equals the table rows gridtexts fills on a page.
        return {7, 2, {1, 1, 1, 1, 1, 1, 1}, 7, {centre, centre, centre, centre, centre, centre, left}, 7};
    case systemfile::ind:
        return {4, 1, {2, 2, 1, 1}, 6, {centre, centre, centre, centre}, 9};
    case systemfile::del:
        return {4, 2, {1, 2, 1, 1}, 5, {centre, centre, centre, centre}, 7};
    case systemfile::add:
        return {2, 2, {1, 4}, 5, {centre, centre}, 7};
    }
    return {};
}

std::vector<std::vector<std::string>> gridtexts(systemfile file, int position)
{
    Rows rows = emptyrows(layoutof(file).columns);
    switch (file) {
    case systemfile::sys:
        fillsys(rows, position);
        break;
    case systemfile::ind:
        fillind(rows, position);
        break;
    case systemfile::del:
        filllist(rows, position, true);
        break;
    case systemfile::add:
        filllist(rows, position, false);
        break;
    }
    return rows;
}

int lastposition(systemfile file)
{
    int last = 1;
    switch (file) {
    case systemfile::sys:
        // Matches the offset in fillsys: with 100 entries the last position is 93, showing 94 to
        // 100.
        last = store::stockcount - pagerows(file);
        break;
    case systemfile::ind:
        // With 100 entries this gives 92, the page of entries 92 to 100.
        last = store::kanaindexcount - (pagerows(file) - 1);
        break;
    case systemfile::del:
    case systemfile::add: {
        const int count = file == systemfile::del ? store::deletedcount : store::addedcount;
        // Seven entries fit one page; with 20 the last position is 14, showing 14 to 20.
        last = count > 7 ? count - 6 : 1;
        break;
    }
    }
    // Short or empty tables would give zero or less; at least 1 also keeps the bounds of
    // std::clamp in clampedposition in order.
    return std::max(last, 1);
}

int rangemaximum(formkind kind, systemfile file, bool scrolled)
{
    if (kind == formkind::user) {
        return lastposition(file);
    }
    switch (file) {
    case systemfile::sys:
        // The maximum can lie above lastposition: with 100 stocks it is 100 on layout and 93 after
        // a scroll. A position taken from the bar therefore needs clampedposition to show a full
        // last page.
        return std::max(scrolled ? store::stockcount - 7 : store::stockcount, 1);
    case systemfile::ind:
        return std::max(scrolled ? store::kanaindexcount - 7 : store::kanaindexcount, 1);
    default:
        return lastposition(file);
    }
}

int clampedposition(systemfile file, int position) { return std::clamp(position, 1, lastposition(file)); }

gridclick gridmousedown(formstate& state, systemfile file, const cellpress& press)
{
    const std::string celltext = common::blankremove(press.celltext);
    // Cleared before the button is tested, so any press drops the code of an earlier one, while
    // selectedcolumn changes with the left button alone.
    state.selectedcode = 0;
    if (press.button != leftbutton) {
        return {};
    }
    state.selectedcolumn = press.column;
    switch (file) {
    case systemfile::sys:
        return sysclick(state, press, celltext);
    case systemfile::del:
        return delclick(state, press, celltext);
    default:
        return {};
    }
}

std::string marginlastmessage()
{
    // A statement of its own, so the lookup has finished before the text reads
    // store::marginlastdate.
    const int slot = store::marginlastslot(-999);
    return "信用ファイル番号 " + number(store::masterheader.newestmarginfile) + " の最終レコード番号は " + number(slot) +
           " です。\r\n最新日付は " + platform::formatDate(store::marginlastdate) + " です。";
}

}  // namespace qarn::maintenance
