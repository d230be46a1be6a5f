#pragma once
// The company-data tools of the two maintenance windows, wired to their buttons: in the user
// window's tab 会社情報 the stock information and trading-unit downloads, the split list and
// the handbook and forecast imports; in the system window's tab ツール２ the trading-unit
// list, the company address lists, the Nikkei 225 constituents and the profile and foreign
// order downloads. Each runs in its window's busy state, so one at a time.

namespace qarn::maintenance {

class maintenance_Form;
class maintenance2_Form;

void usercompanytoolswire(maintenance_Form& form);
void systemcompanytoolswire(maintenance2_Form& form);

}  // namespace qarn::maintenance
