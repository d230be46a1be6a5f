#pragma once
// The quick analysis (簡易分析): the stored minute bars of the stocks of a stock file are
// walked bar by bar, for each day of the analysis-day file (else the newest day), and at
// every bar of the chosen session one simulated moment of live screening runs with the
// automatic-order logic. A user run asks before it goes on and ends with a notice to the
// automatic-order program, the files of its dates and a message; an automatic run (the
// analysis-day record's) asks and reports nothing. The run cannot be cancelled: its forced
// end stops it at the next stock-day, QARNANALYSISSKIP ends a day early.
//
// The days are the dated lines of the analysis-day file: each date matches the first day
// file from the previous match on whose date is not before it, when that date is the same
// (a repeated date gives its day again; a date before the previous match or without a day
// file gives none); the newest day alone when the file is missing or no line matched.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/dates.h"
#include "platform/notifier.h"
#include "realtime/screening/rehearsals/simulated_run.h"

namespace qarn::realtime {

/// Whether a bar at the time ("hh:nn:ss") lies in the session option's hours (0 日中＋夕場,
/// 1 日中のみ, 2 夕場のみ, 3 前場のみ, 4 後場のみ; any other value counts as 0).
bool quicksessioncontains(int option, const std::string& time);

/// The first and last bar offsets walked on day n (its element n × barsperday + offset of
/// the base series): from an hour before its first slot to an hour before its last; day
/// file 1, which has no hour before it, from its first slot.
std::pair<std::int32_t, std::int32_t> quickbaroffsets(int n);

/// The elapsed time of a run: "hh:nn:ss" under a day, else hours counted on past 24.
std::string quickelapsedtext(platform::DateTime elapsed);

/// The title as part of a file name: characters a name cannot hold become "_".
std::string filenamepart(const std::string& title);

/// The run's two date files in the automatic-order program's folder: its analysed days
/// and the days walked to their last bar, named by the entry title, the system number
/// and the run's start.
std::string rundatesfilename(platform::DateTime start);
std::string fulldaysfilename(platform::DateTime start);
/// 実行中の簡易分析情報.txt in the application folder.
std::string quickrunfilepath();

/// 簡易分析 clicked, or the analysis-day record's automatic run (keptanalysisrun -1).
void AbbreviatedanAlysisCommand_Click(const simulatedrunview& view, platform::Notifier& notify);

}  // namespace qarn::realtime
