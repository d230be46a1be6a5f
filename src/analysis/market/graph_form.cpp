/*
 * Draws the chosen market-analysis view on Picture1 and keeps it in step with the window's size. A
 * menu choice goes through marketviewchoose, which tests the analysis date, stores the view in the
 * shared marketgraphview, draws and then shows the window. Form_Resize has marketgraphlayout set
 * the shared unit and the font before it sizes the pane, and until that has happened once
 * graphdraw does nothing. An event filter on the picture and the central widget turns keys,
 * resizes and screen changes into these calls. Stocks picked by code go to the chart window
 * through pickedopen.
 */
#include "analysis/market/graph_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <cmath>

#include "analysis/analysis_tables.h"
#include "analysis/market/breadth_date.h"
#include "analysis/market/market_graph.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/stock_list_form.h"
#include "picking/stock_search_form.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/qt_picture_pane.h"
#include "settings/settings.h"
#include "store/key_captions.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

constexpr int risefallhelp = 650010;
constexpr int volumehelp = 650020;

}  // namespace

graph_Form::graph_Form(graphformhost host, QWidget* parent) : QMainWindow(parent), host_(std::move(host))
{
    setObjectName("graph_Form");
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    Picture1 = new platform::QtPicturePane(client);
    Picture1->setObjectName("Picture1");
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    // The picture is in no Qt layout, so the central widget's resize events, caught through this
    // filter, are what make Form_Resize fit it to the inner area.
    client->installEventFilter(this);
    // Smaller, the views' texts could no longer stand whole and apart at a size that reads.
    const int twips = common::twipsperpixel(*this);
    client->setMinimumSize(static_cast<int>(std::ceil(marketgraphsmallestwidth / twips)),
                           static_cast<int>(std::ceil(marketgraphsmallestheight / twips)));
    menusbuild();
}

