/*
 * Edits the brokers' fee tables held in memory by the store and has them written to qarn.fee. The
 * combo box lists the tables in order, so list position p stands for table p + 1 throughout, and
 * pickedposition_ remembers the position whose values fill the boxes. Picking a broker copies a
 * table into the boxes; registering copies the boxes back, saves all the tables and rebuilds the
 * list. Closing saves only the choice of broker. Number boxes are checked when left, and the three
 * surcharge boxes also at each change, so that text which is no number is put back.
 */
#include "trades/fee_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/number_helpers.h"
#include "common/qt_box_leave.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "picking/picking_hooks.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "store/user_files.h"

namespace qarn::trades {

namespace {

constexpr int feehelpcontext = 500020;
constexpr std::size_t brokernamewidth = 104;
constexpr std::size_t brokerlistwidth = 50;

// Every field but the rates shows as a whole number, halves to even.
QString wholetext(float value)
{
    // For example 2.5 shows as 2 and 3.5 as 4. Registering reads the boxes back, so the rounded
    // number is what the table then holds.
    return QString::fromStdString(platform::formatNumber(platform::roundHalfEven(value)));
}

// Rates are not rounded to whole numbers, as their decimals carry the value.
QString ratetext(float value) { return QString::fromStdString(platform::formatSingle(value)); }

// Text that does not parse counts as 0, so storing a form never stops halfway on a bad box.
float boxvalue(const QLineEdit* box)
{
    return static_cast<float>(platform::parseNumber(box->text().toStdString()).value_or(0));
}

}  // namespace

// The order matters: feelistshow writes into boxes that build creates, and the change checks
// connected in build must be in place to take note of the first values shown.
fee_Form::fee_Form(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("株ぽるてむ（手数料設定）");
    build();
    feelistshow();
}

// Each number box comes from here, so each one has the event filter that checks it on leaving. The
// box has no parent yet; it gets one through the layout it is put in. The object name joins name
// and index, as in "daikin_text(3)".
QLineEdit* fee_Form::numberbox(const QString& name, int index)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString("%1(%2)").arg(name).arg(index));
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    return box;
}

void fee_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* brokerrow = new QHBoxLayout;
    brokerrow->addWidget(new QLabel("取引証券会社"));
    Combo1 = new QComboBox;
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    // Typing a new name and pressing Enter must not add a list item, or positions would no longer
    // match table numbers.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(320);
    brokerrow->addWidget(Combo1, 1);
    layout->addLayout(brokerrow);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // that moves the selection has to call Combo1_Click itself.
    connect(Combo1, &QComboBox::activated, this, &fee_Form::Combo1_Click);

    auto* bands = new QGroupBox("売買委託手数料");
    auto* grid = new QGridLayout(bands);
    grid->addWidget(new QLabel("約定代金"), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel("　　　　　委　託　手　数　料"), 0, 2, 1, 3);
    // Bands count from 1 like the arrays of the fee record, and the band number is also the grid
    // row, since row 0 holds the headings.
    for (int band = 1; band <= 6; ++band) {
        const auto b = static_cast<std::size_t>(band);
        daikin_text[b] = numberbox("daikin_text", band);
        feeritu_text[b] = numberbox("feeritu_text", band);
        addryoukin_text[b] = numberbox("addryoukin_text", band);
        daikin_text[b]->setAccessibleName(QString("約定代金（%1段目）").arg(band));
        feeritu_text[b]->setAccessibleName(QString("委託手数料率（%1段目）").arg(band));
        addryoukin_text[b]->setAccessibleName(QString("委託手数料の加算額（%1段目）").arg(band));
        grid->addWidget(daikin_text[b], band, 0);
        // Rows 1 to 5 are labelled as upper limits of the contract amount; row 6 is labelled as
        // the case above its amount.
        grid->addWidget(new QLabel(band < 6 ? "以下" : "を越える"), band, 1);
        grid->addWidget(feeritu_text[b], band, 2);
        grid->addWidget(new QLabel("＋"), band, 3);
        grid->addWidget(addryoukin_text[b], band, 4);
    }
    layout->addWidget(bands);

    auto* bounds = new QGridLayout;
    const char* boundcaptions[] = {"最低手数料", "最高手数料"};
    for (int i = 1; i <= 2; ++i) {
        minmaxfee_text[static_cast<std::size_t>(i)] = numberbox("minmaxfee_text", i);
        minmaxfee_text[static_cast<std::size_t>(i)]->setAccessibleName(boundcaptions[i - 1]);
        // Caption and box share one row: i = 1 takes columns 0 and 1, i = 2 takes columns 2 and 3.
        bounds->addWidget(new QLabel(boundcaptions[i - 1]), 0, 2 * (i - 1));
        bounds->addWidget(minmaxfee_text[static_cast<std::size_t>(i)], 0, 2 * (i - 1) + 1);
    }
    layout->addLayout(bounds);

    auto* step = new QGroupBox("追加料金");
    auto* steprow = new QHBoxLayout(step);
    const char* stepcaptions[] = {"超", "毎に", "追加"};
    const char* stepnames[] = {"超える約定代金", "約定代金の刻み", "追加する料金"};
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* box = numberbox("addryoukin2_text", i);
        box->setAccessibleName(stepnames[i - 1]);
        addryoukin2_text[static_cast<std::size_t>(i)] = box;
        steprow->addWidget(box);
        steprow->addWidget(new QLabel(stepcaptions[i - 1]));
        // This runs for text set by the program too, so showing a table also records its values as
        // the last accepted ones.
        connect(box, &QLineEdit::textChanged, this, [this, box] { numerictyped(box); });
    }
    layout->addWidget(step);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("登録");
    Command2 = new QPushButton("終了");
    Command3 = new QPushButton("ヘルプ");
    for (QPushButton* button : {Command1, Command2, Command3}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &fee_Form::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fee_Form::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &fee_Form::Command3_Click);
}

