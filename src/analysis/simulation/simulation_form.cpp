/*
 * Shows the simulation settings in a window, checks them as boxes are left, and runs the
 * simulation from them. Construction loads the saved settings into the controls and prepares
 * state_, the run state kept between runs. Command3_Click copies the controls back into the
 * settings, saves them and passes state_ to a single run or a sweep, with the window itself
 * receiving the progress. Choices without a control of their own (fill price, exit price, indices,
 * sweep values) are asked for by right clicks with Shift or Ctrl and go straight into state_.
 */
#include "analysis/simulation/simulation_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/simulation/simulation_sweep.h"
#include "common/number_helpers.h"
#include "common/qt_box_width.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/run_hold.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::analysis {

namespace {

constexpr int helpcontext = 300060;
// titleof cuts five characters off an option's caption to get the title back, so both prefixes
// must stay exactly five characters long.
const std::string buyprefix = "買い条件：";
const std::string sellprefix = "売り条件：";

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

// The sweep stays armed across loads of the window until it is disarmed.
bool sweeparmed = false;
// The start value, end value and step of the sweep, kept as typed. They live outside the window so
// that the next one opened can take them over.
std::array<std::string, 3> sweeptexts;

void warn(std::string_view text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

// Puts each answer's explanation on a line of its own below the question. Yes is the preselected
// button.
platform::Answer ask(const std::string& question, std::initializer_list<std::string> answers,
                     platform::QuestionButtons buttons)
{
    std::string text = question;
    for (const std::string& line : answers) {
        text += "\r\n" + line;
    }
    return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information, buttons,
                                    platform::Answer::Yes);
}

/// The widest stock code a box holds.
const QString stockcodewidest = QStringLiteral("9999");

/// The caption's title part, after "買い条件：" or "売り条件：".
std::string titleof(const QString& caption) { return s(caption.mid(5)); }

}  // namespace

