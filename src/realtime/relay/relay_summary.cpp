/*
 * Writes summary rows into today's summary file and passes them over the relay. admrelaysend
 * builds the rows from the board, stores them with the counts in this computer's block and then,
 * while relaying, sends them in numbered messages. relaysummarystore does the receiving half,
 * writing each message into the sender's block. Both change the file through summaryfile, which
 * locks it and reads the counts from record 1 before anything is written.
 */
#include "realtime/relay/relay_summary.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/text_split.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/relay/lan_relay.h"
#include "settings/settings.h"
#include "store/day_append.h"
#include "store/minute_files.h"

namespace qarn::realtime {

namespace {

std::string summarypath()
{
    return store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".adm");
}

/// The record of row `row` (from 1) of computer `computer`.
std::int64_t summaryrecordnumber(int computer, int row)
{
    // Record 1 holds the counts, hence the extra 1. With 300 rows per computer, row 1 of computer
    // 2 is record 302.
    return static_cast<std::int64_t>(computer - 1) * rowspercomputer + row + 1;
}

/// A whole summary record: the row, then zeros.
platform::Bytes summaryrecord(const lanminuterow& row)
{
    platform::Bytes bytes(store::minutesummaryrecordlength, 0);
    platform::FieldWriter out(bytes);
    out.int32(0, row.code);
    out.text(4, 16, row.name);
    out.single(20, row.open);
    out.single(24, row.high);
    out.single(28, row.low);
    out.single(32, row.close);
    out.single(36, row.volume);
    return bytes;
}

lanminuterow boardsummaryrow(const quoterow& row)
{
    lanminuterow summary;
    const std::optional<double> code = platform::parseNumber(row.rowcode);
    // A code that does not parse or does not fit 32 bits is stored as 0.
    summary.code = code ? platform::toInt32(*code).value_or(0) : 0;
    summary.name = common::charremove(row.rowname, "\"");
    store::lastdayprice(row.rowslot, summary.open, summary.high, summary.low, summary.close, summary.volume);
    return summary;
}

/// Opens today's summary file for a change of record 1 and some rows, locked against the
/// other windows' readers.
struct summaryfile {
    platform::RecordFile file{summarypath(), store::minutesummaryrecordlength, platform::FileAccess::write};
    platform::Bytes first;
    store::minutesummaryheader counts;

    summaryfile()
    {
        // The lock comes before the read: counts read earlier could be out of date by the time
        // writecounts puts them back, undoing another writer's change.
        file.lockExclusive();
        first = file.read(1);
        counts = store::decodeminutesummaryheader(first);
    }
    void writecounts()
    {
        // The counts go into the bytes read from record 1, and the whole record is then written
        // back.
        store::putminutesummarycounts(first, counts);
        file.write(1, first);
    }
};

void sendsummaryrows(int computer, int rows)
{
    minutemessage.kind = lanminutekind;
    minutemessage.computernumber = static_cast<std::int16_t>(computer);
    int block = 0;
    int filled = 0;
    for (int i = 1; i <= rows; ++i) {
        // Slots count from 1, so filled is raised before it is used.
        minutemessage.rows[static_cast<std::size_t>(++filled)] = summaryrows[i];
        // Twelve rows go out as blocks 1, 2 and 3 with 5, 5 and 2 rows. Slots are not cleared
        // between blocks: in block 3, slots 3 to 5 still hold rows 8 to 10, so the receiver must
        // go by rowcount.
        if (i == rows || filled == lanminuterows) {
            minutemessage.block = static_cast<std::int16_t>(++block);
            minutemessage.rowcount = static_cast<std::int16_t>(filled);
            if (writepricemailslot(relaycomputername, minutemessage) != 0) {
                relayenabled = 0;
            }
            filled = 0;
        }
    }
}

}  // namespace

void admrelaysend()
{
    const int rows = quoterowcount;
    if (rows <= 0) {
        return;
    }
    summaryrows.reset(static_cast<std::size_t>(rows));
    for (int i = 1; i <= rows; ++i) {
        summaryrows[i] = boardsummaryrow(quoterows[i]);
    }
    const int computer = settings::realtimesettings.RealComputerNumber;
    {
        // The inner scope ends the life of the file object before anything is sent, so the network
        // is not waited on with it open.
        summaryfile summary;
        summarycounts = summary.counts;
        // rowcount follows computer No.1's rows: its own count there, the stored count of entry 1
        // on the others.
        summarycounts.rowcount = computer == 1 ? static_cast<std::int16_t>(rows) : summarycounts.computerrows[1];
        summarycounts.computerrows.at(static_cast<std::size_t>(computer)) = static_cast<std::int16_t>(rows);
        summary.counts = summarycounts;
        summary.writecounts();
        for (int i = 1; i <= rows; ++i) {
            summary.file.write(summaryrecordnumber(computer, i), summaryrecord(summaryrows[i]));
        }
    }
    if (relayenabled == -1) {
        sendsummaryrows(computer, rows);
    }
}

void relaysummarystore(const lanminutemessage& message)
{
    minutemessage = message;
    summaryfile summary;
    std::int16_t& count = summary.counts.computerrows.at(static_cast<std::size_t>(message.computernumber));
    // Block 1 starts the count again, so blocks of 5, 5 and 2 rows add up to 12 and not to the
    // total of an earlier sending as well.
    if (message.block == 1) {
        count = 0;
    }
    count = static_cast<std::int16_t>(count + message.rowcount);
    summary.writecounts();
    for (int d = 1; d <= message.rowcount; ++d) {
        // Block 3, slot 2 is row 2 * 5 + 2 = 12, which for computer 2 is record 313.
        const int row = (message.block - 1) * lanminuterows + d;
        summary.file.write(summaryrecordnumber(message.computernumber, row),
                           summaryrecord(message.rows[static_cast<std::size_t>(d)]));
    }
}

}  // namespace qarn::realtime
