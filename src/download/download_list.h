#pragma once
// The stocks one web download run fetches: every stock of the kana index in code order,
// then the new listings the index does not hold yet, written to yahoo/kabugetmeigara.txt
// and read back into downloadlist; and the run's price and financial-data files started
// with the market date.

namespace qarn::download {

/// Builds kabugetmeigara.txt and downloadlist (newlistingcount of them new listings, whose
/// listing and sector codes come from their profile pages), drops from 新規上場銘柄.txt the
/// listings the kana index now holds, and writes YahooHtm.txt and ZaimuHtm.txt with the
/// line quotedate alone. The kana index is left in reading order.
void downloadlistbuild();

}  // namespace qarn::download
