#pragma once
// The day's hits of one stock gathered per analysis title for the formula words of the
// analysis results: the newest hit's time and item values, the number of hits, their
// times newest first and the withdrawn hits before each. Three builds, one per minute
// series (base, Ｘ, Ｙ), read the same hits; each then blanks the newest time of a result
// that a title names while it is not later than that title's own newest hit, looking for
// the words of its own series only.

#include <cstdint>
#include <memory>

#include "formula/inputs.h"

namespace qarn::realtime {

/// Rebuilds inputs.analysisresultlists from screeningwindow's hit table for the stock.
void minuteresultsbuild(std::int32_t code, formula::FormulaInputs& inputs);
/// The same for inputs.analysisresultlistsx, with the Ｘ words.
void minuteresultsbuildx(std::int32_t code, formula::FormulaInputs& inputs);
/// The same for inputs.analysisresultlistsy, with the Ｙ words.
void minuteresultsbuildy(std::int32_t code, formula::FormulaInputs& inputs);
/// The three builds, the hits gathered once for all three.
void minuteresultsbuildall(std::int32_t code, formula::FormulaInputs& inputs);

/// While one lives, the builds find the stock's rows through an index of the hit table by
/// code (rows appended later are indexed at the next build) and take the titles' result
/// words from the titles' texts once for each text: a pass over every stock builds each
/// stock's lists without reading the whole table or the formulas again.
class minuteresultspass {
public:
    minuteresultspass();
    ~minuteresultspass();
    minuteresultspass(const minuteresultspass&) = delete;
    minuteresultspass& operator=(const minuteresultspass&) = delete;

    struct index;

private:
    std::unique_ptr<index> index_;
};

}  // namespace qarn::realtime
