/*
 * Shows the price-update window and turns its presses, mouse gestures and automatic modes into
 * runs of the import, index and ranking commands. Each run first takes a RunHold, then wireview
 * points the shared callbacks importview and runbutton at this window, so the commands report
 * steps, progress and dates without knowing its widgets. What must outlast one window (the clicks
 * on Check1, the revealed controls, the update date) sits in file-level variables that build and
 * runcommand read back. The options go to the settings only when the window closes, while a run
 * reads them straight from the widgets.
 */
#include "download/update_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "analysis/analysis_tables.h"
#include "common/text_split.h"
#include "download/download_tables.h"
#include "download/index_files.h"
#include "download/opri_codes.h"
#include "download/price_file.h"
#include "download/price_update_run.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"

namespace qarn::download {

updateformhooks updateformcalls;

namespace {

// What the window keeps while it is closed and opened again within one run of the program.
int csvclickcount = 0;
// Set by gesture and read by build, so a control revealed once is there again in the next window;
// resetupdateform alone clears them.
bool datebox_revealed = false;
bool rankfile_revealed = false;
bool listfile_revealed = false;
std::string updatedaytext;  // the update-date label

// Kept in one place because a run overwrites the title through importview.caption, and WindowRun
// and automode have to put this same text back.
constexpr const char* windowcaption = "株ぽるてむ（株価更新）";

// Both directions go through UTF-8, so Japanese captions and paths survive the round trip.
QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

// Masks the three keys and demands exactly two of them: Shift+Ctrl+Alt leaves three bits and
// fails, while Shift+Ctrl with another flag such as the keypad one still passes.
bool shiftctrl(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
           (Qt::ShiftModifier | Qt::ControlModifier);
}

// Worked out at each call, so a window left open past midnight falls back to the new day.
std::string todaytext() { return platform::formatDate(platform::today()); }

/// One run of the window, held from its start to its end on every path (done, refused,
/// failed): the run shows its steps in the title and its bar below the options, and the
/// window then takes back its own title and the size it had. The rule that keeps a title
/// whole in the frame widens the window for a long step title, and the bar's row makes it
/// taller; neither gives the room back by itself.
class WindowRun {
public:
    // The size is taken here, so the object has to be made before the command starts, while the
    // title is short and the bar hidden.
    explicit WindowRun(QWidget& window) : window_(window), size_(window.size()) {}
    ~WindowRun()
    {
        // The order matters: Qt will not resize a window below its layout's minimum, so the short
        // title and the recomputed layout have to come before the old size.
        window_.setWindowTitle(windowcaption);
        window_.layout()->activate();  // the smaller minimum once the run has hidden the bar
        window_.resize(size_);
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

private:
    QWidget& window_;
    QSize size_;
};

}  // namespace

// An open window does not change: the flags are read when build runs, so the reset shows from the
// next window on. The click count is read at each press and takes effect at once.
void resetupdateform()
{
    csvclickcount = 0;
    datebox_revealed = false;
    rankfile_revealed = false;
    listfile_revealed = false;
    updatedaytext.clear();
}

// Keeps a reference to newestdaydate, which therefore has to outlive the window. The widgets must
// exist before anything is filled in. Setting Text1 fires Text1_Change, which may untick
// stockchange; settingsload comes later, so at opening the saved tick wins.
update_Form::update_Form(platform::DateTime& newestdaydate, QWidget* parent)
    : QDialog(parent), newestdaydate_(newestdaydate)
{
    setModal(true);
    build();
    setWindowTitle(windowcaption);
    Text1->setText(q(settings::update_file));
    analysis_day_Text->setText(q(todaytext()));
    settingsload();
    try {
        opricodelistload();
    } catch (const importfailure& failure) {
        // An unreadable list marks no stock: the window opens and says why.
        platform::notifier().message(platform::programtitle, platform::usertext(failure), platform::MessageIcon::Warning);
    }
    firstactivation_ = true;
}

// The callbacks set by wireview capture this window. They live in shared objects that outlast it,
// so they are emptied here; a later call through them would otherwise reach destroyed widgets.
update_Form::~update_Form()
{
    importview = {};
    runbutton = {};
}

// Widgets are created without a parent and get one when their layout joins the window, so Qt
// deletes them with it. The signals are connected last, but before the constructor fills the
// boxes.
void update_Form::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* codeRow = new QHBoxLayout;
    Label2 = new QLabel("銘柄コード：");
    Label2->setToolTip("ランキング分析日付が表示されている状態で、｛SHIFT｝＋｛CTRL｝＋右クリックすると分析開始日、分析終了日が指定可能");
    Label1 = new QLabel;
    codeRow->addWidget(Label2);
    codeRow->addWidget(Label1, 1);
    layout->addLayout(codeRow);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("株価更新用ファイル："));
    Text1 = new QLineEdit;
    fileRow->addWidget(Text1, 1);
    Command3 = new QPushButton("検索...");
    fileRow->addWidget(Command3);
    layout->addLayout(fileRow);

    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel("入力フォーマット："));
    InputFormat_cmb = new QComboBox;
    // Order and wording both count: the index is what the settings store and what automode
    // selects, and the text itself is passed to the import as options.layout.
    InputFormat_cmb->addItems({"Zuvodezu形式", "無尽蔵形式"});
    formatRow->addWidget(InputFormat_cmb, 1);
    layout->addLayout(formatRow);

    Frame1 = new QGroupBox("株価データフォーマット");
    auto* f1 = new QVBoxLayout(Frame1);
    Check1 = new QCheckBox("ＣＳＶ形式株価データ");
    Check2 = new QCheckBox("ランダム形式株価データ");
    f1->addWidget(Check1);
    f1->addWidget(Check2);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox("株価更新ファイルの退避");
    auto* f2 = new QVBoxLayout(Frame2);
    stockchange = new QCheckBox;
    f2->addWidget(stockchange);
    layout->addWidget(Frame2);

    Frame3 = new QGroupBox("ランキング分析");
    auto* f3 = new QGridLayout(Frame3);
    Ranking_Check = new QCheckBox("株価更新と同時分析");
    Command5 = new QPushButton("分析");
    Command5->setToolTip("｛SHIFT｝＋｛CTRL｝＋右クリックでランキング分析日付が指定可能");
    analysis_day_Label = new QLabel("ランキング分析日付");
    analysis_day_Text = new QLineEdit;
    different_rankfile_Check = new QCheckBox("別ファイル");
    different_rankfile_Check->setToolTip("rankday.txtに分析日付をセット");
    f3->addWidget(Ranking_Check, 0, 0);
    f3->addWidget(Command5, 0, 1);
    f3->addWidget(analysis_day_Label, 1, 0);
    f3->addWidget(analysis_day_Text, 1, 1);
    f3->addWidget(different_rankfile_Check, 2, 0);
    layout->addWidget(Frame3);

    different_file_Check = new QCheckBox("別ファイルで株価を連続更新");
    update_day_Label = new QLabel(q(updatedaytext));
    layout->addWidget(different_file_Check);
    layout->addWidget(update_day_Label);

    ProgressBar1 = new QProgressBar;
    // Values from importview.progress are used unscaled, so they have to lie within 0 to 100;
    // QProgressBar ignores one outside its range.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("株価更新");
    Command1->setToolTip("｛SHIFT｝＋｛CTRL｝＋右クリックで米指数を取得＆更新");
    Command2 = new QPushButton("終了");
    Command4 = new QPushButton("ヘルプ");
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command4);
    layout->addLayout(buttons);

    // Brings back what earlier gestures revealed. The explicit show or hide also gives gesture a
    // definite isHidden answer for each of these controls.
    analysis_day_Label->setVisible(datebox_revealed);
    analysis_day_Text->setVisible(datebox_revealed);
    different_rankfile_Check->setVisible(rankfile_revealed);
    different_file_Check->setVisible(listfile_revealed);
    update_day_Label->setVisible(listfile_revealed);

    // One run per press: the command answers the click alone.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Goes through closeEvent, so leaving by this button saves the options too.
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    connect(Command3, &QPushButton::clicked, this, [this] { filedialog(); });
    connect(Command4, &QPushButton::clicked, this, [] {
        if (updateformcalls.helpshow) {
            updateformcalls.helpshow(200010);
        }
    });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // The clicked signal comes from the user's clicks and not from setChecked, so loading the
    // saved tick does not add to the count.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // Unlike clicked, textChanged also fires for setText, so the caption of stockchange follows a
    // path set by the constructor, the file dialog or automode.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(analysis_day_Text, &QLineEdit::editingFinished, this, [this] { analysisdaycheck(); });
    // eventFilter sees only the widgets listed here; a control that is to answer a gesture or
    // double-click has to be added.
    for (QWidget* watched : std::initializer_list<QWidget*>{Command1, Command5, Frame3, Label2, Text1, analysis_day_Text}) {
        watched->installEventFilter(this);
    }
}

