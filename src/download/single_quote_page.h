#pragma once
// The second source's quote page of one stock (yahoo/yahoodata.txt): its labelled values
// (現在値, 始値, 高値, 安値, 出来高) become the stock's line of the price file.

namespace qarn::download {

/// Appends the line of the stock at the download-list position (from 1), each value read
/// from the line after its label; SaveYahooHtm.txt keeps the price file as it was before.
/// A day without trades ("-") is written with zero prices; prices outside the day's range
/// widen it.
void singlequotepageparse(int position);
/// The same for a page whose values stand ten or eleven lines below their labels.
void singlequotepageparseoffset(int position);

}  // namespace qarn::download