simulation_Form::simulation_Form(std::function<void(int)> helpshow, QWidget* parent)
    : QDialog(parent),
      helpshow_(std::move(helpshow)),
      Frame1_(new QGroupBox(QStringLiteral("シミュレーション条件"), this)),
      meigaracode2_Text_(new QLineEdit(this)),
      Frame2_(new QGroupBox(QStringLiteral("売買銘柄の選択"), this)),
      jyoujyoucombo_(new QComboBox(this)),
      meigaracode_Text_(new QLineEdit(this)),
      Money_Text_(new QLineEdit(this)),
      Command3_(new QPushButton(QStringLiteral("売買検証"), this)),
      Command2_(new QPushButton(QStringLiteral("終了"), this)),
      Command1_(new QPushButton(QStringLiteral("ヘルプ"), this)),
      Label3_(new QLabel(this))
{
    setObjectName(QStringLiteral("simulation_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（売買シミュレータ）"));
    const std::pair<QWidget*, const char*> names[] = {
        {Frame1_, "Frame1"},           {meigaracode2_Text_, "meigaracode2_Text"}, {Frame2_, "Frame2"},
        {jyoujyoucombo_, "jyoujyoucombo"}, {meigaracode_Text_, "meigaracode_Text"}, {Money_Text_, "Money_Text"},
        {Command3_, "Command3"},       {Command2_, "Command2"},                   {Command1_, "Command1"},
        {Label3_, "Label3"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QLatin1String(name));
    }

    // The conditions: each side's option, its condition and two follow-up analyses.
    auto* conditions = new QGridLayout(Frame1_);
    const std::array<const char*, 4> followups = {"第二分析", "第三分析", "第二分析", "第三分析"};
    for (int k = 0; k < 6; ++k) {
        const auto at = static_cast<std::size_t>(k);
        sim_Text_[at] = new QLineEdit(Frame1_);
        sim_Text_[at]->setObjectName(common::controlname("sim_Text", k));
        sim_Text_[at]->setMinimumWidth(520);
        select_Command_[at] = new QPushButton(QStringLiteral("変更..."), Frame1_);
        select_Command_[at]->setObjectName(common::controlname("select_Command", k));
        connect(select_Command_[at], &QPushButton::clicked, this, [this, k] { select_Command_Click(k); });
        // Leaves a row free for each side's option. The boxes k = 0, 1, 2 land on rows 1, 2, 3 and
        // k = 3, 4, 5 on rows 5, 6, 7, with the options on rows 0 and 4; the dates follow on row
        // 8.
        const int row = k + k / 3;
        if (k % 3 == 0) {
            QRadioButton*& option = sim_Option_[static_cast<std::size_t>(k / 3)];
            option = new QRadioButton(Frame1_);
            option->setObjectName(common::controlname("sim_Option", k / 3));
            conditions->addWidget(option, row, 0, 1, 3);
            conditions->addWidget(sim_Text_[at], row + 1, 1);
            conditions->addWidget(select_Command_[at], row + 1, 2);
            continue;
        }
        // Numbers the follow-up captions without the main conditions: k = 1, 2, 4, 5 give 0, 1, 2,
        // 3.
        const int label = (k / 3) * 2 + k % 3 - 1;
        auto* caption = new QLabel(QLatin1String(""), Frame1_);
        caption->setText(QString::fromUtf8(followups[static_cast<std::size_t>(label)]));
        caption->setObjectName(common::controlname("Label2", label));
        conditions->addWidget(caption, row + 1, 0);
        conditions->addWidget(sim_Text_[at], row + 1, 1);
        conditions->addWidget(select_Command_[at], row + 1, 2);
    }
    auto* period = new QHBoxLayout;
    const std::array<const char*, 2> datecaptions = {"シミュレーション開始日：", "シミュレーション終了日："};
    for (int i = 0; i < 2; ++i) {
        QLineEdit*& box = simdate_Text_[static_cast<std::size_t>(i)];
        box = new QLineEdit(Frame1_);
        box->setObjectName(common::controlname("simdate_Text", i));
        common::widthwhole(*box, QStringLiteral("9999/99/99"));
        common::doubleclickaction(*box, [this, i] { pickdate(i); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { simdate_Text_LostFocus(i); });
        period->addWidget(new QLabel(QString::fromUtf8(datecaptions[static_cast<std::size_t>(i)]), Frame1_));
        period->addWidget(box);
    }
    period->addWidget(new QLabel(QStringLiteral("第二銘柄："), Frame1_));
    common::widthwhole(*meigaracode2_Text_, stockcodewidest);
    period->addWidget(meigaracode2_Text_);
    period->addStretch();
    conditions->addLayout(period, 8, 0, 1, 3);
    // Right clicks with Shift or Ctrl on the frame reach Frame1_MouseDown through this filter.
    Frame1_->installEventFilter(this);

    auto* stocks = new QGridLayout(Frame2_);
    const std::array<const char*, 2> stockcaptions = {"上場分析市場：", "個別分析銘柄："};
    for (int i = 0; i < 2; ++i) {
        QRadioButton*& option = analysis_Option_[static_cast<std::size_t>(i)];
        option = new QRadioButton(QString::fromUtf8(stockcaptions[static_cast<std::size_t>(i)]), Frame2_);
        option->setObjectName(common::controlname("analysis_Option", i));
        option->installEventFilter(this);
        stocks->addWidget(option, i, 0);
    }
    // The settings store the position in this list (sim_jyoujyou), so reordering the markets would
    // change what a saved choice means.
    for (const char* market : {"全銘柄", "プライム銘柄", "スタンダード銘柄", "グロース銘柄", "貸借銘柄", "日経２２５銘柄"}) {
        jyoujyoucombo_->addItem(QString::fromUtf8(market));
    }
    stocks->addWidget(jyoujyoucombo_, 0, 1);
    meigaracode_Text_->setMaximumWidth(70);
    stocks->addWidget(meigaracode_Text_, 1, 1);
    stocks->addWidget(new QLabel(QStringLiteral("銘柄あたりの資金："), Frame2_), 2, 0);
    common::widthwhole(*Money_Text_, QStringLiteral("2147483647"));  // a 32-bit sum of money
    stocks->addWidget(Money_Text_, 2, 1);
    stocks->setColumnStretch(2, 1);

    // The status line takes the room the buttons leave it and no more: a long result path
    // never widens the window and moves the buttons under the pointer (statusshow).
    Label3_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The shortening depends on the label's width, so the filter has to see its resizes.
    Label3_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3_, 1);
    buttons->addWidget(Command3_);
    buttons->addWidget(Command2_);
    buttons->addWidget(Command1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1_);
    layout->addWidget(Frame2_);
    layout->addLayout(buttons);
    focusorder();

    for (QLineEdit* box : {meigaracode_Text_, meigaracode2_Text_}) {
        box->installEventFilter(this);
    }
    Command3_->installEventFilter(this);
    // editingFinished comes when the focus leaves a box and also when Enter is pressed in it, so
    // these checks can run while the box still has the focus.
    connect(meigaracode_Text_, &QLineEdit::editingFinished, this, &simulation_Form::meigaracode_Text_LostFocus);
    connect(meigaracode2_Text_, &QLineEdit::editingFinished, this, &simulation_Form::meigaracode2_Text_LostFocus);
    connect(Money_Text_, &QLineEdit::editingFinished, this, &simulation_Form::Money_Text_LostFocus);
    connect(Command3_, &QPushButton::clicked, this, &simulation_Form::Command3_Click);
    // close ends in reject(), so this button is held back during a run just like the close box.
    connect(Command2_, &QPushButton::clicked, this, &QDialog::close);
    connect(Command1_, &QPushButton::clicked, this, [this] {
        if (helpshow_) {
            helpshow_(helpcontext);
        }
    });

    // Form_Load: the saved settings; the fills and the index choice as at every load.
    (void)settings::simulationiniload();
    // Needs the settings loaded just before. Setting texts from code does not emit
    // editingFinished, so no box check runs and no warning appears here.
    simulationsettingsshow();
    simulationwindowload(state_);
    // Set after simulationwindowload so that nothing it puts into the state can replace a sweep
    // armed in an earlier window.
    state_.sweepmode = sweeparmed;
    state_.sweepvalues = sweeptexts;
}

