/*
 * Shows the loaded ranking ten rows at a time in a dialog and returns the code of the stock that
 * is clicked. The constructor builds the controls and then fills them from the loaded header and
 * the settings. Handlers for file, market, key and order copy the controls into the settings and
 * shared ranking variables, then call resort, which sorts, resets the scroll bar and draws the
 * first page. Drawing reads those shared variables and not the controls, so they have to be set
 * first. A click on a row stores rankingpickedcode and closes the dialog, after which rankingpick
 * returns it.
 */
#include "analysis/ranking/rankselect_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>
#include <utility>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_csv.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_view.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/qt_list_grid.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

constexpr int helpcontext = 800045;
constexpr int designgridwidth = 9852;
constexpr int designgridheight = 3132;

const char* const csvprompt =
    "ランキング情報を出力する銘柄種別を数字で選択してください。\r\n０：全銘柄\r\n１：プライム\r\n２：スタンダード\r\n"
    "３：グロース\r\n４：貸借銘柄\r\n５：日経２２５銘柄";

// Outside 0 to 3 the sorts would do nothing and the market list would have no such entry, so -1
// counts as 0 and 7 as 3.
int marketposition() { return std::clamp(rankingmarketselect, 0, 3); }

// Codes other than 1 and 2 share the last colour, including the 0 of a stock the master no longer
// holds.
std::int32_t codecolour(int listingcode)
{
    return listingcode == 1 ? settings::mnutousyou1_color
           : listingcode == 2 ? settings::mnutousyou2_color
                              : settings::mnutentou_color;
}

std::int32_t namecolour(int listingtype)
{
    return listingtype == 4 ? settings::mnutaisyaku_color
           : listingtype == 5 ? settings::mnunk225_color
                              : settings::mnuchar_color;
}

}  // namespace

rankselect_Form::rankselect_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rankselect_Form"));
    build();
    Form_Load();
}

