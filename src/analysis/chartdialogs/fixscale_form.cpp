/*
 * Edits the charts' fixed price scale in the global settings and saves them as one registry group.
 * The constructor builds the widgets and loads them from the settings; from then on the option
 * buttons just enable or grey the fields, and the values are copied back when ok_Command_Click
 * accepts them. The price and check boxes are watched through eventFilter, which turns raw Qt
 * events into calls of the handlers. The minute option goes round this path: its handler writes
 * the settings directly, so cancelling does not undo it, and minuteoptionshow brings its widgets
 * in line.
 */
#include "analysis/chartdialogs/fixscale_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/number_helpers.h"
#include "common/qt_box_leave.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::analysis {

namespace {

constexpr int fixscalehelpcontext = 800600;
constexpr std::int16_t fixedscalegroup = 13;
// On is stored as -1; the tests in this dialog ask for nonzero, so any other nonzero value counts
// as on too.
constexpr std::int16_t flagon = -1;
// Index of the minute chart in chartbytes and fix_chart_Check, and its row in the grid; the gap
// ratio takes the row below, 5.
constexpr int minutecheck = 4;
// Colour 9 of the 16-colour palette: the minute option's caption while it is on.
const QColor lightblue(0, 0, 255);

// The chart kinds' bytes in the order of the check boxes.
std::array<std::uint8_t*, 5> chartbytes()
{
    // The pointers lead to the live settings, so a write through one changes the setting itself.
    // The order has to match the captions in kinds: a swap would load and save the flag of the
    // wrong chart.
    return {&settings::FixKabukaChart, &settings::FixKabukaChart2, &settings::FixKabukaWChart,
            &settings::FixKabukaMChart, &settings::FixKabukaTChart};
}

// A price box's number; a text that is no number counts as 0, as the box shows it once left.
double pricebox(const QLineEdit& box)
{
    return platform::parseNumber(box.text().toStdString()).value_or(0);
}

QString numbertext(double value) { return QString::fromStdString(platform::formatNumber(value)); }

}  // namespace

