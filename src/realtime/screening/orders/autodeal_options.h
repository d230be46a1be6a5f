#pragma once
// The automatic-order options of the screening window without its widgets: the new-order
// and exit frames and the order program's options. Their values are the group-24 settings
// of settings::realtimesettings; autodealview holds what the controls show besides them
// (which are enabled, the captions that tell a hidden setting, the W price lists), and the
// handlers below are the controls' events. The window binds its controls to both.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/notifier.h"
#include "realtime/screening/orders/autodeal_view.h"

namespace qarn::realtime {

/// The exit holdings files autodealPositionList2_Combo offers, without the system suffix.
inline constexpr std::array<const char*, 8> holdingsfilenames = {
    "一般口座_持ち株情報_現物",     "一般口座_持ち株情報_信用買い", "一般口座_持ち株情報_信用売り",
    "特定口座_持ち株情報_現物",     "特定口座_持ち株情報_信用買い", "特定口座_持ち株情報_信用売り",
    "先物口座_持ち株情報_先物買い", "先物口座_持ち株情報_先物売り"};

/// The brokers AutodealCompanyId_Combo offers, in its order.
inline constexpr std::array<const char*, 4> brokernames = {"楽天証券", "松井証券", "野村ネット証券", "カブドットコム証券"};

/// Whether the control is enabled now: by the rules, and for a control of the order list
/// also by the order program's readiness.
bool autodealenabled(const controlid& control);
/// The controls that autodealcontrolsdisable and autodealcontrolsenable switch.
const std::vector<controlid>& autodealcontrollist();

/// Fills the four order-price lists with the 31 price levels.
void pricelevellistsfill();

/// The window's set-up of the options, in this order: the title lists, settings group 24
/// (each list and option firing its control's handler, so the broker choice tests the
/// order program), the simulation check on, the enabling rules and the captions that show
/// the hidden settings. Messages go through the notifier.
void autodealoptionsetup(platform::Notifier& notify);

/// The enabling rules of the trade kinds, price kinds and the exit holdings file.
void autodealoptionenable();
void autodealcontrolsdisable();
void autodealcontrolsenable();
/// The caption of the new-order price frame Frame5(0): "価格", or the stop-order caption.
void stopordercaption();

/// The broker chosen: the order program is tested again (message 0 to the program with
/// that broker's number); without the order library the controls are disabled silently,
/// with an answer other than 0 they are disabled with a warning.
void AutodealCompanyId_Combo_Click(platform::Notifier& notify);
void autodealtradeType_Option_Click();
void autodealmarketOrderKbn_Option_Click();
void autodealtradeType2_Option_Click();
void autodealmarketOrderKbn2_Option_Click();
void autodealPositionList2_Combo_Click();
void autodealmarketOrderPrice_Combo_Click();

/// The boxes left: each takes the text typed, stores what the box keeps and returns it.
/// The new quantity and the exit parts must be whole numbers of at least 1 (units); a
/// number of 10 units or more asks first.
std::string autodealorderValue_Text_LostFocus(const std::string& text, platform::Notifier& notify);
std::string autodealorderValue2_Text_LostFocus(const std::string& text, platform::Notifier& notify);
std::string autodealMultisystemId_LostFocus(const std::string& text, platform::Notifier& notify);
std::string autodealDotensystemId_LostFocus(const std::string& text, platform::Notifier& notify);
/// The once-check left: a multi-system number cannot stay without it.
void autoDealOnly1Time_Check_LostFocus(platform::Notifier& notify);

/// The text of the exit quantities ("100,200") as exit steps: the quantities, every stock
/// back at its first step, the step count and the formula's division number.
void exitsplitlistload();

}  // namespace qarn::realtime
