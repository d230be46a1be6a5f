/*
 * Collects how a price text file is laid out and passes it as one conversionchoice to
 * pricefileconvert. The constructor builds the controls and then fills them from the Translate
 * globals in settings; choice() reads the controls afresh for each run, and closeEvent copies them
 * back to the globals before saving the registry group. List positions are kept from 0 in the
 * settings, while the conversion gets line and column numbers from 1. Double clicks and label
 * releases reach their handlers through eventFilter, which build() installs on those widgets.
 */
#include "download/kabutran_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::download {

namespace {

constexpr int conversionhelp = 200050;
constexpr int settingsgroup = 8;

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

// Index and number differ by one: index 0 shows "1" and index 19 shows "20". The settings hold the
// index, and choice() adds the 1.
void numberitems(QComboBox* box)
{
    for (int n = 1; n <= 20; ++n) {
        box->addItem(QString::number(n));
    }
}

/// A stored list index shown, -1 (nothing chosen) included.
void showindex(QComboBox* box, int index) { box->setCurrentIndex(index >= -1 && index < box->count() ? index : -1); }

}  // namespace

// build() has to run before settingsshow(), which writes through the control pointers set there.
// The data date is not among the settings, so each new window starts with today.
kabutran_Form::kabutran_Form(std::function<void(int)> helpshow, QWidget* parent)
    : QDialog(parent), helpshow_(std::move(helpshow))
{
    setModal(true);
    setWindowTitle("株ぽるてむ（データ変換）");
    build();
    settingsshow();
    datadate->setText(q(platform::formatDate(platform::today())));
}

void kabutran_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("元のファイル："));
    datafile = new QLineEdit;
    datafile->setObjectName("datafile");
    fileRow->addWidget(datafile, 1);
    Command1 = new QPushButton("検索");
    Command1->setObjectName("Command1");
    fileRow->addWidget(Command1);
    layout->addLayout(fileRow);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel("データ日付："));
    datadate = new QLineEdit;
    datadate->setObjectName("datadate");
    dateRow->addWidget(datadate);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);

    auto* Frame1 = new QGroupBox("元のファイル形式");
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel("列"), 0, 1);
    // This order is shared: settingsshow(), settingskeep() and choice() walk the six columns by
    // the same index, so a title moved here must move in their lists too.
    const char* titles[6] = {"銘柄コード", "始値", "高値", "安値", "終値", "出来高"};
    for (std::size_t i = 0; i < 6; ++i) {
        file_format_label[i] = new QLabel(titles[i]);
        file_format_label[i]->setObjectName(QString("file_format_label_%1").arg(i));
        file_format_label[i]->installEventFilter(this);
        column_Combo[i] = new QComboBox;
        column_Combo[i]->setObjectName(QString("column_Combo_%1").arg(i));
        numberitems(column_Combo[i]);
        grid->addWidget(file_format_label[i], static_cast<int>(i) + 1, 0);
        grid->addWidget(column_Combo[i], static_cast<int>(i) + 1, 1);
    }
    firstline_combo = new QComboBox;
    firstline_combo->setObjectName("firstline_combo");
    numberitems(firstline_combo);
    separate_combo = new QComboBox;
    separate_combo->setObjectName("separate_combo");
    // choice() hands on the position and not the text: 0 comma, 1 tab, 2 space. A new order would
    // change what an already stored index means.
    separate_combo->addItems({"カンマ", "タブ", "スペース"});
    dekidaka_combo = new QComboBox;
    dekidaka_combo->setObjectName("dekidaka_combo");
    // Here the shown text itself becomes volumeunit, while the settings keep its position: index 1
    // is stored, "1000" goes to the conversion.
    dekidaka_combo->addItems({"1", "1000"});
    // A starting text only; settingsshow() replaces it with the stored code before the window
    // appears.
    nikkei_txt = new QLineEdit("1001");
    nikkei_txt->setObjectName("nikkei_txt");
    const std::pair<const char*, QWidget*> others[] = {
        {"先頭行：", firstline_combo}, {"区切り記号：", separate_combo},
        {"出来高単位：", dekidaka_combo}, {"日経平均コード：", nikkei_txt}};
    // Row 0 holds the column heading. The four controls take rows 1 to 4, which leaves row at 5
    // for the checkbox below.
    int row = 1;
    for (const auto& [title, control] : others) {
        grid->addWidget(new QLabel(title), row, 2);
        grid->addWidget(control, row, 3);
        ++row;
    }
    other_chk = new QCheckBox("東証以外専用");
    other_chk->setObjectName("other_chk");
    // Stays hidden until file_format_label_MouseUp() reveals it. Its tick is not stored, so a new
    // window starts without it.
    other_chk->setVisible(false);
    grid->addWidget(other_chk, row, 2, 1, 2);
    layout->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    Command4 = new QPushButton("実行");
    Command4->setObjectName("Command4");
    Command2 = new QPushButton("ヘルプ");
    Command2->setObjectName("Command2");
    Command3 = new QPushButton("終了");
    Command3->setObjectName("Command3");
    buttons->addStretch(1);
    for (QPushButton* button : {Command4, Command2, Command3}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // A line edit has no double-click signal, so the two boxes are watched through eventFilter().
    datafile->installEventFilter(this);
    datadate->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &kabutran_Form::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &kabutran_Form::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &kabutran_Form::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &kabutran_Form::Command3_Click);
}