void update_Form::settingsload()
{
    // Fills the shared record that is read below, so it has to come first. settingssave writes the
    // same group back.
    settings::registrygroupload(2);
    const settings::updatesettingsrecord& saved = settings::updatesettings;
    Check1->setChecked(saved.CsvUpdate == 1);
    Check2->setChecked(saved.RondomUpdate == 1);
    stockchange->setChecked(saved.StockChange == 1);
    // A saved 1 is kept, while 5 or -1 becomes 0. An index without an item would leave nothing
    // selected, and the import would get an empty layout name.
    InputFormat_cmb->setCurrentIndex(saved.InputFormat >= 0 && saved.InputFormat < 2 ? saved.InputFormat : 0);
    Ranking_Check->setChecked(saved.RankingSynchro == 1);
}

// Called from closeEvent alone, so whatever the widgets show at closing is what gets stored,
// including anything automode has not put back by then.
void update_Form::settingssave()
{
    settings::updatesettingsrecord& saved = settings::updatesettings;
    saved.CsvUpdate = Check1->isChecked() ? 1 : 0;
    saved.RondomUpdate = Check2->isChecked() ? 1 : 0;
    saved.StockChange = stockchange->isChecked() ? 1 : 0;
    saved.InputFormat = static_cast<std::int16_t>(InputFormat_cmb->currentIndex());
    saved.RankingSynchro = Ranking_Check->isChecked() ? 1 : 0;
    settings::registrygroupsave(2);
}

