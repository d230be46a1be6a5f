/*
 * Shows one list of stocks at a time as pairs of code and name in a Qt table, and passes menu
 * items, keys and cell presses on through the picking hooks. A list menu item calls a filler,
 * which makes a StockList for its index and hands it to the one kept window; stocklistshow then
 * records it as the shown list, switches the menus and writes the cells. Cell rows count the
 * header as row 0, while the table counts data rows only. The shared stocklistkind and
 * stocklistindex let a refill return to the same list.
 */
#include "picking/stock_list_form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_list_grid.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/qt_kept_window.h"
#include "settings/settings.h"
#include "store/key_captions.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::picking {

namespace {

constexpr int gridcolumns = 10;
constexpr int listcolumns = 8;  // four pairs; columns 8 and 9 stay empty
constexpr int rowsshown = 30;   // the header and 29 data rows fill the grid
// A market is the last digit of a listmenus_ key, so it must stay below 10.
constexpr int markets[] = {1, 2, 3, 9};

platform::KeptWindow<mnu_Form>& instance()
{
    static platform::KeptWindow<mnu_Form> window;
    return window;
}

// Kept apart from the window, so a host can be set before the first window exists and serves later
// ones too.
std::function<void(mnu_Form&)>& hostinstaller()
{
    static std::function<void(mnu_Form&)> host;
    return host;
}

// An empty hook is skipped and a hook's result is dropped; handlers that need an answer test and
// call the hook themselves.
template <typename Hook, typename... Args>
void run(const Hook& hook, Args... args)
{
    if (hook) {
        hook(args...);
    }
}

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// The lowest index of each kind: market 1 with thousands digit 1, sector 10 or kana cell 1. A kind
// other than 10 and 20 counts as name reading.
int firstindexofkind(int kind) { return kind == 10 ? 11 : kind == 20 ? 1010 : 101; }

bool indexofkind(int kind, int index)
{
    return kind == 10 ? iscodeblockindex(index) : kind == 20 ? isindustryindex(index) : iskanaindex(index);
}

}  // namespace

mnu_Form::mnu_Form(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("mnu_Form");
    // Closing deletes the window, so a pointer to it must not be kept past a close;
    // stocklistwindow is the way to reach it.
    setAttribute(Qt::WA_DeleteOnClose);
    client_ = new QWidget(this);
    setCentralWidget(client_);

    // A widget of zero size that takes the keyboard: Form_Activate gives it the focus and
    // eventFilter turns its key presses into commands.
    Picture1_ = new QWidget(client_);
    Picture1_->setFocusPolicy(Qt::StrongFocus);
    Picture1_->setGeometry(0, 0, 0, 0);
    Picture1_->installEventFilter(this);

    grid_ = new QTableWidget(client_);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setColumnCount(gridcolumns);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the unit of the table's hidden bar one row, which VScroll1_Change relies on when it
    // sets value - 1.
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->viewport()->installEventFilter(this);
    for (int column = 0; column < listcolumns; ++column) {
        grid_->setHorizontalHeaderItem(
            column, new QTableWidgetItem(column % 2 == 0 ? "ｺｰﾄﾞ" : "銘　柄　名"));
    }

    scroll_ = new QScrollBar(Qt::Vertical, client_);
    scroll_->setObjectName("VScroll1");
    scroll_->setRange(1, 1);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    menusbuild();
    resize(800, 600);
}

// ---- Menus ------------------------------------------------------------------------------

void mnu_Form::menusbuild()
{
    StockSelectHandlers handlers;
    handlers.select = [this](int index) { meigara_mnuselect_Click(index); };
    handlers.group = [this](int groupkind) { groupkind == 0 ? mnu_serial_select_Click() : mnu_compare_select_Click(); };
    handlers.history = [this](int index) { mnu_memory_select_Click(index); };
    stockmenu_ = new StockSelectMenu(*menuBar(), std::move(handlers));
    listmenusbuild();

    QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
    help->setObjectName("meigara_mnuhelp");
    QAction* helpitem = help->addAction("ヘルプ(&H)");
    connect(helpitem, &QAction::triggered, this, [this] { meigara_mnuhelp_select_Click(); });
}

