#pragma once
// The steps of one update of the recording's files, or of a batch of them, made under one
// intent (update_intent.h) in their order: the lines of the tick files that go with them
// (a file's lines in one append), the stocks' minutes in their three files, the stocks'
// tick runs in qarn.rtw and today's bars in the last daily block file. A step that fails
// puts back those made before it; where that fails too, the intent stands to make them
// whole, and a kill leaves them for the next start to make whole.

#include <optional>
#include <span>
#include <vector>

#include "download/waiting_bars.h"
#include "platform/record_file.h"
#include "realtime/recording/stock_minute_files.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/today_bar.h"

namespace qarn::realtime {

/// A stock's tick run as an update leaves it in the table, and as qarn.rtw held it.
struct tickrunchange {
    int dataslot = 0;
    float before = 0;
};

/// Today's bars of an update in the last daily block file, locked for the update: each
/// stock's entry the file holds as today's, the bytes it gets and those it holds, for
/// putting it back; a stock without such an entry is left out, as a bar stored alone is.
/// While an import holds the store, the bars wait for its end (download/waiting_bars.h).
class todaybarwrites {
public:
    /// The entries' writes among the update's steps.
    todaybarwrites(std::span<const todaybarentry> bars, fileopening how, updateintent& update);
    void write();
    /// The entries written put back, the last first; false when one cannot be.
    bool putback();

private:
    /// While an import holds the store: the bars into their records of the waiting file.
    void waitforimport(std::span<const todaybarentry> bars, const download::heldday& held, platform::DateTime today,
                       fileopening how, updateintent& update);

    struct entry {
        int dataslot = 0;
        std::size_t at = 0;
        platform::Bytes bytes;
        platform::Bytes standing;
    };
    lockedptr file_;
    std::vector<entry> entries_;
    std::vector<platform::RecordFile::Overwritten> written_;
};

/// The steps of the updates under one intent: the stocks' minutes as their files hold them
/// changed, the stocks' runs as the table holds them, the lines and the bars. Throws
/// platform::FileError when a step fails (a failed line noted once with its reason).
void writewhole(std::span<stockminutefiles* const> files, std::span<const tickfileline> lines,
                std::span<const tickrunchange> runs, std::span<const todaybarentry> bars, fileopening how);
/// One update's steps: the lines that go with it, the minute's three files, the stock's
/// tick run and today's bar when given.
void writewhole(stockminutefiles& files, std::span<const tickfileline> lines, const std::optional<tickrunchange>& run,
                const std::optional<todaybarentry>& bar = {});
/// One update's steps with the stock's tick run as the table holds it (runbefore as
/// qarn.rtw holds it); a failure puts the run in the table back too.
void writeback(stockminutefiles& files, int dataslot, float runbefore, std::span<const tickfileline> lines = {},
               const std::optional<todaybarentry>& bar = {});

}  // namespace qarn::realtime