// Has to run before a command starts, since the commands speak to the window only through these
// callbacks. Calling it again simply replaces them with equal ones.
void update_Form::wireview()
{
    importview.caption = [this](const std::string& text) { setWindowTitle(q(text)); };
    importview.label = [this](const std::string& text) { Label1->setText(q(text)); };
    importview.progress = [this](int value) {
        // The bar is painted with the label when the run lets the window's events through,
        // a few times a second, not at once at every value as QProgressBar::setValue does.
        ProgressBar1->setUpdatesEnabled(false);
        ProgressBar1->setValue(value);
        ProgressBar1->setUpdatesEnabled(true);  // asks for a repaint with the next events
    };
    importview.progressshown = [this](bool shown) { ProgressBar1->setVisible(shown); };
    // The text is also kept outside the window, so that build can show it on the label of the next
    // one.
    importview.updateday = [this](const std::string& text) {
        updatedaytext = text;
        update_day_Label->setText(q(text));
    };
    importview.analysisday = [this] { return s(analysis_day_Text->text()); };
    importview.analysisdayset = [this](const std::string& text) { analysis_day_Text->setText(q(text)); };
    importview.analysisdayenabled = [this](bool enabled) { analysis_day_Text->setEnabled(enabled); };
    importview.separatefiles = [this] { return different_rankfile_Check->isChecked(); };
    runbutton.caption = [this](const std::string& text) { Command1->setText(q(text)); };
    runbutton.enabled = [this](bool enabled) { Command1->setEnabled(enabled); };
    // Hides the box but not its label, which is enough for gesture to treat the date box as not
    // shown. Enabling it undoes an earlier analysisdayenabled(false), so it is usable when
    // revealed again.
    runbutton.hidedatebox = [this] {
        analysis_day_Text->hide();
        analysis_day_Text->setEnabled(true);
    };
}

