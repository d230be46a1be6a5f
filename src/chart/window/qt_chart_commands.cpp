/*
 * Connects the chart window's keys, mouse, scroll bars, side list and menu bar to the chart's
 * command functions, and implements the command host through which those functions act back on the
 * window. Construction installs the host, finds the child widgets by object name and builds the
 * menus; a widget that is not found leaves its feature out. Input goes through the event filter,
 * keypress or a menu action, and drawing work is passed to the form's run. Shared state lives in
 * chartstate, settings and the store, which the host methods read just before they update widgets.
 */
#include "chart/window/qt_chart_commands.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>

#include <tuple>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>

#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/display_files.h"
#include "chart/group_stepping.h"
#include "chart/key_commands.h"
#include "chart/kinds/pricetable_scroll.h"
#include "chart/menu_commands.h"
#include "chart/pane_mouse.h"
#include "chart/readouts/lower_pane_mouse.h"
#include "chart/serial_form.h"
#include "chart/stock_stepping.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_acquisition_items.h"
#include "chart/window/qt_caption_mouse.h"
#include "chart/window/qt_chart_menus.h"
#include "chart/window/qt_chart_toolbar.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "platform/process.h"
#include "platform/qt_picture_pane.h"
#include "settings/settings.h"
#include "store/minute_loader.h"
#include "store/price_tables.h"

namespace qarn::chart {

chartcommands::chartcommands(chart_Form& form, QMenuBar& menubar)
    : QObject(&form), form_(form), serialform_(serialdisplayloaded())
{
    // A serial display window that is already loaded is reused; otherwise the chart window makes
    // its own.
    if (serialform_ == nullptr) {
        serialform_ = new serial_Form(&form);
    }
    // The earlier host is remembered so that the destructor can put it back.
    previous_ = setcommandhost(this);
    if (auto* bar = form.findChild<QToolBar*>("Toolbar1")) {
        toolbar_ = new charttoolbar(form, *bar, this);
    }
    if (QWidget* upper = form.findChild<QWidget*>("Picture1")) {
        upper->installEventFilter(this);
        // If a pane is missing its pointer stays null, and eventFilter never matches it because a
        // watched object is not null.
        upperpane_ = upper;
    }
    if (QWidget* lower = form.findChild<QWidget*>("Picture2")) {
        // A click gives the lower pane the keyboard, so that the arrow keys page its chart.
        lower->setFocusPolicy(Qt::ClickFocus);
        lower->installEventFilter(this);
        lowerpane_ = lower;
    }
    buildmenus(menubar);
    if (auto* table = form.findChild<QScrollBar*>("VScroll1")) {
        connect(table, &QScrollBar::valueChanged, this, [this, table](int value) {
            form_.run([table, value] {
                // pricetablescroll answers with the position it accepts. If that differs, say 30
                // for a requested 40, the bar is moved to 30 with its signals blocked, since the
                // change would otherwise enter this handler again.
                const int kept = pricetablescroll(value);
                if (kept != value) {
                    const QSignalBlocker blocker(table);
                    table->setValue(kept);
                }
            });
        });
    }
    if (auto* grid = form.findChild<QTableWidget*>("MSFlexGrid_List")) {
        connect(grid, &QTableWidget::cellPressed, this, [grid](int row, int) {
            // cellPressed also fires for other buttons, so the left one is checked here.
            if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
                // The grid has blank rows below the list; a press on one of them, or on a row
                // without an item, is reported as -1 instead of a row number.
                const bool filled = grid->item(row, 0) != nullptr && !grid->item(row, 0)->text().isEmpty();
                sidelistclick(filled ? row : -1);
            }
        });
        if (auto* bar = form.findChild<QScrollBar*>("VScroll_List")) {
            // The bar's value is a row number, and that row becomes the top line of the grid; a
            // row without an item leaves the grid where it is.
            connect(bar, &QScrollBar::valueChanged, this, [grid](int top) {
                if (QTableWidgetItem* item = grid->item(top, 0)) {
                    grid->scrollToItem(item, QAbstractItemView::PositionAtTop);
                }
            });
        }
    }
}

