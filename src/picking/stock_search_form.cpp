/*
 * Runs the stock search dialog: the chosen search kind decides which input is visible, and a typed
 * text, a picked sector or the scroll bar decides where the page in the grid starts. These ways
 * all meet in VScroll1_Change, which fetches the page for the kind and passes it to pagedraw;
 * scrollset leads there after moving the bar silently. The chosen kind lives in searchkind,
 * outside the window, so a later window starts with it. The row height is settled once, on the
 * first page set up, so the grid needs its laid-out size by then.
 */
#include "picking/stock_search_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "common/kana_width.h"
#include "common/qt_code_box.h"
#include "common/qt_heading_room.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_list_grid.h"
#include "picking/stock_list_contents.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::picking {

namespace {

constexpr int gridrows = searchpagerows + 1;  // the header and the page
constexpr int textwidthtwips = 2172;
constexpr int helpcontext = 800030;

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// A reading as the kana index writes it. Input methods here cannot be switched to
// half-width katakana, so what they give in their usual modes is converted: hiragana and
// full-width katakana become half-width katakana (ガ: ｶﾞ), full-width letters, digits and
// blanks half-width ones.
QString halfwidthreading(const QString& text)
{
    return QString::fromStdString(common::halfwidthkana(text.toStdString()));
}

}  // namespace

meigaraselect2_Form::meigaraselect2_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("meigaraselect2_Form");
    setWindowTitle("株ぽるてむ（銘柄検索）");
    // meigaraselect2show keeps the window on the stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    pickedstockcode = 0;

    auto* frame = new QGroupBox("検索条件", this);
    frame->setObjectName("Frame1");
    auto* framelayout = new QHBoxLayout(frame);
    const char* kindcaptions[] = {"証券コード", "業種", "社名（５０音順）"};
    for (int index = 0; index < 3; ++index) {
        auto* option = new QRadioButton(kindcaptions[index], frame);
        framelayout->addWidget(option);
        kinds_[static_cast<std::size_t>(index)] = option;
        // A change of kind toggles two buttons, the old one off and the new one on; reacting to
        // the second alone sets the page up once.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                showselect();
            }
        });
    }

    label_ = new QLabel(this);
    text_ = new QLineEdit(this);
    // The product comes before the division to keep the fraction of an inch: at 96 dpi 2172 * 96 /
    // 1440 gives 144 pixels, while 2172 / 1440 would be cut to 1 first.
    text_->setFixedWidth(textwidthtwips * logicalDpiX() / 1440);
    industries_ = new QComboBox(this);
    for (const std::string& item : searchindustryitems()) {
        industries_->addItem(qtext(item));
    }
    connect(industries_, &QComboBox::activated, this, [this](int item) { gyousyucombo_Click(item); });

    search_ = new QPushButton("検索", this);
    search_->setDefault(true);  // Enter in the box searches
    connect(search_, &QPushButton::clicked, this, [this] { Command1_Click(); });

    grid_ = new QTableWidget(searchpagerows, 3, this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->verticalHeader()->hide();
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse presses and size changes of the cell area reach the viewport, not the table widget
    // itself, so the filter sits there.
    grid_->viewport()->installEventFilter(this);
    grid_->setHorizontalHeaderLabels({"銘柄ｺｰﾄﾞ", "銘　柄　名", "登記社名（読み）"});
    // A fifth of the width for the code, two for the name and two for the reading, each heading whole.
    grid_->setMinimumSize(std::max(480, common::headingsroom(*grid_, {1, 2, 2})), 260);

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("VScroll1");
    scroll_->setMinimum(1);
    scroll_->setPageStep(searchpagerows);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    // Made after the grid, so that Tab reaches them after it.
    auto* pick = new QPushButton("表示", this);
    connect(pick, &QPushButton::clicked, this, [this] { Command4_Click(); });
    auto* end = new QPushButton("終了", this);
    connect(end, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QPushButton("ヘルプ", this);
    connect(help, &QPushButton::clicked, this, [] {
        if (pickinghooks().help) {
            pickinghooks().help(helpcontext);
        }
    });

    auto* searchrow = new QHBoxLayout;
    searchrow->addWidget(label_);
    searchrow->addWidget(text_);
    searchrow->addWidget(industries_);
    searchrow->addWidget(search_);
    searchrow->addStretch();
    auto* gridrow = new QHBoxLayout;
    gridrow->setSpacing(0);
    gridrow->addWidget(grid_);
    gridrow->addWidget(scroll_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pick);
    buttons->addWidget(end);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(searchrow);
    layout->addLayout(gridrow);
    layout->addLayout(buttons);

    // The kind of the last use comes back; any other value selects none.
    if (searchkind >= 0 && searchkind <= 2) {
        // With signals on, checking the button would run showselect here, and gridsetup would fix
        // the row height from a grid not yet laid out. showEvent does that work instead.
        QSignalBlocker quiet(kinds_[static_cast<std::size_t>(searchkind)]);
        kinds_[static_cast<std::size_t>(searchkind)]->setChecked(true);
    }
}

// Falls back to the code search when no button is checked, so a caller that must tell that case
// apart has to look at the buttons itself, as showselect does.
SearchKind meigaraselect2_Form::kindchosen() const
{
    for (int index = 0; index < 3; ++index) {
        if (kinds_[static_cast<std::size_t>(index)]->isChecked()) {
            return static_cast<SearchKind>(index);
        }
    }
    return searchbycode;
}

void meigaraselect2_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    grid_->hide();
    showselect();
    // showselect returns early while no kind is chosen, so the grid has to be shown again here as
    // well.
    grid_->show();
}

