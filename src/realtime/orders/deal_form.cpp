/*
 * Shows one stock's live prices and quotes beside the entries for an order, and hands the finished
 * order to the separate order program. The quote side is data in the shared orderboard: its cells
 * call back into the widgets bound to them, and a timer polls the incoming values. The entry side
 * is read into one order record, which is also used to probe for a running order program. Stock
 * code and order kind travel in shared variables that have to be set before the form is
 * constructed. Linking to the feed waits until the form has been shown, and the bindings are
 * removed before the widgets go.
 */
#include "realtime/orders/deal_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <string>

#include "chart/command_host.h"
#include "common/qt_colours.h"
#include "platform/canvas.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/live_batch.h"
#include "settings/registry_groups.h"
#include "settings/setting_value.h"
#include "settings/settings.h"
#include "store/day_append.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

namespace {

constexpr int helpcontext = 800480;
// The slots probed for an order program, both ends included; lastslot + 1 stands for none found.
constexpr std::int16_t firstslot = 1;
constexpr std::int16_t lastslot = 10;

// Gives back the widget it was handed, so a control can be created, named and stored within one
// initialiser or argument.
template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QString qtext(const std::string& text) { return QString::fromStdString(text); }

/// The trade kinds by their entry text, as field 4 of the order record holds them.
const std::pair<const char*, std::int32_t> tradekinds[] = {{"現物買い", 0}, {"現物売り", 1}, {"信用買い", 2},
                                                          {"信用売り", 3}, {"現渡し", 4},   {"現引き", 5},
                                                          {"先物買い", 6}, {"先物売り", 7}};

// The same range as isfuturescode in quote_rows.h; a change to one has to be made to the other.
bool futurescode(std::int32_t code) { return code >= 1005 && code <= 1009; }

QStringList entries(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

/// One to eight half-width digits.
bool quantitydigits(const std::string& text)
{
    // The size is in bytes. A full-width digit takes three bytes in UTF-8, none of them an ASCII
    // digit, so it is refused, and the largest accepted value is 99999999.
    return !text.empty() && text.size() <= 8 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

std::optional<double> numbertext(const QString& text) { return platform::parseNumber(text.toStdString()); }

}  // namespace

// Words for a non-zero result of handoff. Result 2 arrives here only after the repeated calls have
// failed as well; a result without a text of its own is shown by its number.
std::string handoffmessage(std::int32_t result)
{
    switch (result) {
    case 1:
        return "「株ぽるおーと」に接続できなかったため、売買注文を渡せませんでした。";
    case 2:
        return "「株ぽるおーと」への書き込みに失敗したため、売買注文を渡せませんでした。";
    case 3:
        return "「株ぽるおーと」との接続を閉じられなかったため、売買注文を渡せませんでした。";
    default:
        return "「株ぽるおーと」が売買注文を受け付けませんでした。（結果：" + std::to_string(result) + "）";
    }
}

deal_Form::deal_Form(QWidget* parent)
    : QDialog(parent),
      meigara_code_(named(new QLabel(this), QStringLiteral("meigara_code"))),
      meigaramei_(named(new QLabel(this), QStringLiteral("meigaramei"))),
      orderValue_Text_(named(new QLineEdit(this), QStringLiteral("orderValue_Text"))),
      tangen_Label_(named(new QLabel(this), QStringLiteral("tangen_Label"))),
      Tick_Label_(named(new QLabel(this), QStringLiteral("Tick_Label"))),
      Frame4_(named(new QGroupBox(QStringLiteral("数量"), this), QStringLiteral("Frame4"))),
      Frame24_(named(new QGroupBox(QStringLiteral("数量"), this), QStringLiteral("Frame24"))),
      Frame8_(named(new QGroupBox(QStringLiteral("信用区分（弁済期限）"), this), QStringLiteral("Frame8"))),
      Frame10_(named(new QGroupBox(QStringLiteral("口座"), this), QStringLiteral("Frame10"))),
      ayumi_Frame_(named(new QGroupBox(QStringLiteral("歩み"), this), QStringLiteral("ayumi_Frame"))),
      OderDay2_Combo_(named(new QComboBox(this), QStringLiteral("OderDay2_Combo"))),
      Trade_Combo_(named(new QComboBox(this), QStringLiteral("Trade_Combo"))),
      OrderPriceId_Combo_(named(new QComboBox(this), QStringLiteral("OrderPriceId_Combo"))),
      execCondCd_Combo_(named(new QComboBox(this), QStringLiteral("execCondCd_Combo"))),
      marketgroup_(new QButtonGroup(this)),
      Option_Combo_(named(new QComboBox(this), QStringLiteral("Option_Combo"))),
      oder_Command_(named(new QPushButton(QStringLiteral("注文"), this), QStringLiteral("oder_Command"))),
      help_Command_(named(new QPushButton(QStringLiteral("ヘルプ"), this), QStringLiteral("help_Command"))),
      End_Command_(named(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("End_Command"))),
      Timer1_(named(new QTimer(this), QStringLiteral("Timer1"))),
      pushtimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("deal_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（売買注文）"));
    setModal(true);
    // The board data outlives the form, so what an earlier stock left there is cleared before any
    // cell is bound and drawn.
    orderboardreset();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildboard());
    layout->addWidget(buildentries());
    // Needs the list of cell and widget pairs that buildboard fills.
    bindboard();

    // The activated signal comes from a choice by the user, not from a change made in code, which
    // is why orderformreset calls the handler itself.
    connect(Trade_Combo_, qOverload<int>(&QComboBox::activated), this, [this] { Trade_Combo_Click(); });
    connect(oder_Command_, &QPushButton::clicked, this, &deal_Form::oder_Command_Click);
    connect(help_Command_, &QPushButton::clicked, this, &deal_Form::help_Command_Click);
    connect(End_Command_, &QPushButton::clicked, this, &deal_Form::end_Command_Click);
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, [] { boardblink(); });
    // the board's values arrive on the quote link, delivered from the event loop; the
    // updates of the values received together are recorded together
    pushtimer_->setInterval(50);
    connect(pushtimer_, &QTimer::timeout, this, [] { liveupdatesbatched([] { quoteboard.pollpushes(); }); });

    // loading: the stock, the defaults, the previous close, the blink start, the program
    const int slot = store::stocklookup(orderstockcode);
    if (slot == -999) {
        // The form cannot be closed while it is being constructed. An empty name label marks the
        // unknown code instead, and Form_Activate closes the form when it finds it.
        store::lookupcompanyname.clear();
        orderformreset();
        meigaramei_->clear();
    } else {
        orderformreset();
        float open = 0, high = 0, low = 0, close = 0, volume = 0;
        try {
            store::lastdayprice(slot, open, high, low, close, volume);
        } catch (const std::exception&) {
            close = 0;  // no stored day: the change is taken from 0
        }
        // The quote board's figure comes first and the stored close is the fallback: with 1200 on
        // the board and 1180 stored the change is taken from 1200, and without a board figure from
        // 1180.
        orderboard.previousclose = boardpreviousclose(orderstockcode).value_or(close);
    }
    settings::showsettingsreport(settings::registrygroupload(25));
    orderboard.blinkstart = blinkstartfor(settings::realtimesettings.RealBlinkCount);
    orderprogramcheck();
    // Depends on the check just above, which sets orderprogramready to -1 when a slot answered and
    // to 0 otherwise.
    oder_Command_->setEnabled(orderprogramready == -1);
    orderboard.tickstreak = 0;
    Timer1_->start();
    pushtimer_->start();
}

