/*
 * Runs the shared part of the maintenance windows: it shows system files page by page, applies
 * choices made on a cell, and runs tools one at a time. The viewer starts from the path box:
 * showselect lays the grid out and remembers the file in shown_, the scroll bar refills the grid
 * through pagefill, and a press on a cell can open the choice box whose answer changes the file.
 * Tools go through runtool, whose busy flag also holds back choices and closing. While a tool
 * reports progress, events are let through, so handlers can be entered in the middle of a run and
 * must respect that flag. The free functions build the named controls that the windows later look
 * up and wire.
 */
#include "maintenance/qt_maintenance_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

#include "common/qt_window_helpers.h"
#include "download/download_tables.h"
#include "download/new_listings.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "platform/record_file.h"
#include "maintenance/system_file_edits.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"

namespace qarn::maintenance {

namespace {

constexpr int tabsperrow = 3;
// The grid's width and the window's, made for 9 points, grow with a larger font.
constexpr int gridwidth = 640;
// Used for the grid's rows and also for the height of the choice box laid over them.
constexpr int rowheight = 26;
constexpr int windowwidth = 820;  // room for the widest tool captions beside each other

void message(const std::string& text, platform::MessageIcon icon)
{
    platform::notifier().message(platform::programtitle, text, icon);
}

// Turns Qt's button into the number MSFlexGrid1_MouseDown takes. A button other than left or
// right, the middle one included, gives 4.
int buttoncode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    default:
        return 4;
    }
}

}  // namespace

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// The line break goes before each item, so the text has no trailing break, and an empty list gives
// the heading alone.
std::string listedtext(const std::string& heading, const std::vector<std::string>& items)
{
    std::string text = heading;
    for (const std::string& item : items) {
        text += "\r\n" + item;
    }
    return text;
}

// The caller has to stop on false; the user has been told by then, so it needs no message of its
// own.
bool hostset(const std::string& host, const std::string& hostkey)
{
    if (host.empty()) {
        platform::notifier().message(platform::programtitle, download::hostunsetfailure(hostkey),
                                     platform::MessageIcon::Warning);
    }
    return !host.empty();
}

std::string maintenancewindow::inputbox(const std::string& prompt, const std::string& fill, std::string_view title)
{
    // The hook replaces the dialog entirely. With the dialog, Cancel and an empty answer both come
    // back as "", so callers cannot tell them apart.
    if (state().inputbox) {
        return state().inputbox(std::string(title), prompt, fill);
    }
    return platform::notifier().inputBox(title, prompt, fill).value_or("");
}

void reportfailure(const std::optional<std::string>& failure)
{
    if (failure) {
        platform::notifier().message(platform::programtitle, *failure, platform::MessageIcon::Warning);
    }
}

// The returned function keeps the bare pointers, so the bar and the label must outlive it.
// Fractions are cut off, so 99.9 shows as 99. Because each report lets events through, clicks and
// close requests can arrive during a tool, which is why runtool needs its busy flag.
std::function<void(const std::string&, double)> progressshown(QProgressBar* bar, QLabel* codelabel)
{
    return [bar, codelabel](const std::string& item, double percent) {
        codelabel->setText(qtext(item));
        bar->setValue(static_cast<int>(percent));
        platform::notifier().yieldToEvents();
    };
}

// The global view is copied into kept_ before it is emptied, so hooks set by someone else do not
// fire during this object's life. The new hooks hold the window, the bar and the label by
// reference or pointer, so these must live at least as long as this object.
importviewshown::importviewshown(QWidget& window, QProgressBar* bar, QLabel* codelabel) : kept_(download::importview)
{
    download::importview = {};
    download::importview.caption = [&window](const std::string& text) { window.setWindowTitle(qtext(text)); };
    download::importview.label = [codelabel](const std::string& text) { codelabel->setText(qtext(text)); };
    download::importview.progress = [bar](int value) { bar->setValue(value); };
}

// Puts the earlier hooks back, so that no hook pointing at this window's controls stays in the
// global view. Nested objects must end in reverse order, as scopes do, for the right view to
// return.
importviewshown::~importviewshown() { download::importview = kept_; }

// Works as importviewshown does, on the download's own global view and without a caption hook.
downloadviewshown::downloadviewshown(QProgressBar* bar, QLabel* codelabel) : kept_(download::downloadview)
{
    download::downloadview = {};
    download::downloadview.code = [codelabel](const std::string& text) { codelabel->setText(qtext(text)); };
    download::downloadview.progress = [bar](int value) { bar->setValue(value); };
}