void mnu_Form::listmenusbuild()
{
    // All twelve menus are built once and start hidden; showing a list makes the four of its kind
    // visible.
    for (int kind = 1; kind <= 3; ++kind) {
        for (int market : markets) {
            std::string caption = kind == 1   ? codeblockmenucaption(market)
                                  : kind == 2 ? industrymenuscaption(market)
                                              : kanamenuscaption(market);
            QMenu* menu = menuBar()->addMenu(qtext(caption));
            listmenu(kind, market, menu);
            menu->menuAction()->setVisible(false);
            // Kind 2 with market 9 gives key 29, and 29 / 10 gives the kind back.
            listmenus_[10 * kind + market] = menu;
        }
    }
}

// Market and item are packed into one index: digit 3 of market 2 is 23, sector 50 of market 2 is
// 2050, and kana cell 99 of market 9 is 999.
void mnu_Form::listmenu(int kind, int market, QMenu* menu)
{
    auto item = [this](QMenu* into, const std::string& caption, void (*filler)(int), int index) {
        QAction* action = into->addAction(qtext(caption));
        connect(action, &QAction::triggered, this, [filler, index] { filler(index); });
    };
    if (kind == 1) {
        for (int digit = 1; digit <= 9; ++digit) {
            item(menu, codeblockitemcaption(digit), stocklistbycode, 10 * market + digit);
        }
    } else if (kind == 2) {
        for (int sector : industrysectors()) {
            item(menu, industrymenucaption(sector, market), stocklistbyindustry, 1000 * market + sector);
        }
    } else {
        for (int row = 1; row <= 11; ++row) {
            QMenu* rowmenu = menu->addMenu(qtext(kanarowcaption(row)));
            for (int cell : kanarowcells(row)) {
                item(rowmenu, kanaleafcaption(cell), stocklistbykana, 100 * market + cell);
            }
        }
    }
}

QMenu* mnu_Form::listmenu(int kind, int market) const
{
    auto at = listmenus_.find(10 * kind + market);
    return at == listmenus_.end() ? nullptr : at->second;
}

// Takes 1 to 3, unlike the free function of the same name, which takes a menu index. Another value
// leaves the visible menus as they are.
void mnu_Form::stocklistmenushow(int kind)
{
    if (kind < 1 || kind > 3) {
        return;
    }
    for (auto& [key, menu] : listmenus_) {
        menu->menuAction()->setVisible(key / 10 == kind);
    }
}

// ---- Layout and fill ----------------------------------------------------------------------

void mnu_Form::rowsizeset()
{
    // The grid's height and the width of its code column must be set before this runs, as both
    // sizes are read back here.
    int height = grid_->height();
    if (height > rowsshown) {
        // 600 pixels give 20 per row; 615 give 20.5, which rounds to the even 20.
        int row = static_cast<int>(platform::roundHalfEven(height / static_cast<double>(rowsshown)));
        grid_->verticalHeader()->setDefaultSectionSize(row);
        grid_->horizontalHeader()->setFixedHeight(row);
    }
    // Font: a 21st of the smaller of the header height and 2 / 4.3 of a code column, in
    // twips, gives the points.
    const double twipsperpixel = common::twipsperpixel(*this);
    // At 15 twips per pixel, a header of 20 pixels gives 300 and a code column of 50 gives 2 x 50
    // x 15 / 4.3 = 348.8; the smaller, 300, over 21 gives 14 points.
    double m = std::min(grid_->horizontalHeader()->height() * twipsperpixel,
                        2 * grid_->columnWidth(0) * twipsperpixel / 4.3);
    QFont font = grid_->font();
    font.setPointSize(std::max(1, static_cast<int>(std::floor(m / 21))));
    // That size suits the original's narrow figures; where a four-digit code would not fit
    // its column in this font, the font shrinks until it does, so no code is cut short. The
    // cell loses its grid line and the view's text margin on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
    const int room = grid_->columnWidth(0) - 2 * margin - 2;
    // The test for a size above 1 ends the loop even when the column is too narrow for the digits
    // at any size.
    while (font.pointSize() > 1 && QFontMetrics(font).horizontalAdvance(QStringLiteral("0000")) > room) {
        font.setPointSize(font.pointSize() - 1);
    }
    grid_->setFont(font);
    grid_->horizontalHeader()->setFont(font);
}