void fee_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Command2->setFocus();
}

bool fee_Form::eventFilter(QObject* watched, QEvent* event)
{
    // One entered_ serves all the boxes because only one has the focus at a time. It must be taken
    // on entry, before typing changes the text.
    if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && event->type() == QEvent::FocusIn) {
        entered_ = box->text();
    }
    if (common::boxleft(*event)) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            numericbox(box);
        }
    }
    // The event is passed on in either case; the filter only watches, and the box still handles
    // its own focus change.
    return QDialog::eventFilter(watched, event);
}

// A refused text is said, naming the box, and the box gets back what it held when the
// focus entered it.
void fee_Form::numericbox(QLineEdit* box)
{
    if (!platform::isNumeric(box->text().toStdString())) {
        // The text held on entry may itself be no number, for instance when the focus returns to a
        // box in the middle of an edit; 0 is used then. The box is corrected before the message,
        // so a further leave event caused by the message finds a valid number.
        box->setText(platform::isNumeric(entered_.toStdString()) ? entered_ : QStringLiteral("0"));
        refused(*box);
    }
}

// Checked at every change: an emptied box reads 0 at once, as before; any other text that
// is no number is said and undone.
void fee_Form::numerictyped(QLineEdit* box)
{
    const QString typed = box->text();
    if (platform::isNumeric(typed.toStdString())) {
        // Kept per box, as the fallback for the next refused change: with "100" accepted, typing
        // "100x" brings "100" back.
        accepted_[box] = typed;
        return;
    }
    // Without the blocker, setText would raise textChanged and call this method again from within
    // itself.
    const QSignalBlocker quiet(box);
    box->setText(typed.isEmpty() || accepted_[box].isEmpty() ? QStringLiteral("0") : accepted_[box]);
    accepted_[box] = box->text();
    if (!typed.isEmpty()) {
        refused(*box);
    }
}

void fee_Form::refused(const QLineEdit& box)
{
    platform::notifier().message(platform::programtitle, common::numberrefused(common::boxname(box)),
                                 platform::MessageIcon::Warning);
}

// Turns the stored choice, counted from 1, into a list position. A choice outside 1 to the number
// of items, such as the 0 that closing can store, gives the first broker. The list must be filled
// before this is called.
int fee_Form::choiceposition() const
{
    const int choice = store::feetableheader.feetablechoice;
    return choice >= 1 && choice <= Combo1->count() ? choice - 1 : 0;
}

// Gives -1 when the text in the edit field equals no listed name, which is how a newly typed or
// changed name is recognised.
int fee_Form::selectedposition() const { return Combo1->findText(Combo1->currentText(), Qt::MatchExactly); }