// The bindings hold plain pointers to this form's widgets, while the cells belong to the
// longer-lived orderboard. They have to be taken off here, since a later change of a cell would
// otherwise write to a destroyed widget. The child widgets still exist while this body runs, so
// clearing the board first can still reach them.
deal_Form::~deal_Form()
{
    boardclear();
    unbindboard();
}

void deal_Form::open(QWidget* parent, std::int32_t code, std::int16_t exitflag, std::int16_t cancelflag)
{
    // These three are set before the form is made because its constructor already reads them to
    // choose the stock, the title and the trade kinds.
    orderstockcode = code;
    orderexitflag = exitflag;
    ordercancelflag = cancelflag;
    deal_Form form(parent);
    // Does not return until the dialog is finished, so the form can live on the stack.
    form.exec();
}

// Creates the display cells and notes each one beside its orderboard cell in boundcells_, which
// bindboard and unbindboard walk later. A cell that is created but not added to that list would
// stay blank.
QWidget* deal_Form::buildboard()
{
    auto* board = new QWidget(this);
    auto* column = new QVBoxLayout(board);
    auto* codes = new QHBoxLayout;
    codes->addWidget(meigara_code_);
    codes->addWidget(meigaramei_, 1);
    column->addLayout(codes);

    auto* prices = new QGridLayout;
    // Needs a caption for each index below daypricecount, in the order of kakaku_Text.
    const char* captions[] = {"始値", "高値", "安値", "現在値", "前日比", "出来高"};
    for (int i = 0; i < daypricecount; ++i) {
        prices->addWidget(new QLabel(QString::fromUtf8(captions[i]), board), 0, i);
        auto* cell = named(new QLineEdit(board), QStringLiteral("kakaku_Text%1").arg(i));
        boundcells_.emplace_back(&orderboard.kakaku_Text[i], cell);
        prices->addWidget(cell, 1, i);
    }
    column->addLayout(prices);

    auto* quotes = named(new QGroupBox(QStringLiteral("気配値"), board), QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(quotes);
    grid->addWidget(new QLabel(QStringLiteral("売数量"), quotes), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("値段"), quotes), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("買数量"), quotes), 0, 2);
    // Left to right as the headings above: sell quantity, price, buy quantity. The text beside
    // each array becomes the stem of the object name, such as uri_Text0.
    const std::pair<std::array<quotecell, boardrowcount>*, const char*> columns[] = {
        {&orderboard.uri_Text, "uri_Text"}, {&orderboard.kehaine_Text, "kehaine_Text"}, {&orderboard.kai_Text, "kai_Text"}};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < boardrowcount; ++row) {
            auto* cell = named(new QLineEdit(quotes), QStringLiteral("%1%2").arg(QString::fromUtf8(columns[c].second)).arg(row));
            cell->setMaximumHeight(20);
            boundcells_.emplace_back(&(*columns[c].first)[row], cell);
            // Grid row 0 holds the headings, so board row 0 goes to grid row 1.
            grid->addWidget(cell, row + 1, c);
        }
    }
    grid->setVerticalSpacing(0);
    // An empty row below the last one takes up the spare height and keeps the quote rows close
    // together.
    grid->setRowStretch(boardrowcount + 1, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(quotes);

    auto* side = new QVBoxLayout;
    auto* trades = new QGridLayout(ayumi_Frame_);
    for (int i = 0; i < traderowcount; ++i) {
        auto* price = named(new QLineEdit(ayumi_Frame_), QStringLiteral("ayumi_Text%1").arg(i));
        auto* time = named(new QLineEdit(ayumi_Frame_), QStringLiteral("ayumitime_Text%1").arg(i));
        boundcells_.emplace_back(&orderboard.ayumi_Text[i], price);
        boundcells_.emplace_back(&orderboard.ayumitime_Text[i], time);
        trades->addWidget(price, i, 0);
        trades->addWidget(time, i, 1);
    }
    trades->addWidget(Tick_Label_, traderowcount, 0, 1, 2);
    side->addWidget(ayumi_Frame_);
    auto* margin = named(new QGroupBox(QStringLiteral("信用情報"), board), QStringLiteral("Frame3"));
    auto* margins = new QGridLayout(margin);
    const char* margincaptions[] = {"逆日歩", "売り残", "買い残", "倍率"};
    // The margin items share their count with the trade rows. Raising traderowcount therefore also
    // calls for more texts in margincaptions, which has four.
    for (int i = 0; i < traderowcount; ++i) {
        auto* cell = named(new QLineEdit(margin), QStringLiteral("sinyou_Text%1").arg(i));
        boundcells_.emplace_back(&orderboard.sinyou_Text[i], cell);
        margins->addWidget(new QLabel(QString::fromUtf8(margincaptions[i]), margin), i, 0);
        margins->addWidget(cell, i, 1);
    }
    side->addWidget(margin);
    side->addStretch();
    lower->addLayout(side);
    column->addLayout(lower);
    // The cells are for display; the order quantity is not in this list and stays editable.
    for (const auto& [cell, edit] : boundcells_) {
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
    }
    return board;
}