void graph_Form::menusbuild()
{
    picking::StockSelectHandlers handlers;
    handlers.select = [this](int index) { meigara_mnuselect_Click(index); };
    handlers.group = [this](int groupkind) { groupselect_Click(groupkind); };
    handlers.history = [this](int index) { mnu_memory_select_Click(index); };
    stockmenu_ = new picking::StockSelectMenu(*menuBar(), std::move(handlers));

    QMenu* market = menuBar()->addMenu(QStringLiteral("市場分析(&A)"));
    market->menuAction()->setObjectName("qarn_marketanalysisselect");
    const std::pair<const char*, const char*> analyses[] = {
        {"qarn_marketriseandfall", "騰落銘柄数(&R)"},
        {"qarn_marketvolume", "売買高・売買代金(&N)"},
    };
    const char* categories[] = {"上場区分(&M)", "業種(&I)", "価格帯(&P)"};
    for (int kind = 1; kind <= 2; ++kind) {
        const auto& [name, caption] = analyses[kind - 1];
        QMenu* sub = market->addMenu(QString::fromUtf8(caption));
        sub->menuAction()->setObjectName(common::controlname("qarn_marketanalysis", kind));
        for (int index = 1; index <= 3; ++index) {
            QAction* item = sub->addAction(QString::fromUtf8(categories[index - 1]));
            item->setObjectName(common::controlname(name, index));
            // kind and index are captured by value because both loops are over before a click
            // comes. The price-band entry under volume has kind 2 and index 3 and so asks for view
            // 23, the same as qarn_marketvolume_Click(3).
            connect(item, &QAction::triggered, this, [this, kind, index] { marketviewchoose(10 * kind + index); });
        }
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->menuAction()->setObjectName("graph_help");
    QAction* helpitem = help->addAction(QStringLiteral("ヘルプ(&H)"));
    helpitem->setObjectName("graph_help_select");
    connect(helpitem, &QAction::triggered, this, [this] { graph_help_select_Click(); });
}

QAction* graph_Form::menuitem(const QString& name) const
{
    if (QAction* stock = stockmenu_->item(name)) {
        return stock;
    }
    // findChild searches the whole tree below the menu bar, so entries of submenus are found too,
    // by the object names set in menusbuild.
    return menuBar()->findChild<QAction*>(name);
}

// ---- The views ---------------------------------------------------------------------------

void graph_Form::qarn_marketriseandfall_Click(int index) { marketviewchoose(risefallbysection - 1 + index); }

void graph_Form::qarn_marketvolume_Click(int index) { marketviewchoose(volumebysection - 1 + index); }

void graph_Form::marketviewchoose(int view)
{
    // The date test comes before any change, so a refused choice leaves marketgraphview, the
    // picture and the window as they were.
    if (!marketanalysiscurrent(platform::today())) {
        return;
    }
    marketgraphview = static_cast<std::int16_t>(view);
    // Drawing comes before showing so that a window already laid out appears with the new view. On
    // the first opening there is no unit yet and this does nothing; the resize that comes with
    // showing then lays out and draws.
    graphdraw();
    graphshow();
}

void graph_Form::Form_Resize()
{
    const int twips = common::twipsperpixel(*this);
    const QSize inner = centralWidget()->size();
    // Either window being minimised counts. A host without the mainminimised callback is taken as
    // not minimised.
    const bool minimised = frame()->isMinimized() || (host_.mainminimised && host_.mainminimised());
    centralWidget()->setPalette(QPalette(common::qtcolour(settings::chartbase_color, palette())));
    // Minimised, nothing of the picture shows: it keeps its size and what it drew.
    layoutowed_ = minimised;
    // The layout works from the size passed in, in twips, not from the pane, so it can run before
    // setGeometry. An inner height of 600 pixels at 15 twips each is 9000 twips, and 9000 / 36.5
    // rounds to a unit of 247.
    if (!marketgraphlayout(Picture1->canvas(), inner.width() * twips, inner.height() * twips, minimised)) {
        return;
    }
    // The pane takes the size at once, shown or hidden, so that this one drawing is for it.
    Picture1->setGeometry(QRect(QPoint(0, 0), inner));
    // Must follow setGeometry, because marketanalysisgraph takes its scale from the canvas's
    // present width and height.
    graphdraw();
}

void graph_Form::mainwindowshown()
{
    // Form_Resize clears the flag once neither window is minimised. Called while one still is, it
    // draws nothing and the layout stays owed.
    if (layoutowed_) {
        Form_Resize();
    }
}

// Draws the remembered view over the picture; before a layout there is no unit length and
// nothing is drawn.
void graph_Form::graphdraw()
{
    if (marketgraphunit == 0) {
        return;
    }
    // No caption comes back for a view outside the six or a canvas without extent; the title then
    // stays as it was.
    if (const auto caption = marketanalysisgraph(Picture1->canvas(), marketgraphview)) {
        setWindowTitle(QString::fromStdString(*caption));
    }
}

void graph_Form::picturedrawon(platform::Canvas& canvas)
{
    const platform::Canvas& picture = Picture1->canvas();
    // Font and back colour go first, since marketanalysisgraph derives its label sizes from the
    // canvas's font size. The unit is the shared marketgraphunit, and the returned caption is
    // dropped, so the window's title does not change.
    canvas.setFont(picture.font());
    canvas.setBackColor(picture.backColor());
    marketanalysisgraph(canvas, marketgraphview);
}

void graph_Form::graph_help_select_Click()
{
    if (!host_.help) {
        return;
    }
    if (marketgraphview >= risefallbysection && marketgraphview <= risefallbyband) {
        host_.help(risefallhelp);
    } else if (marketgraphview >= volumebysection && marketgraphview <= volumebyband) {
        host_.help(volumehelp);
    }
}

// ---- Keys --------------------------------------------------------------------------------

bool graph_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::KeyPress) {
        const common::TableKey key = common::tablekey(*static_cast<QKeyEvent*>(event));
        int keycode = key.keycode;
        int shift = key.shift;
        Picture1_KeyDown(keycode, shift);
        // Both values at 0 are Picture1_KeyDown's sign that the key was used, and the event stops
        // here. An unbound key keeps its values and goes on to the pane.
        return keycode == 0 && shift == 0;
    }
    // The picture covers the inner area, which changes with the window's size and alone
    // when the window's menus move into the main window's bar and back.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        Form_Resize();
    }
    // On another screen the picture's surface may take another pixel ratio, which empties it.
    if (watched == Picture1 && event->type() == QEvent::ScreenChangeInternal) {
        graphdraw();
    }
    return QMainWindow::eventFilter(watched, event);
}