void mnu_Form::stocklistgridlayout()
{
    grid_->setUpdatesEnabled(false);
    client_->setStyleSheet(QString("background-color: %1; color: %2;")
                               .arg(storedcolour(settings::mnubase_color).name(),
                                    storedcolour(settings::mnuchar_color).name()));
    grid_->setStyleSheet(listgridstyle());

    const int W = client_->width();
    const int H = client_->height();
    // Half of this twentieth of the height is set aside for the scroll bar: a client area of 800
    // by 600 gives a strip of 30 and a first grid width of 785.
    int strip = static_cast<int>(platform::roundHalfEven(H / 20.0));
    int gridwidth = static_cast<int>(platform::roundHalfEven(W - strip / 2.0));
    grid_->setGeometry(0, 0, gridwidth, H);
    if (gridwidth > 10) {
        for (int column = 0; column < listcolumns; ++column) {
            // A pair takes one sixteenth for the code and three for the name: 785 gives 49 and
            // 147. The widths must be set before rowsizeset, which fits the font to column 0.
            grid_->setColumnWidth(column, column % 2 == 0 ? gridwidth / 16 : 3 * gridwidth / 16);
        }
    }
    rowsizeset();
    // Drops the remainder of the division: 16 x 49 = 784, so the scroll bar starts at 784 and is
    // 16 wide. Columns 8 and 9 stay beyond the right edge.
    gridwidth = 16 * grid_->columnWidth(0);
    // Keeps the scroll bar's width from turning negative.
    if (W <= gridwidth) {
        gridwidth = W;
    }
    grid_->setGeometry(0, 0, gridwidth, H);
    if (!window()->isMinimized()) {
        scroll_->setGeometry(gridwidth, 0, W - gridwidth, H);
    }
    grid_->setUpdatesEnabled(true);
}

void mnu_Form::stocklistshow(const StockList& list)
{
    stockliststart(list);
    stocklistmenushow(list.kind / 10);
    if (list.caption) {
        setWindowTitle(qtext(*list.caption));
    }

    const int datarows = stocklistdatarows(list.stocks.size());
    grid_->setUpdatesEnabled(false);
    // Ten stocks need 3 data rows, so the grid has 34 rows and the table 33. The blank rows give
    // room to scroll past the last stock.
    grid_->setRowCount(stocklistgridrows(list.stocks.size()) - 1);  // the header is row 0
    {
        // Blocked so that the reset does not call VScroll1_Change, which hides and shows the grid;
        // the table's own bar is set to the top directly.
        QSignalBlocker quiet(scroll_);
        scroll_->setRange(1, datarows + 1);
        scroll_->setValue(1);
        scroll_->setPageStep(rowsshown - 1);
    }
    grid_->verticalScrollBar()->setValue(0);
    rowsizeset();
    pairsplace(list);
    grid_->setCurrentCell(-1, -1);
    grid_->setUpdatesEnabled(true);
}

void mnu_Form::pairsplace(const StockList& list)
{
    int place = 0;
    for (const StockListEntry& stock : list.stocks) {
        // Stocks run left to right, then down: place 5 goes to row 5 / 4 + 1 = 2 and column 2 x (5
        // mod 4) = 2. The added 1 passes the header row.
        int row = place / stocklistpairsperrow + 1;
        int column = 2 * (place % stocklistpairsperrow);
        QTableWidgetItem& code = listgriditem(*grid_, row, column);
        code.setForeground(storedcolour(codecolour(stock.listingcode)));
        code.setText(QString::number(stock.code));
        QTableWidgetItem& name = listgriditem(*grid_, row, column + 1);
        name.setForeground(storedcolour(namecolour(stock.listingtype)));
        name.setText(qtext(stock.shownname));
        ++place;
    }
    // The pairs after the last stock, to the grid's last row, are emptied; their colours stay.
    for (int last = grid_->rowCount() * stocklistpairsperrow; place < last; ++place) {
        // Cells kept from an earlier list would otherwise still show and answer to a press;
        // MSFlexGrid1_MouseDown takes empty text for no stock.
        int row = place / stocklistpairsperrow + 1;
        int column = 2 * (place % stocklistpairsperrow);
        listgriditem(*grid_, row, column).setText("");
        listgriditem(*grid_, row, column + 1).setText("");
    }
}

int mnu_Form::gridrowcount() const { return grid_->rowCount() + 1; }

QString mnu_Form::celltext(int row, int column) const { return listgridtext(*grid_, row, column); }

// ---- Handlers -----------------------------------------------------------------------------