void kabutran_Form::settingsshow()
{
    datafile->setText(q(settings::TranslateDataFile));
    showindex(firstline_combo, settings::TranslateFirstLine);
    showindex(separate_combo, settings::TranslateSeparate);
    const std::int16_t columns[6] = {settings::TranslateMeigaraCodeid, settings::TranslateHajimeneid,
                                     settings::TranslateTakaneid,      settings::TranslateYasuneid,
                                     settings::TranslateOwarineid,     settings::TranslateDekidakaid};
    // A stored index outside the list, say 25 among 20 entries, shows as nothing chosen, and
    // settingskeep() then stores -1 in its place.
    for (std::size_t i = 0; i < 6; ++i) {
        showindex(column_Combo[i], columns[i]);
    }
    nikkei_txt->setText(q(settings::TranslateNikkeiCode));
    showindex(dekidaka_combo, settings::TranslateDekidakaUnit);
}

// Counterpart of settingsshow(): the column list holds pointers in the same order, so that the
// loop writes into the globals themselves. This changes memory only; closeEvent() does the saving.
void kabutran_Form::settingskeep()
{
    settings::TranslateDataFile = s(datafile->text());
    settings::TranslateFirstLine = static_cast<std::int16_t>(firstline_combo->currentIndex());
    settings::TranslateSeparate = static_cast<std::int16_t>(separate_combo->currentIndex());
    std::int16_t* columns[6] = {&settings::TranslateMeigaraCodeid, &settings::TranslateHajimeneid,
                                &settings::TranslateTakaneid,      &settings::TranslateYasuneid,
                                &settings::TranslateOwarineid,     &settings::TranslateDekidakaid};
    for (std::size_t i = 0; i < 6; ++i) {
        *columns[i] = static_cast<std::int16_t>(column_Combo[i]->currentIndex());
    }
    settings::TranslateNikkeiCode = s(nikkei_txt->text());
    settings::TranslateDekidakaUnit = static_cast<std::int16_t>(dekidaka_combo->currentIndex());
}

// The third entry of a column list, index 2, gives column 3. With nothing chosen the index is -1,
// so a line or column number becomes 0, while the separator stays -1.
conversionchoice kabutran_Form::choice() const
{
    conversionchoice choice;
    choice.sourcepath = s(datafile->text());
    choice.datadate = s(datadate->text());
    choice.firstline = firstline_combo->currentIndex() + 1;
    choice.separator = separate_combo->currentIndex();
    for (std::size_t i = 0; i < 6; ++i) {
        choice.columns[i] = column_Combo[i]->currentIndex() + 1;
    }
    choice.volumeunit = s(dekidaka_combo->currentText());
    choice.nikkeicode = s(nikkei_txt->text());
    choice.otheronly = other_chk->isChecked();
    return choice;
}

// A cancelled or empty choice leaves the typed path as it was. The window is brought to the front
// either way, since the file dialog may have left another one there.
void kabutran_Form::Command1_Click()
{
    const auto chosen =
        platform::notifier().chooseFile("元の株価ファイル", "元の株価ファイル|*.*|", s(datafile->text()));
    if (chosen && !chosen->empty()) {
        datafile->setText(q(*chosen));
    }
    raise();
    activateWindow();
}

// The calendar answers through the shared picking::pickeddate. Clearing it first keeps a date from
// an earlier pick from being taken as the answer when the calendar closes without one.
void kabutran_Form::datadate_DblClick()
{
    picking::pickeddate.clear();
    picking::calendarshow(this);
    if (!picking::pickeddate.empty()) {
        datadate->setText(q(picking::pickeddate));
    }
}

void kabutran_Form::Command4_Click()
{
    // The window stays open while the conversion works, and no other run starts in its yields.
    const platform::RunHold run(this, "データ変換");
    if (run.refused()) {
        return;
    }
    // The button is disabled while pricefileconvert() works. The choice is read once, at the
    // start, so edits made during the run do not alter it.
    Command4->setEnabled(false);
    pricefileconvert(choice());
    Command4->setEnabled(true);
}

void kabutran_Form::Command2_Click()
{
    if (helpshow_) {
        helpshow_(conversionhelp);
    }
}

// Goes through close() so that closeEvent() keeps and saves the settings.
void kabutran_Form::Command3_Click() { close(); }

// Alt is in the mask so that it must be up: Shift+Ctrl passes, Shift+Ctrl+Alt does not. Keys
// outside the mask are ignored, and only index 0, the stock code label, responds.
void kabutran_Form::file_format_label_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    bool shiftctrl = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                     (Qt::ShiftModifier | Qt::ControlModifier);
    if (index == 0 && button == Qt::RightButton && shiftctrl) {
        other_chk->setVisible(true);
    }
}

// The controls must be copied to the globals before the group is saved, or the registry would get
// the values from before the edits.
void kabutran_Form::closeEvent(QCloseEvent* event)
{
    settingskeep();
    settings::registrygroupsave(settingsgroup);
    hide();
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
    event->accept();
}

// Returning true ends the double click here, so the line edit does not also select a word. Label
// releases are handled and still passed on to QDialog.
bool kabutran_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == datafile) {
        Command1_Click();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == datadate) {
        datadate_DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (std::size_t i = 0; i < file_format_label.size(); ++i) {
            if (watched == file_format_label[i]) {
                file_format_label_MouseUp(static_cast<int>(i), mouse->button(), mouse->modifiers());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::download
