/*
 * Builds a three-tab dialog of one stock's results, indicators and forecasts and fills it during
 * construction. buildcontrols makes the widgets and the label vectors; Form_Load then puts the
 * stock into stock_, from which the show functions get ready-made texts for the grids and labels.
 * Layout figures are twips, divided by twipsperpixel into whole pixels. tabtop_ shifts tops from
 * the tab control to its pages and has to be known before the first label is placed. Changing
 * Combo1 refills the first grid alone.
 */
#include "views/account_form.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "chart/chart_state.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/qt_list_grid.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/finance_files.h"

namespace qarn::views {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

/// Lays a grid out as the results grids are: five equal columns, equal rows (the heading
/// row included), and a fifth of a row to spare below the last.
void gridlayout(QTableWidget& grid, int rows, int widthtwips, int heighttwips, int tpp)
{
    grid.setColumnCount(5);
    // rows counts the heading, which is a header view here and not a row of the table, hence one
    // less.
    grid.setRowCount(rows - 1);
    const auto columntwips = static_cast<int>(platform::roundHalfEven(static_cast<double>(widthtwips) / 5));
    // For 22 rows in 6,615 twips this is 300.68, rounded to 301; at 15 twips per pixel a row is
    // then 20 pixels, and the grid's height (6,622 + 60) / 15 = 445.
    const auto rowtwips = static_cast<int>(platform::roundHalfEven(static_cast<double>(heighttwips) / rows));
    const int rowpixels = std::max(1, rowtwips / tpp);
    for (int c = 0; c < 5; ++c) {
        grid.setColumnWidth(c, columntwips / tpp);
    }
    grid.horizontalHeader()->setFixedHeight(rowpixels);
    grid.verticalHeader()->setDefaultSectionSize(rowpixels);
    // Lifts the style's own lower limit on section heights, which can be larger than the computed
    // row.
    grid.verticalHeader()->setMinimumSectionSize(1);
    // The height passed in only sets the row size; the grid's final height is taken from the
    // rounded rows, so it can differ a little from the one placed in buildcontrols.
    grid.resize(grid.width(), (rowtwips * rows + rowtwips / 5) / tpp);
    const common::ColourPair fixed = picking::fixedcellcolours();
    // Rows count from 1, row 0 being the heading.
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem& item = picking::listgriditem(grid, r, c);
            item.setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (c == 0) {
                item.setBackground(fixed.face);
                item.setForeground(fixed.text);
            }
        }
    }
}

void gridheadings(QTableWidget& grid, const gridrow& headings)
{
    QStringList texts;
    for (const std::string& heading : headings) {
        texts << q(heading);
    }
    grid.setHorizontalHeaderLabels(texts);
}

/// Rows 1 on from the texts, the rest of the grid's rows blank, in one repaint.
void gridfill(QTableWidget& grid, const std::vector<gridrow>& rows)
{
    grid.setUpdatesEnabled(false);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        for (int c = 0; c < 5; ++c) {
            // Rows missing from the texts are blanked, so nothing of a previous fill remains;
            // texts beyond the grid's last row are not shown.
            const bool filled = static_cast<std::size_t>(r) <= rows.size();
            QTableWidgetItem& item = picking::listgriditem(grid, r, c);
            item.setText(filled ? q(rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]) : QString());
            // A caption wider than its column is set smaller rather than cut.
            QFont font = grid.font();
            // Each fill starts again from the grid's own font, so a cell made small for a long
            // text grows back for a shorter one. Half-point steps end at 6 points, and 6 pixels of
            // the column are kept free as a margin.
            while (font.pointSizeF() > 6 &&
                   QFontMetrics(font).horizontalAdvance(item.text()) > grid.columnWidth(c) - 6) {
                font.setPointSizeF(font.pointSizeF() - 0.5);
            }
            item.setFont(font);
        }
    }
    grid.setUpdatesEnabled(true);
}

QTableWidget* newgrid(QWidget* page, const char* name)
{
    auto* grid = new QTableWidget(page);
    grid->setObjectName(name);
    grid->setStyleSheet(picking::listgridstyle());
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Without scroll bars a row below the edge would be out of sight, which is why gridlayout
    // sizes the grid to its rows.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stays hidden until showselect or showselect2 has laid it out and filled it.
    grid->hide();
    return grid;
}

}  // namespace

account_Form::account_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("account_Form");
    setWindowTitle("株ぽるてむ（決算・財務情報）");
    buildcontrols();
    Form_Load();
}