// Four clicks on Check1 still give the ordinary import; from the fifth on, the press runs the
// foreign-indicator update instead.
void update_Form::Command1_Click() { runcommand(csvclickcount >= 5); }

void update_Form::runcommand(bool foreignindicators)
{
    // The window stays open while the run works, and no other run starts in its yields.
    const platform::RunHold run(this, "株価更新");
    // Leaves before anything is touched, so a refused press keeps the click count and the button
    // as they were.
    if (run.refused()) {
        return;
    }
    wireview();
    platform::Hourglass busy;
    Command1->setEnabled(false);
    if (foreignindicators) {
        indicatorcommand(foreignindicatorsfetchimport);
        // Reached after a failure as well, because indicatorcommand catches it: the five clicks
        // are spent by one attempt.
        csvclickcount = 0;
    } else {
        const WindowRun look(*this);
        updateoptions options;
        options.layout = s(InputFormat_cmb->currentText());
        options.csvupdate = Check1->isChecked();
        options.storeupdate = Check2->isChecked();
        options.keepfile = stockchange->isChecked();
        options.ranking = Ranking_Check->isChecked();
        // The date is handed on by reference, so a new-day import moves the caller's value and not
        // a copy.
        priceupdatecommand(options, s(Text1->text()), different_file_Check->isChecked(), newestdaydate_);
        activateWindow();
    }
    Command1->setEnabled(true);
}

// Yes takes its own hold here. No goes through Command1_Click, which takes one itself and still
// obeys the click count, so the hold must not be moved up around both answers. Cancel does
// nothing.
void update_Form::Command1_ShiftCtrlRight()
{
    platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "アメリカの指数を取得＆更新しますか？\r\nはい　　　　：米指数取得\r\nいいえ　　　：株価更新\r\nキャンセル　：実行しない",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNoCancel, platform::Answer::Cancel);
    if (answer == platform::Answer::Yes) {
        const platform::RunHold run(this, "米指数取得");
        if (!run.refused()) {
            wireview();
            indicatorcommand(usindexfetchimport);
        }
    } else if (answer == platform::Answer::No) {
        Command1_Click();
    }
}

void update_Form::indicatorcommand(void (*command)())
{
    // Declared outside the try block, so title and size come back after the catch block has shown
    // its message and hidden the bar.
    const WindowRun look(*this);
    try {
        command();
    } catch (const std::exception& failure) {
        // The window is the edge of the command: say what failed and give the run button back.
        platform::notifier().message(platform::programtitle, platform::usertext(failure), platform::MessageIcon::Error);
        Command1->setText("株価更新");
        Command1->setEnabled(true);
        // The command may have stopped with the bar still shown; it has to be hidden before
        // WindowRun shrinks the window, or its row would still count in the minimum height.
        ProgressBar1->hide();
    }
}

// The ranking hook takes no arguments, so the chosen period travels in the global rankingperiod: 0
// for daily, 1 for weekly, 2 for monthly data. It is set back to 0 after the run, after a cancel
// and after a refusal, so that a later ranking starts from daily data.
void update_Form::Command5_Click()
{
    auto ask = [](const std::string& text) {
        return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information,
                                        platform::QuestionButtons::YesNoCancel, platform::Answer::Yes);
    };
    platform::Answer first = ask("株価ランキングを日足データで分析しますか？\r\nはい　　　：日足データで分析\r\n"
                                 "いいえ　　：週足、月足データで分析\r\nキャンセル：ランキング分析中止");
    bool run = true;
    if (first == platform::Answer::Yes) {
        analysis::rankingperiod = 0;
    } else if (first == platform::Answer::No) {
        platform::Answer second = ask("株価ランキングを週足データで分析しますか？\r\nはい　　　：週足データで分析\r\n"
                                      "いいえ　　：月足データで分析\r\nキャンセル：ランキング分析中止");
        run = second != platform::Answer::Cancel;
        // Cancel also yields 2 here, but run is then false, so no ranking is started with it and
        // the last line resets it.
        analysis::rankingperiod = second == platform::Answer::Yes ? 1 : 2;
    } else {
        run = false;
    }
    if (run && updateformcalls.rankanalysisdates) {
        const platform::RunHold hold(this, "ランキング分析");
        if (hold.refused()) {
            // This return skips the reset at the end, so it is done here too.
            analysis::rankingperiod = 0;
            return;
        }
        wireview();
        const WindowRun look(*this);
        platform::Hourglass busy;
        Command1->setEnabled(false);
        Command5->setEnabled(false);
        try {
            updateformcalls.rankanalysisdates();
        } catch (const std::exception& failure) {
            // The window is the edge of the run: say what failed; the files stay as they were.
            platform::notifier().message(platform::programtitle, platform::usertext(failure), platform::MessageIcon::Error);
            ProgressBar1->hide();
        }
        // Placed after the catch block, so the buttons come back after a reported failure as well
        // as after success.
        Command1->setEnabled(true);
        Command5->setEnabled(true);
    }
    analysis::rankingperiod = 0;
}