void mnu_Form::meigara_mnuselect_Click(int index)
{
    // Works in two steps: the first switch gets the user's choice, the second acts on it between
    // freeze true and freeze false. A return from the second switch would skip the closing freeze
    // call.
    PickingHooks& hooks = pickinghooks();
    bool selectedchosen = false;
    std::int32_t rankingcode = 0;
    switch (index) {
    case 10:
    case 20:
    // Only fills the grid; the default case of the second switch then shows the window and hides
    // the chart. Index 40 goes straight to that case and so keeps its list.
    case 30: stocklistrefill(index); break;
    case 50: meigaraselect2show(this); break;
    case 60:
        // The stepping mode is reset even when the user then chooses nothing.
        nextstockmode = 0;
        selectedchosen = hooks.selectedstockschoose && hooks.selectedstockschoose();
        break;
    case 70: rankingcode = hooks.rankingpick ? hooks.rankingpick() : 0; break;
    default: break;
    }

    run(hooks.freeze, true);
    switch (index) {
    case 50:
        // The search's answer is read from the shared pickedstockcode, where 0 stands for no
        // stock.
        if (pickedstockcode != 0) {
            platform::Hourglass busy;
            run(hooks.chartopen, pickedstockcode);
            run(hooks.readoutpanelsshow, true);
            listhide();
        } else {
            listfront();
        }
        break;
    case 57:
    // Without a case of their own these two would fall to default and show the list.
    case 80: break;
    case 60:
        if (selectedchosen) {
            run(hooks.selectedstocksopen);
            listhide();
        } else {
            listfront();
        }
        break;
    case 70:
        if (rankingcode != 0) {
            platform::Hourglass busy;
            run(hooks.chartopen, rankingcode);
        } else {
            listfront();
        }
        break;
    default:
        listshow();
        run(hooks.charthide);
        break;
    }
    run(hooks.freeze, false);
}

void mnu_Form::mnu_serial_select_Click()
{
    PickingHooks& hooks = pickinghooks();
    // A missing hook counts as nothing chosen, so the list comes back to the front.
    if (hooks.groupchoose && hooks.groupchoose(0)) {
        run(hooks.groupopen, 0);
    } else {
        listfront();
    }
}

void mnu_Form::mnu_compare_select_Click()
{
    PickingHooks& hooks = pickinghooks();
    if (hooks.groupchoose && hooks.groupchoose(1)) {
        run(hooks.groupopen, 1);
    } else {
        listfront();
    }
}

// The list window stays open behind the chart window.
void mnu_Form::mnu_memory_select_Click(int index)
{
    const std::int32_t code = historyentrycode(index);
    if (code == 0) {
        return;
    }
    PickingHooks& hooks = pickinghooks();
    platform::Hourglass busy;
    run(hooks.freeze, true);
    run(hooks.chartopen, code);
    run(hooks.freeze, false);
}

void mnu_Form::meigara_mnuhelp_select_Click()
{
    // The topics are 700010, 700020 and 700030; with any other kind no help is asked for.
    if (stocklistkind == 10 || stocklistkind == 20 || stocklistkind == 30) {
        run(pickinghooks().help, 700000 + stocklistkind);
    }
}

void mnu_Form::MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column)
{
    if (button != Qt::LeftButton) {
        return;
    }
    platform::Hourglass busy;
    if (row == 0) {
        return;
    }
    // Even columns hold codes and odd ones names, so a press on the name in column 3 reads the
    // code in column 2.
    QString codetext = celltext(row, column % 2 == 0 ? column : column - 1);
    std::int32_t code = 0;
    if (!codetext.isEmpty()) {
        run(pickinghooks().listentryclear, false);
        code = codetext.toInt();
    }
    // Stops presses on blank pairs and on the two empty columns, for which code is still 0.
    if (celltext(row, column).isEmpty()) {
        return;
    }
    int slot = store::currentstockselect(code);
    // -999 means that no slot was found for the code; nothing is opened and the list stays.
    if (slot == -999) {
        return;
    }
    PickingHooks& hooks = pickinghooks();
    run(hooks.chartdailyload, slot);
    run(hooks.chartopen, code);
    listhide();
}

void mnu_Form::VScroll1_Change()
{
    grid_->hide();
    // Scroll value 1 stands for the first data row, which is position 0 of the table's own bar.
    grid_->verticalScrollBar()->setValue(scroll_->value() - 1);
    grid_->show();
}