simulation_Form::~simulation_Form() = default;

// The focus moves in the order the controls are laid out and starts in the buy condition.
// Left to the order of making, it would start in the second-stock box, and leaving that
// box makes its code the chart stock.
void simulation_Form::focusorder()
{
    std::vector<QWidget*> order;
    for (int k = 0; k < 6; ++k) {
        if (k % 3 == 0) {
            order.push_back(sim_Option_[static_cast<std::size_t>(k / 3)]);
        }
        order.push_back(sim_Text_[static_cast<std::size_t>(k)]);
        order.push_back(select_Command_[static_cast<std::size_t>(k)]);
    }
    order.insert(order.end(), {simdate_Text_[0], simdate_Text_[1], meigaracode2_Text_, analysis_Option_[0],
                               jyoujyoucombo_, analysis_Option_[1], meigaracode_Text_, Money_Text_, Command3_,
                               Command2_, Command1_});
    // Qt chains the tab order pair by pair, so each control is linked to the one before it.
    for (std::size_t k = 1; k < order.size(); ++k) {
        QWidget::setTabOrder(order[k - 1], order[k]);
    }
    sim_Text_[0]->setFocus();
}

void simulation_Form::simulationsettingsshow()
{
    const settings::simulationsettingsrecord& set = settings::simulationsettings;
    sim_Option_[0]->setText(q(buyprefix + set.sim_buy_title));
    sim_Option_[1]->setText(q(sellprefix + set.sim_sale_title));
    // Any stored value other than 0 selects the sell side. The option pairs sit in different
    // frames, and Qt makes radio buttons exclusive per parent, so checking one here does not touch
    // the analysis options.
    sim_Option_[set.sim_option == 0 ? 0 : 1]->setChecked(true);
    const std::array<const std::string*, 6> texts = {&set.sim_buy_analysis,  &set.sim_buy_analysis2,
                                                     &set.sim_buy_analysis3, &set.sim_sale_analysis,
                                                     &set.sim_sale_analysis2, &set.sim_sale_analysis3};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        sim_Text_[k]->setText(q(*texts[k]));
    }
    simdate_Text_[0]->setText(q(platform::formatDate(set.sim_start_date)));
    simdate_Text_[1]->setText(q(platform::formatDate(set.sim_end_date)));
    meigaracode2_Text_->setText(QString::number(set.sim_meigaracode2));
    analysis_Option_[set.sim_analysis_option != 0 ? 1 : 0]->setChecked(true);
    jyoujyoucombo_->setCurrentIndex(set.sim_jyoujyou);
    meigaracode_Text_->setText(q(set.sim_meigaracode));
    Money_Text_->setText(QString::number(set.sim_money));
}