chartcommands::~chartcommands() { setcommandhost(previous_); }

serial_Form& chartcommands::serialform() { return *serialform_; }

bool chartcommands::keypress(const QKeyEvent& event)
{
    const common::TableKey key = common::tablekey(event);
    // These two key codes skip the table and count as not handled, so the event can go on to
    // others.
    if (key.keycode == 16 || key.keycode == 17) {
        return false;
    }
    int keycode = key.keycode;
    int shift = key.shift;
    return keycommandlookup(keycode, shift);
}

void chartcommands::chartopen(std::int32_t code) { form_.openstock(code); }

void chartcommands::chartopendate(std::int32_t code, platform::DateTime date)
{
    // The namespace is needed: without it the name would find this method, which would call itself
    // without end.
    chart::chartopendate(code, date);
}

void chartcommands::minuteseriesload(int dataslot)
{
    // Three loaders fill the same slot number.
    store::minutebarload(dataslot);
    store::minutebarloadx(dataslot);
    store::minutebarloady(dataslot);
}

void chartcommands::secondminuteseriesload(int dataslot) { store::minutebarloadsecond(dataslot); }

void chartcommands::pairdraw()
{
    form_.run([] {
        // The upper chart is redrawn first, then the lower pane according to the chart type.
        dailychartredraw();
        const int kind = settings::charttype;
        if (kind == 940) {
            spreadtabledraw();
            return;
        }
        // end is a local copy, so displayendindex itself is not what the call receives.
        int end = store::displayendindex;
        // Types 920 and 930 are drawn as they are, and any other type falls back to 910; 940 has
        // already returned above.
        lowerkinddraw(kind == 920 || kind == 930 ? kind : 910, settings::chartsubtype, end);
    });
}

void chartcommands::pairmenuchecks()
{
    // The fallback agrees with pairdraw, so the checked item names the pair chart that is drawn.
    const int kind = settings::charttype == 920 || settings::charttype == 930 || settings::charttype == 940
                         ? settings::charttype
                         : 910;
    // The old checks are cleared before the new ones are set; otherwise the previous kind would
    // stay marked beside the current one.
    chartmenuchecksclear();
    chartmenucheck(chartmenu::chart, kind);
    // Turns the kind into the item's index: 910 gives 91 - 90 = 1, and 940 gives 94 - 90 = 4.
    chartmenucheck(chartmenu::secondchart, kind / 10 - 90);
    form_.menuchecksupdate();
}

void chartcommands::chartredraw() { form_.run(chart::chartredraw); }

void chartcommands::dailychartdraw() { form_.run(dailychartredraw); }

bool chartcommands::serialdisplayshow() { return serialform_->showmodal(); }

bool chartcommands::autodisplayrunning() { return serialform_->autodisplayrunning(); }

void chartcommands::autodisplaytimer(bool on, int intervalms) { serialform_->setautodisplay(on, intervalms); }

