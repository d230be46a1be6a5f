/*
 * Checks list files offered as groups and keeps the group list of each display mode in step with
 * its file. A picked file goes through grouppick, which reads it and settles the stored path, and
 * then through grouprowadd, which tests it again against the mode's rules before writing. Add and
 * delete both write the file first and change the list in memory after that, so a failed write
 * leaves the memory as it was. store::grouplistfileof supplies the list, header and file name of a
 * mode.
 */
#include "analysis/group_files.h"

#include "chart/chart_state.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/stock_list_text.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

// Measured in CP932 bytes, not characters: 50 double-byte characters make exactly 100 and fit, 51
// make 102 and are refused.
constexpr std::size_t grouppathwidth = 100;

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

/// Why the path cannot be kept in a group row whole; nothing when it can.
std::optional<std::string> pathrefusal(const std::string& path)
{
    // The length can be taken only if the path has a CP932 form; a character without one throws
    // and gives its own message.
    try {
        if (platform::cp932Length(path) <= grouppathwidth) {
            return std::nullopt;
        }
        return "ファイルのパスが長すぎるため、グループファイルとして追加できません。\n"
               "（パスは半角100文字までです）";
    } catch (const platform::EncodingError&) {
        return "ファイルのパスに使えない文字があるため、グループファイルとして追加できません。";
    }
}

/// Why the candidate cannot become a group of the mode; nothing when it can.
std::optional<std::string> candidaterefusal(const groupcandidate& candidate, bool comparemode)
{
    // The first reason found is the one reported. A candidate that was never filled from a file
    // stops here.
    if (candidate.title.empty() || candidate.path.empty()) {
        return "グループファイル登録に必要な情報がセットされていません。";
    }
    if (comparemode && !candidate.comparevalid) {
        return "フォーマットが異なっているため、比較表示ファイルとして追加できません。";
    }
    if (!comparemode && !candidate.serialvalid && !candidate.comparevalid) {
        return "フォーマットが異なっているため、連続表示ファイルとして追加できません。";
    }
    if (std::optional<std::string> refusal = pathrefusal(candidate.path)) {
        return refusal;
    }
    // Tested before grouprowadd raises the count, so the last group accepted brings the count
    // exactly to the capacity.
    if (store::grouplistfileof(comparemode).header.count >= store::worklistcapacity) {
        return "登録できるグループは" + std::to_string(store::worklistcapacity) + "件までです。";
    }
    return std::nullopt;
}

std::string grouplistpath(const store::grouplistfile& file) { return settings::settingsfolder + file.name; }

void writefailure(const store::grouplistfile& file)
{
    warn("グループファイル（" + grouplistpath(file) + "）に書き込めませんでした。");
}

}  // namespace

// A readable file without a title or usable lines still gives a candidate; grouprowadd is what
// refuses it.
std::optional<groupcandidate> listfilecheck(const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = store::stocklistfilelines(path);
    if (!lines) {
        return std::nullopt;
    }
    groupcandidate candidate;
    for (const std::string& text : *lines) {
        const store::stocklistline line = store::stocklistlineread(text);
        if (line.kind == store::stocklistlinekind::title) {
            // With several title lines the last one stands.
            candidate.title = line.text;
        }
        candidate.serialvalid = candidate.serialvalid || line.hascode(1);
        // One matching line is enough, but codes 1 and 3 must be on the same line; two lines with
        // one code each do not make a pair.
        candidate.comparevalid = candidate.comparevalid || (line.hascode(1) && line.hascode(3));
    }
    return candidate;
}

std::string groupdatename(const std::string& path)
{
    const std::string last = common::textafterlast(path, "/");
    if (last.empty() || (last[0] != 'k' && last[0] != 'K')) {
        return path;
    }
    // Takes characters 2 to 5, 6 to 7 and 8 to 9 of the name. "K12abc.txt" gives "12ab/c./tx",
    // which is no date, so that path is kept.
    const std::string date =
        common::textmid(last, 2, 4) + "/" + common::textmid(last, 6, 2) + "/" + common::textmid(last, 8, 2);
    if (!platform::parseDate(date)) {
        return path;
    }
    // Keeps the folder part by cutting off the length of the name; whatever followed the date
    // digits is dropped.
    return path.substr(0, path.size() - last.size()) + "kyyyymmdd.txt";
}

std::optional<groupcandidate> grouppick(const std::string& path, bool comparemode)
{
    std::optional<groupcandidate> candidate = listfilecheck(path);
    if (!candidate) {
        warn(store::unreadablefilemessage(path));
        return std::nullopt;
    }
    // Set after the reading, because in serial mode the stored name may be the day pattern instead
    // of the file that was checked.
    candidate->path = comparemode ? path : groupdatename(path);
    return candidate;
}

bool grouprowadd(const groupcandidate& candidate, bool comparemode)
{
    if (std::optional<std::string> refusal = candidaterefusal(candidate, comparemode)) {
        warn(*refusal);
        return false;
    }
    const store::grouplistfile file = store::grouplistfileof(comparemode);
    // The new count is made in a copy, so the header in memory keeps the old one if the write
    // throws.
    store::grouptitleheader header = file.header;
    ++header.count;
    const store::grouptitlerecord row = store::grouptitlerecordmake(candidate.title, candidate.path);
    try {
        store::grouplistappend(grouplistpath(file), header, row);
    } catch (const platform::FileError&) {
        writefailure(file);
        return false;
    }
    // Cut or filled to the old count first, so that the new row lands at the position the header
    // gives: with 3 groups before, the list is set to 3 and the row becomes number 4.
    file.list.resize(static_cast<std::size_t>(header.count - 1));
    file.list.push_back(row);
    file.header = header;
    return true;
}

void grouprowdelete(const std::string& title, bool comparemode)
{
    const store::grouplistfile file = store::grouplistfileof(comparemode);
    if (file.header.count == 0) {
        return;
    }
    platform::Table<store::grouptitlerecord> kept;
    for (int i = 1; i <= file.header.count; ++i) {
        // Rows are matched by title alone, so groups sharing a title go together even when their
        // files differ.
        if (file.list[i].title != title) {
            kept.push_back(file.list[i]);
        }
    }
    store::grouptitleheader header = file.header;
    header.count = static_cast<std::int16_t>(kept.size());
    try {
        store::grouplistwrite(grouplistpath(file), header, kept);
    } catch (const platform::FileError&) {
        writefailure(file);
        return;
    }
    file.header = header;
    file.list = std::move(kept);
}

// Starts the chosen list at position 0 and leaves the other mode's file and position alone; the
// personal position restarts in both modes.
void groupchoicekeep(const std::string& path, bool comparemode)
{
    if (comparemode) {
        settings::comp_file = path;
        chart::chartstate.compareposition = 0;
    } else {
        settings::serial_file = path;
        chart::chartstate.serialposition = 0;
    }
    chart::chartstate.personalposition = 0;
}

}  // namespace qarn::analysis