void rankselect_Form::build()
{
    // Twips at 15 a pixel, grown with the desktop's font past the 9 points they were laid out in.
    const double scale = common::fontscale(*this) / 15;
    const auto px = [scale](int twips) { return static_cast<int>(std::lround(twips * scale)); };
    const auto place = [&px](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(px(left), px(top), px(width), px(height));
    };
    const auto named = [](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    setFixedSize(px(10350), px(4560));
    setWindowTitle(QStringLiteral("株ぽるてむ（株価ランキング）"));
    Label2 = named(new QLabel(QStringLiteral("ランキングファイル："), this), "Label2");
    place(Label2, 120, 120, 1692, 252);
    rankfile_Combo = named(new QComboBox(this), "rankfile_Combo");
    place(rankfile_Combo, 1920, 90, 2052, 330);
    Label1 = named(new QLabel(QStringLiteral("ランキング分析日："), this), "Label1");
    place(Label1, 4200, 120, 1452, 252);
    rankday_Label = named(new QLabel(this), "rankday_Label");
    place(rankday_Label, 5760, 120, 1812, 252);
    // A caption wider on screen than its design width keeps its whole text: the control
    // after it moves right by the difference.
    for (const auto& [label, next] : {std::pair<QLabel*, QWidget*>{Label2, rankfile_Combo}, {Label1, rankday_Label}}) {
        // With an unscaled font Label2 is 113 pixels wide; if its text needs 125, it grows by 12
        // and rankfile_Combo moves 12 to the right.
        const int overflow = label->sizeHint().width() - label->width();
        if (overflow > 0) {
            label->resize(label->sizeHint().width(), label->height());
            next->move(next->x() + overflow, next->y());
        }
    }
    csv_command = named(new QPushButton(QStringLiteral("ＣＳＶ変換"), this), "csv_command");
    place(csv_command, 9240, 120, 972, 372);
    // The grid's columns: widths in 25ths of its width (1.1, 3.1 and 2.1 twentieths); the
    // eleventh is never filled and lies beyond the grid's edge.
    std::vector<picking::PagedListGrid::Column> columns = {{"順位", 1.375}, {"ｺｰﾄﾞ", 1.375}, {"銘　柄　名", 3.875}};
    // The item headings stay empty here because showselect takes them from the loaded file. The
    // seven widths make 18.375, which with the 6.625 of the first three columns fills the 25
    // parts.
    for (int k = 1; k <= 7; ++k) {
        columns.push_back({QString(), 2.625, Qt::AlignRight | Qt::AlignVCenter});
    }
    columns.push_back({QString(), 0});
    grid_ = new picking::PagedListGrid(this, columns);
    place(grid_, 120, 600, designgridwidth + 252, designgridheight);
    // Both pointers lead to parts of grid_, kept so that the handlers can reach the table and the
    // bar directly.
    MSFlexGrid1 = &grid_->table();
    VScroll1 = &grid_->scroll();
    QFont font = MSFlexGrid1->font();
    // The height covers a heading and ten data rows, so a row is an eleventh of it and two thirds
    // of a row is 2/33. At 209 pixels this gives 12.
    font.setPixelSize(px(designgridheight) * 2 / 33);  // two thirds of a row: four-digit codes fit
    MSFlexGrid1->setFont(font);
    MSFlexGrid1->horizontalHeader()->setFont(font);
    // Text too wide for its cell is cut at the edge instead of losing more room to an ellipsis.
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    ranksearch_Frame = named(new QGroupBox(QStringLiteral("並べ替えキー"), this), "ranksearch_Frame");
    place(ranksearch_Frame, 120, 3840, 6852, 612);
    rankkey_Labe[0] = named(new QLabel(QStringLiteral("キー項目"), ranksearch_Frame), "rankkey_Labe_0");
    place(rankkey_Labe[0], 120, 240, 732, 252);
    rankselect_Combo = named(new QComboBox(ranksearch_Frame), "rankselect_Combo");
    place(rankselect_Combo, 960, 210, 1452, 330);
    rankkey_Labe[1] = named(new QLabel(QStringLiteral("表示市場"), ranksearch_Frame), "rankkey_Labe_1");
    place(rankkey_Labe[1], 2640, 240, 852, 252);
    showsijyou_Combo = named(new QComboBox(ranksearch_Frame), "showsijyou_Combo");
    place(showsijyou_Combo, 3480, 210, 1452, 330);
    // The entries' positions are stored directly as the market number, so their order has to stay
    // 0 for all and 1 to 3 for the market sets.
    showsijyou_Combo->addItems({QStringLiteral("全市場"), QStringLiteral("東証一部"), QStringLiteral("東証二部"),
                                QStringLiteral("東証以外")});
    // The button's index is the stored order, 0 ascending and 1 descending, and the shared parent
    // frame makes the two exclude each other.
    ranksearch_Option[0] = named(new QRadioButton(QStringLiteral("昇順"), ranksearch_Frame), "ranksearch_Option_0");
    place(ranksearch_Option[0], 5160, 240, 732, 252);
    ranksearch_Option[1] = named(new QRadioButton(QStringLiteral("降順"), ranksearch_Frame), "ranksearch_Option_1");
    place(ranksearch_Option[1], 6000, 240, 732, 252);
    ranksearch_Option[0]->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("並べ替え"), this), "Command1");
    place(Command1, 7080, 4080, 972, 372);
    Command2 = named(new QPushButton(QStringLiteral("終了"), this), "Command2");
    place(Command2, 8160, 4080, 972, 372);
    Command3 = named(new QPushButton(QStringLiteral("ヘルプ"), this), "Command3");
    place(Command3, 9240, 4080, 972, 372);

    connect(Command1, &QPushButton::clicked, this, &rankselect_Form::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rankselect_Form::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rankselect_Form::Command3_Click);
    connect(csv_command, &QPushButton::clicked, this, &rankselect_Form::csv_command_Click);
    // activated, like the buttons' clicked, comes only from the user. Form_Load can therefore set
    // indexes and checks without starting these handlers.
    connect(rankfile_Combo, &QComboBox::activated, this, &rankselect_Form::rankfile_Combo_Click);
    connect(rankselect_Combo, &QComboBox::activated, this, &rankselect_Form::rankselect_Combo_Click);
    connect(showsijyou_Combo, &QComboBox::activated, this, &rankselect_Form::showsijyou_Combo_Click);
    for (int i = 0; i < 2; ++i) {
        // The lambda passes on which button was pressed, since clicked itself only carries the
        // checked state.
        connect(ranksearch_Option[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { ranksearch_Option_Click(i); });
    }
    grid_->paged = [this] { VScroll1_Change(); };
    // Data row s is grid row s + 1: row 1 of the grid has no height.
    grid_->pressed = [this](Qt::MouseButton button, int row, int column) { MSFlexGrid1_MouseDown(button, row + 1, column); };
    // Mouse presses on the headings arrive at the header's viewport, not at the table, so the
    // filter is installed there as well.
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);
}