// Builds the controls that fillmanualorder reads. For several of them the position of an entry,
// not its text, goes into the order record, so reordering the entries changes what is sent.
QWidget* deal_Form::buildentries()
{
    auto* entriesbox = new QWidget(this);
    auto* column = new QVBoxLayout(entriesbox);

    auto* quantity = new QHBoxLayout(Frame4_);
    quantity->addWidget(orderValue_Text_);
    quantity->addWidget(new QLabel(QStringLiteral("株"), Frame4_));
    quantity->addWidget(new QLabel(QStringLiteral("単元株数："), Frame4_));
    quantity->addWidget(tangen_Label_);
    column->addWidget(Frame4_);

    auto* positions = new QHBoxLayout(Frame24_);
    positions->addWidget(new QLabel(QStringLiteral("売買株数："), Frame24_));
    // Position 0 or 1 is sent as positiondates.
    OderDay2_Combo_->addItems(entries({"最古建日の株数", "全建日の株数"}));
    positions->addWidget(OderDay2_Combo_);
    column->addWidget(Frame24_);

    auto* trade = named(new QGroupBox(QStringLiteral("売買"), entriesbox), QStringLiteral("Frame5"));
    auto* trades = new QHBoxLayout(trade);
    trades->addWidget(new QLabel(QStringLiteral("取引種別："), trade));
    trades->addWidget(Trade_Combo_);
    column->addWidget(trade);

    auto* market = named(new QGroupBox(QStringLiteral("市場"), entriesbox), QStringLiteral("Frame6"));
    auto* markets = new QHBoxLayout(market);
    const char* marketnames[] = {"東証", "大証", "ＨＣ", "ＪＱ"};
    for (int i = 0; i < 4; ++i) {
        marketCd_Option_[i] = named(new QRadioButton(QString::fromUtf8(marketnames[i]), market),
                                    QStringLiteral("marketCd_Option%1").arg(i));
        // The button's number is what checkedId later returns, and it is sent as the market code,
        // 0 to 3.
        marketgroup_->addButton(marketCd_Option_[i], i);
        markets->addWidget(marketCd_Option_[i]);
    }
    column->addWidget(market);

    auto* price = named(new QGroupBox(QStringLiteral("価格"), entriesbox), QStringLiteral("Frame7"));
    auto* prices = new QHBoxLayout(price);
    // Index 0 is the limit order and index 1 the market order; fillmanualorder sends the same
    // numbers.
    marketOrderKbn_Option_ = {named(new QRadioButton(QStringLiteral("指し値"), price), QStringLiteral("marketOrderKbn_Option0")),
                              named(new QRadioButton(QStringLiteral("成行"), price), QStringLiteral("marketOrderKbn_Option1"))};
    for (QRadioButton* option : marketOrderKbn_Option_) {
        prices->addWidget(option);
    }
    const QString digits = QStringLiteral("１２３４５６７８");
    // Each entry carries its price id as item data: 8 down to 1 for the sell quotes, 0 for the
    // last price, -1 to -8 for the buy quotes. Their positions differ from the ids: sell 8 is at
    // position 0, the last price at 8 and buy 8 at 16.
    for (int level = 8; level >= 1; --level) {
        OrderPriceId_Combo_->addItem(QStringLiteral("売り気配値") + digits[level - 1], level);
    }
    OrderPriceId_Combo_->addItem(QStringLiteral("現在値"), 0);
    for (int level = 1; level <= 8; ++level) {
        OrderPriceId_Combo_->addItem(QStringLiteral("買い気配値") + digits[level - 1], -level);
    }
    prices->addWidget(OrderPriceId_Combo_);
    column->addWidget(price);

    auto* condition = named(new QGroupBox(QStringLiteral("執行条件"), entriesbox), QStringLiteral("Frame9"));
    auto* conditions = new QHBoxLayout(condition);
    // The position, 0 to 4, is sent as execcondition.
    execCondCd_Combo_->addItems(entries({"本日中", "今週中", "寄付", "引け", "不成"}));
    conditions->addWidget(execCondCd_Combo_);
    column->addWidget(condition);

    auto* terms = new QHBoxLayout(Frame8_);
    mgnMaturityCd_Option_ = {named(new QRadioButton(QStringLiteral("制度（６ヶ月）"), Frame8_), QStringLiteral("mgnMaturityCd_Option0")),
                             named(new QRadioButton(QStringLiteral("一般（３年）"), Frame8_), QStringLiteral("mgnMaturityCd_Option1"))};
    for (QRadioButton* option : mgnMaturityCd_Option_) {
        terms->addWidget(option);
    }
    column->addWidget(Frame8_);

    auto* accounts = new QHBoxLayout(Frame10_);
    accountCd_Option_ = {named(new QRadioButton(QStringLiteral("一般"), Frame10_), QStringLiteral("accountCd_Option0")),
                         named(new QRadioButton(QStringLiteral("特定"), Frame10_), QStringLiteral("accountCd_Option1"))};
    for (QRadioButton* option : accountCd_Option_) {
        accounts->addWidget(option);
    }
    column->addWidget(Frame10_);

    auto* option = named(new QGroupBox(QStringLiteral("株ぽるおーとオプション"), entriesbox), QStringLiteral("Frame11"));
    auto* options = new QHBoxLayout(option);
    // The position, 0 to 3, is sent as the message id of the order.
    Option_Combo_->addItems(entries({"注文指示しない", "注文指示＋手動で売買注文実行", "注文指示＋自動で売買注文実行",
                                     "注文指示＋売買シミュレーション"}));
    options->addWidget(Option_Combo_);
    column->addWidget(option);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(oder_Command_);
    buttons->addWidget(help_Command_);
    buttons->addWidget(End_Command_);
    column->addLayout(buttons);
    column->addStretch();
    return entriesbox;
}