downloadviewshown::~downloadviewshown() { download::downloadview = kept_; }

// ---- Tabs in rows -----------------------------------------------------------------------

tabrows::tabrows(QWidget* parent) : QWidget(parent), tabs_(new QButtonGroup(this)), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QGridLayout;
    bar->setSpacing(0);
    layout->addLayout(bar);
    pages_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(pages_, 1);
    // Keeps one tab button down at a time; pressing another releases the former.
    tabs_->setExclusive(true);
    // The id that arrives is the tab's index, because addTab registers each button under it.
    connect(tabs_, &QButtonGroup::idClicked, this, &tabrows::setCurrentIndex);
}

// One index serves as the button's id in the group, its place in buttons_ and its page's place in
// the stack. The three grow together here, and a tab added to just one of them would open the
// wrong page.
QWidget* tabrows::addTab(const QString& caption)
{
    const int index = static_cast<int>(buttons_.size());
    auto* button = new QPushButton(caption, this);
    button->setCheckable(true);
    button->setObjectName(QStringLiteral("SSTab1_tab%1").arg(index));
    tabs_->addButton(button, index);
    buttons_.push_back(button);
    // Finds the button grid again as the first item of the outer layout, so the constructor must
    // go on adding it before the pages.
    auto* grid = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout());
    // Fills the rows from the left: with three a row, index 4 stands in row 1, column 1, both
    // counted from 0.
    grid->addWidget(button, index / tabsperrow, index % tabsperrow);
    auto* page = new QWidget;
    pages_->addWidget(page);
    // Comes after the button and the page are in place, as setCurrentIndex uses both.
    if (index == 0) {
        setCurrentIndex(0);
    }
    return page;
}

int tabrows::count() const { return static_cast<int>(buttons_.size()); }
int tabrows::currentIndex() const { return pages_->currentIndex(); }
// An index outside the tabs throws std::out_of_range here and in tabbutton, while page returns
// null for it.
QString tabrows::tabText(int index) const { return buttons_.at(static_cast<std::size_t>(index))->text(); }
QPushButton* tabrows::tabbutton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
QWidget* tabrows::page(int index) const { return pages_->widget(index); }

// Keeps the page and the pressed button in step when code changes the tab. setChecked does not
// raise idClicked, so this does not call itself again.
void tabrows::setCurrentIndex(int index)
{
    pages_->setCurrentIndex(index);
    buttons_.at(static_cast<std::size_t>(index))->setChecked(true);
}

// ---- Control builders --------------------------------------------------------------------

QPushButton* toolbutton(QWidget* parent, const char* name, const QString& caption, const QString& hint, bool available)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setEnabled(available);
    return button;
}

// The button must already exist in the window under this name, since the result of the search is
// used at once. The connection ends with the window. A second call for the same name adds a second
// connection, so one click would then run both tools.
void buttonwire(QWidget& window, const char* name, const std::function<void()>& tool)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    button->setEnabled(true);
    QObject::connect(button, &QPushButton::clicked, &window, tool);
}

QLabel* caption(QWidget* parent, const QString& text, const char* name)
{
    auto* label = new QLabel(text, parent);
    // Without a name the label cannot be found by findChild, which suits plain captions.
    if (name != nullptr) {
        label->setObjectName(QLatin1String(name));
    }
    return label;
}

QLineEdit* pathbox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QProgressBar* progressbar(QWidget* parent, const char* name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    // runtool shows the bar at the start of a run and hides it again at the end.
    bar->setVisible(false);
    return bar;
}

QGroupBox* frame(QWidget* parent, const QString& title) { return new QGroupBox(title, parent); }

// Fills four columns of the row: the fixed caption, the code label, and the bar across the last
// two. The caption stays visible between runs; the label and the bar do not.
void progressrow(QGridLayout* layout, int row, QWidget* page, const char* codelabel, const char* bar)
{
    QLabel* code = caption(page, {}, codelabel);
    code->setVisible(false);
    layout->addWidget(caption(page, QStringLiteral("銘柄コード：")), row, 0);
    layout->addWidget(code, row, 1);
    layout->addWidget(progressbar(page, bar), row, 2, 1, 2);
}

