/*
 * Turns prices, share counts and rates into yen amounts: small helpers round and check the range,
 * and the charge formulas are built on them. Buy cost and sale proceeds each work out the
 * commission first, because the consumption tax is taken from it; the gain functions subtract cost
 * from proceeds and tax the difference. tradetimesettings is read on each call, so the same trade
 * can give other money once the switch changes. Brokers travel by reference: a 0 is overwritten
 * with 1, in the caller's variable or in the shared feetablechoice. The conversions throw
 * MoneyOverflow instead of wrapping.
 */
#include "trades/trade_money.h"

#include <array>
#include <cmath>
#include <optional>

#include "settings/settings.h"
#include "store/system_tables.h"
#include "trades/trade_state.h"

namespace qarn::trades {

using platform::intFloor;
using platform::moneyScale;
using platform::moneyToDouble;

Money money(double value)
{
    // The platform's conversion, without its optional result: this runs for every amount
    // and rate of every journal row on each click of the journal window.
    const double scaled = value * static_cast<double>(moneyScale);
    // Written as a negated comparison so that a NaN, which fails every comparison, throws as well.
    // The bound lies just under the 64-bit maximum of about 9.223e18, so the cast after it is
    // defined.
    if (!(std::fabs(scaled) < 9.2e18)) {
        throw MoneyOverflow();
    }
    return static_cast<Money>(platform::roundHalfEven(scaled));
}

Money moneyofyen(std::int64_t yen)
{
    Money scaled = 0;
    // Stays in integers because a double would lose single units above 2^53.
    if (__builtin_mul_overflow(yen, moneyScale, &scaled)) {
        throw MoneyOverflow();
    }
    return scaled;
}

namespace {

// quotient + remainder / moneyScale rounded to the nearest, halves to even.
template <typename Integer>
Integer halfeven(Integer quotient, Integer remainder, bool negative)
{
    // With a scale of 10,000, 10001 x 5000 leaves quotient 5000 and remainder 5000: an exact half
    // on an even quotient, which stays. 10003 x 5000 leaves 5001 and 5000 and goes up to 5002. The
    // sign is passed in because a quotient of 0 no longer shows it: a raw product of -5001 has to
    // become -1.
    const Integer twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > moneyScale || (twice == moneyScale && quotient % 2 != 0)) {
        quotient += negative ? -1 : 1;
    }
    return quotient;
}

}  // namespace

Money moneyproduct(Money a, Money b)
{
    Money product = 0;
    // The raw product carries the scale twice, and one division takes it off again. It can
    // overflow although the result fits: 10,000,000,000 yen x 10 is 1e14 x 1e5 = 1e19 raw but only
    // 1e15 as money, hence the 128-bit path below.
    if (!__builtin_mul_overflow(a, b, &product)) {
        return halfeven(product / moneyScale, product % moneyScale, product < 0);
    }
    const __int128 wide = static_cast<__int128>(a) * b;
    const __int128 quotient = halfeven<__int128>(wide / moneyScale, wide % moneyScale, wide < 0);
    if (quotient > INT64_MAX || quotient < INT64_MIN) {
        throw MoneyOverflow();
    }
    return static_cast<Money>(quotient);
}

std::int64_t wholeyen(double value)
{
    if (!(std::fabs(value) < 9.2e18)) {
        throw MoneyOverflow();
    }
    return static_cast<std::int64_t>(platform::roundHalfEven(value));
}

std::int64_t percentfloor(Money product)
{
    // The charge is floor(product as a double / 100). Below this bound the two roundings of
    // that double never carry the quotient across a whole number (it stays at least 1e-6
    // from the next one), so exact integer division gives the same yen faster.
    constexpr Money exactbound = 2000000000000000;  // 2e11 yen
    constexpr Money hundredyen = 100 * moneyScale;
    if (product > -exactbound && product < exactbound) {
        // Integer division cuts towards zero, so a negative remainder needs one more step down to
        // be a floor: -150 yen is -1,500,000, which gives quotient -1, remainder -500,000 and the
        // result -2.
        const Money quotient = product / hundredyen;
        return product % hundredyen < 0 ? quotient - 1 : quotient;
    }
    return wholeyen(intFloor(moneyToDouble(product) / 100));
}

std::int64_t pct(std::int64_t amount, float rate)
{
    return percentfloor(moneyproduct(moneyofyen(amount), money(rate)));
}