void graph_Form::Picture1_KeyDown(int& keycode, int& shift)
{
    if (keycode == 16 || keycode == 17 || store::keycount == 0 || (keycode == 0 && shift == 0)) {
        return;
    }
    const std::int16_t command =
        store::keycommandlookup(static_cast<std::int16_t>(keycode), static_cast<std::int16_t>(shift));
    if (command == 0) {
        return;
    }
    // Commands of other windows are swallowed here.
    stockmenu_->keycommandrun(command);
    // Cleared for every bound command, whether or not the stock menu has an action for it.
    keycode = 0;
    shift = 0;
}

// ---- The stock menu ----------------------------------------------------------------------

void graph_Form::meigara_mnuselect_Click(int index)
{
    const picking::PickingHooks& hooks = picking::pickinghooks();
    switch (index) {
    case 10:
    case 20:
    case 30:
    case 40: picking::stocklistmenushow(index); break;
    case 50: pickedopen(picking::meigaraselect2show(this)); break;
    case 60:
        // Reset before the selection hook runs, so that hook already sees 0.
        picking::nextstockmode = 0;
        // The order matters: the choice is offered first, and the stocks are opened only after it
        // gives true. A missing hook ends like a cancelled choice, with this window brought
        // forward.
        if (hooks.selectedstockschoose && hooks.selectedstockschoose() && hooks.selectedstocksopen) {
            hooks.selectedstocksopen();
        } else {
            graphfront();
        }
        break;
    case 70: pickedopen(hooks.rankingpick ? hooks.rankingpick() : 0); break;
    default: break;
    }
}

void graph_Form::groupselect_Click(int groupkind)
{
    const picking::PickingHooks& hooks = picking::pickinghooks();
    if (hooks.groupchoose && hooks.groupchoose(groupkind) && hooks.groupopen) {
        hooks.groupopen(groupkind);
    } else {
        graphfront();
    }
}

void graph_Form::mnu_memory_select_Click(int index)
{
    // An entry without a code does nothing at all; pickedopen would bring the window to the front
    // for a 0.
    if (const std::int32_t code = picking::historyentrycode(index); code != 0) {
        pickedopen(code);
    }
}

// A stock picked opens in the chart window; nothing picked brings this window back.
void graph_Form::pickedopen(std::int32_t code)
{
    const picking::PickingHooks& hooks = picking::pickinghooks();
    if (code == 0 || !hooks.chartopen) {
        graphfront();
        return;
    }
    // A named object, so it lives until chartopen has returned.
    const platform::Hourglass busy;
    hooks.chartopen(code);
}

// ---- The window --------------------------------------------------------------------------

QWidget* graph_Form::frame()
{
    // Inside the workspace the QMdiSubWindow around this window is what gets minimised, raised and
    // hidden; without one the window stands for itself.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub != nullptr ? static_cast<QWidget*>(sub) : this;
}

void graph_Form::graphshow()
{
    // Showing must come before graphfront, which returns at once for a window that is not visible.
    show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->showMaximized();
    }
    graphfront();
}

void graph_Form::graphfront()
{
    // Keeps a cancelled pick from bringing back a window the user has closed.
    if (!isVisible()) {
        return;
    }
    common::windowtofront(frame());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub != nullptr && sub->mdiArea() != nullptr) {
        sub->mdiArea()->setActiveSubWindow(sub);
    }
    // Picture1 needs the focus because the key commands are taken from its key presses alone.
    Picture1->setFocus();
}

void graph_Form::closeEvent(QCloseEvent* event)
{
    // The surrounding frame is hidden along with the window; graphshow shows both again.
    frame()->hide();
    event->accept();
}

}  // namespace qarn::analysis