QComboBox* industrycombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("gyousyucombo"));
    // The place in the list is the combo's index, from 0 for 水産・農林 to 33 for 未登録, so an entry put
    // in the middle would shift the index of those after it.
    combo->addItems({QStringLiteral("水産・農林"), QStringLiteral("鉱業"), QStringLiteral("建設"),
                     QStringLiteral("食料品"), QStringLiteral("繊維製品"), QStringLiteral("パルプ・紙"),
                     QStringLiteral("化学"), QStringLiteral("医薬品"), QStringLiteral("石油･石炭"),
                     QStringLiteral("ゴム製品"), QStringLiteral("ガラス･土石製品"), QStringLiteral("鉄鋼"),
                     QStringLiteral("非鉄金属"), QStringLiteral("金属製品"), QStringLiteral("機械"),
                     QStringLiteral("電気機器"), QStringLiteral("輸送用機器"), QStringLiteral("精密機器"),
                     QStringLiteral("その他製品"), QStringLiteral("卸売業"), QStringLiteral("小売業"),
                     QStringLiteral("銀行"), QStringLiteral("その他金融"), QStringLiteral("証券"),
                     QStringLiteral("保険"), QStringLiteral("不動産"), QStringLiteral("陸運"),
                     QStringLiteral("海運"), QStringLiteral("空運"), QStringLiteral("倉庫･運輸"),
                     QStringLiteral("情報・通信"), QStringLiteral("電気･ガス"), QStringLiteral("サービス"),
                     QStringLiteral("未登録")});
    return combo;
}

QComboBox* listingcombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("jyoujyoucombo"));
    combo->addItems({QStringLiteral("プライム銘柄"), QStringLiteral("スタンダード銘柄"), QStringLiteral("グロース銘柄"),
                     QStringLiteral("貸借銘柄"), QStringLiteral("日経２２５銘柄")});
    return combo;
}

// Hands the created cells back through before and after, index 0 for 始値 to 4 for 出来高. The parent
// owns the widgets; the arrays merely point to them.
void pricecells(QWidget* parent, QGridLayout* layout, int row, bool upright, std::array<QLabel*, 5>& before,
                std::array<QLineEdit*, 5>& after)
{
    // place(r, c) puts a cell of the table: r 0 the headings, 1 before, 2 after; c 0 the
    // row titles, 1 to 5 the prices.
    auto place = [&](QWidget* cell, int r, int c) {
        // Upright swaps the two directions. From row 4, the cell r 2, c 3 goes to grid row 7,
        // column 2 when upright, and to grid row 6, column 3 otherwise.
        upright ? layout->addWidget(cell, row + c, r) : layout->addWidget(cell, row + r, c);
    };
    place(caption(parent, QStringLiteral("修正前")), 1, 0);
    place(caption(parent, QStringLiteral("修正後")), 2, 0);
    const char* heads[] = {"始値", "高値", "安値", "終値", "出来高"};
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        QLabel* head = caption(parent, QString::fromUtf8(heads[i]));
        head->setAlignment(Qt::AlignCenter);
        place(head, 0, c);
        // The control names run from kabudata1(0) to kabudata1(4), and likewise for kabudata2. The
        // temporary string lives until the call ends, and the label keeps its own copy of the
        // name.
        before[i] = caption(parent, {}, ("kabudata1(" + std::to_string(i) + ")").c_str());
        before[i]->setFrameShape(QFrame::Panel);
        before[i]->setFrameShadow(QFrame::Sunken);
        before[i]->setMinimumWidth(90);
        place(before[i], 1, c);
        after[i] = pathbox(parent, ("kabudata2(" + std::to_string(i) + ")").c_str());
        place(after[i], 2, c);
    }
}

// ---- The window --------------------------------------------------------------------------

QSize maintenancewindow::sizeHint() const
{
    // Sets a lower bound on the width alone: the 0 leaves the dialog's own height as it is, and a
    // wider layout keeps its width.
    return QDialog::sizeHint().expandedTo(QSize(common::fontgrown(*this, windowwidth), 0));
}

// The date is held by reference, so the caller's variable must outlive the window;
// deloptioncmb_Click passes it on to choiceapply. The tabs and 終了 exist after this, but the
// viewer's controls are null until viewerbuild runs.
maintenancewindow::maintenancewindow(formkind kind, platform::DateTime& newestdaydate, QWidget* parent)
    : QDialog(parent), newestdaydate_(newestdaydate)
{
    state_.kind = kind;
    setModal(true);
    SSTab1 = new tabrows(this);
    Command12 = toolbutton(this, "Command12", QStringLiteral("終了"), {}, true);
    // 終了 goes through close() and so through closeEvent, which makes it wait for a running tool
    // like the close box.
    connect(Command12, &QPushButton::clicked, this, &QDialog::close);
}

