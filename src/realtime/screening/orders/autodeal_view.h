#pragma once
// What the automatic-order controls of the screening window show besides the settings they
// bind: which are enabled by the rules, the captions that tell a hidden setting, the W
// price lists and the order-price lists. The option handlers and the captions write it; the
// window shows it.

#include <array>
#include <map>
#include <string>
#include <utility>

namespace qarn::realtime {

/// A control by its name and its index in its control array (0 for a single control).
using controlid = std::pair<std::string, int>;

/// The colour of a caption: the button-text colour, or blue or red while it tells a
/// setting that differs from the plain state.
enum class captioncolour { normal, blue, red };

struct captionlook {
    std::string text;
    captioncolour colour = captioncolour::normal;
};

/// One entry of an order-price list and the price level it stands for: 15 .. 1 the best
/// asks, 0 the last price, -1 .. -15 the best bids.
struct pricelevelentry {
    std::string text;
    int level = 0;
};
constexpr int pricelevelcount = 31;
constexpr int pricelistcount = 4;

struct autodealviewrecord {
    /// The ten analysis titles both title lists offer.
    std::array<std::string, 10> titleentries;
    /// The four order-price lists (new, new W, exit, exit W).
    std::array<std::array<pricelevelentry, pricelevelcount>, pricelistcount> pricelists;
    /// False after autodealcontrolsdisable: every control of the order list is disabled.
    bool controlsenabled = true;
    /// What the enabling rules of the trade and price kinds gave; a control not named is enabled.
    std::map<controlid, bool> ruleenabled;
    /// Captions that differ from the controls' own, by control.
    std::map<controlid, captionlook> captions;
    bool wpricelistshown = false;   // autodealmarketOrderPricew_Combo
    bool wpricelist2shown = false;  // autodealmarketOrderPrice2w_Combo
    /// What the limit-price box of the window shows after the trade kind chose it.
    std::string limitpricetext = "9999999";
};
extern autodealviewrecord autodealview;

/// Start values (tests).
void autodealviewreset();

}  // namespace qarn::realtime