// Serves the two kinds that are searched by typing and brings back the box and button that the
// industry case of showselect hides.
void meigaraselect2_Form::textshow(bool reading)
{
    text_->show();
    text_->clear();
    // Codes are typed without the input method; readings with it.
    common::codeboxset(*text_, !reading);
    text_->setFocus();
    industries_->hide();
    search_->show();
}

void meigaraselect2_Form::showselect()
{
    // Returning before searchkind is written keeps the fallback of kindchosen from being stored as
    // a choice.
    if (!kinds_[0]->isChecked() && !kinds_[1]->isChecked() && !kinds_[2]->isChecked()) {
        return;
    }
    grid_->setStyleSheet(listgridstyle());
    SearchKind kind = kindchosen();
    searchkind = kind;
    gridsetup();
    switch (kind) {
    case searchbycode:
        // nextstockmode has its own numbering, 0, 4 and 2 for the kinds 0, 1 and 2, so the kind
        // cannot simply be assigned to it.
        nextstockmode = 0;
        label_->setText("銘柄コード：");
        textshow(false);
        // Positions of the stock master begin at row 2; the other two kinds begin at 1.
        scrollset(searchscrollmaximum(kind), 2);
        break;
    case searchbyindustry: {
        nextstockmode = 4;
        industries_->show();
        industries_->setFocus();
        text_->hide();
        search_->hide();
        label_->setText("業種：");
        int sector = searchindustryopening();
        // The list has to be filled before scrollset, because the page is read from it.
        makegyousyu(sector);
        // The combo box is connected through activated, which a change made by code does not emit,
        // so gyousyucombo_Click does not run and searchindustry keeps its value.
        industries_->setCurrentIndex(searchindustryitem(sector));
        scrollset(searchscrollmaximum(kind), 1);
        break;
    }
    case searchbyreading:
        nextstockmode = 2;
        label_->setText("社名：");
        textshow(true);
        scrollset(searchscrollmaximum(kind), 1);
        break;
    }
    grid_->show();
    scroll_->show();
}

void meigaraselect2_Form::columnsset()
{
    // Whole-number division keeps the sum within the viewport: a width of 483 gives 96, 193 and
    // 193, together 482. The horizontal scroll bar is off, so a wider sum would cut the last
    // column.
    const int width = grid_->viewport()->width();
    grid_->setColumnWidth(0, width / 5);
    grid_->setColumnWidth(1, 2 * width / 5);
    grid_->setColumnWidth(2, 2 * width / 5);
}

void meigaraselect2_Form::gridsetup()
{
    columnsset();
    // The heights are set only once, because a second pass would measure the height fixed by the
    // first, margin included: 310 gives rows of 31 and a fixed height of 315, which would then
    // count as 31.5 a row.
    if (!gridformatset_) {
        // Ten rows of a tenth of the grid's height each; grid and scroll bar then fit them
        // exactly, with a margin of 5 pixels.
        int row = std::max(1, static_cast<int>(platform::roundHalfEven(grid_->height() / double(gridrows))));
        grid_->verticalHeader()->setDefaultSectionSize(row);
        grid_->horizontalHeader()->setFixedHeight(row);
        grid_->setFixedHeight(gridrows * row + 5);
        scroll_->setFixedHeight(gridrows * row + 5);
        gridformatset_ = true;
    }
}

void meigaraselect2_Form::scrollset(int maximum, int value)
{
    {
        // Lowering the maximum can move the value too, and each change would draw a page of its
        // own. The maximum goes first, since setValue cuts a value above the current one.
        QSignalBlocker quiet(scroll_);
        scroll_->setMaximum(maximum);
        scroll_->setValue(value);
    }
    // Called directly because the signals were blocked, and because an unchanged value would emit
    // none even though the table behind it may be another.
    VScroll1_Change();
}