// Gives each orderboard cell a callback that copies its text and colours to its widget, so that
// the code filling the board needs to know nothing of the window.
void deal_Form::bindboard()
{
    for (const auto& [cell, edit] : boundcells_) {
        // A lambda cannot capture a structured binding before C++20, so the pointer is copied to
        // an ordinary variable first.
        QLineEdit* shown = edit;
        cell->onshow = [shown](const quotecell& c) {
            shown->setText(qtext(c.text()));
            common::setfaceandtext(*shown, QPalette::Base,
                                   common::colourpair(c.background(), c.foreground(), common::desktoppalette(*shown)));
        };
        // Draws the cell's present content once, without waiting for its next change.
        cell->onshow(*cell);
    }
    for (const auto& [cell, label] : {std::pair{&orderboard.tangen_Label, tangen_Label_}, std::pair{&orderboard.Tick_Label, Tick_Label_}}) {
        QLabel* shown = label;
        cell->onshow = [shown](const quotecell& c) { shown->setText(qtext(c.text())); };
    }
    orderboard.onayumicaption = [this](const std::string& caption) { ayumi_Frame_->setTitle(qtext(caption)); };
}

// Undoes bindboard in full; a callback added there needs its counterpart here.
void deal_Form::unbindboard()
{
    for (const auto& [cell, edit] : boundcells_) {
        cell->onshow = nullptr;
    }
    orderboard.tangen_Label.onshow = nullptr;
    orderboard.Tick_Label.onshow = nullptr;
    orderboard.onayumicaption = nullptr;
}