void chartcommands::sidelistchanged()
{
    QTableWidget* grid = form_.findChild<QTableWidget*>("MSFlexGrid_List");
    QScrollBar* bar = form_.findChild<QScrollBar*>("VScroll_List");
    if (grid == nullptr || bar == nullptr) {
        return;
    }
    const grouplistsrecord& gl = chartstate.grouplists;
    const int rows = static_cast<int>(gl.sidelistrows.size());
    // The grid keeps at least 45 blank rows after the list and never shrinks. With 60 entries it
    // has 105 rows or more; if the list then drops to 10, the count stays and the loop below
    // blanks the rest.
    grid->setRowCount(std::max(grid->rowCount(), rows + 45));
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            QString text;
            platform::Color colour = 0;
            if (r < rows) {
                const sidelistrow& row = gl.sidelistrows[static_cast<std::size_t>(r)];
                text = QString::fromStdString(c == 0 ? row.code : c == 1 ? row.name : row.date);
                colour = c == 0 ? row.codecolour : row.textcolour;
            }
            // The grid takes ownership of the new item and deletes the one it replaces, so a
            // pointer to an old item must not be kept across this call.
            auto* item = new QTableWidgetItem(text);
            item->setForeground(common::qtcolour(static_cast<std::int32_t>(colour), common::desktoppalette(*grid)));
            grid->setItem(r, c, item);
        }
    }
    // The range is set before the value, because a scroll bar clamps its value to the current
    // range.
    bar->setRange(0, gl.sidelistmaximum);
    bar->setSingleStep(gl.sidelistsmallchange);
    bar->setPageStep(settings::meigaralistshow_number);
    bar->setValue(gl.sidelisttop);
    grid->clearSelection();
    // A negative selectionfirst means no selection; otherwise columns 0 and 1, code and name, are
    // selected from the first to the last row, leaving out the date.
    if (gl.selectionfirst >= 0) {
        grid->setRangeSelected(QTableWidgetSelectionRange(gl.selectionfirst, 0, gl.selectionlast, 1), true);
    }
    // The bar emits no signal when its value stays the same, so the grid is also scrolled here.
    if (QTableWidgetItem* top = grid->item(gl.sidelisttop, 0)) {
        grid->scrollToItem(top, QAbstractItemView::PositionAtTop);
    }
}

void chartcommands::openaddress(const std::string& address) { platform::openWithDesktop(address); }

void chartcommands::help(int context)
{
    if (const auto& open = picking::pickinghooks().help) {
        // With the hook unset, help does nothing.
        open(context);
    }
}

bool chartcommands::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lowerpane_ && type == QEvent::KeyPress) {
        // The window's keys had their turn first; an arrow key left over pages this pane.
        const common::TableKey key = common::tablekey(*static_cast<QKeyEvent*>(event));
        // Other keys are left to the pane's normal handling.
        if (key.keycode != 37 && key.keycode != 39) {
            return QObject::eventFilter(watched, event);
        }
        form_.run([key] { Picture2_KeyDown(key.keycode, key.shift); });
        return true;
    }
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    // The cast yields null for a widget that is not a picture pane, which has no canvas to convert
    // positions with. Double clicks are not among the three mouse types, so they go on to the
    // pane.
    auto* pane = dynamic_cast<platform::QtPicturePane*>(watched);
    if ((watched != upperpane_ && watched != lowerpane_) || !mouse || pane == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    const common::MouseCodes codes = common::mousecodes(*press);
    // The canvas converts widget pixels to its own user coordinates, which the pane handlers
    // receive.
    const auto x = static_cast<float>(pane->canvas().userX(press->position().x()));
    const auto y = static_cast<float>(pane->canvas().userY(press->position().y()));
    using handler = void (*)(int, int, float, float);
    const bool upper = watched == upperpane_;
    // Chooses one of six handlers by event type and pane; all share one signature, so a single
    // call serves them.
    const handler run = type == QEvent::MouseButtonPress ? (upper ? picture1_MouseDown : picture2_MouseDown)
                        : type == QEvent::MouseMove      ? (upper ? Picture1_MouseMove : Picture2_MouseMove)
                                                         : (upper ? Picture1_MouseUp : Picture2_MouseUp);
    if (!upper && type == QEvent::MouseButtonPress) {
        // With the focus here, later arrow keys reach the KeyPress branch above.
        pane->setFocus(Qt::MouseFocusReason);
    }
    form_.run([=] { run(codes.button, codes.shift, x, y); });
    return true;
}

void chartcommands::toolbarbutton(int button, bool pressed)
{
    // Without Toolbar1 there is no toolbar object, and the button state is dropped.
    if (toolbar_ != nullptr) {
        toolbar_->setpressed(button, pressed);
    }
}

