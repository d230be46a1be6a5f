/*
 * Shows the stored prices of one stock and day beside five boxes for new values, and writes the
 * new values back. Leaving the date box or picking a day in the calendar leads to dateleave, which
 * fills the "before" cells; apply then checks the boxes, finds the stock and day again from their
 * texts and writes. A successful write is remembered in last_, and recall puts it back into the
 * boxes. While recalled_ is set in the window kind that supports it, choosing another day keeps
 * the recalled values. The five cells stand in the order open, high, low, close, volume
 * throughout.
 */
#include "maintenance/qt_price_correction.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "common/qt_box_leave.h"
#include "maintenance/price_edits.h"
#include "maintenance/qt_maintenance_window.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace {

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

void warn(const std::string& message)
{
    platform::notifier().message(platform::programtitle, message, platform::MessageIcon::Warning);
}

}  // namespace

// The window becomes the QObject parent and deletes this object with itself. The control pointers
// are used without a null check, so all of them must be set before construction.
pricecorrection::pricecorrection(QWidget& window, formstate& state, correctioncontrols controls, bool recall)
    : QObject(&window), window_(window), state_(state), c_(controls), recallkind_(recall)
{
    c_.date->installEventFilter(this);
    for (QLineEdit* box : c_.after) {
        box->installEventFilter(this);
    }
}

bool pricecorrection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == c_.date) {
        if (common::boxleft(*event)) {
            dateleave();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            datepick();
            // The double-click is consumed here, so the line edit does not also select a word.
            // Leaving a box is passed on, because the edit needs its own focus handling.
            return true;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (watched == c_.after[i] && common::boxleft(*event)) {
            valueleave(i);
        }
    }
    return QObject::eventFilter(watched, event);
}

void pricecorrection::cellsclear()
{
    c_.date->clear();
    for (int i = 0; i < 5; ++i) {
        c_.before[i]->clear();
        c_.after[i]->clear();
    }
}

void pricecorrection::clearall()
{
    c_.code->clear();
    c_.name[0]->clear();
    c_.name[1]->clear();
    cellsclear();
}

// A text that is no date and a day missing from the daily data both end as index -999, and then
// the date box is emptied along with the cells.
void pricecorrection::dateleave()
{
    const std::optional<platform::DateTime> date = platform::parseDate(text(c_.date));
    const int index = date ? store::dailydateindex(*date) : -999;
    if (index == -999) {
        cellsclear();
        return;
    }
    const store::dailybar& bar = store::dailybars[index];
    // The values as stored, not as the loader adjusted them for a split: a confirmed copy
    // then stores what was there.
    const store::dailyslot shown = storedday(state_.codeboxslot, bar.date)
                                       .value_or(store::dailyslot{bar.open, bar.high, bar.low, bar.close, bar.volume});
    const float values[] = {shown.open, shown.high, shown.low, shown.close, shown.volume};
    for (int i = 0; i < 5; ++i) {
        c_.before[i]->setText(qtext(singletext(values[i])));
        // Recalled values survive a change of day, so the same correction can be applied to
        // another date; otherwise old input must not carry over to the new day.
        if (!(recallkind_ && recalled_)) {
            c_.after[i]->clear();
        }
    }
    c_.date->setText(qtext(platform::formatDate(bar.date)));
}

void pricecorrection::datepick()
{
    for (int i = 0; i < 5; ++i) {
        c_.before[i]->clear();
    }
    if (!(recallkind_ && recalled_)) {
        c_.date->clear();
        for (QLineEdit* box : c_.after) {
            box->clear();
        }
    }
    // The picked date is shared state. Emptying it first is what lets an empty text afterwards
    // mean that no day was chosen.
    picking::pickeddate.clear();
    picking::calendarshow(&window_);
    if (!picking::pickeddate.empty()) {
        const std::optional<platform::DateTime> date = platform::parseDate(picking::pickeddate);
        c_.date->setText(date ? qtext(platform::formatDate(*date)) : qtext(picking::pickeddate));
        c_.after[0]->setFocus();
        // Called directly, so the day is shown even if moving the focus raised no leave of the
        // date box. Running twice for the same date gives the same cells.
        dateleave();
    }
}

void pricecorrection::valueleave(int i)
{
    // Emptying the box lets the check for missing values in apply catch it: "abc" becomes an empty
    // box.
    if (!platform::parseNumber(text(c_.after[i]))) {
        c_.after[i]->clear();
    }
}

void pricecorrection::copybefore()
{
    for (int i = 0; i < 5; ++i) {
        c_.after[i]->setText(c_.before[i]->text());
    }
}

void pricecorrection::recall()
{
    if (!haslast_) {
        return;
    }
    // Set before any later change of date, since dateleave and datepick consult it. Setting the
    // texts does not run dateleave, so the "before" cells stay as they were.
    recalled_ = true;
    c_.name[1]->setText(qtext(last_.reading));
    c_.name[0]->setText(qtext(last_.name));
    c_.code->setText(qtext(last_.code));
    c_.date->setText(qtext(last_.date));
    for (int i = 0; i < 5; ++i) {
        c_.after[i]->setText(qtext(last_.values[i]));
    }
}

void pricecorrection::apply()
{
    // Each apply ends the recalled state, a refused one included; the next dateleave then empties
    // the "after" boxes again.
    recalled_ = false;
    // Looks at the volume cell, the last of the five, and applies only to the window kind without
    // recall.
    if (!recallkind_ && c_.before[4]->text() == QStringLiteral("-1")) {
        warn("新規上場日以前のデータは、「ファイルで一括修正」で修正する必要があります。");
        return;
    }
    bool missing = c_.code->text().isEmpty() || c_.date->text().isEmpty();
    for (QLineEdit* box : c_.after) {
        missing = missing || box->text().isEmpty();
    }
    if (missing) {
        warn("必要なデータが設定されていません");
        return;
    }
    // The stock and the day are looked up again as shown: a recall or a move of the first
    // block file since the values were shown must not send them elsewhere.
    const std::optional<double> number = platform::parseNumber(text(c_.code));
    const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    // Each step passes on the failure of the one before: "abc" gives no number, hence no code,
    // hence slot -999 and the warning below.
    const int slot = code ? store::stocklookup(*code) : -999;
    const std::optional<platform::DateTime> date = platform::parseDate(text(c_.date));
    if (slot == -999) {
        warn("銘柄コードが設定されていません");
        return;
    }
    if (!date) {
        warn("必要なデータが設定されていません");
        return;
    }
    float values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = static_cast<float>(platform::parseNumber(text(c_.after[i])).value_or(0));
    }
    std::string failure;
    // Only a written correction goes past the switch. The other results return with the boxes
    // untouched, so the input can be changed and applied again.
    switch (pricecorrect(slot, *date, {values[0], values[1], values[2], values[3], values[4]}, failure)) {
    case correctionresult::notaday:
        warn(store::datenotfoundmessage(*date));
        return;
    case correctionresult::norecord:
        warn("ブロックファイルにこの銘柄のデータ格納場所がないため、修正しませんでした。");
        return;
    case correctionresult::failed:
        warn("株価を修正できませんでした。" + failure);
        return;
    case correctionresult::written:
        break;
    }
    haslast_ = true;
    // Has to be taken before clearall empties the boxes it reads. The values are kept as typed, so
    // recall shows the same text.
    last_ = {text(c_.code), text(c_.date), c_.name[0]->text().toStdString(), c_.name[1]->text().toStdString(), {}};
    for (int i = 0; i < 5; ++i) {
        last_.values[i] = text(c_.after[i]);
    }
    clearall();
}

}  // namespace qarn::maintenance
