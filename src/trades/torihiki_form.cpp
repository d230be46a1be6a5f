/*
 * Browses and edits the trade journal, which lives in globals (tradejournal, tradejournalcount,
 * cashbalance) with rows counted from 1. The closing row on show is currenttraderow +
 * currentlocalno, and most handlers find their row through that sum. Clicks and box events run
 * through guarded(), which turns exceptions into messages. A change takes a snapshot, alters the
 * rows in memory, redraws them to obtain the amounts, books cash from those amounts, then saves
 * and reloads; changerefuse() goes back to the snapshot when a step fails. Closing the dialog
 * saves the journal once more.
 */
#include "trades/torihiki_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "common/number_helpers.h"
#include "common/qt_box_leave.h"
#include "common/qt_box_width.h"
#include "common/qt_code_box.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "picking/calendar_form.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/stock_search_form.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "store/trade_journal.h"
#include "trades/fee_form.h"
#include "trades/journal_rows.h"
#include "trades/journal_totals.h"
#include "trades/tax_form.h"
#include "trades/trade_money.h"
#include "trades/trade_state.h"

namespace qarn::trades {

using platform::Answer;
using platform::MessageIcon;
using store::tradejournal;
using store::tradejournalcount;

namespace {

constexpr int journalhelpcontext = 500010;

// The boxes' own faces, bright on any desktop, each with the dark figures that read on it.
const common::ColourPair lockedcolour{QColor(0, 255, 255), Qt::black};
const common::ColourPair totalscolour{QColor(0, 255, 0), Qt::black};
// Set by frameshow() on the editable boxes of a row whose entry state is provisional.
const common::ColourPair provisionalcolour{QColor(255, 0, 255), Qt::black};
// Marks a box that still needs input. The mark goes when the box is left with an acceptable value
// or its frame is drawn again.
const common::ColourPair missingcolour{QColor(255, 255, 192), Qt::black};

/// A box as the desktop shows one.
common::ColourPair windowcolour()
{
    // Read at each call and not kept in a constant, so a change of the desktop's colours shows the
    // next time a box is painted.
    const QPalette desktop = QApplication::palette();
    return {desktop.color(QPalette::Base), desktop.color(QPalette::Text)};
}

void background(QLineEdit* box, const common::ColourPair& colour) { common::setfaceandtext(*box, QPalette::Base, colour); }

// A locked box can be neither edited nor reached with the Tab key.
void lock(QLineEdit* box, bool locked)
{
    box->setReadOnly(locked);
    // Click focus remains on a locked box, so its text can still be selected and copied.
    box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

QLineEdit* displaybox(const common::ColourPair& colour)
{
    auto* box = new QLineEdit;
    box->setAlignment(Qt::AlignRight);
    lock(box, true);
    background(box, colour);
    return box;
}

QString number(std::int64_t value) { return QString::number(value); }

// The widest texts the boxes hold: a date, a stock's shown name (its first eight characters),
// a code, and a figure of the journal's 32-bit fields with its sign.
const QString widestdate = QStringLiteral("9999/99/99");
const QString widestname = QStringLiteral("國國國國國國國國");
const QString widestcode = QStringLiteral("9999");
const QString widestfigure = QStringLiteral("-2147483648");

/// The widest text of a frame's box by its index: the date, the name and the code first, then
/// figures.
const QString& widestinframe(int index)
{
    // Both frames' caption lists must begin with the date, the name and the code for this to hold;
    // from index 3 on, the width of a signed 32-bit figure applies.
    const QString* texts[] = {&widestdate, &widestname, &widestcode};
    return index < 3 ? *texts[index] : widestfigure;
}

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

void say(const std::string& message, MessageIcon icon = MessageIcon::Warning)
{
    platform::notifier().message(platform::programtitle, message, icon);
}

bool agreed(const std::string& question)
{
    // Anything other than an explicit Yes counts as a refusal.
    return platform::notifier().ask(platform::programtitle, question, MessageIcon::Warning,
                                    platform::QuestionButtons::YesNo, Answer::Yes) == Answer::Yes;
}

// "取引明細書（1302：銘柄2 ）を確定しますか？" and its siblings, after the code's lookup.
std::string tradequestion(const std::string& code, const std::string& action)
{
    // The name comes from a global that store::currentstockselect() fills, so callers must select
    // the code just before asking, or the question would name another stock.
    return "取引明細書（" + code + "：" + store::currentcompanyname + " ）を" + action + "しますか？";
}

// Marks the empty boxes light yellow; true when any is empty.
bool emptymark(std::initializer_list<QLineEdit*> boxes)
{
    bool empty = false;
    // The loop does not stop at the first empty box, so the user sees all the gaps at once.
    for (QLineEdit* box : boxes) {
        if (box->text().isEmpty()) {
            background(box, missingcolour);
            empty = true;
        }
    }
    return empty;
}

std::string journalwritefailed()
{
    return "取引明細ファイル（" + settings::meisai_file + "）に書き込めませんでした。";
}

// The edge of the window's events: a journal that breaks the trade rules (a row without
// its partner, an amount past what money can hold) is reported, never left to end the program.
void guarded(const std::function<void()>& handler)
{
    // An exception must not travel through Qt's event dispatch. Work the handler did before
    // throwing is not undone here; handlers that need a rollback catch MoneyOverflow or the save
    // error themselves.
    try {
        handler();
    } catch (const std::exception& error) {
        say("取引明細を処理できませんでした。\n" +
                platform::usertext(error, "取引明細の行が売買の規則に合いません（決済の行がない取引など）。取引明細を直してください。"),
            MessageIcon::Error);
    }
}

float singlevalue(const QLineEdit* box)
{
    // Text that is no number counts as 0, so callers check for empty boxes first. The result is a
    // float because the journal rows are compared and filled in that type.
    return static_cast<float>(platform::parseNumber(text(box)).value_or(0));
}

}  // namespace

torihiki_Form::torihiki_Form(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("株ぽるてむ（取引明細）");
    // Only the controls are made here. The journal is read by Form_Load(), which the callers run
    // separately inside guarded() so that a bad journal is reported.
    build();
}

// ---- Layout -------------------------------------------------------------------------------

void torihiki_Form::build()
{
    // The trade and its totals scroll where the screen is too small for them (a large font,
    // a high resolution); the window's buttons stay in view below.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* trade = new QGroupBox("取引明細書");
    auto* tradelayout = new QVBoxLayout(trade);
    tradelayout->addWidget(buildbuyframe());
    tradelayout->addWidget(buildsellframe());
    auto* traderow = new QHBoxLayout;
    bmeigaracmd = new QPushButton("前銘柄");
    ameigaracmd = new QPushButton("次銘柄");
    Image1 = new QToolButton;
    Image1->setObjectName("Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Image1->setAutoRaise(true);
    traderow->addWidget(bmeigaracmd);
    traderow->addWidget(ameigaracmd);
    traderow->addStretch(1);
    traderow->addWidget(new QLabel("取引明細書の削除"));
    traderow->addWidget(Image1);
    tradelayout->addLayout(traderow);
    layout->addWidget(trade);

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildentryframe(), 3);
    lower->addWidget(buildtotals(), 2);
    layout->addLayout(lower);
    auto* window = new QVBoxLayout(this);
    QScrollArea* scroll = common::scrollingcontent(content, QStringLiteral("windowscroll"));
    window->addWidget(scroll);
    common::scrollsbeyondroom(*this, *scroll);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    helpcmd = new QPushButton("ヘルプ");
    printcmd = new QPushButton("印刷");
    cancelcmd = new QPushButton("終了");
    for (QPushButton* button : {helpcmd, printcmd, cancelcmd}) {
        buttons->addWidget(button);
    }
    window->addLayout(buttons);

    // The pointers are copied into this table, so it has to come after the build functions that
    // create the buttons. The step buttons of both frames share closingrowstep(), since a step
    // depends on the current row and not on the frame.
    const std::pair<QAbstractButton*, std::function<void()>> handlers[] = {
        {ameigaracmd, [this] { ameigaracmd_Click(); }},     {bmeigaracmd, [this] { bmeigaracmd_Click(); }},
        {kaiameisaicmd, [this] { closingrowstep(1); }},     {uriameisaicmd, [this] { closingrowstep(1); }},
        {kaibmeisaicmd, [this] { closingrowstep(-1); }},    {uribmeisaicmd, [this] { closingrowstep(-1); }},
        {kaiupdatecmd, [this] { kaiupdatecmd_Click(); }},   {uriupdatecmd, [this] { uriupdatecmd_Click(); }},
        {Image1, [this] { Image1_Click(); }},               {torihikicmd[1], [this] { torihikicmd_Click(1); }},
        {torihikicmd[0], [this] { torihikicmd_Click(0); }}, {fee_cmd, [this] { fee_cmd_Click(); }},
        {tax_cmd, [this] { tax_cmd_Click(); }},             {tax_chk, [this] { tax_chk_Click(); }},
        {printcmd, [this] { printcmd_Click(); }},           {helpcmd, [this] { helpcmd_Click(); }},
        {cancelcmd, [this] { cancelcmd_Click(); }},
    };
    for (const auto& [button, handler] : handlers) {
        // The lambda holds its own copy of the handler, because the table is local and is gone
        // when build() returns while the connection lives on.
        connect(button, &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    }

    // The boxes a user can type into, plus the cash box, which is unlocked by a double click.
    // Boxes that only display need no filter.
    for (QLineEdit* box : {kaitxt[0], kaitxt[3], kaitxt[4], uritxt[0], uritxt[3], uritxt[4], torihikitxt[0],
                           torihikitxt[1], torihikitxt[2], torihikitxt[3], moneytxt}) {
        box->installEventFilter(this);
    }
}

// Lays out boxes with their labels in columns: each column a list of box indexes.
template <std::size_t N>
static QGridLayout* columnsgrid(std::array<QLineEdit*, N>& boxes, std::array<QLabel*, N>& labels,
                                const char* const* captions, const char* name,
                                std::initializer_list<std::initializer_list<int>> columns)
{
    auto* grid = new QGridLayout;
    int column = 0;
    for (const auto& indexes : columns) {
        int line = 0;
        for (int i : indexes) {
            const auto at = static_cast<std::size_t>(i);
            labels[at] = new QLabel(captions[i]);
            labels[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Boxes the caller has already made stay editable; the missing ones become locked
            // display boxes. The buy frame makes 0, 3 and 4 first, so 1, 2, 5, 6 and 7 are created
            // here.
            if (boxes[at] == nullptr) {
                boxes[at] = displaybox(lockedcolour);
            }
            boxes[at]->setObjectName(QString("%1(%2)").arg(name).arg(i));
            labels[at]->setBuddy(boxes[at]);
            if (i == 1) {
                boxes[at]->setAlignment(Qt::AlignLeft);  // the stock's name
            }
            common::holdswhole(*boxes[at], widestinframe(i));
            // A logical column takes two grid columns, label then box: the third list, at column
            // 2, fills grid columns 4 and 5.
            grid->addWidget(labels[at], line, 2 * column);
            grid->addWidget(boxes[at], line, 2 * column + 1);
            ++line;
        }
        ++column;
    }
    return grid;
}

// The buttons are handed back through references to the members, so this must run before build()
// lists them for connection.
static QHBoxLayout* rowbuttons(QPushButton*& previous, QPushButton*& next, QPushButton*& confirm)
{
    auto* row = new QHBoxLayout;
    previous = new QPushButton("＜");
    next = new QPushButton("＞");
    confirm = new QPushButton("確定");
    row->addStretch(1);
    for (QPushButton* button : {previous, next, confirm}) {
        row->addWidget(button);
    }
    return row;
}

QWidget* torihiki_Form::buildbuyframe()
{
    static const char* const captions[] = {"売買日：", "銘柄名：", "銘柄コード：", "株価：",
                                           "株数：",   "手数料：", "消費税：",     "精算額："};
    // The three inputs must exist before columnsgrid() runs, or it would fill their places with
    // locked boxes.
    for (int i : {0, 3, 4}) {
        kaitxt[static_cast<std::size_t>(i)] = new QLineEdit;
    }
    Frame1 = new QGroupBox("取引明細（買い）");
    auto* layout = new QVBoxLayout(Frame1);
    QGridLayout* grid = columnsgrid(kaitxt, kailbl, captions, "kaitxt", {{0, 1, 2}, {3, 4}, {5, 6}, {7}});
    optzeilbl = new QLabel("取引税：");
    optzeilbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    optzeitxt = displaybox(lockedcolour);
    optzeitxt->setObjectName("optzeitxt");
    // Row 2 of grid columns 4 and 5 is the free place under boxes 5 and 6, which take rows 0 and 1
    // of the third column.
    grid->addWidget(optzeilbl, 2, 4);
    grid->addWidget(optzeitxt, 2, 5);
    layout->addLayout(grid);
    layout->addLayout(rowbuttons(kaibmeisaicmd, kaiameisaicmd, kaiupdatecmd));
    return Frame1;
}

QWidget* torihiki_Form::buildsellframe()
{
    static const char* const captions[] = {"売買日：", "銘柄名：", "銘柄コード：", "株価：",     "株数：",
                                           "手数料：", "消費税：", "取引税：",     "譲渡税：",   "評価額：",
                                           "評価損益：", "銘柄損益：", "損益率："};
    // As in the buy frame, the date, price and share boxes are created first so that they stay
    // editable.
    for (int i : {0, 3, 4}) {
        uritxt[static_cast<std::size_t>(i)] = new QLineEdit;
    }
    Frame2 = new QGroupBox("取引明細（売り）");
    auto* layout = new QVBoxLayout(Frame2);
    layout->addLayout(
        columnsgrid(uritxt, urilbl, captions, "uritxt", {{0, 1, 2}, {3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
    layout->addLayout(rowbuttons(uribmeisaicmd, uriameisaicmd, uriupdatecmd));
    return Frame2;
}

QWidget* torihiki_Form::buildentryframe()
{
    auto* frame = new QGroupBox("新規取引");
    frame->setObjectName("torihikifra");
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {" 売買日：", "銘柄コード：", "株価：", "株数："};
    for (std::size_t i = 0; i < torihikitxt.size(); ++i) {
        torihikitxt[i] = new QLineEdit;
        torihikitxt[i]->setObjectName(QString("torihikitxt(%1)").arg(i));
        if (i == 1) {
            common::codeboxset(*torihikitxt[i]);
        }
        auto* label = new QLabel(captions[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(torihikitxt[i]);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(torihikitxt[i], static_cast<int>(i), 1);
    }
    grid->addWidget(new QLabel("銘柄名："), 0, 2, Qt::AlignRight);
    meigaralbl = new QLabel;
    meigaralbl->setMinimumWidth(140);
    grid->addWidget(meigaralbl, 0, 3);
    grid->addWidget(new QLabel("取引種別："), 1, 2, Qt::AlignRight);
    torihikiCombo = new QComboBox;
    // The item's position is stored as the entry's kindindex: 0 is a cash buy, 1 a margin buy and
    // 2 a margin sale. tradeadd() and the option check compare against these numbers, so the order
    // must not change.
    torihikiCombo->addItems({"買い（現物）", "買い（信用）", "売り（信用）"});
    // No kind is preselected; torihikicmd_Click() refuses an index below 0, which makes the user
    // choose one.
    torihikiCombo->setCurrentIndex(-1);
    grid->addWidget(torihikiCombo, 1, 3);
    tax_chk = new QCheckBox("売買時の課税、手数料で計算");
    // Form_Load() copies this state into tradetimesettings, so the initial tick also decides the
    // setting that a newly opened window applies.
    tax_chk->setChecked(true);
    grid->addWidget(tax_chk, 2, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    fee_cmd = new QPushButton("手数料...");
    tax_cmd = new QPushButton("税率...");
    // The index is the argument of torihikicmd_Click(): 1 enters the trade and 0 clears the form.
    torihikicmd[1] = new QPushButton("ＯＫ");
    torihikicmd[0] = new QPushButton("キャンセル");
    for (QPushButton* button : {fee_cmd, tax_cmd, torihikicmd[1], torihikicmd[0]}) {
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 4, 0, 1, 4);
    return frame;
}

QWidget* torihiki_Form::buildtotals()
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    tesuuryoutxt = displaybox(totalscolour);
    zeikintxt = displaybox(totalscolour);
    hyoukatxt[1] = displaybox(totalscolour);
    hyoukatxt[0] = displaybox(totalscolour);
    // Starts locked like the other totals; moneytxt_DblClick() opens it for editing.
    moneytxt = displaybox(totalscolour);
    moneytxt->setObjectName("moneytxt");
    const std::pair<const char*, QLineEdit*> rows[] = {{"全手数料：", tesuuryoutxt},
                                                        {"全税金：", zeikintxt},
                                                        {"全評価損益：", hyoukatxt[1]},
                                                        {"全評価額：", hyoukatxt[0]},
                                                        {"全現金：", moneytxt}};
    int line = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        grid->addWidget(label, line, 0, Qt::AlignRight);
        grid->addWidget(box, line, 1);
        ++line;
    }
    return panel;
}

torihiki_Form::FrameControls torihiki_Form::buyframe() const
{
    // Filled by position, so the order must follow the fields of FrameControls. The two null
    // entries stand for the transfer tax box and its label, which this frame lacks; frameshow()
    // tests for that.
    return {kaitxt[0], kaitxt[1], kaitxt[2],  kaitxt[3],     kaitxt[4],     kaitxt[5],     kaitxt[6],   optzeitxt,
            optzeilbl, nullptr,   nullptr,    kaitxt[7],     kaibmeisaicmd, kaiameisaicmd, kaiupdatecmd};
}

torihiki_Form::FrameControls torihiki_Form::sellframe() const
{
    // The same positions as in buyframe(), with the transfer tax box and label present.
    return {uritxt[0], uritxt[1], uritxt[2],  uritxt[3],     uritxt[4],     uritxt[5],     uritxt[6],   uritxt[7],
            urilbl[7], uritxt[8], urilbl[8],  uritxt[9],     uribmeisaicmd, uriameisaicmd, uriupdatecmd};
}

// ---- Showing ------------------------------------------------------------------------------

void torihiki_Form::Form_Load()
{
    platform::Hourglass hourglass;
    platform::heldpass(this, "取引記録");
    // Set before any row is drawn, so the first display already goes by the check box.
    tradetimesettings = tax_chk->isChecked() ? 1 : 0;
    // A journal already in memory is used as it stands; the file is read only when there are no
    // rows.
    if (tradejournalcount == 0) {
        store::tradejournalload();
    }
    // Still no rows after loading, so there is nothing to browse. The window stays open for
    // entering a first trade.
    if (tradejournalcount == 0) {
        browsingdisable();
        return;
    }
    tradeshow(1);
}

// Nothing here needs undoing by hand: drawing a row sets these buttons again through frameshow()
// and traderecordshow().
void torihiki_Form::browsingdisable()
{
    for (QPushButton* button : {kaibmeisaicmd, kaiameisaicmd, kaiupdatecmd, uribmeisaicmd, uriameisaicmd,
                                uriupdatecmd, ameigaracmd, bmeigaracmd}) {
        button->setEnabled(false);
    }
}

// The trade's opening row and its last closing row.
void torihiki_Form::tradeshow(int openingrow)
{
    traderecordshow(openingrow);
    // The partner of the opening row is its first closing row, and the opening row's localno leads
    // to the last one. With opening row 1, partner 2 and localno 3, the row shown is 3 + 2 - 1 =
    // 4.
    traderecordshow(tradejournal[openingrow].localno + tradepartnerfind(openingrow) - 1);
    currenttraderow = static_cast<std::int16_t>(openingrow);
}

// Draws one row in the frame it belongs to and keeps its amount in settlement_ (buy frame) or
// valuation_ (sell frame). cashbook() callers read those members afterwards, so a row has to be
// shown before its cash is booked.
void torihiki_Form::traderecordshow(int row)
{
    moneytxt->setText(number(store::cashbalance));
    const TradeRowView view = traderowview(row);
    frameshow(view.buyframe ? buyframe() : sellframe(), view);
    (view.buyframe ? settlement_ : valuation_) = view.amount;
    // Only a closing row moves currentlocalno. Showing the opening row first and a closing row
    // second therefore leaves the sum currenttraderow + currentlocalno on the closing row.
    if (!view.opening) {
        currentlocalno = tradejournal[row].localno;
    }
    bmeigaracmd->setEnabled(view.previoustrade);
    ameigaracmd->setEnabled(view.nexttrade);
    // Without a result the totals on screen stay as they are.
    if (const std::optional<JournalTotals> totals = journaltotals(row, view.amount)) {
        totalsshow(*totals);
    }
}

void torihiki_Form::frameshow(const FrameControls& frame, const TradeRowView& view)
{
    frame.date->setText(QString::fromStdString(view.date));
    frame.name->setText(QString::fromStdString(view.name));
    frame.code->setText(QString::fromStdString(view.code));
    frame.price->setText(QString::fromStdString(view.price));
    frame.shares->setText(QString::fromStdString(view.shares));
    frame.commission->setText(number(view.commission));
    frame.consumption->setText(number(view.consumptiontax));
    frame.transaction->setText(number(view.transactiontax));
    frame.transaction->setVisible(view.transactiontaxshown);
    frame.transactionlabel->setVisible(view.transactiontaxshown);
    // The buy frame has no transfer tax box, so both pointers are null there; the label is set
    // whenever the box is.
    if (frame.transfer != nullptr) {
        frame.transfer->setText(number(view.transfertax));
        frame.transfer->setVisible(view.transfertaxshown);
        frame.transferlabel->setVisible(view.transfertaxshown);
    }
    frame.amount->setText(number(view.amount));
    const common::ColourPair entrycolour = view.entry == EntryBoxes::locked        ? lockedcolour
                               : view.entry == EntryBoxes::provisional ? provisionalcolour
                                                                       : windowcolour();
    // Lock and colour are set together on each drawing, which also removes a yellow mark left by
    // an earlier refusal.
    for (QLineEdit* box : {frame.date, frame.price, frame.shares}) {
        lock(box, view.entry == EntryBoxes::locked);
        background(box, entrycolour);
    }
    frame.previous->setEnabled(view.previousrow);
    frame.next->setEnabled(view.nextrow);
    frame.confirm->setEnabled(view.confirm);
}

void torihiki_Form::totalsshow(const JournalTotals& totals)
{
    hyoukatxt[0]->setText(number(totals.openvalue));
    hyoukatxt[1]->setText(number(totals.totalgain));
    tesuuryoutxt->setText(number(totals.totalcommission));
    zeikintxt->setText(number(totals.totaltax));
    uritxt[10]->setText(number(totals.valuationgain));
    // gainrate is read without a test of its own, so it has to be present whenever tradegain is.
    if (totals.tradegain) {
        uritxt[11]->setText(number(*totals.tradegain));
        uritxt[12]->setText(QString::fromStdString(platform::formatNumber(*totals.gainrate)));
    }
}

// ---- Browsing -----------------------------------------------------------------------------

void torihiki_Form::ameigaracmd_Click() { tradeshow(tradegroupstep(currenttraderow, 1)); }

// currenttraderow names an opening row, and tradeshow() expects one back. The button is enabled
// only when the shown row's view reports an earlier trade.
void torihiki_Form::bmeigaracmd_Click() { tradeshow(tradegroupstep(currenttraderow, -1)); }

// With currenttraderow 1 and currentlocalno 2, row 3 is on show and a step of 1 draws row 4. There
// is no range check here: the step buttons are enabled by the view's previousrow and nextrow
// flags. traderecordshow() then updates currentlocalno.
void torihiki_Form::closingrowstep(int step) { traderecordshow(currenttraderow + currentlocalno + step); }

// ---- Editing rules of the boxes --------------------------------------------------------------

bool torihiki_Form::eventFilter(QObject* watched, QEvent* event)
{
    // Stays false if boxevent() throws, so after the message the event still gets its normal
    // treatment.
    bool handled = false;
    guarded([&] { handled = boxevent(watched, event); });
    return handled || QDialog::eventFilter(watched, event);
}

bool torihiki_Form::boxevent(QObject* watched, QEvent* event)
{
    // Null for a watched object that is not a line edit, and then none of the branches applies.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == moneytxt) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            moneytxt_DblClick();
        } else if (common::boxleft(*event)) {
            moneytxt_LostFocus();
        }
    } else if (box != nullptr) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter checks the text as leaving the box does. The key is not consumed, so it goes
            // on to the box, and the same text may be checked again when the focus moves.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                boxleave(box);
            }
        } else if (common::boxleft(*event)) {
            boxleave(box);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            boxdoubleclick(box);
            // Consumed, so the line edit does not apply its own double-click selection after the
            // picker has set the text.
            return true;
        }
    }
    return false;
}

namespace {

bool isdatebox(const QLineEdit* box, const QLineEdit* buy, const QLineEdit* sell, const QLineEdit* entry)
{
    return box == buy || box == sell || box == entry;
}

void datewrite(QLineEdit* box, const std::string& typed)
{
    // A readable date is rewritten in the standard form and loses any mark; anything else empties
    // the box without a message.
    if (const std::optional<platform::DateTime> date = platform::parseDate(typed)) {
        box->setText(QString::fromStdString(platform::formatDate(*date)));
        background(box, windowcolour());
    } else {
        box->clear();
    }
}

// A text typed into a number box that is no number: emptied and marked, and said with the
// box's name.
void numberrefuse(QLineEdit* box)
{
    // Read before the box is cleared. An empty box gives no message, so a text refused on Enter is
    // not reported a second time when the emptied box is then left.
    const bool typed = !box->text().isEmpty();
    box->clear();
    if (typed) {
        background(box, missingcolour);
        say(common::numberrefused(common::boxname(*box)));
    }
}

// The entered code's name in the label when the master has it; the box emptied when not
// (the lookup has said a code the master lacks).
void codelookup(QLineEdit* box, QLabel* name)
{
    name->clear();
    const std::optional<double> typed = platform::parseNumber(text(box));
    // Empty for a text that is no number and also for a number that does not fit 32 bits; both are
    // refused in the same way.
    const std::optional<std::int32_t> code = typed ? platform::toInt32(*typed) : std::nullopt;
    if (!code) {
        numberrefuse(box);
        return;
    }
    // The lookup returns -999 for a code it does not find. On success it has also set
    // currentcompanyname, which the label then shows without its trailing blanks.
    if (store::currentstockselect(*code) != -999) {
        name->setText(QString::fromStdString(common::blanktrimright(store::currentcompanyname)));
        background(box, windowcolour());
        return;
    }
    box->clear();
}

}  // namespace

// Checks a box by its role: dates are normalised, the entry's code is looked up, and the remaining
// boxes, prices and share counts, must be numeric.
void torihiki_Form::boxleave(QLineEdit* box)
{
    if (box->isReadOnly()) {
        return;  // the frames' boxes of an opening or confirmed row
    }
    if (isdatebox(box, kaitxt[0], uritxt[0], torihikitxt[0])) {
        datewrite(box, text(box));
    } else if (box == torihikitxt[1]) {
        codelookup(box, meigaralbl);
    } else if (platform::isNumeric(text(box))) {
        background(box, windowcolour());
    } else {
        numberrefuse(box);
    }
}

void torihiki_Form::boxdoubleclick(QLineEdit* box)
{
    if (box->isReadOnly()) {
        return;
    }
    if (isdatebox(box, kaitxt[0], uritxt[0], torihikitxt[0])) {
        // Cleared before the calendar opens so that an empty value afterwards can only mean no
        // date was picked; otherwise an earlier choice would be taken again. No pick empties the
        // box.
        picking::pickeddate.clear();
        picking::calendarshow(this);
        if (picking::pickeddate.empty()) {
            box->clear();
        } else {
            datewrite(box, picking::pickeddate);
        }
    } else if (box == torihikitxt[1]) {
        const std::int32_t code = picking::meigaraselect2show(this);
        // A code of 0 means no stock was chosen, which empties the entry and its name.
        if (code == 0) {
            meigaralbl->clear();
            box->clear();
        } else {
            box->setText(QString::number(code));
            // Goes through the same lookup as a typed code, so the name and the colour are set in
            // one place.
            codelookup(box, meigaralbl);
        }
    }
}

// ---- Cash balance -------------------------------------------------------------------------

void torihiki_Form::moneytxt_DblClick()
{
    // Kept so that moneytxt_LostFocus() can tell whether the text changed and can put the old
    // amount back.
    cashbeforeedit_ = platform::toInt32(platform::parseNumber(text(moneytxt)).value_or(0)).value_or(0);
    background(moneytxt, windowcolour());
    lock(moneytxt, false);
}

void torihiki_Form::moneytxt_LostFocus()
{
    if (moneytxt->isReadOnly()) {
        return;  // not being edited
    }
    // The comparison is between texts, so an edit that leaves the same digits asks nothing.
    if (moneytxt->text() != number(cashbeforeedit_)) {
        const std::optional<double> typed = platform::parseNumber(text(moneytxt));
        const std::optional<std::int32_t> cash = typed ? platform::toInt32(*typed) : std::nullopt;
        // The question is asked only for an amount that fits 32 bits. Otherwise the old amount
        // returns and the refusal is reported below.
        const bool change =
            cash && platform::notifier().ask(platform::programtitle, "現金の金額が変更されています。\n変更しますか？",
                                             MessageIcon::Information, platform::QuestionButtons::YesNo,
                                             Answer::No) == Answer::Yes;
        if (change) {
            // Only the balance in memory changes here; nothing is written to a file at this point.
            store::cashbalance = *cash;
        } else {
            moneytxt->setText(number(cashbeforeedit_));
        }
        if (!cash) {
            say(common::numberrefused(common::boxname(*moneytxt)));
        }
    }
    // Runs whether the amount was changed, refused or left alone, so editing needs a new double
    // click.
    lock(moneytxt, true);
    background(moneytxt, totalscolour);
}

// ---- Entering a trade ---------------------------------------------------------------------

void torihiki_Form::entryclear()
{
    // Repainting as well as clearing removes the marks that emptymark() may have set.
    for (QLineEdit* box : torihikitxt) {
        box->clear();
        background(box, windowcolour());
    }
    torihikiCombo->setCurrentIndex(-1);
    meigaralbl->clear();
}

void torihiki_Form::torihikicmd_Click(int index)
{
    if (index == 0) {
        entryclear();
        return;
    }
    // Evaluated on its own line and not inside the condition, so that the empty boxes are marked
    // even when the kind is also missing.
    const bool empty = emptymark({torihikitxt[0], torihikitxt[1], torihikitxt[2], torihikitxt[3]});
    if (empty || torihikiCombo->currentIndex() < 0) {
        say("取引データが入力されていません。");
        if (torihikiCombo->currentIndex() < 0) {
            torihikiCombo->setFocus();
        }
        return;
    }
    TradeEntry entry;
    entry.date = platform::parseDate(text(torihikitxt[0])).value_or(0);
    entry.code = platform::toInt32(platform::parseNumber(text(torihikitxt[1])).value_or(0)).value_or(0);
    entry.price = singlevalue(torihikitxt[2]);
    entry.shares = singlevalue(torihikitxt[3]);
    entry.kindindex = torihikiCombo->currentIndex();
    // Selected again because browsing or another lookup may have changed the current stock since
    // the code was typed, and tradequestion() reads its name.
    store::currentstockselect(entry.code);
    if (!agreed(tradequestion(text(torihikitxt[1]), "追加"))) {
        entryclear();
        return;
    }
    // Options are taken only as a cash buy, index 0; a margin kind is refused before the journal
    // is touched.
    if (entry.code == optioncode && entry.kindindex != 0) {
        say("オプション取引は買い（現物）を選択して下さい。");
        entryclear();
        return;
    }
    // tradeadd() has already reported its failure and restored the journal.
    if (!tradeadd(entry)) {
        return;
    }
    // Stores the cash the new trade booked.
    if (journalwriteback(journalsnapshot())) {
        // The reload replaced the rows, so the new trade's opening row and then its closing row
        // are drawn again.
        traderecordshow(tradejournalcount - 1);
        traderecordshow(tradejournalcount);
    }
}

bool torihiki_Form::tradeadd(const TradeEntry& entry)
{
    // Taken before the append, so that either failure below can return to the journal without the
    // new trade.
    const JournalSnapshot before = journalsnapshot();
    if (!tradeappend(entry)) {
        say(journalfullmessage);
        return false;
    }
    if (!journalwriteback(before)) {
        return false;
    }
    try {
        // A new trade occupies the last two rows, opening then closing. Drawing both refreshes
        // settlement_ and valuation_, which the booking reads next.
        traderecordshow(tradejournalcount - 1);
        traderecordshow(tradejournalcount);
        const bool sale = entry.kindindex == 2;
        // A margin sale brings its valuation_ in, while both kinds of buy take settlement_ out.
        cashbook(sale ? valuation_ : -settlement_);
    } catch (const MoneyOverflow&) {
        // The new rows are already in the file at this point, so the restored journal must be
        // written back too, hence true.
        changerefuse(before, amounttoolargemessage, true);
        return false;
    }
    // Makes the new trade current: in a journal grown from 4 to 6 rows, the partner of row 6 is
    // row 5.
    currenttraderow = static_cast<std::int16_t>(tradepartnerfind(tradejournalcount));
    entryclear();
    return true;
}

void torihiki_Form::cashbook(std::int64_t amount)
{
    const std::optional<std::int32_t> after = cashafterbooking(amount);
    if (!after) {
        // Thrown before cashbalance is touched, so the balance keeps its old value when the result
        // does not fit.
        throw MoneyOverflow();
    }
    store::cashbalance = *after;
    moneytxt->setText(number(store::cashbalance));
}

// ---- Confirming a closing row -----------------------------------------------------------------

void torihiki_Form::kaiupdatecmd_Click() { rowconfirm(buyframe(), true); }

// The flag decides which amount is booked and, in a buy-back, which row carries the tax method.
void torihiki_Form::uriupdatecmd_Click() { rowconfirm(sellframe(), false); }

void torihiki_Form::rowconfirm(const FrameControls& frame, bool buy)
{
    const int r = currenttraderow + currentlocalno;
    // The current row numbers are globals and may not match the present journal, so the sum is
    // checked against rows 1 to tradejournalcount.
    if (r < 1 || r > tradejournalcount) {
        return;
    }
    if (emptymark({frame.date, frame.price, frame.shares})) {
        say("データが入力されていません。");
        return;
    }
    // A copy, not a reference: the row is overwritten below, and its original share count is
    // needed for the remainder.
    const store::tradejournalrecord row = tradejournal[r];
    store::currentstockselect(row.stockcode);
    if (!agreed(tradequestion(std::to_string(row.stockcode), "確定"))) {
        return;
    }
    const bool option = row.stockcode == optioncode;
    bool provisional = false;
    // Used as it stands for an option. For a stock, the answer to the question below replaces it,
    // with 0 and 1 numbered like the options of tax_Form.
    std::int16_t method = settings::taxsettings.capitalgain_tax;
    if (option) {
        provisional = agreed("仮確定ですか？");
    } else {
        method = agreed("キャピタルゲイン課税は、源泉分離課税を選択しますか？\nはい　：源泉分離課税\nいいえ：申告分離課税") ? 0 : 1;
    }
    const float shares = singlevalue(frame.shares);
    if (shares > row.shares) {
        say("株数が多すぎます。");
        background(frame.shares, missingcolour);
        frame.shares->clear();
        return;
    }
    const bool part = shares < row.shares;
    // A part confirmation adds a row, so the space is checked here, before anything has been
    // changed.
    if (part && !journalrowfree()) {
        say(journalfullmessage);
        return;
    }
    const float price = singlevalue(frame.price);
    // Taken after the last question and check, so the paths that return earlier have nothing to
    // undo.
    const JournalSnapshot before = journalsnapshot();
    try {
        // A provisional row gets its price and shares but books no cash.
        if (provisional) {
            traderowprovisionalset(r, price, shares);
            traderecordshow(r);
        } else {
            if (!option && buy) {
                // The tax concerns the margin sale that this buy-back closes.
                tradejournal[tradepartnerfind(r)].taxmethod = method;
            }
            const platform::DateTime date = platform::parseDate(text(frame.date)).value_or(0);
            traderowconfirmset(r, date, price, shares, method);
            // Must come before the booking: drawing the confirmed row recalculates the amount that
            // cashbook() receives.
            traderecordshow(r);
            cashbook(buy ? -settlement_ : valuation_);
        }
    } catch (const MoneyOverflow&) {
        // Nothing has been saved yet, so restoring memory is enough, hence false.
        changerefuse(before, amounttoolargemessage, false);
        return;
    }
    if (part) {
        // The unconfirmed shares move to a new row directly after this one: confirming 400 of 1000
        // leaves 600 for row r + 1.
        traderowsplit(r, row.shares - shares);
        traderecordshow(r + 1);
    }
    if (!journalwriteback(before)) {
        return;
    }
    if (!option && buy) {
        // The sale's tax method was changed above, so the sell frame is drawn again from its
        // partner row.
        traderecordshow(tradepartnerfind(r));
    } else if (part && !buy) {
        // Drawing the remainder updated currentlocalno, so the sum is worked out afresh here and
        // not taken from r.
        traderecordshow(currenttraderow + currentlocalno);
    }
}

// ---- Deleting a trade ---------------------------------------------------------------------

void torihiki_Form::Image1_Click()
{
    const int r = currenttraderow + currentlocalno;
    if (tradejournalcount == 0 || r < 1 || r > tradejournalcount) {
        return;
    }
    const std::int32_t code = tradejournal[r].stockcode;
    store::currentstockselect(code);
    if (!agreed(tradequestion(std::to_string(code), "削除"))) {
        return;
    }
    const JournalSnapshot before = journalsnapshot();
    // A result of 0 means no rows are left. The window then closes, since there is nothing more to
    // show.
    if (tradedelete(r) == 0) {
        if (journalwriteback(before)) {
            say("すべての取引明細を削除しました。");
            reject();
        }
        return;
    }
    if (journalwriteback(before)) {
        // Deleting shifts the row numbers, so the display starts again from the first trade.
        tradeshow(1);
    }
}

// ---- Writing the journal ----------------------------------------------------------------------

bool torihiki_Form::journalwriteback(const JournalSnapshot& before)
{
    try {
        store::tradejournalsave();
    } catch (const std::exception&) {
        changerefuse(before, journalwritefailed(), false);
        return false;
    }
    store::tradejournalload();
    return true;
}

// Puts the snapshot back before the message appears. Pass true for stored when the refused change
// has already reached the file, so that the file is rewritten as well.
void torihiki_Form::changerefuse(const JournalSnapshot& before, const std::string& message, bool stored)
{
    journalrestore(before);
    if (stored) {
        // journalsave() only reports an error. journalwriteback() would call this function again
        // if the save failed.
        journalsave();
        store::tradejournalload();
    }
    say(message);
    // The restored journal may have no rows, for instance when the first trade was refused.
    if (currenttraderow >= 1 && currenttraderow <= tradejournalcount) {
        tradeshow(currenttraderow);
    }
}

void torihiki_Form::journalsave()
{
    try {
        store::tradejournalsave();
    } catch (const std::exception&) {
        say(journalwritefailed());
    }
}

// Accepting, rejecting and closing the window all end here in Qt, so the journal and an edited
// cash balance are saved however the window is closed. A failed save is reported and does not keep
// the window open.
void torihiki_Form::done(int result)
{
    journalsave();
    QDialog::done(result);
    if (QWidget* owner = parentWidget()) {
        owner->activateWindow();
    }
}

// ---- Other buttons ------------------------------------------------------------------------

void torihiki_Form::fee_cmd_Click()
{
    fee_Form form(this);
    form.exec();
    // Redrawn whatever way the dialog was closed, without looking at the result of exec().
    shownrowredraw();
}

void torihiki_Form::tax_cmd_Click()
{
    tax_Form form(this);
    form.exec();
    // tax_Form applies rates as they are edited, so the shown amounts may have changed even after
    // its cancel button.
    shownrowredraw();
}

// The row on show is drawn again with the fees and taxes as they now stand. The current row
// outlives the window, so it may name a row of a journal since emptied: nothing is on show then.
void torihiki_Form::shownrowredraw()
{
    const int row = currenttraderow + currentlocalno;
    if (row >= 1 && row <= tradejournalcount) {
        traderecordshow(row);
    }
}

void torihiki_Form::tax_chk_Click() { tradetimesettings = tax_chk->isChecked() ? 1 : 0; }

void torihiki_Form::printcmd_Click() { say("印刷機能は、中止しました。"); }

void torihiki_Form::helpcmd_Click()
{
    if (const auto& help = picking::pickinghooks().help) {
        help(journalhelpcontext);
    }
}

void torihiki_Form::cancelcmd_Click() { reject(); }

void torihikishow(QWidget* parent)
{
    torihiki_Form form(parent);
    // A failed load is reported and the window still opens.
    guarded([&form] { form.Form_Load(); });
    form.exec();
}

// Runs the load without showing the window. What remains afterwards is the global state: the
// journal, the current row numbers and tradetimesettings. The dialog is never executed, so done()
// does not run and nothing is saved on the way out.
void torihikiload(QWidget* parent)
{
    torihiki_Form form(parent);
    guarded([&form] { form.Form_Load(); });
}

}  // namespace qarn::trades