namespace {

const store::feerecord& feetableof(std::int16_t broker)
{
    // A number has to be within the header's count and also present among the tables; failing
    // either, table 1 is charged.
    const bool known = broker >= 1 && broker <= store::feetableheader.feetablecount &&
                       store::feetables.contains(broker);
    return store::feetables[known ? broker : 1];
}

// The rate charge of the band the amount falls in: bands 1 to 5 up to their limits
// (inclusive), band 6 above its own limit, nothing between the fifth and the sixth.
std::int64_t bandfee(const store::feerecord& table, Money amount)
{
    auto charge = [&](int band) {
        // Rates are in percent: 1,000,000 yen at 0.5 with an addition of 1,000 is 500,000 / 100 +
        // 1,000 = 6,000 yen.
        return wholeyen(moneyToDouble(moneyproduct(amount, money(table.feeritu[band]))) / 100 +
                        table.addryoukin[band]);
    };
    // The first limit that is not below the amount decides, so the limits have to ascend from band
    // 1 to band 5.
    for (int band = 1; band <= 5; ++band) {
        if (amount <= money(table.daikin[band])) {
            return charge(band);
        }
    }
    return amount > money(table.daikin[6]) ? charge(6) : 0;
}

// The broker that a trade's money uses: the caller's under tradetimesettings 1, else the
// chosen fee table (whose 0 becomes 1 as the caller's would).
std::int16_t& brokerinforce(std::int16_t& broker)
{
    return tradetimesettings == 1 ? broker : store::feetableheader.feetablechoice;
}

std::int16_t taxmethodinforce(std::int16_t taxmethod)
{
    return tradetimesettings == 1 ? taxmethod : settings::taxsettings.capitalgain_tax;
}

// floor(money(rate) x price x shares / 100), in floating point after the rate's conversion.
double ratecharge(float rate, float price, std::int32_t shares)
{
    // The detour through money cleans the float rate before the floor. 0.21F is really 0.20999999,
    // and 1,000 yen x 1,000 shares would be charged 2,099; as 0.2100 it gives 2,100.
    return intFloor(moneyToDouble(money(rate)) * price * shares / 100);
}

Money saleproceeds(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& taxes,
                   Money& proceeds, std::int16_t& broker, bool transfertax)
{
    const settings::taxsettingsrecord& tax = settings::taxsettings;
    const double amount = static_cast<double>(price) * shares;
    commission = tradecommission(money(amount), brokerinforce(broker));
    const double transaction = ratecharge(tax.torihiki_zeiritu, price, shares);
    const double transfer = transfertax ? ratecharge(tax.jyouto_zeiritu, price, shares) : 0;
    const double consumption =
        moneyToDouble(moneyproduct(moneyofyen(commission), money(tax.syouhi_zeiritu))) / 100;
    // The other two charges are whole yen already, so this floor cuts only the fraction of the
    // consumption tax.
    taxes = wholeyen(intFloor(consumption + transaction + transfer));
    // For 1,000,000 yen with a commission of 9,000 and rates of 5 for consumption and 0.21 for the
    // transaction, taxes are 450 + 2,100 = 2,550 and the proceeds 988,450.
    proceeds = money(intFloor(amount - static_cast<double>(commission) - static_cast<double>(taxes)));
    return proceeds;
}

}  // namespace

std::int64_t tradecommission(Money amount, std::int16_t& broker)
{
    if (broker == 0) {
        broker = 1;
    }
    const store::feerecord& table = feetableof(broker);
    const float minimum = table.minmaxfee[1];
    const float maximum = table.minmaxfee[2];
    // The amount whose band-1 rate charge equals the minimum fee.
    double threshold = 0;
    if (minimum != 0 && table.feeritu[1] != 0) {
        // A minimum of 2,500 at a rate of 1.15 gives 250,000 / 1.15 = 217,391, so amounts up to
        // 217,391 yen pay the flat minimum and larger ones go to the bands.
        threshold = static_cast<double>(wholeyen(minimum * 100.0F / table.feeritu[1]));
    }
    std::int64_t fee = moneyToDouble(amount) <= threshold ? wholeyen(minimum) : bandfee(table, amount);
    // An amount of 0 is never above the threshold and has just been given the minimum fee; no
    // trade amount means no fee.
    if (amount == 0) {
        fee = 0;
    }
    const std::array<float, 4>& step = table.addryoukin2;
    // Above step[1], each completed step of step[2] yen adds step[3]. With 50,000,000, 10,000,000
    // and 1,000, an amount of 75,000,000 has 2.5 steps, counts 2 and adds 2,000. Requiring all
    // three to be set also keeps the division from a zero step.
    if (step[1] != 0 && step[2] != 0 && step[3] != 0 && amount - money(step[1]) > 0) {
        const double steps = intFloor(moneyToDouble(amount - money(step[1])) / step[2]);
        fee = wholeyen(steps * step[3] + static_cast<double>(fee));
    }
    // Applied last so that the ceiling covers the step additions too; a maximum of 0 means no
    // ceiling.
    if (maximum != 0 && maximum < static_cast<double>(fee)) {
        fee = wholeyen(maximum);
    }
    return fee;
}