fixscale_Form::fixscale_Form(std::function<void(int)> help, std::function<void()> redraw,
                             QWidget* parent)
    : QDialog(parent), help_(std::move(help)), redraw_(std::move(redraw))
{
    setWindowTitle("株ぽるてむ（チャート表示株価目盛りの設定）");
    auto* layout = new QVBoxLayout(this);
    const char* options[] = {"可変株価目盛り", "固定株価目盛り"};
    auto* optionrow = new QHBoxLayout;
    for (std::size_t i = 0; i < fixkabukascale_Option.size(); ++i) {
        fixkabukascale_Option[i] = new QRadioButton(options[i]);
        fixkabukascale_Option[i]->setObjectName(QString("fixkabukascale_Option(%1)").arg(i));
        optionrow->addWidget(fixkabukascale_Option[i]);
        // setChecked does not emit clicked, so Form_Load has to call the handler itself.
        connect(fixkabukascale_Option[i], &QRadioButton::clicked, this,
                [this, i] { fixkabukascale_Option_Click(static_cast<int>(i)); });
    }
    layout->addLayout(optionrow);

    auto* prices = new QGridLayout;
    const char* pricecaptions[] = {"最大株価目盛り：", "最小株価目盛り："};
    for (std::size_t i = 0; i < fixkabuka_Text.size(); ++i) {
        fixkabuka_Text[i] = new QLineEdit;
        fixkabuka_Text[i]->setObjectName(QString("fixkabuka_Text(%1)").arg(i));
        fixkabuka_Text[i]->setAlignment(Qt::AlignRight);
        fixkabuka_Text[i]->installEventFilter(this);
        auto* caption = new QLabel(pricecaptions[i]);
        caption->setBuddy(fixkabuka_Text[i]);
        prices->addWidget(caption, static_cast<int>(i), 0, Qt::AlignRight);
        prices->addWidget(fixkabuka_Text[i], static_cast<int>(i), 1);
    }
    layout->addLayout(prices);

    auto* frame = new QGroupBox("固定株価目盛りチャート");
    auto* checks = new QGridLayout(frame);
    const char* kinds[] = {"日足チャート", "日足チャート２", "週足チャート", "月足チャート", "分足チャート"};
    for (std::size_t i = 0; i < fix_chart_Check.size(); ++i) {
        fix_chart_Check[i] = new QCheckBox(kinds[i]);
        fix_chart_Check[i]->setObjectName(QString("fix_chart_Check(%1)").arg(i));
        fix_chart_Check[i]->installEventFilter(this);
        // Each box spans four columns, so that the gap row below can put its "+", number and "-"
        // in columns 1 to 3.
        checks->addWidget(fix_chart_Check[i], static_cast<int>(i), 0, 1, 4);
    }
    // The gap ratio of the minute option, shown only while the option is on.
    gaplabels_ = {new QLabel("+"), new QLabel("-")};
    fixhightlowgap_Text = new QLineEdit;
    fixhightlowgap_Text->setObjectName("fixhightlowgap_Text");
    fixhightlowgap_Text->setReadOnly(true);
    fixhightlowgap_Text->setAlignment(Qt::AlignRight);
    // Six digits' width: the longest 16-bit ratio, -32768, has six characters.
    fixhightlowgap_Text->setMaximumWidth(fontMetrics().horizontalAdvance("000000"));
    checks->addWidget(gaplabels_[0], minutecheck + 1, 1);
    checks->addWidget(fixhightlowgap_Text, minutecheck + 1, 2);
    checks->addWidget(gaplabels_[1], minutecheck + 1, 3);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    ok_Command = new QPushButton("ＯＫ");
    end_Command = new QPushButton("ｷｬﾝｾﾙ");
    help_Command = new QPushButton("ヘルプ");
    for (QPushButton* button : {ok_Command, end_Command, help_Command}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(ok_Command, &QPushButton::clicked, this, [this] { ok_Command_Click(); });
    connect(end_Command, &QPushButton::clicked, this, [this] { end_Command_Click(); });
    connect(help_Command, &QPushButton::clicked, this, [this] { help_Command_Click(); });
    // Comes last, since loading touches the option buttons, price boxes, check boxes and gap
    // labels, which must all exist by then.
    Form_Load();
}

void fixscale_Form::Form_Load()
{
    // Folds the stored flag into a button index: -1 gives 1, the fixed scale, and 0 gives the
    // variable one.
    const int fixed = settings::FixKabukaScale != 0 ? 1 : 0;
    fixkabukascale_Option[static_cast<std::size_t>(fixed)]->setChecked(true);
    fixkabukascale_Option_Click(fixed);
    fixkabuka_Text[0]->setText(numbertext(settings::FixKabukaTakane));
    fixkabuka_Text[1]->setText(numbertext(settings::FixKabukaYasune));
    const auto bytes = chartbytes();
    for (std::size_t i = 0; i < fix_chart_Check.size(); ++i) {
        fix_chart_Check[i]->setChecked(*bytes[i] != 0);
    }
    minuteoptionshow();
}

// Greys the price boxes, gap labels and check boxes while the scale is variable (index 0) and
// changes no setting. Their contents stay, so switching back to fixed shows what was entered
// before.
void fixscale_Form::fixkabukascale_Option_Click(int index)
{
    const bool fixed = index == 1;
    for (QWidget* control : {static_cast<QWidget*>(fixkabuka_Text[0]), static_cast<QWidget*>(fixkabuka_Text[1]),
                             static_cast<QWidget*>(gaplabels_[0]), static_cast<QWidget*>(gaplabels_[1])}) {
        control->setEnabled(fixed);
    }
    for (QCheckBox* check : fix_chart_Check) {
        check->setEnabled(fixed);
    }
}

// Checks a price box when it is left. Nothing is stored here: a good value waits in the box for
// ok_Command_Click, while "abc" or "-5" gives way to the price in the settings.
void fixscale_Form::fixkabuka_Text_LostFocus(int index)
{
    QLineEdit* box = fixkabuka_Text.at(static_cast<std::size_t>(index));
    const std::optional<double> value = platform::parseNumber(box->text().toStdString());
    if (!value || *value < 0) {
        // Said with the box's name; the stored price shows again.
        box->setText(numbertext(index == 0 ? settings::FixKabukaTakane : settings::FixKabukaYasune));
        // The text is put right before the message opens, because a dialog takes the focus and may
        // make the box report being left again.
        platform::notifier().message(platform::programtitle, common::numberrefused(common::boxname(*box)),
                                     platform::MessageIcon::Warning);
    }
}

// Asks for the gap ratio; the answer also decides whether the option is on. A number such as 5 is
// stored and sets the flag to -1. Cancelling, "abc" or 40000 sets the flag to 0 and keeps the
// earlier ratio, which the next prompt offers again.
void fixscale_Form::fix_chart_Check_MouseDown(int index, Qt::MouseButton button,
                                             Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    if (index != minutecheck || button != Qt::RightButton || (shift & both) != both) {
        return;
    }
    const std::optional<std::string> answer = platform::notifier().inputBox(
        platform::programtitle,
        "現在株価で目盛りを固定する場合、株価の上下に設けるギャップ比率を指定してください。",
        std::to_string(settings::FixKabuScaleHightLowGap));
    const std::optional<double> number = answer ? platform::parseNumber(*answer) : std::nullopt;
    // A ratio beyond the 16-bit range is no usable answer either.
    const std::optional<std::int16_t> ratio = number ? platform::toInt16(*number) : std::nullopt;
    if (ratio) {
        settings::FixKabuScaleHightLowGap = *ratio;
        settings::FixKabuScaleHightLowCheck = flagon;
    } else {
        settings::FixKabuScaleHightLowCheck = 0;
    }
    minuteoptionshow();
}

void fixscale_Form::minuteoptionshow()
{
    const bool on = settings::FixKabuScaleHightLowCheck != 0;
    QCheckBox* minute = fix_chart_Check[minutecheck];
    minute->setText(on ? "分足チャート（現在株価で固定）" : "分足チャート");
    // Light blue while usable; a disabled box keeps the system's grey.
    QPalette palette;
    // While the option is off, the untouched default palette goes to the box and takes away a blue
    // set earlier.
    if (on) {
        const QColor shown = common::statecolour(lightblue, *minute);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, shown);
            palette.setColor(group, QPalette::ButtonText, shown);
        }
    }
    minute->setPalette(palette);
    fixhightlowgap_Text->setText(QString::number(settings::FixKabuScaleHightLowGap));
    for (QWidget* control : {static_cast<QWidget*>(fixhightlowgap_Text), static_cast<QWidget*>(gaplabels_[0]),
                             static_cast<QWidget*>(gaplabels_[1])}) {
        control->setVisible(on);
    }
}

