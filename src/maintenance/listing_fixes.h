#pragma once
// The listing fields of the master brought up to date from the exchange's lists: the loan
// stocks (listing kind 4) marked and unmarked, and every stock's market section set from
// its market segment. Each writes code-list texts of the application folder ("a", "d" or
// "c" + yyyymmdd + ".txt", kept after the run) for the kana index and master corrections.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// A code-list text to apply: path for the master correction, indexpath for the kana index
/// correction (the same lines less those of stocks the kana index lacks, whose registered
/// name and reading would read "未登録"; a work file to delete after use when it differs).
struct codelisttext {
    std::string path;
    std::string indexpath;
};

struct loanstocktexts {
    std::string failure;
    codelisttext marked;    // the listed stocks that become loan stocks
    codelisttext unmarked;  // the loan stocks no longer listed, back to their listing code
};

/// The two texts of the loan-stock list at the path: lines whose field 2 is a code of 4 or
/// 5 digits (cut to 4) of the master and whose field 4 is "1". Stocks of kind 4 or 5 are
/// not marked again; kind 5 is never unmarked.
loanstocktexts loanstocktextswrite(const std::string& listpath, const toolprogress& progress);

/// The text of the market-segment list at the path: each listed stock (field 1 a code of 4
/// or 5 digits, cut to 4) with listing code 1 for a segment beginning "プライム市場", 2 for
/// "スタンダード市場", 3 otherwise; a kind of 4 or more stays. The failure is returned.
std::optional<std::string> segmenttextwrite(const std::string& listpath, std::string& path,
                                            const toolprogress& progress);

}  // namespace qarn::maintenance
