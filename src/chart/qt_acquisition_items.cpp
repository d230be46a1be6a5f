#include "chart/qt_acquisition_items.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "chart/key_commands.h"

namespace qarn::chart {

acquisitionwindowhooks& acquisitionwindows()
{
    static acquisitionwindowhooks hooks;
    return hooks;
}

acquisitionitems::acquisitionitems(QWidget& chartwindow, QMenu& menu) : QObject(&chartwindow), chartwindow_(chartwindow)
{
    real_ = menu.addAction("手入力株価セット(&S)... ", this, [this] { mnu_real_select_Click(); });
    real_->setObjectName("mnu_real_select");
    daily_ = menu.addAction("２０分遅れ株価データ取得(&Y)... ", this, [this] { mnu_daily_select_Click(); });
    daily_->setObjectName("mnu_daily_select");
    usable();
    connect(&menu, &QMenu::aboutToShow, this, [this] { usable(); });
    setkeycommandaction(9050, [this] { mnu_daily_select_Click(); });
    setkeycommandaction(9060, [this] { mnu_real_select_Click(); });
}

void acquisitionitems::usable()
{
    daily_->setEnabled(!windowopen_ && static_cast<bool>(acquisitionwindows().dailyget));
    real_->setEnabled(!windowopen_ && static_cast<bool>(acquisitionwindows().realset));
}

void acquisitionitems::mnu_daily_select_Click()
{
    const auto& open = acquisitionwindows().dailyget;
    if (windowopen_ || !open) {
        return;
    }
    windowopen_ = true;
    usable();
    open(chartwindow_, [this] {
        windowopen_ = false;
        usable();
    });
}

void acquisitionitems::mnu_real_select_Click()
{
    const auto& open = acquisitionwindows().realset;
    if (windowopen_ || !open) {
        return;
    }
    windowopen_ = true;
    usable();
    open(chartwindow_);
    windowopen_ = false;
    usable();
}

}  // namespace qarn::chart