Money buycostcalc(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& consumptiontax,
                  Money& cost, std::int16_t& broker)
{
    const double amount = static_cast<double>(price) * shares;
    commission = tradecommission(money(amount), brokerinforce(broker));
    consumptiontax = pct(commission, settings::taxsettings.syouhi_zeiritu);
    cost = money(intFloor(amount + static_cast<double>(commission) + static_cast<double>(consumptiontax)));
    return cost;
}

Money saleproceedscalc(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& taxes,
                       Money& proceeds, std::int16_t& broker)
{
    return saleproceeds(price, shares, commission, taxes, proceeds, broker, false);
}

Money saleproceedstransfertax(float price, std::int32_t shares, std::int64_t& commission, std::int64_t& taxes,
                              Money& proceeds, std::int16_t& broker, std::int16_t& taxmethod)
{
    // Tax method 1 is the one that leaves the transfer tax out.
    return saleproceeds(price, shares, commission, taxes, proceeds, broker, taxmethodinforce(taxmethod) != 1);
}

std::int64_t gaintaxofmoney(Money gain)
{
    if (gain <= 0) {
        return 0;
    }
    const settings::taxsettingsrecord& tax = settings::taxsettings;
    // Each tax is floored by itself before the sum. With rates 6 and 15 a gain of 1,010 yen is
    // taxed 60 + 151 = 211, where one floor over both would give 212.
    return percentfloor(moneyproduct(gain, money(tax.jyumin_zeiritu))) +
           percentfloor(moneyproduct(gain, money(tax.syotoku_zeiritu)));
}

Money tradegainmoney(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                     std::int16_t& taxmethod)
{
    std::int64_t commission = 0;
    std::int64_t taxes = 0;
    Money cost = 0;
    Money proceeds = 0;
    // The buy runs first, so a broker of 0 has become 1 by the time of the sale. commission and
    // taxes are scratch here: the sale overwrites the buy's figures.
    buycostcalc(buyprice, shares, commission, taxes, cost, broker);
    saleproceedstransfertax(sellprice, shares, commission, taxes, proceeds, broker, taxmethod);
    return proceeds - cost;
}

std::int64_t gaintax(std::int64_t gain)
{
    return gain <= 0 ? 0 : gaintaxofmoney(moneyofyen(gain));
}

std::int64_t tradegain(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                       std::int16_t& taxmethod)
{
    // Cost and proceeds are both floored to whole yen, so this changes the unit and not the
    // amount; a loss comes back negative.
    return wholeyen(moneyToDouble(tradegainmoney(buyprice, sellprice, shares, broker, taxmethod)));
}

std::int64_t tradegaintax(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                          std::int16_t& taxmethod)
{
    return gaintaxofmoney(tradegainmoney(buyprice, sellprice, shares, broker, taxmethod));
}

std::int64_t tradegainincometax(float buyprice, float sellprice, std::int32_t shares, std::int16_t& broker,
                                std::int16_t&)
{
    std::int64_t commission = 0;
    std::int64_t taxes = 0;
    Money cost = 0;
    Money proceeds = 0;
    buycostcalc(buyprice, shares, commission, taxes, cost, broker);
    saleproceedscalc(sellprice, shares, commission, taxes, proceeds, broker);
    const Money gain = proceeds - cost;
    return gain <= 0 ? 0 : percentfloor(moneyproduct(gain, money(settings::taxsettings.syotoku_zeiritu)));
}

std::int64_t optioncommission(std::int64_t amount)
{
    struct Band {
        std::int64_t upto;
        double rate;
        double added;
    };
    // Each addition makes a band start where the one before ends, so rate and addition must be
    // changed together: at 1,000,000 both 0.04 and 0.03 + 10,000 give 40,000, and at 50,000,000
    // both 0.009 + 185,000 and the final 0.006 + 335,000 give 635,000.
    static constexpr Band bands[] = {
        {1000000, 0.04, 0},        {3000000, 0.03, 10000},    {5000000, 0.02, 40000},
        {10000000, 0.015, 65000},  {30000000, 0.012, 95000},  {50000000, 0.009, 185000},
    };
    if (amount == 0) {
        return 0;
    }
    // The flat minimum meets the first band here, as 62,500 x 0.04 = 2,500.
    if (amount <= 62500) {
        return 2500;
    }
    for (const Band& band : bands) {
        if (amount <= band.upto) {
            return wholeyen(static_cast<double>(amount) * band.rate + band.added);
        }
    }
    return wholeyen(static_cast<double>(amount) * 0.006 + 335000);
}

}  // namespace qarn::trades