// Looks for a running order program by sending a probe to slots 1 to 10 in turn and taking the
// first that answers 0. If 1 and 2 fail and 3 answers, slot 3 is kept and later orders go to it.
// When orderprogramavailable says no, ordering is switched off without a message.
void deal_Form::orderprogramcheck()
{
    if (!orderprogramavailable()) {
        orderprogramready = 0;
        return;
    }
    // Stays at 11 when no slot answers.
    orderprogramslot_ = lastslot + 1;
    for (std::int16_t slot = firstslot; slot <= lastslot; ++slot) {
        // The probe uses the same record as a real order; fillmanualorder writes over both fields
        // before anything is ordered.
        manualorder_.messageid = ordermessage::probe;
        manualorder_.orderprogramnumber = slot;
        if (autodealcall(manualorder_) == 0) {
            orderprogramready = -1;
            orderprogramslot_ = slot;
            return;
        }
    }
    platform::notifier().message("株ぽるてむ（株ぽるおーとチェック）",
                                 "「株ぽるおーと」の準備ができていないため、売買注文ができません。\r\n"
                                 "売買注文するためには「株ぽるおーと」を起動＆ログインしておく必要があります。",
                                 platform::MessageIcon::Warning);
    orderprogramready = 0;
}

// Puts the entries back to their defaults, on loading and again after an order or a refused
// quantity. The name and the quantity come from the shared results of the stock lookup, not from a
// lookup of its own.
void deal_Form::orderformreset()
{
    meigara_code_->setText(QString::number(orderstockcode));
    meigaramei_->setText(qtext(store::lookupcompanyname));
    Trade_Combo_->clear();
    const bool futures = futurescode(orderstockcode);
    Frame4_->show();
    Frame24_->show();
    // A cancel order takes precedence when both flags are set, as it does for ordertype in
    // fillmanualorder.
    if (ordercancelflag != 0) {
        setWindowTitle(QStringLiteral("株ぽるてむ（売買注文：キャンセル注文）"));
        Trade_Combo_->addItems(entries({"キャンセル"}));
        Frame24_->hide();
        Trade_Combo_->setCurrentIndex(0);
    } else if (orderexitflag != 0) {
        setWindowTitle(QStringLiteral("株ぽるてむ（売買注文：返済注文）"));
        Trade_Combo_->addItems(entries({"現物売り", "信用買い", "信用売り", "現渡し", "現引き", "先物買い", "先物売り"}));
        // A closing order states its size through the choice in Frame24, so the quantity box is
        // hidden, though its text is still filled in below.
        Frame4_->hide();
        OderDay2_Combo_->setCurrentIndex(0);
        // The text has to equal one of the entries just added, because a list that cannot be
        // edited ignores a text it does not hold.
        Trade_Combo_->setCurrentText(QString::fromUtf8(futures ? "先物売り" : "現物売り"));
    } else {
        setWindowTitle(QStringLiteral("株ぽるてむ（売買注文：新規注文）"));
        Trade_Combo_->addItems(entries({"現物買い", "信用買い", "信用売り", "先物買い", "先物売り"}));
        Frame24_->hide();
        Trade_Combo_->setCurrentText(QString::fromUtf8(futures ? "先物買い" : "現物買い"));
    }
    // Filling the list in code does not trigger the handler, so the margin and account controls
    // are matched to the new trade kind here.
    Trade_Combo_Click();

    // An exclusive group does not let its checked button be cleared. Lifting the rule for a moment
    // leaves no market chosen, which fillmanualorder sends as 4.
    marketgroup_->setExclusive(false);
    for (QRadioButton* option : marketCd_Option_) {
        option->setChecked(false);
    }
    marketgroup_->setExclusive(true);
    accountCd_Option_[1]->setChecked(true);
    marketOrderKbn_Option_[1]->setChecked(true);
    execCondCd_Combo_->setCurrentIndex(0);
    // Position 8 is the last price, after the eight sell quotes at 0 to 7.
    OrderPriceId_Combo_->setCurrentIndex(8);
    OderDay2_Combo_->setCurrentIndex(0);
    Option_Combo_->setCurrentIndex(2);
    // The same finance figure that the quote rows use as shares per trading unit, so the quantity
    // starts at one unit.
    orderValue_Text_->setText(qtext(platform::formatSingle(store::lookupfinance[8])));
}