// Opening: the rows in memory, whichever file they came from (qarn.rnk when none are).
void rankselect_Form::Form_Load()
{
    if (currentrankingheader.rowcount == 0) {
        rankingfileload(currentrankingfile);
    }
    datelabelset();
    for (const std::string& name : rankingfilelist()) {
        rankfile_Combo->addItem(q(name));
    }
    // The remembered choice may lie beyond a list that has become shorter. The list holds at least
    // qarn.rnk, so the upper bound is never below 0.
    rankfile_Combo->setCurrentIndex(std::clamp(rankfilechoice, 0, rankfile_Combo->count() - 1));
    // The key list needs its entries before the index is set, as an empty combo box cannot take
    // one.
    keylistfill();
    rankselect_Combo->setCurrentIndex(std::clamp<int>(settings::rankviewsortkey, 0, 7));
    showsijyou_Combo->setCurrentIndex(marketposition());
    ranksearch_Option[settings::rankviewsortorder != 0 ? 1 : 0]->setChecked(true);
    // This writes the headings and draws the rows in whatever order they are held; resort then
    // sorts them and draws again.
    showselect();
    resort();
}

void rankselect_Form::datelabelset() { rankday_Label->setText(q(platform::formatShownDate(currentrankingheader.analysisdate))); }

void rankselect_Form::keylistfill()
{
    const std::vector<std::string> keys = rankingkeylist(currentrankingheader);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Existing entries are renamed in place. Clearing the list would lose the selected key,
        // which rankfile_Combo_Click reads right after this call.
        if (static_cast<int>(i) < rankselect_Combo->count()) {
            rankselect_Combo->setItemText(static_cast<int>(i), q(keys[i]));
        } else {
            rankselect_Combo->addItem(q(keys[i]));
        }
    }
}

void rankselect_Form::captionchange()
{
    if (const auto caption =
            rankingviewcaption(currentrankingheader, settings::rankviewsortkey, settings::rankviewsortorder != 0)) {
        setWindowTitle(q(*caption));
    }
}

void rankselect_Form::resort()
{
    rankingviewsort(marketposition());
    // Changing the maximum or the value would otherwise call VScroll1_Change and draw the page a
    // second time.
    const QSignalBlocker blocker(VScroll1);
    const rankingscroll scroll = rankingscrollat(marketposition(), 1);
    VScroll1->setMaximum(scroll.maximum);
    VScroll1->setValue(scroll.position);
    // The position is always 1 here, so each new sort starts at the top of the list.
    showrankfile(scroll.position);
    captionchange();
}

// Applies key, market and order together, as the controls stand now.
void rankselect_Form::Command1_Click()
{
    settings::rankviewsortkey = static_cast<std::int16_t>(rankselect_Combo->currentIndex());
    rankingmarketselect = showsijyou_Combo->currentIndex();
    settings::rankviewsortorder = ranksearch_Option[0]->isChecked() ? 0 : 1;
    resort();
}