// Carries the controls into the settings record without warnings: a date or number that does not
// read keeps the stored value. The run takes its amount from this record, so this has to come
// before it.
void simulation_Form::simulationsettingsread()
{
    settings::simulationsettingsrecord& set = settings::simulationsettings;
    set.sim_option = sim_Option_[0]->isChecked() ? 0 : 1;
    // The titles have no box of their own; the option captions are where they are kept while the
    // window is open.
    set.sim_buy_title = titleof(sim_Option_[0]->text());
    set.sim_sale_title = titleof(sim_Option_[1]->text());
    const std::array<std::string*, 6> texts = {&set.sim_buy_analysis,  &set.sim_buy_analysis2,
                                               &set.sim_buy_analysis3, &set.sim_sale_analysis,
                                               &set.sim_sale_analysis2, &set.sim_sale_analysis3};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        *texts[k] = s(sim_Text_[k]->text());
    }
    set.sim_start_date = platform::parseDate(s(simdate_Text_[0]->text())).value_or(set.sim_start_date);
    set.sim_end_date = platform::parseDate(s(simdate_Text_[1]->text())).value_or(set.sim_end_date);
    const auto whole = [](const QLineEdit* box, std::int32_t old) {
        const auto number = platform::parseNumber(s(box->text()));
        // Text that is a number but too large for 32 bits, such as 3000000000, also falls back to
        // the old value.
        return number ? platform::toInt32(*number).value_or(old) : old;
    };
    set.sim_meigaracode2 = whole(meigaracode2_Text_, set.sim_meigaracode2);
    set.sim_money = whole(Money_Text_, set.sim_money);
    set.sim_analysis_option = analysis_Option_[0]->isChecked() ? 0 : 1;
    set.sim_jyoujyou = static_cast<std::int16_t>(jyoujyoucombo_->currentIndex());
    // Kept as text, unlike the second stock, because this box may hold the first digits of a code
    // (codeboxcheck).
    set.sim_meigaracode = s(meigaracode_Text_->text());
}

// Requires the main condition of each side, boxes 0 and 3. The follow-up analyses may stay empty.
bool simulation_Form::simulationconditioncheck()
{
    if (sim_Text_[0]->text().isEmpty()) {
        warn("買い条件の分析式を指定する必要があります。");
        return false;
    }
    if (sim_Text_[3]->text().isEmpty()) {
        warn("売り条件の分析式を指定する必要があります。");
        return false;
    }
    return true;
}

void simulation_Form::status(const std::string& text)
{
    // The text is stored even when it is not painted, so a status that arrives too soon after the
    // last one is not lost: the next resize or the end of the run shows it.
    statustext_ = text;
    if (statuspace_.due()) {
        statusshow();
    }
}