void chartcommands::sidelistview(bool shown)
{
    const platform::Hourglass hourglass;
    // The setting is stored as -1 or 0 and changes before the resize, so that the layout and the
    // list refresh run under the new value.
    settings::ChartList = shown ? -1 : 0;
    form_.Form_Resize();
    if (shown) {
        currentliststep(refreshstep);
    }
    toolbarbutton(20, shown);
}

void chartcommands::otherchartspage(int keycode, bool scrolling) { common::otherchartspage(keycode, scrolling); }

void chartcommands::chartmovetimer(bool on)
{
    if (toolbar_ != nullptr) {
        toolbar_->setmovetimer(on);
    }
}

// The display-file commands bring the chart window back in front of the serial display
// window once they are done.
void chartcommands::fileandfront(const std::function<void()>& command)
{
    command();
    form_.bringtofront();
}

void chartcommands::worklistwindow(int kind, int edit)
{
    // The window still comes to the front when the hook is unset.
    if (picking::pickinghooks().worklistedit) {
        picking::pickinghooks().worklistedit(kind, edit);
    }
    form_.bringtofront();
}

void chartcommands::buildmenus(QMenuBar& menubar)
{
    const auto item = [this](QMenu* menu, const char* caption, std::function<void()> action) {
        QAction* added = menu->addAction(caption);
        // this is the context object, so the connection ends when the commands object is
        // destroyed.
        connect(added, &QAction::triggered, this, std::move(action));
        return added;
    };
    QMenu* normal = menubar.addMenu("通常モード銘柄選択");
    // The step is -1 for the previous stock and 1 for the next, and nextstockmode is read at the
    // click, not when the menu is built.
    item(normal, "前の銘柄", [] { normalstep(-1, picking::nextstockmode); });
    item(normal, "次の銘柄", [] { normalstep(1, picking::nextstockmode); });
    QMenu* modes = menubar.addMenu("表示モード選択");
    QMenu* serial = modes->addMenu("連続モード銘柄選択");
    item(serial, "前の銘柄（連続）", [] { serialstep(-1); });
    item(serial, "次の銘柄（連続）", [] { serialstep(1); });
    QMenu* compare = modes->addMenu("比較モード銘柄選択");
    item(compare, "前の銘柄（比較）", [] { comparestep(-1); });
    item(compare, "次の銘柄（比較）", [] { comparestep(1); });
    item(modes, "連続モードファイル", [this] { fileandfront([] { displaymodefile(false); }); });
    item(modes, "比較モードファイル", [this] { fileandfront([] { displaymodefile(true); }); });
    item(&*menubar.addMenu("連続（比較）チャート"), "次の銘柄", [] { serialorcomparenext(); });
    // The caption mouse code finds this menu by its exact title, so a change here must be made in
    // menutitle as well.
    QMenu* files = menubar.addMenu("管理ファイル(&A)");
    QMenu* choose = files->addMenu("選択(&S)");
    item(choose, "連続表示ファイル(&S)...", [this] { fileandfront([] { displayfilechoose(false); }); })
        ->setObjectName("mnu_meigaraserialfile0");
    item(choose, "比較表示ファイル(&C)...", [this] { fileandfront([] { displayfilechoose(true); }); })
        ->setObjectName("mnu_meigaracompfile0");
    item(choose, "選択銘柄(&P)", [] { personalstep(1); })->setObjectName("mnu_meigarapersonalfile0");
    QMenu* automatic = files->addMenu("自動表示(&A)");
    // The shift state is read when the item is chosen, so it is the state of that moment.
    item(automatic, "開始(&S)", [] { autodisplaystart(chartstate.grouplists.toolbarshiftdown); })
        ->setObjectName("mnu_autodisplaystart");
    item(automatic, "停止(&P)", [] { autodisplaystop(); })->setObjectName("mnu_autodisplaystop");
    QMenu* sidelist = files->addMenu("銘柄リスト(&L)");
    item(sidelist, "表示(&V)", [this] { sidelistview(true); })->setObjectName("mnu_listView");
    item(sidelist, "非表示(&H)", [this] { sidelistview(false); })->setObjectName("mnu_listhide");
    // Making (edit 0) and revising (edit 1) a list open the stock-list window through its
    // hook; the items are usable once that is installed.
    for (const auto& [caption, control, edit] : {std::tuple{"作成(&M)", "mnu_meigarafilemake", 0},
                                                 std::tuple{"修正(&R)", "mnu_meigarafilerevision", 1}}) {
        QMenu* sub = files->addMenu(caption);
        int kind = 1;
        for (const char* list : {"連続表示ファイル(&S)...", "比較表示ファイル(&C)...", "選択銘柄(&P)..."}) {
            // The lambda copies kind before the next line increments it, so the three lists carry
            // 1, 2 and 3, and the object name gets the same number.
            QAction* added = item(sub, list, [this, kind, edit = edit] { worklistwindow(kind, edit); });
            added->setObjectName(common::controlname(control, kind++));
        }
        // Runs once now and again before the submenu shows, so a hook installed after the window
        // was built still enables the items.
        const auto usable = [sub] {
            for (QAction* action : sub->actions()) {
                action->setEnabled(static_cast<bool>(picking::pickinghooks().worklistedit));
            }
        };
        usable();
        connect(sub, &QMenu::aboutToShow, sub, usable);
    }
    QMenu* simulation = menubar.addMenu("シミュレーション売買");
    item(simulation, "前の売買日", [] { simulationstep(-1); });
    QMenu* other = menubar.addMenu("その他(&O)");
    // The financial results window comes from a later folder through its hook; the item
    // is usable once that is installed.
    QAction* account = item(other, "決算・財務情報(&A)... ", [] { chartaccountwindow(); });
    account->setObjectName("mnu_account_select");
    // The stock note serves the stock of the pane that has the paging focus.
    QAction* note = item(other, "銘柄ノート(&N)... ", [] { chartnotewindow(); });
    note->setObjectName("mnu_note_select");
    // Tests the same two hooks that the handlers use, at build time and whenever the menu is about
    // to show.
    const auto captionwindowsusable = [account, note] {
        account->setEnabled(static_cast<bool>(captionwindows().accountwindow));
        note->setEnabled(static_cast<bool>(captionwindows().notewindow));
    };
    captionwindowsusable();
    connect(other, &QMenu::aboutToShow, account, captionwindowsusable);
    // The key dialog gives the chart window the focus back when it closes.
    QAction* keys = item(other, "キー割り当て(&K)... ", [this] {
        // The hook is tested again at the click because the enabled state dates from the last time
        // it was refreshed.
        if (keycodewindow()) {
            keycodewindow()(form_);
            form_.activateWindow();
            form_.setFocus();
        }
    });
    keys->setObjectName("mnu_key_select");
    const auto keysusable = [keys] { keys->setEnabled(static_cast<bool>(keycodewindow())); };
    keysusable();
    connect(other, &QMenu::aboutToShow, keys, keysusable);
    // The acquisition items stand before ヘルプ; the real-time ones have their own title.
    // &R is 次頁's: that title takes Q (quotes), free on the bar.
    QMenu* realtime = new QMenu("リアル株価(&Q)", &menubar);
    // The object is a child of the chart window, which deletes it. Creating it here puts two of
    // its items into その他 before ヘルプ is added below.
    new acquisitionitems(form_, *other, *realtime);
    item(other, "ヘルプ(&H)", [] { commands().help(chartwindowhelpcontext); })->setObjectName("mnu_help_select");
    menubar.addMenu(realtime);
}

}  // namespace qarn::chart
