/*
 * Turns stored order settings into caption text and colour, so that a setting without a control of
 * its own can be read off a related caption. Each function reads the shared settings record and
 * writes its entry in autodealview.captions, in the plain state too, so a later call replaces an
 * earlier coloured caption. Nothing here notices a changed setting: whoever changes one has to
 * call its caption function again.
 */
#include "realtime/screening/orders/autodeal_captions.h"

#include <string>

#include "platform/dates.h"
#include "realtime/screening/orders/autodeal_view.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

const settings::realtimesettingsrecord& options() { return settings::realtimesettings; }

void captionset(const controlid& control, std::string text, captioncolour colour)
{
    autodealview.captions[control] = {std::move(text), colour};
}

}  // namespace

void hiddensettingcaptionsshow()
{
    onlyoncecaptionshow();
    dotencaptionshow();
    morningclosecaptionshow("前場引け");
    cancelanalysiscaptionshow();
    wlimitcaptionshow(false);
    wlimitcaptionshow(true);
}

void wlimitcaptionshow(bool exit)
{
    const std::int16_t mode = exit ? options().AutoDealWLimitOption2 : options().AutoDealWLimitOption;
    const controlid option{exit ? "autodealmarketOrderKbn2_Option" : "autodealmarketOrderKbn_Option", 0};
    // Modes 2 and 3 differ in the caption only, since both show the frame's W price list; any
    // other mode gives the plain caption and hides the list.
    if (mode == 3) {
        captionset(option, "Ｗ指成", captioncolour::red);
    } else if (mode == 2) {
        captionset(option, "Ｗ指値", captioncolour::red);
    } else {
        captionset(option, "指し値", captioncolour::normal);
    }
    (exit ? autodealview.wpricelist2shown : autodealview.wpricelistshown) = mode == 2 || mode == 3;
}

void onlyoncecaptionshow()
{
    const bool once = options().AutoDealOnly1TimeDay == 1;
    captionset({"autoDealOnly1Time_Check", 0},
               once ? "一日一度のみ新規注文を有効にし、二度目の新規注文を抑止"
                    : "新規注文した建て玉が返済されるまでその銘柄の新規注文を抑止",
               once ? captioncolour::blue : captioncolour::normal);
}

void dotencaptionshow()
{
    const bool market = options().AutoDealDotenMarketOrderKbn == 1;
    captionset({"autoDealDoten_Check", 0}, market ? "ドテン（返済に加えて逆の新規：成行）" : "ドテン（返済に加えて逆の新規売買）",
               market ? captioncolour::blue : captioncolour::normal);
}

void morningclosecaptionshow(const char* closename)
{
    const std::string& time = options().AutoDealMorningCloseEntryTime;
    // Both "00:00:00" and a text that does not parse give the plain caption; a time such as
    // "11:20:00" goes into the caption as stored.
    if (time != "00:00:00" && platform::parseTime(time)) {
        captionset({"autodealmarketOrderKbn_Option", 1}, "成行（" + time + "以降は[" + closename + "」）",
                   captioncolour::blue);
    } else {
        captionset({"autodealmarketOrderKbn_Option", 1}, "成行", captioncolour::normal);
    }
}

void cancelanalysiscaptionshow()
{
    const std::int16_t title = options().AutoDealCancelAnalysis;
    // The title number is appended to the text, so 2 ends the caption in "キャンセル分析2"; 0 or less
    // means no cancel analysis.
    if (title >= 1) {
        captionset({"deal_Frame", 0}, "新規注文分析＋キャンセル分析" + std::to_string(title), captioncolour::blue);
    } else {
        captionset({"deal_Frame", 0}, "新規注文", captioncolour::normal);
    }
}

}  // namespace qarn::realtime