void rankselect_Form::rankselect_Combo_Click() { Command1_Click(); }

void rankselect_Form::ranksearch_Option_Click(int index)
{
    settings::rankviewsortkey = static_cast<std::int16_t>(rankselect_Combo->currentIndex());
    rankingmarketselect = showsijyou_Combo->currentIndex();
    // Takes the order from the button that was clicked, not from the checked states.
    settings::rankviewsortorder = static_cast<std::int16_t>(index);
    resort();
}

void rankselect_Form::showsijyou_Combo_Click()
{
    // Only the market changes; key and order stay as last stored in the settings.
    rankingmarketselect = showsijyou_Combo->currentIndex();
    resort();
}

void rankselect_Form::rankfile_Combo_Click()
{
    // The load comes first, because the date label, the key titles and the headings below are all
    // read from the header it leaves in memory.
    rankingfileload(rankingfileat(rankfile_Combo->currentIndex()));
    datelabelset();
    keylistfill();
    settings::rankviewsortkey = static_cast<std::int16_t>(rankselect_Combo->currentIndex());
    rankingmarketselect = showsijyou_Combo->currentIndex();
    // Remembered outside the dialog, so the next viewer opens with the same list position.
    rankfilechoice = rankfile_Combo->currentIndex();
    settings::rankviewsortorder = ranksearch_Option[0]->isChecked() ? 0 : 1;
    showselect();
    resort();
}

// The last page is kept full: the bar stops where the market's last row ends a page.
void rankselect_Form::VScroll1_Change()
{
    // With 57 rows a bar value of 55 is brought back to 48.
    const rankingscroll scroll = rankingscrollat(marketposition(), VScroll1->value());
    // Without the blocker, setting the corrected value would call this handler again from within
    // itself.
    const QSignalBlocker blocker(VScroll1);
    VScroll1->setMaximum(scroll.maximum);
    VScroll1->setValue(scroll.position);
    showrankfile(scroll.position);
}

// The grid's headings: the file's ten-character item titles; page 1.
void rankselect_Form::showselect()
{
    for (int k = 1; k <= 7; ++k) {
        // Rank, code and name take columns 0 to 2, so item 1 heads column 3 and item 7 column 9.
        MSFlexGrid1->horizontalHeaderItem(k + 2)->setText(q(currentrankingheader.itemtitle[static_cast<std::size_t>(k - 1)]));
    }
    grid_->scrollset(rankingscrollat(marketposition(), 1).maximum);
    showrankfile(1);
}

// One page: positions top to top + 9; rows past the market's last one are left blank.
void rankselect_Form::showrankfile(int top)
{
    if (currentrankingheader.rowcount <= 0) {
        return;
    }
    // Painting is held back until all ten rows are written, so the page changes in one step.
    MSFlexGrid1->setUpdatesEnabled(false);
    const std::vector<rankingpagerow> page = rankingpage(marketposition(), top);
    const common::ColourPair fixed = picking::fixedcellcolours();
    // Runs over all grid rows, not just the page's. Past its end cells stays empty, and writing
    // that replaces what the previous page showed there.
    for (int s = 1; s <= picking::PagedListGrid::datarows; ++s) {
        std::vector<picking::PagedListGrid::Cell> cells;
        if (s <= static_cast<int>(page.size())) {
            const rankingpagerow& row = page[static_cast<std::size_t>(s - 1)];
            cells = {QString::number(row.position),
                     {QString::number(row.code), picking::storedcolour(codecolour(row.listingcode))},
                     {q(row.name), picking::storedcolour(namecolour(row.listingtype))}};
            for (const std::string& value : row.values) {
                cells.emplace_back(q(value));
            }
        }
        grid_->rowwrite(s, cells, false);
        // The rank cell gets the fixed-cell colours after rowwrite has written the row, so that
        // they are the ones that stay.
        QTableWidgetItem& position = picking::listgriditem(*MSFlexGrid1, s, 0);
        position.setBackground(fixed.face);
        position.setForeground(fixed.text);
    }
    MSFlexGrid1->setUpdatesEnabled(true);
}

