/*
 * Shows six rates and a two-way tax method from the shared record settings::taxsettings and writes
 * edits straight back into it. The constructor builds the controls, then Form_Load fills them from
 * the record. Leaving a rate box reaches zei_Text_LostFocus through the event filter, and a click
 * on an option reaches cap_opt_Click; both change the record at once, with no working copy in the
 * dialog. Box index, caption and rate are tied together only by position, so their lists must keep
 * the same order.
 */
#include "trades/tax_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/qt_box_leave.h"
#include "picking/picking_hooks.h"
#include "common/number_helpers.h"
#include "common/qt_window_helpers.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"

namespace qarn::trades {

namespace {

constexpr int taxhelpcontext = 500030;

// The rates in the order of the boxes.
std::array<float*, 6> taxrates()
{
    // The pointers lead into the global record itself, so a write through one changes the live
    // setting. The order must match the captions in the constructor: index 2 is the option rate
    // there and here.
    settings::taxsettingsrecord& tax = settings::taxsettings;
    return {&tax.torihiki_zeiritu,       &tax.jyouto_zeiritu,  &tax.optiontorihiki_zeiritu,
            &tax.syouhi_zeiritu,         &tax.syotoku_zeiritu, &tax.jyumin_zeiritu};
}

}  // namespace

tax_Form::tax_Form(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("株ぽるてむ（税率設定）");
    auto* layout = new QVBoxLayout(this);
    struct Box {
        int frame;
        const char* caption;
    };
    // The position in this list is the index into zei_Text and taxrates(), and the number is the
    // group box the row goes into. Entry 2, for example, lands in frames[1].
    const Box boxes[] = {{0, "有価証券取引税率："}, {0, "譲渡税率："},  {1, "有価証券取引税率："},
                         {2, "消費税率："},         {2, "所得税率："}, {2, "住民税率："}};
    const char* frames[] = {"株式税率", "オプション税率", "その他税率"};
    // The three frames' boxes line up under the longest caption.
    const int captionwidth = fontMetrics().horizontalAdvance("有価証券取引税率：");
    std::array<QGridLayout*, 3> grids{};
    for (int f = 0; f < 3; ++f) {
        auto* frame = new QGroupBox(frames[f]);
        grids[static_cast<std::size_t>(f)] = new QGridLayout(frame);
        grids[static_cast<std::size_t>(f)]->setColumnMinimumWidth(0, captionwidth);
        layout->addWidget(frame);
    }
    for (std::size_t i = 0; i < zei_Text.size(); ++i) {
        QGridLayout* grid = grids[static_cast<std::size_t>(boxes[i].frame)];
        // The grid's current row count is the next free row, so boxes that share a frame stack
        // downwards in list order.
        const int line = grid->rowCount();
        zei_Text[i] = new QLineEdit;
        zei_Text[i]->setObjectName(QString("zei_Text(%1)").arg(i));
        zei_Text[i]->setAlignment(Qt::AlignRight);
        zei_Text[i]->installEventFilter(this);
        auto* caption = new QLabel(boxes[i].caption);
        caption->setBuddy(zei_Text[i]);
        grid->addWidget(caption, line, 0, Qt::AlignRight);
        grid->addWidget(zei_Text[i], line, 1);
        grid->addWidget(new QLabel("％"), line, 2);
    }
    auto* capital = new QGroupBox("キャピタル・ゲイン課税");
    auto* options = new QHBoxLayout(capital);
    const char* methods[] = {"源泉分離課税", "申告分離課税"};
    for (std::size_t i = 0; i < cap_opt.size(); ++i) {
        cap_opt[i] = new QRadioButton(methods[i]);
        cap_opt[i]->setObjectName(QString("cap_opt(%1)").arg(i));
        options->addWidget(cap_opt[i]);
        // Qt emits clicked for a user's action but not for setChecked, so filling the options in
        // Form_Load does not write to the settings.
        connect(cap_opt[i], &QRadioButton::clicked, this, [this, i] { cap_opt_Click(static_cast<int>(i)); });
    }
    layout->addWidget(capital);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("ＯＫ");
    Command2 = new QPushButton("キャンセル");
    Command3 = new QPushButton("ヘルプ");
    for (QPushButton* button : {Command1, Command2, Command3}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &tax_Form::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &tax_Form::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &tax_Form::Command3_Click);
    // Comes last because it writes into the boxes and options created above.
    Form_Load();
}

void tax_Form::Form_Load()
{
    const std::array<float*, 6> rates = taxrates();
    for (std::size_t i = 0; i < zei_Text.size(); ++i) {
        zei_Text[i]->setText(QString::fromStdString(platform::formatSingle(*rates[i])));
    }
    // A method other than 0 or 1 (an edited qarn.ini) shows neither option.
    for (std::size_t i = 0; i < cap_opt.size(); ++i) {
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity
        // is lifted while the state is written. With a stored method of 2, neither comparison
        // holds and both buttons end up unchecked.
        cap_opt[i]->setAutoExclusive(false);
        cap_opt[i]->setChecked(static_cast<int>(i) == settings::taxsettings.capitalgain_tax);
        cap_opt[i]->setAutoExclusive(true);
    }
}

// The event is only observed: it goes on to the base class in any case, so the line edit still
// does its own work on losing focus.
bool tax_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (common::boxleft(*event)) {
        for (std::size_t i = 0; i < zei_Text.size(); ++i) {
            if (watched == zei_Text[i]) {
                zei_Text_LostFocus(static_cast<int>(i));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void tax_Form::zei_Text_LostFocus(int index)
{
    QLineEdit* box = zei_Text.at(static_cast<std::size_t>(index));
    const std::optional<double> value = platform::parseNumber(box->text().toStdString());
    // A reference into the shared record, so the assignment at the end is all it takes to apply
    // the new rate.
    float& rate = *taxrates()[static_cast<std::size_t>(index)];
    if (!value) {
        // Said with the box's name; the rate, unchanged, shows again.
        box->setText(QString::fromStdString(platform::formatSingle(rate)));
        platform::notifier().message(platform::programtitle, common::numberrefused(common::boxname(*box)),
                                     platform::MessageIcon::Warning);
        return;
    }
    rate = static_cast<float>(*value);
}

void tax_Form::cap_opt_Click(int index) { settings::taxsettings.capitalgain_tax = static_cast<std::int16_t>(index); }

void tax_Form::Command1_Click()
{
    // An empty report means there is nothing to tell the user. The dialog closes with accept()
    // either way, because the rates are already in force in memory and a failed save does not undo
    // them.
    const std::string unsaved = settings::settingsreportmessage(settings::taxinisave());
    if (!unsaved.empty()) {
        platform::notifier().message(platform::programtitle, unsaved, platform::MessageIcon::Warning);
    }
    accept();
}

void tax_Form::Command2_Click() { reject(); }

void tax_Form::Command3_Click()
{
    // The hook is tested first because it may be unset; the button then does nothing.
    if (const auto& help = picking::pickinghooks().help) {
        help(taxhelpcontext);
    }
}

}  // namespace qarn::trades