// A text wider than the label keeps its caption (up to the first "：") whole and loses the
// middle of what follows, so that both the folder's start and the file's name stay readable.
void simulation_Form::statusshow()
{
    const QString text = q(statustext_);
    const QFontMetrics metrics = Label3_->fontMetrics();
    const int room = Label3_->contentsRect().width();
    QString shown = text;
    if (metrics.horizontalAdvance(text) > room) {
        // indexOf gives -1 when there is no "：", so cut is 0, the caption part is empty and the
        // whole text is shortened in the middle.
        const qsizetype cut = text.indexOf(QStringLiteral("：")) + 1;
        const QString caption = text.left(cut);
        shown = caption + metrics.elidedText(text.mid(cut), Qt::ElideMiddle, room - metrics.horizontalAdvance(caption));
    }
    Label3_->setText(shown);
}

void simulation_Form::busy(bool running)
{
    Command3_->setEnabled(!running);
}

void simulation_Form::Command3_Click()
{
    // The window stays open while the run works, and no other run starts in its yields.
    const platform::RunHold run(this, "売買検証");
    // The conditions are tested before the settings are read and saved, so a start that is turned
    // down leaves the saved settings as they were.
    if (run.refused() || !simulationconditioncheck()) {
        return;
    }
    simulationsettingsread();
    const settings::SettingsReport saved = settings::simulationinisave();
    // Settings that could not be saved are reported but do not stop the run, which works from the
    // record in memory.
    for (const std::string& line : saved.unwritten) {
        warn(line);
    }
    busy(true);
    platform::WriteResult result = platform::WriteResult::success();
    // The hourglass and the paced notifier last only for this block, also when an exception leaves
    // it. The message further down therefore goes through the usual notifier with the normal
    // pointer.
    try {
        const platform::Hourglass hourglass;
        // The run yields at every stock; the window's events pass when a repaint is due.
        platform::PacedNotifier paced(platform::notifier());
        // Declared after paced, so the scope ends first and the notifier it installed is still
        // alive until then.
        const platform::NotifierScope scope(paced);
        const std::int32_t money = settings::simulationsettings.sim_money;
        result = state_.sweepmode ? simulationsweep(state_, money, *this) : simulationrun(state_, money, *this);
    } catch (const std::exception& error) {
        result = platform::WriteResult::failure(platform::usertext(error));
    }
    // Paints the last status text, which the pacing may have held back.
    statusshow();
    busy(false);
    // A failure with an empty reason ends without a message.
    if (!result && !result.reason().empty()) {
        platform::notifier().message(platform::programtitle,
                                     "売買シミュレーションを中断しました。\r\n" + result.reason(),
                                     platform::MessageIcon::Error);
    }
}

void simulation_Form::Command3_MouseUp()
{
    // Disarmed before asking, so cancelling the box or emptying it is the way to switch the sweep
    // off.
    sweeparmed = false;
    sweeptexts = {};
    const auto answer = platform::notifier().inputBox(
        platform::programtitle,
        "シミュレーション可変値の初期値、最終値、ステップ値を指定してください。\r\n"
        "例）初期値が５最終値が１ステップ値が－１の場合、5,1,-1",
        "1,10,1");
    if (answer && !answer->empty()) {
        const common::TextParts parts = common::textsplit(*answer, ",");
        // The parts are numbered from 1. "5,1,-1" fills the three texts with "5", "1" and "-1";
        // parts after the third are ignored, and a missing one ends the loop and leaves the
        // remaining texts empty.
        for (std::size_t k = 0; k < 3 && parts.contains(static_cast<long long>(k) + 1); ++k) {
            sweeptexts[k] = parts[static_cast<long long>(k) + 1];
        }
        // A single text that is not a number leaves the sweep off.
        sweeparmed = std::all_of(sweeptexts.begin(), sweeptexts.end(),
                                 [](const std::string& text) { return platform::isNumeric(text); });
    }
    // The open window has already copied the sweep at construction, so its state must be updated
    // as well.
    state_.sweepmode = sweeparmed;
    state_.sweepvalues = sweeptexts;
}

