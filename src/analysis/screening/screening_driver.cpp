#include "analysis/screening/screening_driver.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "analysis/screening/analysis_days.h"
#include "analysis/screening/result_files.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/price_tables.h"

namespace qarn::analysis {

namespace {

void inform(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
}

// The run of the window's slots: the block window of each day and the slots that failed.
class SlotsRun {
public:
    SlotsRun(const screeningslots_t& slots, ScreeningView& view, const HeaderRestore& header)
        : slots_(slots), view_(view), header_(header), hitdays_(marketcalendar())
    {
    }

    void run();

private:
    void slotsrun();
    void hitdaysetup();
    void blocktableload();
    void slotrun(int n, const std::optional<std::string>& day);
    bool conditionrun(int n, const std::string& datetext);

    const screeningslots_t& slots_;
    ScreeningView& view_;
    const HeaderRestore& header_;
    HitDayFile hitdays_;  // qarnana.day, written once when the slots have run
    UnflushedFiles unflushed_;  // the runs' files, flushed to disk together at the end
    std::vector<blockdays> blocks_;
    int firstfile_ = 1;
    std::set<int> failed_;  // slots whose condition file could not be read: not run again
    std::vector<std::string> worklist_;  // the lines of the work list the last run kept
};

void SlotsRun::run()
{
    slotsrun();
    const platform::WriteResult written = hitdays_.write(platform::Lasting::bycaller);
    if (written) {
        unflushed_.push_back(hitdayfilepath());
    }
    // The runs' files reach the disk even when qarnana.day could not be replaced.
    const platform::WriteResult flushed = flushwritten(unflushed_);
    if (!written) {
        throw std::runtime_error(written.reason());
    }
    if (!flushed) {
        throw std::runtime_error(flushed.reason());
    }
}

void SlotsRun::slotsrun()
{
    // The runs count the market's days as the calendar holds them, whatever they load.
    const MarketCalendar& calendar = marketcalendar();
    runstartdayindex = static_cast<std::int16_t>(calendar.days.size());
    runstartweekcount = static_cast<std::int16_t>(calendar.weeks.size());
    runstartmonthcount = static_cast<std::int16_t>(calendar.months.size());
    hitdaysetup();
    blocktableload();
    firstfile_ = usablefirstfile(settings::AnalysisSystemFirstFile, header_.saved().lastblockfile);
    store::masterheader.firstblockfile = static_cast<std::int16_t>(firstfile_);
    datefilerun = false;
    if (!slots_.daybyday) {
        for (int n = 1; n <= screeningslots; ++n) {
            slotrun(n, std::nullopt);
        }
        return;
    }
    const auto days = datelistlines(analysisdayfile(0));
    if (!days) {
        inform("分析日付ファイル（analysis_day）が見つかりません。\r\n分析日付を指定し直して下さい。");
        return;
    }
    for (const std::string& day : *days) {
        for (int n = 1; n <= screeningslots; ++n) {
            slotrun(n, day);
        }
    }
}

// Every slot's existing work list, checked or not, is recorded before the runs.
void SlotsRun::hitdaysetup()
{
    hitdays_.reset();
    for (int n = 1; n <= screeningslots; ++n) {
        const auto at = static_cast<std::size_t>(n);
        workresultpath.clear();
        if (!slots_.paths[at].empty()) {
            resultplaceread(slots_.paths[at]);
        }
        slotresultfiles[at] = workresultpath;
        slotchecked[at] = slots_.checked[at];
        if (!workresultpath.empty()) {
            hitdays_.record(workresultpath, n);
        }
    }
}

// The block dates come from the market index loaded over every block file; the calendar
// is the one of the block files as the header names them.
void SlotsRun::blocktableload()
{
    const bool fromfirstfile = header_.saved().firstblockfile == 1;
    if (!fromfirstfile) {
        store::masterheader.firstblockfile = 1;
        marketdaysload();
    }
    blocks_ = blockdaytable(marketcalendar().daily(), header_.saved().lastblockfile, header_.saved().daysinlastblock);
    if (!fromfirstfile) {
        header_.restore();
        marketdaysload();
    }
}

void SlotsRun::slotrun(int n, const std::optional<std::string>& day)
{
    const auto at = static_cast<std::size_t>(n);
    const std::string& path = slots_.paths[at];
    if (!slots_.checked[at] || path.empty() || failed_.contains(n)) {
        return;
    }
    workresultpath.clear();
    if (slots_.datefile) {
        datefilerun = true;
        checkanalysisdayfile = true;
        const std::string datefile = folderof(path) + "analysisday.txt";
        if (day && !platform::writeFileAtomically(datefile, *day + "\r\n")) {
            throw std::runtime_error("分析日付ファイルを作成できませんでした。\r\n" + datefile);
        }
        const auto dates = datelistlines(datefile);
        if (!dates) {
            inform("分析日付ファイルが見つかりません。");
            return;
        }
        for (const std::string& date : *dates) {
            if (const auto parsed = platform::parseDate(date)) {
                if (const auto first = blockwindow(*parsed, blocks_, firstfile_)) {
                    store::masterheader.firstblockfile = static_cast<std::int16_t>(*first);
                }
            }
            if (!conditionrun(n, date)) {
                return;
            }
        }
    } else {
        checkanalysisdayfile = false;
        if (!conditionrun(n, "")) {
            return;
        }
    }
    // A kept work list is recorded from the lines the run has just written to it; the next
    // slot runs over the block files as at the start.
    if (!workresultpath.empty()) {
        header_.restore();
        hitdays_.recordlines(worklist_, n);
    }
}

bool SlotsRun::conditionrun(int n, const std::string& datetext)
{
    const std::string& path = slots_.paths[static_cast<std::size_t>(n)];
    screeningresult result = screeningrun(path, datetext, n, view_, &unflushed_);
    worklist_ = std::move(result.worklist);
    if (!result.ran) {
        failed_.insert(n);
        inform(conditionunreadable(path, result));
    }
    return result.ran;
}

}  // namespace

void HeaderRestore::restore() const
{
    store::masterheader.firstblockfile = saved_.firstblockfile;
    store::masterheader.lastblockfile = saved_.lastblockfile;
    store::masterheader.daysinlastblock = saved_.daysinlastblock;
}

std::vector<blockdays> blockdaytable(const indicators::Series& days, int lastfile, int daysinlast)
{
    std::vector<blockdays> table;
    const auto dateat = [&days](int index) { return days.contains(index) ? days[index].date : 0; };
    for (int j = 1; j <= lastfile; ++j) {
        const int lastday = j == lastfile ? (j - 1) * store::daysperblock + daysinlast : j * store::daysperblock;
        table.push_back({dateat((j - 1) * store::daysperblock + 1), dateat(lastday)});
    }
    return table;
}

std::optional<int> blockwindow(platform::DateTime day, const std::vector<blockdays>& table, int firstfile)
{
    const int lastfile = static_cast<int>(table.size());
    for (int j = 1; j <= lastfile; ++j) {
        const blockdays& block = table[static_cast<std::size_t>(j - 1)];
        if (block.first <= day && day <= block.last) {
            return std::max(1, j - (lastfile - firstfile));
        }
    }
    return std::nullopt;
}

int usablefirstfile(int stored, int lastfile) { return std::max(1, std::min(stored, lastfile - 3)); }

void screeningslotsrun(const screeningslots_t& slots, ScreeningView& view)
{
    const HeaderRestore header;
    SlotsRun(slots, view, header).run();
}

std::string folderof(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::string conditionunreadable(const std::string& path, const screeningresult& result)
{
    const ConditionRead& read = result.read;
    const std::string reason = !result.refusal.empty()              ? result.refusal
                               : read.fault == ConditionFault::None ? std::string("フォーマットが違います")
                                                                    : conditionloadmessage(read);
    return "株価分析ファイル（" + path + "）を分析できません。\r\n" + reason;
}

}  // namespace qarn::analysis