void rankselect_Form::MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column)
{
    // Each press first removes the tooltip left by an earlier click on a heading.
    MSFlexGrid1->setToolTip(QString());
    if (button != Qt::LeftButton) {
        return;
    }
    // Rows 2 to 11 are the ten data rows, one above their number in the grid widget: row 2 reads
    // data row 1. Row 0 is the heading.
    if (row >= 2 && row <= 11) {
        const QString code = picking::listgridtext(*MSFlexGrid1, row - 1, 1);
        // A blank row below the market's last stock has no code, so the click is ignored and the
        // dialog stays open.
        if (code.isEmpty()) {
            return;
        }
        if (picking::pickinghooks().listentryclear) {
            picking::pickinghooks().listentryclear(false);
        }
        // Stored before close(), because rankingpick reads it as soon as exec() returns.
        rankingpickedcode = code.toInt();
        close();
    } else if (row == 0 && column >= 3 && column <= 9) {
        // Column 5 shows the title of item 3. It comes from the present settings, while the
        // heading itself comes from the loaded file.
        MSFlexGrid1->setToolTip(q(rankingitem(column - 2).title));
    }
}

void rankselect_Form::Command2_Click() { close(); }

void rankselect_Form::Command3_Click()
{
    if (picking::pickinghooks().help) {
        picking::pickinghooks().help(helpcontext);
    }
}

void rankselect_Form::csv_command_Click()
{
    const std::optional<std::string> answer = platform::notifier().inputBox("株ぽるてむ", csvprompt, "0");
    // A cancelled input box is passed on as an empty answer, and no file is written unless
    // rankcsvanswer returns a request.
    const std::optional<rankcsvrequest> request = rankcsvanswer(answer.value_or(""), store::stockcount);
    if (request) {
        setrankcsvfile(request->kind, request->market, request->maxcount);
    }
}

void rankselect_Form::setrankcsvfile(int kind, int market, int maxcount)
{
    // The button is disabled during the write and enabled again after success and after a reported
    // file error alike.
    csv_command->setEnabled(false);
    try {
        rankcsvfilewrite({.kind = kind, .market = market, .maxcount = maxcount});
    } catch (const platform::FileError& failure) {
        platform::notifier().message(platform::programtitle,
                                     "ランキングＣＳＶファイルを作成できませんでした。\r\n" + platform::usertext(failure),
                                     platform::MessageIcon::Error);
    }
    csv_command->setEnabled(true);
}

void rankselect_Form::closeEvent(QCloseEvent* event)
{
    // The base class handles the event first, and the owner's window is raised after that, if
    // there is an owner.
    QDialog::closeEvent(event);
    if (QWidget* owner = parentWidget()) {
        common::windowtofront(owner->window());
    }
}

bool rankselect_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::FocusOut) {
        MSFlexGrid1->setToolTip(QString());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == MSFlexGrid1->horizontalHeader()->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A press on a heading is passed on as row 0. Beyond the last column the index is -1,
        // which matches no branch there.
        MSFlexGrid1_MouseDown(press->button(), 0, MSFlexGrid1->horizontalHeader()->logicalIndexAt(press->position().toPoint()));
        // Returning false lets the header handle the press as well.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

std::int32_t rankingpick(QWidget* parent)
{
    // Cleared first, so that closing the viewer without choosing a stock returns 0 and not the
    // code of an earlier pick.
    rankingpickedcode = 0;
    rankselect_Form viewer(parent);
    viewer.exec();
    return rankingpickedcode;
}

}  // namespace qarn::analysis