// Enables the margin term and account choices to suit the trade kind. Whatever is neither cash nor
// futures counts as margin, and that includes the two delivery kinds and the cancel entry.
void deal_Form::Trade_Combo_Click()
{
    const std::string kind = Trade_Combo_->currentText().toStdString();
    const bool cash = kind == "現物買い" || kind == "現物売り";
    const bool futures = kind == "先物買い" || kind == "先物売り";
    const bool margin = !cash && !futures;
    Frame8_->setEnabled(margin);
    for (QRadioButton* option : mgnMaturityCd_Option_) {
        option->setEnabled(margin);
    }
    if (margin) {
        mgnMaturityCd_Option_[0]->setChecked(true);
    } else {
        // no term is chosen for a cash or futures trade
        mgnMaturityCd_Option_[0]->setAutoExclusive(false);
        // A checked radio button cannot be cleared while it is auto-exclusive, so the rule is
        // lifted for both buttons and put back afterwards.
        mgnMaturityCd_Option_[1]->setAutoExclusive(false);
        mgnMaturityCd_Option_[0]->setChecked(false);
        mgnMaturityCd_Option_[1]->setChecked(false);
        mgnMaturityCd_Option_[0]->setAutoExclusive(true);
        mgnMaturityCd_Option_[1]->setAutoExclusive(true);
    }
    // This only greys the account buttons; the checked one stays checked, and its number still
    // goes into the record.
    Frame10_->setEnabled(!futures);
    for (QRadioButton* option : accountCd_Option_) {
        option->setEnabled(!futures);
    }
}