// Stores the form and closes it. With the variable scale just the scale flag changes, so the fixed
// prices and chart flags survive for a later switch back. With the fixed scale the prices are
// compared before anything is written: 500 against 500 is refused and the dialog stays open.
void fixscale_Form::ok_Command_Click()
{
    if (fixkabukascale_Option[0]->isChecked()) {
        settings::FixKabukaScale = 0;
    } else {
        const double highest = pricebox(*fixkabuka_Text[0]);
        const double lowest = pricebox(*fixkabuka_Text[1]);
        if (lowest >= highest) {
            platform::notifier().message(platform::programtitle,
                                         "「最大株価目盛り　＞　最小株価目盛り」になっていません。",
                                         platform::MessageIcon::Warning);
            return;
        }
        settings::FixKabukaTakane = static_cast<float>(highest);
        settings::FixKabukaYasune = static_cast<float>(lowest);
        const auto bytes = chartbytes();
        for (std::size_t i = 0; i < fix_chart_Check.size(); ++i) {
            *bytes[i] = fix_chart_Check[i]->isChecked() ? 1 : 0;
        }
        settings::FixKabukaScale = flagon;
    }
    // Comes after the settings are filled in, as the save is given no more than the group's
    // number. A failed save is reported but does not stop the rest: the new values stay in memory,
    // redraw_ still runs and the dialog closes.
    const std::string unsaved = settings::settingsreportmessage(settings::registrygroupsave(fixedscalegroup));
    if (!unsaved.empty()) {
        platform::notifier().message(platform::programtitle, unsaved, platform::MessageIcon::Warning);
    }
    if (redraw_) {
        redraw_();
    }
    accept();
}

void fixscale_Form::end_Command_Click() { reject(); }

void fixscale_Form::help_Command_Click()
{
    if (help_) {
        help_(fixscalehelpcontext);
    }
}

// Observes without consuming: after a handler has run, the event still goes to the base class and
// its answer is returned, so the boxes go on to handle their own focus changes and clicks.
// Comparing watched with the arrays supplies the index the handlers need.
bool fixscale_Form::eventFilter(QObject* watched, QEvent* event)
{
    for (std::size_t i = 0; i < fixkabuka_Text.size(); ++i) {
        if (watched == fixkabuka_Text[i] && common::boxleft(*event)) {
            fixkabuka_Text_LostFocus(static_cast<int>(i));
        }
    }
    for (std::size_t i = 0; i < fix_chart_Check.size(); ++i) {
        if (watched == fix_chart_Check[i] && event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            fix_chart_Check_MouseDown(static_cast<int>(i), press->button(), press->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::analysis