void meigaraselect2_Form::VScroll1_Change()
{
    SearchKind kind = kindchosen();
    int position = searchscrollposition(kind, scroll_->value());
    {
        // Writing the corrected position back would otherwise emit valueChanged and enter this
        // method again. Afterwards the bar stands at the start of the page actually drawn.
        QSignalBlocker quiet(scroll_);
        scroll_->setMaximum(searchscrollmaximum(kind));
        scroll_->setValue(position);
    }
    switch (kind) {
    case searchbycode: pagedraw(showcode(position)); break;
    case searchbyindustry: pagedraw(showgyousyu(position)); break;
    case searchbyreading: pagedraw(showsyamei(position)); break;
    }
}

void meigaraselect2_Form::pagedraw(const SearchPage& page)
{
    // Painting is held back so that the nine rows change on screen together.
    grid_->setUpdatesEnabled(false);
    for (int i = 0; i < searchpagerows; ++i) {
        const std::optional<SearchRow>& row = page[static_cast<std::size_t>(i)];
        // Row 0 is the header for the list grid helpers, so page entry 0 goes to row 1 and entry 8
        // to row 9.
        QTableWidgetItem& code = listgriditem(*grid_, i + 1, 0);
        QTableWidgetItem& name = listgriditem(*grid_, i + 1, 1);
        QTableWidgetItem& reading = listgriditem(*grid_, i + 1, 2);
        if (!row) {
            // The items still hold the texts of the page before, so they are blanked. An empty
            // text also makes MSFlexGrid1_MouseDown ignore a press on the row.
            code.setText("");
            name.setText("");
            reading.setText("");
            continue;
        }
        code.setForeground(storedcolour(codecolour(row->listingcode)));
        name.setForeground(storedcolour(namecolour(row->listingtype)));
        reading.setForeground(storedcolour(namecolour(row->listingtype)));
        // Kept as a plain number, since a pick reads the code back from this text with toInt.
        code.setText(QString::number(row->code));
        name.setText(qtext(row->name));
        reading.setText(qtext(row->reading));
    }
    grid_->setUpdatesEnabled(true);
}

void meigaraselect2_Form::Command1_Click()
{
    SearchKind kind = kindchosen();
    try {
        if (kind == searchbyreading) {
            // The converted reading is put back into the box, so the user sees the text that is
            // searched for.
            text_->setText(halfwidthreading(text_->text()));
        }
        std::string text = text_->text().toStdString();
        std::optional<int> start;
        if (kind == searchbycode) {
            start = searchbycodestart(text);
            if (!start) {
                // A text that is no code empties the box and leaves the page as it is. An empty
                // reading also leaves the page, through the missing start below.
                text_->clear();
                return;
            }
        } else if (kind == searchbyreading) {
            start = searchbyreadingstart(text);
        }
        if (start) {
            scrollset(searchscrollmaximum(kind), *start);
        }
    } catch (const std::exception&) {
        // The exception ends here, as Qt does not support exceptions passing through its event
        // loop.
        text_->clear();
    }
}

void meigaraselect2_Form::gyousyucombo_Click(int item)
{
    searchindustry = static_cast<std::int16_t>((item + 1) * 10);
    makegyousyu(searchindustrycode(item));
    // A position in the former sector's list means nothing in the refilled one, so the page goes
    // back to the first entry.
    scrollset(searchscrollmaximum(searchbyindustry), 1);
}

// Acts as a left press on the code cell of row 1, so the button picks the first stock of the page,
// and does nothing when that row is empty.
void meigaraselect2_Form::Command4_Click() { MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 0); }

void meigaraselect2_Form::MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column)
{
    // The cell tested is the one pressed, not the code cell of its row.
    if (button != Qt::LeftButton || row == 0 || celltext(row, column).isEmpty()) {
        return;
    }
    if (pickinghooks().listentryclear) {
        pickinghooks().listentryclear(secondstockpicking == -1);
    }
    // The code comes from column 0 whichever column was pressed. It is stored before accept ends
    // the exec call in meigaraselect2show.
    pickedstockcode = celltext(row, 0).toInt();
    accept();
}

QString meigaraselect2_Form::celltext(int row, int column) const { return listgridtext(*grid_, row, column); }

bool meigaraselect2_Form::eventFilter(QObject* watched, QEvent* event)
{
    // A resize is not used up here; it goes on to the viewport branch below like the other events.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        columnsset();  // the columns share the width the grid has now, not the one it opened at
    }
    if (watched == grid_->viewport()) {
        return listgridpress(*grid_, *event, [this](Qt::MouseButton button, int row, int column) {
            MSFlexGrid1_MouseDown(button, row, column);
        });
    }
    return QDialog::eventFilter(watched, event);
}

std::int32_t meigaraselect2show(QWidget* parent)
{
    // The constructor resets pickedstockcode to 0, so after a cancel the code of an earlier pick
    // is not returned, and the result of exec need not be looked at.
    meigaraselect2_Form window(parent);
    window.exec();
    return pickedstockcode;
}

}  // namespace qarn::picking
