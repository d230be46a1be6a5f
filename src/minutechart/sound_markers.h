#pragma once
// Marks of the real-time screening's announced results on the minute bars. The screening
// window appends each announced result to the day's result file; a line-format file the
// user writes names the column of the time and of the analysis name in those lines, and
// the analyses to mark: the first named gives -1, the second +1, and so on alternately.
//
//     リアルタイム分析音声出力ラインフォーマット.txt   1,3,買いシグナル,売りシグナル
//     20261214_リアルタイム分析音声出力結果.txt        09:07:45,1301,買いシグナル
// marks the 09:05 bar of 2026/12/14 with -1 at 5-minute bars. A result before 06:00 lies
// on the next calendar day (the evening session), as does an hour written past 23
// ("25:10" is 01:10 of the next day).

#include <string>
#include <unordered_map>

#include "platform/dates.h"

namespace qarn::minutechart {

inline constexpr const char* soundformatfilename = "リアルタイム分析音声出力ラインフォーマット.txt";
inline constexpr const char* soundresultfilesuffix = "_リアルタイム分析音声出力結果.txt";

/// The marks of one day, by bar start in whole minutes since day 0.
class soundresultmarks {
public:
    /// The mark of the bar starting at the date-time: -1, +1, or 0 when none.
    int markof(platform::DateTime bartime) const;
    bool empty() const { return marks_.empty(); }
    int count() const { return static_cast<int>(marks_.size()); }
    /// Keeps the mark unless the bar has one already (the first result of a bar decides).
    void add(long long minute, int mark) { marks_.emplace(minute, mark); }

private:
    std::unordered_map<long long, int> marks_;
};

/// The marks of the day's result file in the folder; none when either file is missing.
/// Bars last minutesperbar minutes.
soundresultmarks soundresultmarksload(const std::string& folder, platform::DateTime day, int minutesperbar);

/// The whole minutes since day 0 of a date-time, as bars and marks are compared.
long long minuteserial(platform::DateTime value);

}  // namespace qarn::minutechart