// Shift alone asks about the entry price and Ctrl alone about the exit price; both together or
// neither do nothing.
void simulation_Form::Frame1_MouseDown(bool shift, bool ctrl)
{
    if (shift && !ctrl) {
        const platform::Answer answer =
            ask("売買時、その日の始値で売買しますか？",
                {"はい\t：その日の始値で売買", "いいえ\t：その日の終値で売買", "キャンセル\t：次の日の始値で売買"},
                platform::QuestionButtons::YesNoCancel);
        // The two flags are never both set. Cancel clears both, which stands for the next day's
        // opening price.
        state_.fillatopen = answer == platform::Answer::Yes;
        state_.fillatclose = answer == platform::Answer::No;
    } else if (ctrl && !shift) {
        const platform::Answer answer =
            ask("反対売買時、その日の終値またはロスカット値で決済しますか？",
                {"はい\t：その日の終値またはロスカット値で決済", "いいえ\t：次の日の始値で決済"},
                platform::QuestionButtons::YesNo);
        state_.exitatclose = answer == platform::Answer::Yes;
    }
}

void simulation_Form::analysis_Option_MouseDown()
{
    const platform::Answer answer =
        ask("指数を分析の対象外にしますか？", {"はい\t：指数は分析の対象外にします。", "いいえ\t：指数も分析の対象にします。"},
            platform::QuestionButtons::YesNo);
    // The question is put the other way round from the flag: Yes leaves the indices out and so
    // sets it to false.
    state_.includeindices = answer != platform::Answer::Yes;
}

// Editing any of a side's three boxes also sets that side's title.
void simulation_Form::select_Command_Click(int index)
{
    // Boxes 0 to 2 belong to the buy side and 3 to 5 to the sell side.
    const int side = index / 3;
    QRadioButton* option = sim_Option_[static_cast<std::size_t>(side)];
    // The title and formula travel to the editor and back in globals, so they must be filled
    // before it is shown and read after it returns. If it leaves them alone, the same title and
    // formula are put back.
    simconditiontitle = titleof(option->text());
    simconditionformula = s(sim_Text_[static_cast<std::size_t>(index)]->text());
    exprmode = 5;
    checktextmakeshow(this);
    option->setText(q((side == 0 ? buyprefix : sellprefix) + simconditiontitle));
    // Carriage returns and line feeds are taken out because the box holds a single line.
    sim_Text_[static_cast<std::size_t>(index)]->setText(
        q(common::charremovelong(common::charremovelong(simconditionformula, "\r"), "\n")));
}

// Checks a stock code box when it is left and puts the stored code back if the text does not pass.
// Text that is no number brings a warning; a code that is too large or not found is replaced
// silently.
void simulation_Form::codeboxcheck(QLineEdit* box, const std::string& stored, bool prefixallowed)
{
    const std::string text = s(box->text());
    const auto number = platform::parseNumber(text);
    if (!number) {
        warn("銘柄コードを指定する必要があります。");
        box->setText(q(stored));
        return;
    }
    // A number of fewer than four characters, such as "13", is accepted as it stands and no stock
    // is looked up.
    if (prefixallowed && common::textlength(text) < 4) {
        return;
    }
    const auto code = platform::toInt32(*number);
    // The lookup is more than a test: a code that is found also becomes the current stock.
    if (!code || store::currentstockselect(*code) == -999) {
        box->setText(q(stored));
    }
}

void simulation_Form::meigaracode_Text_LostFocus()
{
    codeboxcheck(meigaracode_Text_, settings::simulationsettings.sim_meigaracode, true);
}

void simulation_Form::meigaracode2_Text_LostFocus()
{
    // No short form here: a code of any length has to be found as a stock.
    codeboxcheck(meigaracode2_Text_, std::to_string(settings::simulationsettings.sim_meigaracode2), false);
}