// Ticking and unticking both count, so five clicks leave the box in the opposite state. The count
// carries over when the window is closed and opened again.
void update_Form::Check1_Click() { ++csvclickcount; }

// Names the file in the caption of stockchange and unticks it for a dated K file:
// "/data/K240105.txt" gives the caption "K240105.txtを変更", and "240105" is tested as a date. A
// later name of another kind does not tick the box again.
void update_Form::Text1_Change()
{
    std::string caption = common::textafterlast(s(Text1->text()), "/") + "を変更";
    stockchange->setText(q(caption));
    if (caption.rfind("K", 0) == 0 && caption.size() >= 7 && datelinedate(caption.substr(1, 6))) {
        stockchange->setChecked(false);
    }
}

// The hidden controls open in stages: Command5 reveals the date box, and only then does Frame3
// reveal the separate-file box and Label2 open the date range. With the date box hidden, Label2
// reveals the list-file option instead. The Command5 and list-file branches each test that the
// other's control is hidden, so a gesture does not add one beside the other.
void update_Form::gesture(QWidget* control)
{
    // isHidden tells whether the control itself was hidden, whatever the state of the window
    // around it.
    bool dateboxshown = !analysis_day_Text->isHidden() && !analysis_day_Label->isHidden();
    if (control == Command5 && different_file_Check->isHidden()) {
        analysis_day_Text->show();
        analysis_day_Label->show();
        datebox_revealed = true;
    } else if (control == Frame3 && dateboxshown) {
        different_rankfile_Check->show();
        rankfile_revealed = true;
    } else if (control == Label2 && dateboxshown) {
        // The hook's result is not used; whether the file analysis_day exists afterwards decides
        // if there are dates to take over.
        if (updateformcalls.analysisdayshow) {
            updateformcalls.analysisdayshow();
        }
        std::string made = settings::appfolder + "analysis_day";
        if (std::filesystem::exists(made)) {
            // On failure the source file stays where it is and the separate-file box is not
            // revealed, so the gesture can be repeated.
            if (!platform::copyFileKeepingTime(made, settings::systemfolder + "rankday.txt")) {
                platform::notifier().message(platform::programtitle,
                                             "ランキング分析日付ファイル（rankday.txt）を\r\nシステムディレクトリ（" +
                                                 settings::systemfolder + "）に作成できませんでした。",
                                             platform::MessageIcon::Error);
                return;
            }
            std::error_code error;
            // The error_code form does not throw when the file cannot be deleted; the copy is
            // already in place by then.
            std::filesystem::remove(made, error);
            platform::notifier().message(platform::programtitle,
                                         "ランキング分析日付ファイル（rankday.txt）を\r\nシステムディレクトリ（" +
                                             settings::systemfolder + "）に作成しました。",
                                         platform::MessageIcon::Information);
            different_rankfile_Check->show();
            rankfile_revealed = true;
        }
    } else if (control == Label2 && analysis_day_Text->isHidden()) {
        platform::notifier().message(platform::programtitle, "株価更新用別ファイル（updatefile.txt）を指定して下さい。",
                                     platform::MessageIcon::Information);
        different_file_Check->show();
        // Drops the date of an earlier run, both the kept text and the label, so that the list
        // option starts with an empty one.
        updatedaytext.clear();
        update_day_Label->setText("");
        update_day_Label->show();
        listfile_revealed = true;
    }
}

