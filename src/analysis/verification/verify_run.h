#pragma once
// The verification of screening results: for every stock of a result list, one trading
// unit bought at the close of the result day, followed over the trading days after it up to
// the newest day, and sold at the first close that passes the target price (buy x (1 +
// target rate + 0.04)) or the loss-cut price (buy x (1 - loss-cut rate + 0.03)); for
// comparison, sales at the highest high, the lowest low and the newest close of that
// period. The report goes beside the list as <base name>.ver. A date list (a file whose
// base name is "verifyday") names one result list a line, k<yyyymmdd>.txt in its folder,
// and adds the all-files report allverify.ver with a grand total.
//
// Each verified stock becomes the chart stock with its daily bars as of today; stock 6501
// serves as the calendar that moves the result date onto a trading day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/report_writer.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::analysis {

/// The stock whose trading days are the calendar of a verification.
inline constexpr std::int32_t verifycalendarcode = 6501;

/// What the verification window shows while a run goes.
class VerifyView {
public:
    virtual ~VerifyView() = default;
    /// The code of the stock being verified, as its result list writes it.
    virtual void stocklabel(const std::string& code) = 0;
};

/// The texts of the two rate boxes, read as numbers when a stock needs them; only their
/// absolute values count ("10" and "-10" are one rate).
struct verifyrates {
    std::string target = "10";
    std::string losscut = "-10";
};

/// The run state: the number of the date-list line being verified (0 in a single-file
/// run), the sums of the whole run and the all-files report.
struct verifyrunstate {
    int verifyfilecount = 0;
    platform::Money allverifyinvestment = 0;
    platform::Money allverifyproceeds = 0;
    ReportText allverify;
};

/// 株価検証 over the file named in the box: a result list, or a date list. Shows the
/// messages of what cannot be verified; true when the run went to its end (the caller then
/// beeps and shows "株価検証が完了しました。"), false when the file cannot be read or the
/// all-files report cannot be written.
bool verifyrun(const std::string& path, const verifyrates& rates, VerifyView& view);

/// Verifies one result list and writes its report (an old report of its name is deleted
/// first); in a list run (verifyfilecount 1 or more) its lines also go to the all-files
/// report. A failure ends the file, keeping the report written so far, with
/// "株価検証用ファイルが見つかりません。" when showfailure is set. True when verified to the end.
bool resultfileverify(const std::string& path, bool showfailure, verifyrunstate& state, const verifyrates& rates,
                      VerifyView& view);

/// The date of a result list's base name: characters 2-5, 6-7 and 8-9 (k20050315) when it
/// has nine or more, else 2-3, 4-5 and 6-7 with years 00-29 as 2000-2029 (k050315).
std::optional<platform::DateTime> resultfiledate(std::string_view basename);

/// The target and loss-cut prices of a buy price, whole yen with halves to even, and the
/// unrounded target as a 32-bit float that tells a target exit from a loss cut. Nothing
/// when a price is beyond 32 bits.
struct verifyprices {
    std::int32_t target = 0;
    std::int32_t losscut = 0;
    float exacttarget = 0;
};
std::optional<verifyprices> verifypricescalc(float buyprice, double targetrate, double losscutrate);

}  // namespace qarn::analysis