void simulation_Form::simdate_Text_LostFocus(int index)
{
    QLineEdit* box = simdate_Text_[static_cast<std::size_t>(index)];
    const platform::DateTime stored =
        index == 0 ? settings::simulationsettings.sim_start_date : settings::simulationsettings.sim_end_date;
    const auto date = platform::parseDate(s(box->text()));
    if (!date) {
        warn(index == 0 ? "シミュレーション開始日を指定する必要があります。"
                        : "シミュレーション終了日を指定する必要があります。");
        box->setText(q(platform::formatDate(stored)));
        return;
    }
    const auto start = platform::parseDate(s(simdate_Text_[0]->text()));
    const auto end = platform::parseDate(s(simdate_Text_[1]->text()));
    // Equal dates are refused too. When the other box does not read as a date the comparison is
    // skipped, and a refusal restores just the box being left.
    if (start && end && *end <= *start) {
        warn("シミュレーション開始日 ＜ シミュレーション終了日にする必要があります。");
        box->setText(q(platform::formatDate(stored)));
    }
}

// A refused amount is said and the stored one comes back: 0 would mean one trading unit.
void simulation_Form::Money_Text_LostFocus()
{
    const auto number = platform::parseNumber(s(Money_Text_->text()));
    // Refuses text that is no number as well as amounts outside the 32-bit range, such as
    // 2147483648.
    if (!number || !platform::toInt32(*number)) {
        Money_Text_->setText(QString::number(settings::simulationsettings.sim_money));
        warn(common::numberrefused("銘柄あたりの資金"));
    }
}

void simulation_Form::pickstock(QLineEdit* box, const std::string& stored)
{
    // Text that is no number is replaced before the search opens, so a search that returns 0 still
    // leaves a usable code in the box.
    if (!platform::isNumeric(s(box->text()))) {
        box->setText(q(stored));
    }
    if (const std::int32_t code = picking::meigaraselect2show(this); code != 0) {
        box->setText(QString::number(code));
    }
}

void simulation_Form::pickdate(int index)
{
    // Emptied first, so that an earlier pick is not taken again when the calendar sets no date.
    // The picked text goes in without a check here; the order of the two dates is tested in
    // simdate_Text_LostFocus.
    picking::pickeddate.clear();
    picking::calendarshow(this);
    if (!picking::pickeddate.empty()) {
        simdate_Text_[static_cast<std::size_t>(index)]->setText(q(picking::pickeddate));
    }
}

// The close box and Esc are refused while a run goes.
void simulation_Form::reject()
{
    // Qt routes both the close box and Esc through reject(), and a dialog that stays visible after
    // it is not closed, so doing nothing here is enough to keep the window open.
    if (!platform::runworkingin(this)) {
        QDialog::reject();
    }
}

bool simulation_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3_ && event->type() == QEvent::Resize) {
        // setText cannot start a chain of resizes, because the label's horizontal size policy
        // ignores its text. The event is then passed on.
        statusshow();
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == meigaracode_Text_) {
            pickstock(meigaracode_Text_, settings::simulationsettings.sim_meigaracode);
            // Consumed, so the double click does not also select text in the box.
            return true;
        }
        if (watched == meigaracode2_Text_) {
            pickstock(meigaracode2_Text_, std::to_string(settings::simulationsettings.sim_meigaracode2));
            return true;
        }
    }
    // Everything here is triggered when the right button is released, including the handlers named
    // MouseDown. The event is not consumed and still reaches the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const Qt::KeyboardModifiers keys = static_cast<QMouseEvent*>(event)->modifiers();
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        const bool ctrl = keys.testFlag(Qt::ControlModifier);
        if (watched == Frame1_) {
            Frame1_MouseDown(shift, ctrl);
        } else if (shift && ctrl && (watched == analysis_Option_[0] || watched == analysis_Option_[1])) {
            analysis_Option_MouseDown();
        } else if (shift && ctrl && watched == Command3_) {
            Command3_MouseUp();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::analysis