// Runs when the user leaves the box or presses Enter. Text set by code, such as the calendar's
// choice or importview.analysisdayset, does not pass through this check.
void update_Form::analysisdaycheck()
{
    if (!platform::parseDate(s(analysis_day_Text->text()))) {
        analysis_day_Text->setText(q(todaytext()));
    }
}

void update_Form::analysisdaypick()
{
    // Cleared first because the variable is shared: a calendar closed without a choice leaves it
    // empty, and the box then keeps its date instead of taking an earlier pick.
    picking::pickeddate.clear();
    picking::calendarshow(this);
    if (!picking::pickeddate.empty()) {
        analysis_day_Text->setText(q(picking::pickeddate));
    }
}

void update_Form::filedialog()
{
    const auto chosen = platform::notifier().chooseFile("", "株価更新ファイル|*.txt;*.csv;*.htm|", s(Text1->text()));
    // A cancelled dialog or an empty name keeps the present path; a chosen one also updates
    // stockchange through Text1_Change.
    if (chosen && !chosen->empty()) {
        Text1->setText(q(*chosen));
    }
    raise();
    activateWindow();
}

// Queued at every show of the window. The flag lets an automatic mode run once per window, and in
// any other mode the function does nothing.
void update_Form::automode()
{
    if (!firstactivation_) {
        return;
    }
    if (updateautomode == 2) {
        // Cleared before the run, not after it: the run lets events through, and another show in
        // that time would otherwise start the mode again.
        firstactivation_ = false;
        setWindowTitle(windowcaption);
        int kept = InputFormat_cmb->currentIndex();
        Text1->setText(q(settings::appfolder + "yahoo/YahooHtm.txt"));
        InputFormat_cmb->setCurrentIndex(0);
        // The day's import, even when the five clicks of Check1 wait for the user's next press.
        runcommand(false);
        // The user's format and path have to be back before close, because closeEvent saves the
        // selected format; the index 0 forced for this run would otherwise become the saved
        // choice.
        InputFormat_cmb->setCurrentIndex(kept);
        Text1->setText(q(settings::update_file));
        close();
    } else if (updateautomode == 10) {
        firstactivation_ = false;
        {
            const platform::RunHold run(this, "米指数取得");
            if (!run.refused()) {
                wireview();
                indicatorcommand(usindexfetchimport);
            }
        }
        // Stands outside the block so that the hold has ended by now; while it lives, the window
        // is kept open.
        close();
    }
}

void update_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the window's own event loop runs: a modal window closed from inside its show
    // would leave that loop waiting for a window nobody sees.
    QMetaObject::invokeMethod(this, [this] { automode(); }, Qt::QueuedConnection);
}

void update_Form::closeEvent(QCloseEvent* event)
{
    settingssave();
    // Hidden before the hook runs, so that the focus moves to the other window with this one
    // already gone from the screen.
    hide();
    if (updateformcalls.focusback) {
        updateformcalls.focusback();
    }
    event->accept();
}

// Returning true consumes the event, so the control does not also act on it; all others go on to
// QDialog. Command1 answers the press and the remaining controls the release, and its own release
// is excluded, so one right-click does not act twice.
bool update_Form::eventFilter(QObject* watched, QEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    // The button is not tested, so a double-click with any of them opens the dialog. Consuming it
    // also stops the line edit from selecting a word.
    if (event->type() == QEvent::MouseButtonDblClick && watched == Text1) {
        filedialog();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == analysis_day_Text) {
        analysisdaypick();
        return true;
    }
    bool gestureheld = shiftctrl(mouse->modifiers()) && mouse->button() == Qt::RightButton;
    if (event->type() == QEvent::MouseButtonPress && watched == Command1 && gestureheld) {
        Command1_ShiftCtrlRight();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && gestureheld && watched != Command1) {
        // The cast holds because build installs this filter on widgets alone.
        gesture(static_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::download