QLabel* account_Form::label(QWidget* page, const QString& name, int left, int top, int width, const QString& text)
{
    const int tpp = common::twipsperpixel(*this);
    auto* added = new QLabel(text, page);
    added->setObjectName(name);
    // top counts from the tab control's edge. With a tab strip of 360 twips and 15 twips per
    // pixel, a top of 480 becomes (480 - 360) / 15 = 8 pixels down the page.
    added->setGeometry(left / tpp, (top - tabtop_) / tpp, width / tpp, 255 / tpp);
    // A caption wider than its place in this font is set smaller rather than cut.
    QFont font = added->font();
    while (!text.isEmpty() && font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(text) > added->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        added->setFont(font);
    }
    return added;
}

void account_Form::buildcontrols()
{
    const int tpp = common::twipsperpixel(*this);
    const auto place = [tpp](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(left / tpp, top / tpp, width / tpp, height / tpp);
    };
    setFixedSize(10335 / tpp, 8640 / tpp);
    QFont small = font();
    small.setPointSize(9);  // the size the layout's twips were measured in
    // Has to come before the labels, because label measures its caption in the font inherited from
    // the dialog.
    setFont(small);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    place(SSTab1, 120, 240, 10095, 7695);
    // Made without a parent; addTab hands the pages to the tab control, which owns them from then
    // on.
    auto* results = new QWidget;
    auto* indicators = new QWidget;
    auto* forecasts = new QWidget;
    SSTab1->addTab(results, "決算情報");
    SSTab1->addTab(indicators, "財務情報");
    SSTab1->addTab(forecasts, "予想決算情報・財務情報２");
    // Tops inside the tab control count from its top edge; the pages begin below the strip.
    tabtop_ = SSTab1->tabBar()->sizeHint().height() * tpp;

    Command2 = new QPushButton("終了", this);
    Command2->setObjectName("Command2");
    place(Command2, 7920, 8040, 1092, 372);
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    Command3 = new QPushButton("ヘルプ", this);
    Command3->setObjectName("Command3");
    place(Command3, 9120, 8040, 1092, 372);
    connect(Command3, &QPushButton::clicked, this, &account_Form::Command3_Click);

    label(results, "Label1", 240, 480, 615, "決算：");
    Combo1 = new QComboBox(results);
    Combo1->setObjectName("Combo1");
    Combo1->addItems({"単独決算", "連結決算"});
    // Filling an empty combo box selects its first entry. Going back to -1 makes the selection of
    // 0 in Form_Load a real change that emits the signal, and doing it before the connect keeps
    // showaccount from running while MSFlexGrid1 does not exist yet.
    Combo1->setCurrentIndex(-1);
    place(Combo1, 840, 480 - tabtop_, 1575, 300);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &account_Form::Combo1_Click);
    MSFlexGrid1 = newgrid(results, "MSFlexGrid1");
    place(MSFlexGrid1, 120, 840 - tabtop_, 9855, 6615);
    // 終了 and ヘルプ, made before the page, come after it as they stand below it.
    QWidget::setTabOrder(MSFlexGrid1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    // Form_Load's selection in Combo1 fills this grid before gridlayout has run, so the cells have
    // to be there already.
    MSFlexGrid1->setRowCount(21);
    MSFlexGrid1->setColumnCount(5);

    for (int i = 0; i < 14; ++i) {
        label(indicators, common::controlname("Zaimu_Label", i), 240, 600 + 360 * i, 2055,
              q(indicatorcaptions()[static_cast<std::size_t>(i)]));
        // Pushed in caption order, as showfin pairs labels and texts by index alone.
        Zaimu_Text.push_back(label(indicators, common::controlname("Zaimu_Text", i), 2280, 600 + 360 * i, 2055));
    }
    // The notes stand level with indicator rows 0, 2, 4, 6 and 13, since a row's top is 600 + 360
    // x i; moving the rows means moving these too.
    const int notetops[] = {600, 1320, 2040, 2760, 5280};
    for (int i = 0; i < 5; ++i) {
        label(indicators, common::controlname("help_Label", i), 4680, notetops[i], 5175,
              q(formulanotes()[static_cast<std::size_t>(i)]));
    }

    MSFlexGrid2 = newgrid(forecasts, "MSFlexGrid2");
    place(MSFlexGrid2, 120, 840 - tabtop_, 9855, 3255);
    // Provisional: gridlayout cuts this grid to 10 rows below its heading.
    MSFlexGrid2->setRowCount(21);
    MSFlexGrid2->setColumnCount(5);
    const char* headingnames[] = {"sikihou_zaimu_Label", "sikihou_zaimu_Label2", "sikihou_zaimu_Label3"};
    const int headinglefts[] = {960, 3720, 6960};
    // The headings with their unit reach to the next heading.
    const int headingwidths[] = {3720 - 960, 6960 - 3720, 975};
    // Number 0 of each label name is the heading; the captions below it count from 1, while their
    // texts and the value labels count from 0.
    for (int g = 0; g < 3; ++g) {
        label(forecasts, common::controlname(headingnames[g], 0), headinglefts[g], 4320, headingwidths[g],
              q(handbookheadings()[static_cast<std::size_t>(g)]));
    }
    for (int k = 1; k <= 6; ++k) {
        label(forecasts, common::controlname("sikihou_zaimu_Label", k), 240, 4680 + 360 * (k - 1), 1335,
              q(handbookcaptions1()[static_cast<std::size_t>(k - 1)]));
        sikihou_Zaimu_Text1.push_back(
            label(forecasts, common::controlname("sikihou_Zaimu_Text1", k - 1), 1560, 4680 + 360 * (k - 1), 1695));
    }
    for (int k = 1; k <= 4; ++k) {
        const int top = 4680 + 360 * (k - 1);
        label(forecasts, common::controlname("sikihou_zaimu_Label2", k), 3480, top, 855,
              q(handbookcaptions2()[static_cast<std::size_t>(k - 1)]));
        sikihou_Zaimu_Text2.push_back(label(forecasts, common::controlname("sikihou_Zaimu_Text2", k - 1), 4320, top, 1695));
        // The lower two captions start 120 twips further right and are 120 narrower, so all four
        // end at 6975, next to the values at 6960.
        label(forecasts, common::controlname("sikihou_zaimu_Label3", k), k <= 2 ? 6000 : 6120, top, k <= 2 ? 975 : 855,
              q(handbookcaptions3()[static_cast<std::size_t>(k - 1)]));
        sikihou_Zaimu_Text3.push_back(label(forecasts, common::controlname("sikihou_Zaimu_Text3", k - 1), 6960, top, 975));
    }
}

