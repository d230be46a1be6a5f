#pragma once
// The imports of the financial record files: text lines under yahoo/ in the application
// folder become the count-first files of the system folder (qarn.acc, qarn.acf, qarn.fin,
// qarn.fi2) and their tables, sorted by code.
//
// Each takes the number of lines its caller appended (or the file's line count). A line
// whose first field is not four characters long (a heading, a blank line) is skipped. An
// import that cannot finish (no input file, a line it cannot read, a file it cannot
// write) tells the user once, naming the file and the line, and keeps the old file and
// the loaded table as they were. The caller reloads the table from the file afterwards.

#include <string>

#include "store/system_tables.h"

namespace qarn::download {

enum class financeimportstatus {
    done,
    missinginput,  ///< the input file is missing or unreadable
    badline,       ///< a line without the expected layout stopped the import
    notwritten,    ///< the output file could not be written
};

struct financeimportresult {
    financeimportstatus status = financeimportstatus::done;
    int records = 0;      ///< data records in the new file (its count record)
    int line = 0;         ///< the input line that stopped the import, 1-based; 0 for none
    std::string message;  ///< what the user was told; empty when done
    bool ok() const { return status == financeimportstatus::done; }
};

/// yahoo/AccountHtm.txt (118 fields a line) into qarn.acc and accounttable. The count is
/// linecount, or the number of lines read when more qualify: records the input did not
/// fill stay zero (code 0) and sort first. A code, date or value that does not convert
/// stops the import.
financeimportresult accountdataimport(int linecount);
/// The settlement line (ended by CR LF) that accountdataimport reads back as the record: its
/// periods as whole dates, its values exactly; the fields the import does not read hold 0.
std::string accountlineof(const store::accountrecord& record, const std::string& name);
/// The financial-data line (ended by CR LF) that financedataimport reads back as the
/// record: the code and its nine values exactly.
std::string financelineof(const store::financerecord& record);
/// yahoo/予想決算情報.txt (25 fields, the code numeric) into qarn.acf and forecasttable,
/// counted by the lines read. A date that does not read becomes 2000-01-01, a value 0.
financeimportresult forecastdataimport(int linecount);
/// yahoo/ZaimuHtm.txt (fields 1 to 10 numeric) into qarn.fin and financetable.
financeimportresult financedataimport(int linecount);
/// yahoo/四季報財務情報.txt (fields 1 to 19 numeric) into qarn.fi2 and finance2table.
financeimportresult handbookfinanceimport(int linecount);

}  // namespace qarn::download
