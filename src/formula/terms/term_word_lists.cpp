/*
 * Gathers the word families' tables into one TermChain, each under its stage, and holds the table
 * of function-code and bound words itself. Those words share one handler, which passes the term's
 * text to functionwordterm and hands back both a number and a marker through the call.
 */
#include "formula/terms/term_word_lists.h"

#include "formula/terms.h"
#include "formula/terms/daily_words.h"
#include "formula/terms/fundamental_words.h"
#include "formula/terms/minute_words.h"
#include "formula/terms/ranking_words.h"
#include "formula/terms/term_chain.h"
#include "formula/terms/trade_words.h"

namespace qarn::formula {

namespace {

// Works from call.term, not from the resolved arguments. It never sets call.ok, which under
// OkRule::custom leaves the caller's flag alone.
double functioncode(TermCall& call)
{
    auto outcome = functionwordterm(call.term);
    // The empty test must come first, because kind, marker and value are read through outcome.
    if (!outcome || outcome->kind != TermOutcome::Kind::Value) {
        throw TermError("a bound beyond the range of numbers");
    }
    // The handler's return type carries just a double, so the marker travels in the call.
    call.marker = outcome->marker;
    return outcome->value;
}

// The codes and bounds read no bars.
constexpr TermWord functioncodeword(std::string_view word)
{
    // The -1 fills flagdefault, which standard calls read and this handler does not.
    return {word, {1}, &functioncode, OkRule::custom, -1, nobars};
}

constexpr TermWord functioncodes[] = {
    functioncodeword("Ａｂｓ"), functioncodeword("Ａｔｎ"), functioncodeword("Ｃｏｓ"), functioncodeword("Ｅｘｐ"),
    functioncodeword("Ｆｉｘ"), functioncodeword("Ｉｎｔ"), functioncodeword("Ｌｏｇ"), functioncodeword("Ｓｇｎ"),
    functioncodeword("Ｓｉｎ"), functioncodeword("Ｓｑｒ"), functioncodeword("Ｔａｎ"), functioncodeword("Ｍａｘ"),
    functioncodeword("Ｍｉｎ"),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TermWord> functioncodewords() { return functioncodes; }

void addprogramwords(TermChain& chain)
{
    chain.addwords(TermStage::formulatermvalue, dailywordtable());
    chain.addwords(TermStage::formulatermvalue, weeklywordtable());
    chain.addwords(TermStage::formulatermvalue2, monthlywordtable());
    chain.addwords(TermStage::formulatermvalue2, secondwordtable());
    chain.addwords(TermStage::formulatermstage3, minutepricewordtable());
    chain.addwords(TermStage::formulatermstage4, minuteextremewordtable());
    chain.addwords(TermStage::formulatermstage5, minutebandwordtable());
    chain.addwords(TermStage::formulatermstage6, minuteclockwordtable());
    // One function supplies three tables; the ResultSet must match the stage it is added to.
    chain.addwords(TermStage::formulatermstage7, analysisresultwordtable(ResultSet::base));
    chain.addwords(TermStage::formulatermstage8, analysisresultwordtable(ResultSet::x));
    chain.addwords(TermStage::formulatermstage9, analysisresultwordtable(ResultSet::y));
    chain.addwords(TermStage::formulatermstage9, screeningwordtable());
    chain.addwords(TermStage::formulatermstage10, fundamentalwordtable());
    chain.addwords(TermStage::formulatermstage10, tradewordtable());
    chain.addwords(TermStage::formulatermstage10, rankingwordtable());
    chain.addwords(TermStage::formulatermstage10, functioncodewords());
}

}  // namespace qarn::formula