void account_Form::Form_Load()
{
    // Must precede the selection in Combo1, whose signal already reads stock_ through showaccount.
    stock_ = shownstock(chart::chartstate.pagingfocus);
    setWindowTitle(q(accountcaption(stock_)));
    Combo1->setCurrentIndex(0);
    // Needed even though the selection may have filled the grid: the signal does not fire when
    // entry 0 is already selected, and texts have to be fitted again to the final column widths.
    showselect();
    showfin();
    showfin2();
    showselect2();
}

void account_Form::Combo1_Click() { showaccount(); }

int account_Form::helpcontext() const
{
    switch (SSTab1->currentIndex()) {
    case 1: return 800800;
    case 2: return 800900;
    // Covers the first tab.
    default: return 800700;
    }
}

void account_Form::Command3_Click()
{
    // With no help hook installed the button does nothing.
    if (const auto& open = picking::pickinghooks().help) {
        open(helpcontext());
    }
}

void account_Form::showselect()
{
    gridlayout(*MSFlexGrid1, 22, 9855, 6615, common::twipsperpixel(*this));
    gridheadings(*MSFlexGrid1, accountheadings());
    showaccount();
    MSFlexGrid1->show();
}

void account_Form::showaccount()
{
    // -999 marks a stock without a row in the table; accountrows then gets a null record instead
    // of an index out of range.
    const store::accountrecord* record = stock_.accountrow != -999 ? &store::accounttable[stock_.accountrow] : nullptr;
    // Only index 1 means consolidated; every other index, no selection included, shows the
    // nonconsolidated results.
    gridfill(*MSFlexGrid1, accountrows(record, Combo1->currentIndex() == 1 ? resultskind::consolidated
                                                                           : resultskind::nonconsolidated));
}

void account_Form::showselect2()
{
    gridlayout(*MSFlexGrid2, 11, 9855, 3255, common::twipsperpixel(*this));
    gridheadings(*MSFlexGrid2, forecastheadings());
    const store::forecastrecord* record =
        stock_.forecastrow != -999 ? &store::forecasttable[stock_.forecastrow] : nullptr;
    gridfill(*MSFlexGrid2, forecastrows(record));
    MSFlexGrid2->show();
}

void account_Form::showfin()
{
    const std::array<std::string, 14> texts = indicatortexts(stock_.price, stock_.finance);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Zaimu_Text[i]->setText(q(texts[i]));
    }
}

void account_Form::showfin2()
{
    const handbooktexts texts = handbookfigures(stock_.handbook);
    const auto fill = [](const auto& labels, const auto& values) {
        // Runs over the values, so each label vector needs at least as many entries; buildcontrols
        // makes 6, 4 and 4.
        for (std::size_t k = 0; k < values.size(); ++k) {
            labels[k]->setText(q(values[k]));
        }
    };
    fill(sikihou_Zaimu_Text1, texts.figures);
    fill(sikihou_Zaimu_Text2, texts.cashflows);
    fill(sikihou_Zaimu_Text3, texts.shareholders);
}

}  // namespace qarn::views
