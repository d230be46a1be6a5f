#include "maintenance/list_texts.h"

#include <filesystem>

#include "common/common_tables.h"
#include "common/heapsort.h"
#include "common/number_helpers.h"
#include "common/text_sorts.h"
#include "common/text_split.h"
#include "maintenance/csv_export.h"
#include "maintenance/text_files.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lists.h"

namespace qarn::maintenance {

namespace fs = std::filesystem;

namespace {

constexpr int textrowfields = 20;
/// The width a sort key is padded to, so that the padding takes part in the order.
constexpr std::size_t keywidth = 50;

/// The lines of a code page 932 text as UTF-8; nothing when it cannot be read.
std::optional<std::vector<std::string>> readlines(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    try {
        std::vector<std::string> lines = common::textfilelines(path);
        for (std::string& line : lines) {
            line = platform::utf8FromCp932Replacing(line);
        }
        return lines;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string missingfile(const std::string& path)
{
    return "ファイルが見つかりません。（" + path + "）";
}

std::string firstfield(const std::string& line)
{
    return line.substr(0, line.find(','));
}

std::int32_t codeof(const std::string& text)
{
    const std::optional<double> number = platform::parseNumber(text);
    return number ? platform::toInt32(*number).value_or(0) : 0;
}

struct layoutfiles {
    int fields;
    const char* sorted;
    const char* samplework;
    const char* otherwork;
    const char* samplefirst;
};

layoutfiles filesof(sortlayout layout)
{
    if (layout == sortlayout::raravido) {
        return {9, "zuvodezu形式ソートデータ.txt", "zuvodezu形式サンプル銘柄ソートデータ.txt",
                "zuvodezu形式サンプル銘柄以外ソートデータ.txt", "サンプル銘柄が先のzuvodezu形式ソートデータ.txt"};
    }
    return {8, "５０音順ソートデータ.txt", "５０音順サンプル銘柄ソートデータ.txt", "５０音順サンプル銘柄以外ソートデータ.txt",
            "サンプル銘柄が先の５０音順ソートデータ.txt"};
}

/// Row r of textrows from a line: fields 1 to 20, the first padded as the sort key.
void rowfill(int r, const std::string& line)
{
    common::ensuresparerow(common::textrows, r);
    common::textrowrecord& row = common::textrows[r];
    row.fields = {};
    const common::TextParts parts = common::textsplit(line, ",");
    for (int f = 1; f <= textrowfields && f <= static_cast<int>(parts.size()); ++f) {
        row.fields[static_cast<std::size_t>(f)] = parts[f];
    }
    std::string& key = row.fields[1];
    const std::size_t width = platform::cp932FromUtf8Replacing(key).size();
    if (width < keywidth) {
        key.append(keywidth - width, ' ');
    }
}

std::string rowline(const common::textrowrecord& row, int fields)
{
    std::string line;
    for (int f = 1; f <= fields; ++f) {
        line += (f > 1 ? "," : "") + common::blankremove(row.fields[static_cast<std::size_t>(f)]);
    }
    return line;
}

}  // namespace

std::optional<std::string> csvtextsort(const std::string& path, sortlayout layout, const toolprogress& progress)
{
    const std::optional<std::vector<std::string>> lines = readlines(path);
    if (!lines) {
        return missingfile(path);
    }
    const layoutfiles files = filesof(layout);
    const std::string folder = settings::appfolder;
    const std::string header = lines->empty() ? std::string() : firstfield(lines->front());
    const int count = static_cast<int>(lines->size()) - 1;
    for (int r = 1; r <= count; ++r) {
        rowfill(r, (*lines)[static_cast<std::size_t>(r)]);
        progress({}, 100.0 * (r + 1) / static_cast<double>(lines->size()));
    }
    common::textrowsort(std::max(count, 0), 1);
    std::vector<std::string> sorted{header};
    std::vector<std::string> samples{header};
    std::vector<std::string> others;
    std::int32_t previous = 0;
    for (int r = 1; r <= count; ++r) {
        const common::textrowrecord& row = common::textrows[r];
        const std::int32_t code = codeof(common::blankremove(row.fields[1]));
        if (store::deletedcodecheck(code) == 0 && code != previous) {
            const std::string line = rowline(row, files.fields);
            sorted.push_back(line);
            (issample(code) ? samples : others).push_back(line);
        }
        previous = code;
    }
    samples.insert(samples.end(), others.begin(), others.end());
    std::error_code ignored;
    fs::remove(folder + files.samplework, ignored);
    fs::remove(folder + files.otherwork, ignored);
    if (std::optional<std::string> failed = writelines(folder + files.sorted, sorted)) {
        return failed;
    }
    if (std::optional<std::string> failed = writelines(folder + files.samplefirst, samples)) {
        return failed;
    }
    if (layout == sortlayout::raravido) {
        return writelines(folder + "株価更新用zuvodezu形式ソートデータ.txt", samples);
    }
    return std::nullopt;
}

std::optional<std::string> alldataindex(const toolprogress& progress)
{
    const std::string apath = settings::appfolder + "サンプル銘柄が先の５０音順ソートデータ.txt";
    const std::string bpath = settings::appfolder + "サンプル銘柄が先のzuvodezu形式ソートデータ.txt";
    const std::optional<std::vector<std::string>> a = readlines(apath);
    const std::optional<std::vector<std::string>> b = readlines(bpath);
    if (!a || !b) {
        return missingfile(a ? bpath : apath);
    }
    std::vector<std::string> out;
    std::size_t ia = 0;
    std::size_t ib = 0;
    // Both lists hold the sample stocks first and the others after them, each part in
    // code order: one walk down both keeps A's lines whose code B also has.
    for (; ia < a->size() && ib < b->size(); ++ia, ++ib) {
        progress({}, 100.0 * static_cast<double>(ia + 1) / static_cast<double>(a->size()));
        if (ia == 0) {
            out.push_back((*a)[0]);
            continue;
        }
        bool ended = false;
        while (!ended && firstfield((*a)[ia]) != firstfield((*b)[ib])) {
            if (firstfield((*a)[ia]) < firstfield((*b)[ib])) {
                ended = ++ia == a->size();
            } else {
                ended = ++ib == b->size();
            }
        }
        if (ended) {
            break;
        }
        out.push_back((*a)[ia]);
    }
    return writelines(settings::appfolder + "選択５０音順ソートデータ.txt", out);
}

std::optional<std::string> updatefilelist(const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = readlines(path);
    if (!lines) {
        return missingfile(path);
    }
    const std::string folder = settings::systemfolder + "data/";
    std::vector<std::string> out;
    for (const std::string& line : *lines) {
        const std::string date = firstfield(line) + std::string(10, ' ');
        out.push_back(folder + "K" + date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) + ".TXT");
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return writelines(folder + "updatefile.txt", out);
}

lastlineoutcome lastlineremove(const std::string& listpath, const toolprogress& progress)
{
    lastlineoutcome outcome;
    const std::optional<std::vector<std::string>> lines = readlines(listpath);
    if (!lines) {
        outcome.failure = missingfile(listpath);
        return outcome;
    }
    for (std::size_t n = 0; n < lines->size(); ++n) {
        const std::string& line = (*lines)[n];
        const std::size_t length = platform::cp932FromUtf8Replacing(line).size();
        if (length == 6 || length == 8) {
            continue;
        }
        const std::string code = firstfield(line);
        progress(code, 100.0 * static_cast<double>(n + 1) / static_cast<double>(lines->size()));
        if (code.size() != 4 || code.find_first_not_of("0123456789") != std::string::npos) {
            outcome.refused.push_back(line);
            continue;
        }
        const std::string path = settings::appfolder + "credit/" + code + ".csv";
        std::optional<std::vector<std::string>> text = readlines(path);
        if (!text) {
            outcome.missing.push_back(code);
            continue;
        }
        if (!text->empty()) {
            text->pop_back();
        }
        if (std::optional<std::string> failed = writelines(path, *text)) {
            outcome.failure = *failed;
            return outcome;
        }
    }
    return outcome;
}

}  // namespace qarn::maintenance