void fee_Form::feelistshow()
{
    Combo1->clear();
    // Stops at the first missing table instead of skipping it, so that item p still belongs to
    // table p + 1.
    for (int t = 1; t <= store::feetableheader.feetablecount && store::feetables.contains(t); ++t) {
        const std::string name = common::textleft(store::feetables[t].brokername, brokerlistwidth);
        Combo1->addItem(QString::fromStdString(common::blanktrimright(name)));
    }
    Combo1->setCurrentIndex(choiceposition());
    // setCurrentIndex does not raise activated, so the boxes are filled by this direct call.
    Combo1_Click(choiceposition());
}

void fee_Form::Combo1_Click(int position)
{
    // Has to be set before feefieldsshow, which reads the table number from it.
    pickedposition_ = position;
    feefieldsshow();
}

void fee_Form::feefieldsshow()
{
    const store::feerecord& table = store::feetables[pickedposition_ + 1];
    for (std::size_t i = 1; i <= 6; ++i) {
        daikin_text[i]->setText(wholetext(table.daikin[i]));
        feeritu_text[i]->setText(ratetext(table.feeritu[i]));
        addryoukin_text[i]->setText(wholetext(table.addryoukin[i]));
    }
    for (std::size_t i = 1; i <= 2; ++i) {
        minmaxfee_text[i]->setText(wholetext(table.minmaxfee[i]));
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        addryoukin2_text[i]->setText(wholetext(table.addryoukin2[i]));
    }
}

// Copies the form into the table in memory and makes that table the chosen one. A name found in
// the list selects its own table; any other name renames the table last picked. With table 2
// picked and a new name typed, the search gives -1, position falls back to 1 and table 2 gets the
// new name and the values of the boxes.
void fee_Form::feefieldsstore()
{
    const int selected = selectedposition();
    const int position = selected >= 0 ? selected : pickedposition_;
    store::feetableheader.feetablechoice = static_cast<std::int16_t>(position + 1);
    store::feerecord& table = store::feetables[position + 1];
    table.brokername = common::textleft(Combo1->currentText().toStdString(), brokernamewidth);
    for (std::size_t i = 1; i <= 6; ++i) {
        table.daikin[i] = boxvalue(daikin_text[i]);
        table.feeritu[i] = boxvalue(feeritu_text[i]);
        table.addryoukin[i] = boxvalue(addryoukin_text[i]);
    }
    for (std::size_t i = 1; i <= 2; ++i) {
        table.minmaxfee[i] = boxvalue(minmaxfee_text[i]);
    }
    for (std::size_t i = 1; i <= 3; ++i) {
        table.addryoukin2[i] = boxvalue(addryoukin2_text[i]);
    }
}

// Runs one of the store's save functions and turns an exception into a message naming the file.
// The result lets the caller decide whether to go on.
bool fee_Form::feewrite(void (*write)())
{
    try {
        write();
        return true;
    } catch (const std::exception&) {
        platform::notifier().message(platform::programtitle,
                                     "手数料ファイル（" + settings::systemfolder + "qarn.fee）に書き込めませんでした。",
                                     platform::MessageIcon::Warning);
        return false;
    }
}

// The form is stored first because the save writes what the tables in memory hold. The list is
// rebuilt afterwards, since a name may have changed or a table been added. If choice and count are
// then both 4, position 2 is shown, which is table 3.
void fee_Form::Command1_Click()
{
    feefieldsstore();
    // The store function also has a form taking a folder; the cast picks the one without
    // arguments.
    feewrite(static_cast<void (*)()>(&store::feetablesave));
    feelistshow();
    if (store::feetableheader.feetablechoice == store::feetableheader.feetablecount) {
        // A template was just appended: show the broker registered before it.
        Combo1->setCurrentIndex(store::feetableheader.feetablechoice - 2);
        Combo1_Click(store::feetableheader.feetablechoice - 2);
    }
}

// Writes the header record alone, so box values that were not registered do not reach the tables.
// The dialog closes only after a successful write; otherwise it stays open with its contents.
void fee_Form::Command2_Click()
{
    // Typed text that names no broker stores 0, which the trade money takes as table 1.
    store::feetableheader.feetablechoice = static_cast<std::int16_t>(selectedposition() + 1);
    if (feewrite(static_cast<void (*)()>(&store::feeheadersave))) {
        accept();
    }
}

void fee_Form::Command3_Click()
{
    // The help hook may be unset, and the button then does nothing.
    if (const auto& help = picking::pickinghooks().help) {
        help(feehelpcontext);
    }
}

}  // namespace qarn::trades