bool mnu_Form::Picture1_KeyDown(int keycode, int shift)
{
    // These keys are turned away before the lookup, as is every key while the key table is empty.
    // False lets the event go on to Picture1_.
    if (keycode == 16 || keycode == 17 || store::keycount == 0 || (keycode == 0 && shift == 0)) {
        return false;
    }
    const std::int16_t command =
        store::keycommandlookup(static_cast<std::int16_t>(keycode), static_cast<std::int16_t>(shift));
    return command != 0 && stockmenu_->keycommandrun(command);
}

// ---- Window ------------------------------------------------------------------------------

QWidget* mnu_Form::host()
{
    // Inside the multi-document area the frame is what must be shown, hidden and raised; hiding
    // only this widget would leave an empty frame.
    auto* subwindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    return subwindow != nullptr ? static_cast<QWidget*>(subwindow) : this;
}

// Inside the main window the list fills its inner area.
void mnu_Form::listshow()
{
    show();
    if (auto* subwindow = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        subwindow->showMaximized();
    }
    listfront();
}

void mnu_Form::listhide() { host()->hide(); }

void mnu_Form::listfront()
{
    host()->show();
    common::windowtofront(host());
    if (auto* subwindow = qobject_cast<QMdiSubWindow*>(parentWidget()); subwindow != nullptr && subwindow->mdiArea()) {
        subwindow->mdiArea()->setActiveSubWindow(subwindow);
    }
}

bool mnu_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport()) {
        return listgridpress(*grid_, *event, [this](Qt::MouseButton button, int row, int column) {
            MSFlexGrid1_MouseDown(button, row, column);
        });
    }
    if (watched == Picture1_ && event->type() == QEvent::KeyPress) {
        common::TableKey key = common::tablekey(*static_cast<QKeyEvent*>(event));
        return Picture1_KeyDown(key.keycode, key.shift);
    }
    // The client area is watched rather than the window, because the layout measures what the menu
    // bar leaves over.
    if (watched == client_ && event->type() == QEvent::Resize) {
        stocklistgridlayout();
    }
    return QMainWindow::eventFilter(watched, event);
}

void mnu_Form::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Form_Activate();
}

void mnu_Form::Form_Activate()
{
    run(pickinghooks().readoutpanelsshow, false);
    Picture1_->setFocus();
}

void mnu_Form::closeEvent(QCloseEvent* event)
{
    // Hides the frame as well; accepting the event then lets WA_DeleteOnClose delete the window.
    listhide();
    event->accept();
}

// ---- The window and its fillers ----------------------------------------------------------

mnu_Form& stocklistwindow()
{
    return instance().made([] {
        auto* window = new mnu_Form;
        // The filter goes on before the host places the window, and the layout comes last, so it
        // uses the size the host has given.
        window->centralWidget()->installEventFilter(window);
        if (hostinstaller()) {
            hostinstaller()(*window);
        }
        window->stocklistgridlayout();
        return window;
    });
}

bool stocklistwindowexists() { return instance().get() != nullptr; }

// Takes effect at the next creation; a window that already exists is not handed to the new host.
void stocklistwindowhostset(std::function<void(mnu_Form&)> host) { hostinstaller() = std::move(host); }

void stocklistbycode(int index) { stocklistwindow().stocklistshow(stocklistbycodemake(index)); }

void stocklistbyindustry(int index) { stocklistwindow().stocklistshow(stocklistbyindustrymake(index)); }

void stocklistbykana(int index) { stocklistwindow().stocklistshow(stocklistbykanamake(index)); }

void stocklistrefill(int kind)
{
    // With 9050 shown last, kind 20 fills 9050 again; after another kind, or with a stored index
    // that does not fit, it starts at 1010.
    int index = stocklistkind == kind && indexofkind(kind, stocklistindex) ? stocklistindex
                                                                           : firstindexofkind(kind);
    if (kind == 10) {
        stocklistbycode(index);
    } else if (kind == 20) {
        stocklistbyindustry(index);
    } else {
        stocklistbykana(index);
    }
}

void stocklistmenushow(int index)
{
    if (index != 40) {
        stocklistrefill(index);
    }
    // Shown after the refill, so the previous list does not appear first.
    stocklistwindow().listshow();
    run(pickinghooks().charthide);
}

}  // namespace qarn::picking