// Builds the viewer empty and hidden; showselect fills and shows it. The grid holds one page of
// rows and never scrolls by itself: VScroll1 stands for the position in the file, and each move
// rewrites the cells.
void maintenancewindow::viewerbuild(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    layout->addWidget(caption(page, QStringLiteral("表示ファイル：")), 0, 0);
    showtext = pathbox(page, "showtext");
    layout->addWidget(showtext, 0, 1);
    Command11 = toolbutton(page, "Command11", QStringLiteral("検索..."), {}, true);
    layout->addWidget(Command11, 0, 2);
    // The box gives the starting folder and also takes the chosen file. Cancel leaves the present
    // view alone, because showselect runs just for a chosen file.
    auto browse = [this] {
        if (filechoice(showtext, "表示用システムファイル|*.sys;*.ind;*.del;*.add|", showtext)) {
            showselect();
        }
    };
    connect(Command11, &QPushButton::clicked, this, browse);
    ondoubleclick(showtext, browse);

    auto* gridrow = new QHBoxLayout;
    gridrow->setSpacing(0);
    MSFlexGrid1 = new QTableWidget(gridrows, 1, page);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setFixedWidth(common::fontgrown(*MSFlexGrid1, gridwidth));
    // Mouse presses in a table arrive at its viewport, so a filter on the table itself would not
    // see those on the cells.
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->setVisible(false);
    VScroll1 = new QScrollBar(Qt::Vertical, page);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setVisible(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, &maintenancewindow::VScroll1_Change);
    // The grid and its scroll bar show once a file is read: the window keeps their room from
    // the first, so that it opens as wide as they need and stays so.
    for (QWidget* shownlater : {static_cast<QWidget*>(MSFlexGrid1), static_cast<QWidget*>(VScroll1)}) {
        QSizePolicy policy = shownlater->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shownlater->setSizePolicy(policy);
    }
    gridrow->addWidget(MSFlexGrid1);
    gridrow->addWidget(VScroll1);
    gridrow->addStretch();
    layout->addLayout(gridrow, 1, 0, 1, 3);
    layout->setRowStretch(2, 1);

    // Kept out of the layout on purpose: boxplace sets its geometry over the grid each time it is
    // needed.
    deloptioncmb = new QComboBox(page);
    deloptioncmb->setObjectName(QStringLiteral("deloptioncmb"));
    deloptioncmb->setVisible(false);
    // activated fires for a choice by the user, also when the item is the one already selected,
    // and not when boxplace sets the index.
    connect(deloptioncmb, qOverload<int>(&QComboBox::activated), this, &maintenancewindow::deloptioncmb_Click);
}

// The window itself is the filter: eventFilter looks the box up in doubleclicks_. It runs the
// first entry that matches, so a second action for the same box would not run.
void maintenancewindow::ondoubleclick(QLineEdit* box, std::function<void()> action)
{
    box->installEventFilter(this);
    doubleclicks_.emplace_back(box, std::move(action));
}

// Needs the tabs and the viewer built, and the path box filled, since showselect reads the path
// and warns when it names no system file.
void maintenancewindow::opened(int tab)
{
    SSTab1->setCurrentIndex(tab);
    showselect();
    // The window opens on its tab, not on 終了, which is made before the tabs.
    SSTab1->tabbutton(tab)->setFocus();
}

// Once is enough: later files change the number of columns but not the number of rows, and clear()
// keeps the row heights.
void maintenancewindow::gridformat()
{
    for (int r = 0; r < gridrows; ++r) {
        MSFlexGrid1->setRowHeight(r, rowheight);
    }
    const int height = gridrows * rowheight + 5;
    MSFlexGrid1->setFixedHeight(height);
    VScroll1->setFixedHeight(height);
    state_.gridformatdone = true;
}