// Checks the typed quantity against the trading unit shown on the board, telling the user why it
// is refused. With a unit of 100, 300 is accepted; 250 leaves a remainder of 50 and 0 is less than
// one unit, so both are refused.
bool deal_Form::quantityaccepted()
{
    const std::string quantity = orderValue_Text_->text().toStdString();
    if (!quantitydigits(quantity)) {
        platform::notifier().message(platform::programtitle, "数量は、半角数字８桁以内で入力して下さい。",
                                     platform::MessageIcon::Information);
        return false;
    }
    // The text is known to be one to eight digits here, so the parse result is used without a
    // test.
    const double shares = platform::roundHalfEven(*platform::parseNumber(quantity));
    const std::optional<double> unittext = numbertext(tangen_Label_->text());
    // A unit label that is not a number becomes 0, which the next test refuses.
    const double unit = unittext ? platform::roundHalfEven(*unittext) : 0;
    // a unit that is not a positive number divides nothing
    if (unit <= 0 || shares / unit < 1 || std::fmod(shares, unit) != 0) {
        platform::notifier().message(platform::programtitle, "数量は、売買単位で割り切れる数値を入力して下さい。",
                                     platform::MessageIcon::Information);
        return false;
    }
    return true;
}

// Copies the entries into manualorder_, replacing what the probe or an earlier order left in it.
// It does no checking of its own; oder_Command_Click checks the quantity of new and cancel orders
// first.
void deal_Form::fillmanualorder()
{
    orderrecord& r = manualorder_;
    r.messageid = Option_Combo_->currentIndex();
    r.analysissystemnumber = 0;
    r.stockcode = orderstockcode;
    // 2 is a cancel order, 1 a closing order and 0 a new one.
    r.ordertype = ordercancelflag != 0 ? 2 : orderexitflag != 0 ? 1 : 0;
    // The comparison is by text, so a kind added to the list in orderformreset also needs a line
    // in tradekinds.
    for (const auto& [text, kind] : tradekinds) {
        if (Trade_Combo_->currentText() == QString::fromUtf8(text)) {
            r.tradekind = kind;
        }
    }
    const int market = marketgroup_->checkedId();
    // checkedId gives -1 when no market is chosen.
    r.marketcode = market >= 0 ? market : 4;
    r.marginterm = mgnMaturityCd_Option_[1]->isChecked() ? 1 : 0;
    r.positiondates = OderDay2_Combo_->currentIndex();
    const std::optional<double> quantity = numbertext(orderValue_Text_->text());
    const std::optional<double> unit = numbertext(tangen_Label_->text());
    // The size is sent in trading units: 300 shares at 100 a unit give 3. It stays 1 when either
    // text is no number, the unit is 0 or the quotient does not fit 32 bits.
    r.units = 1;
    if (quantity && unit && *unit != 0) {
        r.units = platform::toInt32(platform::roundHalfEven(*quantity / *unit)).value_or(1);
    }
    r.limitpriceid = OrderPriceId_Combo_->currentData().toInt();
    r.execcondition = execCondCd_Combo_->currentIndex();
    r.orderclass = marketOrderKbn_Option_[0]->isChecked() ? 0 : 1;
    r.accountcode = accountCd_Option_[0]->isChecked() ? 0 : 1;
    r.ticktimelow = 0;
    r.ticktimehigh = 0;
    r.tickprice = 0;
    // The slot that answered the probe in orderprogramcheck.
    r.orderprogramnumber = orderprogramslot_;
    r.spare = 0;
}

