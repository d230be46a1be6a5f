#pragma once
// The money of a stock trade: the brokerage commission of a trade amount under a broker's
// fee table (qarn.fee), the buy cost, the sale proceeds with or without the transfer tax,
// the gain of a buy and a sale of the same shares and the income and resident tax on a
// gain. Pure functions over the fee tables and the [Tax] settings; the trade journal, the
// verification and the simulator all charge through them.
//
// Money is platform::Money (yen scaled by 10,000). The rounding is part of the contract:
//   money(x)           a value to the nearest 1/10,000, halves to even (a stored 1.15F is 1.1500);
//   moneyproduct(a, b) the product of two money values rounded the same way;
//   wholeyen(x)        to the nearest yen, halves to even;
//   taxes are floored where the formulas floor them.
// Whole yen are 64-bit here, so that no sum of a long journal overflows.

#include <cstdint>
#include <stdexcept>

#include "platform/numbers.h"

namespace qarn::trades {

using platform::Money;

/// Raised when a value leaves the range that money or whole yen can hold.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("money value out of range") {}
};

Money money(double value);
/// Whole yen as money, exactly.
Money moneyofyen(std::int64_t yen);
Money moneyproduct(Money a, Money b);
std::int64_t wholeyen(double value);
/// floor(money / 100): a percentage charge of a money product, in whole yen.
std::int64_t percentfloor(Money product);
/// floor(amount x rate / 100) for a whole-yen amount and a rate in percent.
std::int64_t pct(std::int64_t amount, float rate);

/// Commission of a trade amount under broker table b. A broker of 0 becomes 1 in the
/// caller's variable; a broker outside the tables (a journal kept across a recreated
/// qarn.fee) is charged by table 1 and left as it is.
std::int64_t tradecommission(Money amount, std::int16_t& broker);

/// Cost of buying shares at a price: the amount, the commission and its consumption tax,
/// floored to whole yen. The broker is the caller's when tradetimesettings is 1, else the
/// chosen fee table.
Money buycostcalc(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& consumptiontax,
                  Money& cost, std::int16_t& broker);
/// Proceeds of a sale: the amount less the commission, its consumption tax and the
/// securities transaction tax (taxes = the two taxes).
Money saleproceedscalc(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& taxes,
                       Money& proceeds, std::int16_t& broker);
/// saleproceedscalc that also deducts the transfer tax under withholding taxation (the
/// tax method is the caller's when tradetimesettings is 1, else capitalgain_tax).
Money saleproceedstransfertax(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& taxes,
                              Money& proceeds, std::int16_t& broker, std::int16_t& taxmethod);

/// Resident and income tax on a gain, each floored; 0 for no gain.
std::int64_t gaintax(std::int64_t gain);
/// The same on a gain in money.
std::int64_t gaintaxofmoney(Money gain);
/// Proceeds (with the transfer tax) less the cost of the same shares, in money: what
/// tradegain rounds and tradegaintax taxes.
Money tradegainmoney(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                     std::int16_t& taxmethod);
/// Proceeds (with the transfer tax) less cost of the same shares.
std::int64_t tradegain(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                       std::int16_t& taxmethod);
/// gaintax of that gain.
std::int64_t tradegaintax(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                          std::int16_t& taxmethod);
/// The income tax alone, on the gain of a sale that carries no transfer tax (the tax
/// method is taken for a uniform call and not used).
std::int64_t tradegainincometax(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                                std::int16_t& taxmethod);

/// Commission of an index-option trade (code 1001) of a whole-yen amount.
std::int64_t optioncommission(std::int64_t amount);

}  // namespace qarn::trades