void maintenancewindow::showselect()
{
    const std::string path = showtext->text().toStdString();
    // A path that is no system file leaves the earlier view and shown_ as they were, so the grid
    // still matches the file it was filled from.
    const std::optional<systemfile> file = systemfileof(path);
    if (!file) {
        message(notsystemfilemessage(path), platform::MessageIcon::Warning);
        return;
    }
    // Must be set before pagefill, which takes the file from shown_ and not from the path box. A
    // choice box left from the former file is then hidden.
    shown_ = file;
    deloptioncmb->hide();
    const gridlayout layout = layoutof(*file);
    MSFlexGrid1->clear();
    MSFlexGrid1->setColumnCount(layout.columns);
    const int inner = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth();
    for (int c = 0; c < layout.columns; ++c) {
        // Multiplies before dividing, as these are whole numbers: an inner width of 600 with part
        // 1 of 3 gives 200, while 1 / 3 taken first would give 0.
        MSFlexGrid1->setColumnWidth(c, inner * layout.widthparts[static_cast<std::size_t>(c)] / layout.widthwhole);
    }
    {
        // Changing the value or the range would raise valueChanged and enter VScroll1_Change
        // halfway through the layout. Since the signals are held back, the first page has to be
        // filled by hand below.
        const QSignalBlocker blocker(VScroll1);
        VScroll1->setValue(1);
        VScroll1->setPageStep(layout.pagestep);
        // Positions count from 1. The last argument is false for this first layout and true when
        // VScroll1_Change sets the maximum again.
        VScroll1->setRange(1, rangemaximum(state_.kind, *file, false));
    }
    if (!state_.gridformatdone) {
        gridformat();
    }
    pagefill(1);
    MSFlexGrid1->setVisible(true);
    VScroll1->setVisible(true);
}