// Only result 2, a failed write, is tried again, with three calls at most: 2, 2, 0 ends as success
// and 2, 2, 2 as failure. Any other result is returned at once. Starting from 2 lets the loop make
// its first call.
std::int32_t deal_Form::handoff()
{
    std::int32_t result = 2;
    for (int call = 0; call < 3 && result == 2; ++call) {
        result = autodealcall(manualorder_);
    }
    return result;
}

void deal_Form::oder_Command_Click()
{
    // Off while the order is under way, so that a second click cannot send it again; both ways out
    // of this method turn it back on.
    oder_Command_->setEnabled(false);
    // Closing orders skip the check because their quantity box is hidden. A refused quantity sends
    // nothing and goes on to the reset below, so all entries return to their defaults.
    if (orderexitflag != 0 || quantityaccepted()) {
        fillmanualorder();
        const std::int32_t result = handoff();
        if (result != 0) {
            // the entries stay for another try
            platform::notifier().message(platform::programtitle, handoffmessage(result),
                                         platform::MessageIcon::Warning);
            oder_Command_->setEnabled(true);
            return;
        }
        platform::notifier().message(platform::programtitle, "売買注文を「株ぽるおーと」に渡しました。",
                                     platform::MessageIcon::Information);
    }
    orderformreset();
    oder_Command_->setEnabled(true);
}

void deal_Form::help_Command_Click() { chart::commands().help(helpcontext); }

void deal_Form::end_Command_Click() { close(); }

// Runs once, after the form first appears, and starts the live display. It closes the form again
// when the stock code was not found or the board could not be linked.
void deal_Form::Form_Activate()
{
    if (meigaramei_->text().isEmpty()) {
        platform::notifier().message(platform::programtitle,
                                     "選択した銘柄コード（" + std::to_string(orderstockcode) + "）は正しくありません。",
                                     platform::MessageIcon::Warning);
        close();
        return;
    }
    // The old contents go before the link is made, so that clearing cannot wipe values the new
    // link brings.
    boardclear();
    boardlinkconnect();
    if (!orderboard.boardlinked) {
        close();
        return;
    }
    // Without a numeric trading unit no quantity could pass quantityaccepted, so ordering is
    // switched off.
    if (!numbertext(tangen_Label_->text())) {
        oder_Command_->setEnabled(false);
    }
}

void deal_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive further show events, for instance when restored after being minimised;
    // the flag keeps those from linking the board again.
    if (!activated_) {
        activated_ = true;
        // Queued to the event loop so that the show event is finished before a message appears or
        // the form closes.
        QTimer::singleShot(0, this, &deal_Form::Form_Activate);
    }
}

void deal_Form::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler calls reject for a visible dialog, and the destructor clears once
    // more, so boardclear has to bear being called repeatedly.
    boardclear();
    Timer1_->stop();
    pushtimer_->stop();
    QDialog::closeEvent(event);
}

// The Escape key arrives here without a close event, so the board has to be cleared here as well.
// The timers are not stopped on this path; they end with the form, which open destroys once exec
// returns.
void deal_Form::reject()
{
    boardclear();
    QDialog::reject();
}

}  // namespace qarn::realtime