// shown_ must hold a file here. Every row of the grid is rewritten, so gridtexts has to supply
// gridrows rows with a text for each column of the layout.
void maintenancewindow::pagefill(int position)
{
    const gridlayout layout = layoutof(*shown_);
    const std::vector<std::vector<std::string>> rows = gridtexts(*shown_, position);
    // Painting is held back until the cells are complete, so the page does not build up before the
    // user's eyes.
    MSFlexGrid1->setUpdatesEnabled(false);
    for (int r = 0; r < gridrows; ++r) {
        const bool fixed = r < layout.fixedrows;
        for (int c = 0; c < layout.columns; ++c) {
            auto* item = new QTableWidgetItem(qtext(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // The column's left alignment applies to data rows only; the fixed heading rows are
            // centred and take the button colour.
            const bool left = !fixed && layout.align[static_cast<std::size_t>(c)] == cellalign::left;
            item->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
            if (fixed) {
                item->setBackground(palette().button());
            }
            // The table takes ownership of the item and deletes the one that stood in the cell.
            MSFlexGrid1->setItem(r, c, item);
        }
    }
    MSFlexGrid1->setUpdatesEnabled(true);
}

// Also called directly by deloptioncmb_Click to draw the present page again after a change.
void maintenancewindow::VScroll1_Change(int value)
{
    const std::string path = showtext->text().toStdString();
    const std::optional<systemfile> file = systemfileof(path);
    if (!file) {
        message(notsystemfilemessage(path), platform::MessageIcon::Warning);
        return;
    }
    // The path may have been edited since the last layout. Another file needs its own columns and
    // range, so it starts afresh at its first page and the scroll value is dropped.
    if (file != shown_) {
        showselect();
        return;
    }
    const int position = clampedposition(*file, value);
    {
        // The corrected maximum and position would otherwise raise valueChanged and enter this
        // method again before the page is filled.
        const QSignalBlocker blocker(VScroll1);
        VScroll1->setMaximum(rangemaximum(state_.kind, *file, true));
        VScroll1->setValue(position);
    }
    pagefill(position);
}

// Any press first puts the open choice box away, so a box for one cell cannot stay while another
// is worked on.
void maintenancewindow::MSFlexGrid1_MouseDown(int button, int row, int column)
{
    deloptioncmb->hide();
    const std::optional<systemfile> file = systemfileof(showtext->text().toStdString());
    // rowAt and columnAt give -1 beyond the cells. Such a press, or one made when the path no
    // longer names the shown file, clears the selected code so that no earlier selection lingers.
    if (!file || file != shown_ || row < 0 || column < 0) {
        state_.selectedcode = 0;
        return;
    }
    // A cell without an item reads as empty text.
    auto text = [this](int r, int c) {
        const QTableWidgetItem* item = MSFlexGrid1->item(r, c);
        return item != nullptr ? item->text().toStdString() : std::string();
    };
    // The text of the row's first column goes along with that of the pressed cell. gridmousedown
    // gets the state and decides; what comes back is a message, a choice box, both or neither.
    const gridclick click = gridmousedown(state_, *file, {button, row, column, text(row, column), text(row, 0)});
    if (click.message) {
        message(*click.message, platform::MessageIcon::Information);
    }
    if (click.box) {
        boxplace(*click.box);
    }
}

// left, top and width are fractions of the grid: with the grid at x 10 and 640 wide, a left of
// 0.25 puts the box at x 170. The grid and the box have the same parent page, so the grid's
// geometry can be used directly.
void maintenancewindow::boxplace(const choicebox& box)
{
    deloptioncmb->clear();
    for (const std::string& item : box.items) {
        deloptioncmb->addItem(qtext(item));
    }
    deloptioncmb->setCurrentIndex(box.selected);
    const QRect grid = MSFlexGrid1->geometry();
    deloptioncmb->setGeometry(grid.left() + static_cast<int>(box.left * grid.width()),
                              grid.top() + static_cast<int>(box.top * grid.height()),
                              static_cast<int>(box.width * grid.width()), rowheight);
    // The box overlaps its sibling, the grid, and would be covered without being raised.
    deloptioncmb->raise();
    deloptioncmb->show();
}

void maintenancewindow::deloptioncmb_Click(int item)
{
    const std::optional<systemfile> file = systemfileof(showtext->text().toStdString());
    // The file is worked out again from the path box, and a choice that arrives while a tool runs
    // is dropped, so the two do not change files at once.
    if (!file || state_.busy) {
        return;
    }
    const choiceoutcome outcome = choiceapply(state_, *file, item, newestdaydate_);
    if (outcome.hidebox) {
        deloptioncmb->hide();
    }
    // A page refresh keeps the scroll position, though it is clamped again in case the file became
    // shorter; a whole refresh lays the file out anew from position 1.
    if (outcome.refresh == viewrefresh::page) {
        VScroll1_Change(VScroll1->value());
    } else if (outcome.refresh == viewrefresh::whole) {
        showselect();
    }
}

bool maintenancewindow::filechoice(QLineEdit* box, const char* filter, QLineEdit* folderfrom)
{
    const std::optional<std::string> chosen = platform::notifier().chooseFile(
        platform::programtitle, filter, folderfrom->text().toStdString());
    // An empty name counts as Cancel, so the box keeps its text.
    const bool taken = chosen && !chosen->empty();
    if (taken) {
        box->setText(qtext(*chosen));
    }
    common::windowtofront(this);
    return taken;
}

// Three endings: a returned message is shown without a beep, a normal end beeps, and an exception
// is shown by runtool. The return inside the lambda leaves just the tool, so the caption is put
// back in each case.
void maintenancewindow::mastertool(QProgressBar* bar, QLabel* codelabel, const QString& caption,
                                   const std::function<std::optional<std::string>(const toolprogress&)>& tool)
{
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
    }
    runtool(bar, codelabel, [&] {
        if (const std::optional<std::string> refused = tool(progressshown(bar, codelabel))) {
            message(*refused, platform::MessageIcon::Warning);
            return;
        }
        platform::notifier().beep();
    });
    if (!caption.isEmpty()) {
        setWindowTitle(QStringLiteral("株ぽるてむ（メンテナンス）"));
    }
}

void maintenancewindow::codelistapply(QProgressBar* bar, QLabel* codelabel, const std::string& path, bool kanaindex,
                                      bool master)
{
    // A directory is refused with the same message as a missing file, since it cannot be read as a
    // list.
    if (!platform::fileExists(path) || std::filesystem::is_directory(path)) {
        message("ファイルが見つかりません。（" + path + "）", platform::MessageIcon::Warning);
        return;
    }
    // The list of refused lines is global and may hold entries from earlier work. Remembering its
    // length limits the message to new ones: with 3 before and 5 after, entries 3 and 4 are shown.
    const std::size_t refused = download::refusedlines.size();
    // Fits a procedure without a result to mastertool. It never returns a message, so a step that
    // ends normally beeps even when it refused some lines; those are listed after both steps.
    auto step = [&](const QString& caption, const std::function<void(const toolprogress&)>& procedure) {
        mastertool(bar, codelabel, caption, [&](const toolprogress& progress) -> std::optional<std::string> {
            procedure(progress);
            return std::nullopt;
        });
    };
    // Each step is a busy run of its own, the kana index before the stock master. An exception in
    // the first is shown by runtool and does not keep the second from running.
    if (kanaindex) {
        step(QStringLiteral("株ぽるてむ（メンテナンス：５０音順ファイルの修正）"),
             [&](const toolprogress& progress) { download::kanaindexaddnew(path, progress); });
    }
    if (master) {
        step(QStringLiteral("株ぽるてむ（メンテナンス：システムファイルの修正）"),
             [&](const toolprogress& progress) { download::codelistmasterupdate(path, progress); });
    }
    if (download::refusedlines.size() > refused) {
        std::string text = "次の行は数値が正しくないため修正しませんでした。";
        for (std::size_t i = refused; i < download::refusedlines.size(); ++i) {
            text += "\r\n" + download::refusedlines[i];
        }
        message(text, platform::MessageIcon::Warning);
    }
}

void maintenancewindow::runtool(QProgressBar* bar, QLabel* codelabel, const std::function<void()>& tool)
{
    // A request during a run is dropped without a message, not queued.
    if (state_.busy) {
        return;
    }
    // A close during the tool waits for its end (closepending_); no other run starts in its yields.
    const platform::RunHold run(this, "メンテナンス", &platform::notifier(), platform::RunClose::bywindow);
    if (run.refused()) {
        return;
    }
    // Set before anything can let events through, because closeEvent, reject and
    // deloptioncmb_Click test it.
    state_.busy = true;
    // Remembers just the controls this run disables. Tools that were unavailable before are not in
    // the list and so stay disabled afterwards.
    std::vector<QWidget*> disabled;
    for (QWidget* control : findChildren<QWidget*>()) {
        const bool interactive = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                 qobject_cast<QLineEdit*>(control) != nullptr ||
                                 qobject_cast<QComboBox*>(control) != nullptr ||
                                 qobject_cast<QTableWidget*>(control) != nullptr || control == VScroll1;
        // 終了 stays usable so that a close can be asked for, and the tab buttons, the direct
        // children of SSTab1, so that pages can be changed. Controls on the pages have other
        // parents and are disabled.
        const bool kept = control == Command12 || control->parent() == SSTab1;
        if (interactive && !kept && control->isEnabled()) {
            control->setEnabled(false);
            disabled.push_back(control);
        }
    }
    bar->setValue(0);
    bar->setVisible(true);
    codelabel->setVisible(true);
    {
        // The inner scope ends the hourglass before the controls come back.
        const platform::Hourglass hourglass;
        try {
            tool();
        } catch (const std::exception& error) {
            // Caught here so that the steps below still run; otherwise the controls would stay
            // disabled and the window busy, and it could not be closed.
            message(platform::usertext(error), platform::MessageIcon::Error);
        }
    }
    bar->setVisible(false);
    codelabel->clear();
    codelabel->setVisible(false);
    for (QWidget* control : disabled) {
        control->setEnabled(true);
    }
    // Cleared before close(), as closeEvent would otherwise put the close off once more.
    state_.busy = false;
    if (closepending_) {
        close();
    }
}

void maintenancewindow::closeEvent(QCloseEvent* event)
{
    if (state_.busy) {
        // The request is remembered and the event refused; runtool closes the window as its last
        // step.
        closepending_ = true;
        event->ignore();
        return;
    }
    // Hidden first, so that the parent window comes forward with this one already gone.
    hide();
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
    QDialog::closeEvent(event);
}

void maintenancewindow::reject()
{
    // Escape arrives here and not in closeEvent, so the wait for a running tool has to be
    // repeated.
    if (state_.busy) {
        closepending_ = true;
        return;
    }
    QDialog::reject();
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
}

bool maintenancewindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& [box, action] : doubleclicks_) {
            // A box that runtool has disabled is passed over, so no browse starts during a tool.
            // Returning true consumes the double click, and the box does not select a word as it
            // normally would.
            if (box == watched && qobject_cast<QWidget*>(box)->isEnabled()) {
                action();
                return true;
            }
        }
    }
    // MSFlexGrid1 is null until viewerbuild has run, so it is tested before its viewport is asked
    // for.
    if (MSFlexGrid1 != nullptr && watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The position is relative to the viewport, which is what rowAt and columnAt expect. The
        // press is not consumed, so the table still handles it in its own way.
        const QPoint at = press->position().toPoint();
        MSFlexGrid1_MouseDown(buttoncode(press->button()), MSFlexGrid1->rowAt(at.y()), MSFlexGrid1->columnAt(at.x()));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::maintenance
