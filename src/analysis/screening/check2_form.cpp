/*
 * Runs the stock-price screening window, whose controls hold the working state while the settings
 * globals hold the loaded and saved copy. Form_Load and groupopen bring a group from settings into
 * the controls; groupsave takes the controls back and stores them, so it has to run before
 * groupopen replaces what is shown. A run copies the controls into a screeningslots_t, calls
 * screeningslotsrun and hears of its progress through the nested Progress view. The condition
 * editor and the date dialog hand their results back outside the widgets, through globals and
 * through a file whose existence is tested. Slots are numbered from 1 throughout.
 */
#include "analysis/screening/check2_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <vector>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/screening/analysis_days.h"
#include "analysis/screening/analysisday_form.h"
#include "analysis/screening/screening_driver.h"
#include "common/qt_window_helpers.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/repaint_pace.h"
#include "platform/run_hold.h"
#include "settings/ini_sections.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

constexpr int helpcontext = 300010;

// Qt converts std::string as UTF-8 in both directions, so Japanese titles and paths pass unchanged
// between the widgets and the settings.
QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

void inform(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Information);
}

// The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
// Masking the modifiers demands Shift and Ctrl together but lets a further key such as Alt pass.
bool shiftctrlrightup(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return mouse->button() == Qt::RightButton &&
           (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == (Qt::ShiftModifier | Qt::ControlModifier);
}

}  // namespace

// The run's progress, painted at most every 50 ms so that painting never costs more than
// the screening; a run that ends within the first 50 ms is painted once, at its end. Each
// stock's progress comes just before its code, whose pace paints both.
class check2_Form::Progress : public ScreeningView {
public:
    explicit Progress(check2_Form& form) : form_(form) {}
    // The last code and value may still be waiting for the pace, so the end of the view paints
    // them. This also happens when the run throws, before the handler shows its message.
    ~Progress() override { paint(); }

    void caption(const std::string& text) override { form_.setWindowTitle(q(text)); }
    void daylabel(const std::string& text) override { form_.Label3_->setText(q(text)); }
    // Only the code asks the pace for a paint; progress() just stores its value, which is then
    // painted along with the code that follows it.
    void stocklabel(const std::string& text) override
    {
        code_ = text;
        paintdue();
    }
    // The cast cuts the fraction off, so 99.7 shows as 99 and the bar is full only at 100.
    void progress(float value) override { value_ = static_cast<int>(value); }

private:
    void paintdue()
    {
        if (pace_.due()) {
            paint();
        }
    }
    void paint()
    {
        form_.Label1_->setText(q(code_));
        // A progress bar repaints itself at once when its value changes; here it is painted
        // with the rest of the window when the run next lets events through.
        form_.ProgressBar1_->setUpdatesEnabled(false);
        form_.ProgressBar1_->setValue(value_);
        form_.ProgressBar1_->setUpdatesEnabled(true);
    }

    check2_Form& form_;
    platform::RepaintPace pace_ = platform::RepaintPace::fromnow();
    std::string code_;
    int value_ = 0;
};

// Every widget gets the dialog or the frame as its parent, which then owns and deletes it, so the
// class keeps plain pointers. Form_Load comes last because it writes into these widgets.
check2_Form::check2_Form(std::function<void(int)> helpshow, QWidget* parent)
    : QDialog(parent),
      helpshow_(std::move(helpshow)),
      analysisgroup_Label_(new QLabel(QStringLiteral("分析グループ："), this)),
      analysisgroup_file_(new QLineEdit(this)),
      Kabugroupsearch_(new QPushButton(QStringLiteral("検索..."), this)),
      Label5_(new QLabel(QStringLiteral("先頭ファイル："), this)),
      firstfileCombo_(new QComboBox(this)),
      Label2_(new QLabel(QStringLiteral("銘柄コード："), this)),
      Check1_(new QCheckBox(QStringLiteral("別ファイル日付で分析"), this)),
      Label3_(new QLabel(this)),
      Label1_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)),
      Command1_(new QPushButton(QStringLiteral("株価チェック"), this)),
      Command2_(new QPushButton(QStringLiteral("終了"), this)),
      Command3_(new QPushButton(QStringLiteral("ヘルプ"), this))
{
    setObjectName(QStringLiteral("check2_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（株価分析）"));
    auto* frame = new QGroupBox(QStringLiteral("株価分析"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    // Element 0 of slots_ stays unused with null pointers, so n is the slot number everywhere;
    // only the grid row is n - 1.
    for (int n = 1; n <= screeningslots; ++n) {
        Slot& slot = slots_[static_cast<std::size_t>(n)];
        slot.check = new QCheckBox(frame);
        slot.file = new QLineEdit(frame);
        slot.change = new QPushButton(QStringLiteral("追加..."), frame);
        slot.search = new QPushButton(QStringLiteral("検索..."), frame);
        slot.check->setObjectName(common::controlname("Kabucheck", n));
        slot.file->setObjectName(common::controlname("Kabucheckfile", n));
        slot.change->setObjectName(common::controlname("Kabucheckchange", n));
        slot.search->setObjectName(common::controlname("Kabuchecksearch", n));
        slot.check->setMinimumWidth(160);
        slot.file->setMinimumWidth(360);
        // The filter lets a double-click on the path box open the file chooser; see eventFilter.
        slot.file->installEventFilter(this);
        grid->addWidget(slot.check, n - 1, 0);
        grid->addWidget(slot.file, n - 1, 1);
        grid->addWidget(slot.change, n - 1, 2);
        grid->addWidget(slot.search, n - 1, 3);
        connect(slot.change, &QPushButton::clicked, this, [this, n] { Kabucheckchange_Click(n); });
        connect(slot.search, &QPushButton::clicked, this, [this, n] { Kabuchecksearch_Click(n); });
        // editingFinished comes on Enter as well as on loss of focus, so the handler must stand
        // being called twice for one edit.
        connect(slot.file, &QLineEdit::editingFinished, this, [this, n] { Kabucheckfile_LostFocus(n); });
    }
    const std::pair<QWidget*, const char*> names[] = {
        {analysisgroup_Label_, "analysisgroup_Label"}, {analysisgroup_file_, "analysisgroup_file"},
        {Kabugroupsearch_, "Kabugroupsearch"},         {Label5_, "Label5"},
        {firstfileCombo_, "firstfileCombo"},           {Label2_, "Label2"},
        {Check1_, "Check1"},                           {Label3_, "Label3"},
        {Label1_, "Label1"},                           {ProgressBar1_, "ProgressBar1"},
        {Command1_, "Command1"},                       {Command2_, "Command2"},
        {Command3_, "Command3"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QLatin1String(name));
    }
    Label2_->setToolTip(QStringLiteral("｛SHIFT｝＋｛CTRL｝＋右クリックすると分析開始日、分析終了日が指定可能"));
    // QLabel has no click signal, so both labels reach their handlers through eventFilter.
    analysisgroup_Label_->installEventFilter(this);
    Label2_->installEventFilter(this);
    ProgressBar1_->setRange(0, 100);
    // The check box and the day label appear once Label2_MouseUp has made a date list for a
    // checked slot; the bar appears only while busy(true) holds.
    Check1_->hide();
    Label3_->hide();
    ProgressBar1_->hide();

    auto* group = new QHBoxLayout;
    group->addWidget(analysisgroup_Label_);
    group->addWidget(analysisgroup_file_, 1);
    group->addWidget(Kabugroupsearch_);
    group->addWidget(Label5_);
    group->addWidget(firstfileCombo_);
    auto* status = new QHBoxLayout;
    status->addWidget(Label2_);
    status->addWidget(Label1_, 1);
    status->addWidget(Check1_);
    status->addWidget(Label3_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1_, 1);
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    buttons->addWidget(Command3_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(group);
    layout->addLayout(status);
    layout->addLayout(buttons);

    focusorder();

    connect(Command1_, &QPushButton::clicked, this, &check2_Form::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &check2_Form::Command2_Click);
    connect(Command3_, &QPushButton::clicked, this, &check2_Form::Command3_Click);
    connect(Kabugroupsearch_, &QPushButton::clicked, this, &check2_Form::Kabugroupsearch_Click);
    // activated is sent for a choice by the user only, so the setCurrentIndex calls in
    // firstfilelist and in the handler itself do not call the handler again.
    connect(firstfileCombo_, &QComboBox::activated, this, &check2_Form::firstfileCombo_Click);
    editorshow = [this] { checktextmakeshow(this); };
    // The result of the dialog is dropped here; Label2_MouseUp learns the outcome from the file
    // alone, which also holds for a replacement of this function.
    analysisdayopen = [this] { analysisdayshow(0, this); };
    Form_Load();
}

check2_Form::~check2_Form() = default;

// Tab goes as the window reads, from the first slot where it opens, the slots first and the
// buttons last; left to the order of making, it would open in the group's row, and Tab would
// reach the buttons before the slots above them.
void check2_Form::focusorder()
{
    std::vector<QWidget*> order;
    for (int n = 1; n <= screeningslots; ++n) {
        const Slot& slot = slots_[static_cast<std::size_t>(n)];
        order.insert(order.end(), {slot.check, slot.file, slot.change, slot.search});
    }
    order.insert(order.end(),
                 {analysisgroup_file_, Kabugroupsearch_, firstfileCombo_, Check1_, Command1_, Command2_, Command3_});
    // setTabOrder places one widget directly after another, so the pairs have to be linked from
    // first to last for the chain to hold.
    for (std::size_t k = 1; k < order.size(); ++k) {
        QWidget::setTabOrder(order[k - 1], order[k]);
    }
    slots_[1].file->setFocus();  // it opens on the first slot, where it reads first
}

void check2_Form::Form_Load()
{
    // The order matters: registry group 11 is loaded before the group path is shown, the group is
    // loaded before checkslotsshow copies it into the slots, and firstfilelist reads the stored
    // first file number.
    marketdaysload();
    settings::registrygroupload(11);
    analysisgroup_file_->setText(q(settings::screeninggroupfile));
    settings::screeninggroupload();
    checkslotsshow();
    firstfilelist();
}

// ---- The slots and the group --------------------------------------------------------------

void check2_Form::slotshow(int n)
{
    // Follows the path box alone: with a path the button offers a change and the tick can be set,
    // without one it offers an addition and the tick is disabled. It does not clear a tick, so
    // callers that empty the path do that themselves.
    const Slot& slot = slots_[static_cast<std::size_t>(n)];
    const bool hasfile = !slot.file->text().isEmpty();
    slot.change->setText(hasfile ? QStringLiteral("変更...") : QStringLiteral("追加..."));
    slot.check->setEnabled(hasfile);
}

void check2_Form::checkslotsshow()
{
    for (int n = 1; n <= screeningslots; ++n) {
        const Slot& slot = slots_[static_cast<std::size_t>(n)];
        slot.check->setText(q(settings::screeningtitle[n]));
        slot.file->setText(q(settings::screeningfile[n]));
        slot.check->setChecked(settings::screeningcheck[n] != 0);
        // Must come after the path is set, because slotshow reads it back from the box.
        slotshow(n);
    }
}

// The reverse of checkslotsshow. Until it runs, edits live in the controls only, and a run does
// not need it because Command1_Click reads the controls directly.
void check2_Form::checkslotsget()
{
    for (int n = 1; n <= screeningslots; ++n) {
        const Slot& slot = slots_[static_cast<std::size_t>(n)];
        settings::screeningtitle[n] = s(slot.check->text());
        settings::screeningfile[n] = s(slot.file->text());
        settings::screeningcheck[n] = slot.check->isChecked() ? 1 : 0;
    }
}

void check2_Form::groupsave()
{
    // screeninggroupsave takes no path, so the name in the box has to be in the settings before it
    // is called. The registry group is stored last, with the same name.
    settings::screeninggroupfile = s(analysisgroup_file_->text());
    checkslotsget();
    settings::screeninggroupsave();
    settings::registrygroupsave(11);
}

// Overwrites all the slots shown without asking. Both callers run groupsave first, which keeps the
// edits of the group being left.
void check2_Form::groupopen(const std::string& path)
{
    settings::screeninggroupfile = path;
    analysisgroup_file_->setText(q(path));
    settings::showsettingsreport(settings::screeninggroupload());
    checkslotsshow();
}

void check2_Form::Kabucheckchange_Click(int n)
{
    Slot& slot = slots_[static_cast<std::size_t>(n)];
    // The editor is given the path through conditionfilepath and answers through conditiontitle
    // and conditionfileresult. Those two are cleared first so that values from an earlier slot
    // cannot be taken for this answer.
    conditionfilepath = s(slot.file->text());
    conditiontitle.clear();
    conditionfileresult.clear();
    exprmode = 0;
    editorshow();
    slot.check->setText(q(conditiontitle));
    slot.file->setText(q(conditionfileresult));
    // An empty answer empties the slot, so its tick goes too; with a path returned the tick stays
    // as it was.
    if (conditionfileresult.empty()) {
        slot.check->setChecked(false);
    }
    slotshow(n);
}

void check2_Form::Kabuchecksearch_Click(int n)
{
    Slot& slot = slots_[static_cast<std::size_t>(n)];
    const std::optional<std::string> chosen = platform::notifier().chooseFile(
        "株価分析ファイルを指定する", "株価分析ファイル|*.txt|", s(slot.file->text()));
    if (chosen) {
        // A different file makes the old title and tick meaningless, so both are cleared; choosing
        // the same file again keeps them.
        if (*chosen != s(slot.file->text())) {
            slot.check->setText(QString());
            slot.check->setChecked(false);
        }
        slot.file->setText(q(*chosen));
        slotshow(n);
    }
    common::windowtofront(this);
}

void check2_Form::Kabucheckfile_LostFocus(int n)
{
    Slot& slot = slots_[static_cast<std::size_t>(n)];
    // Only an emptied box drops the title and the tick. Repeating this on an empty slot changes
    // nothing.
    if (slot.file->text().isEmpty()) {
        slot.check->setText(QString());
        slot.check->setChecked(false);
    }
    slotshow(n);
}

void check2_Form::Kabugroupsearch_Click()
{
    // Saved before the chooser opens, so the edits are stored even if the choice is cancelled, and
    // choosing the same group again reads back what was shown.
    groupsave();
    const std::optional<std::string> chosen = platform::notifier().chooseFile(
        "株価分析グループファイル", "株価分析グループファイル|*.chk|", s(analysisgroup_file_->text()));
    if (chosen) {
        groupopen(*chosen);
    }
    common::windowtofront(this);
}

// The group shown is saved before the new name replaces it, as when a group file is chosen.
void check2_Form::analysisgroup_Label_MouseUp()
{
    const std::optional<std::string> name = platform::notifier().inputBox(
        platform::programtitle, "新規分析グループファイル名を指定してください。", "qarn1");
    // A cancelled box and an empty name both end here, before anything is saved or replaced.
    if (!name || name->empty()) {
        return;
    }
    groupsave();
    // The new group goes into the folder of the present one, and the extension is added here: with
    // D:\chk\old.chk shown, the name new gives D:\chk\new.chk.
    groupopen(folderof(s(analysisgroup_file_->text())) + *name + ".chk");
}

// ---- The first file ------------------------------------------------------------------------

void check2_Form::firstfilelist()
{
    const int last = store::masterheader.lastblockfile;
    firstfileCombo_->clear();
    for (int k = 1; k <= last; ++k) {
        firstfileCombo_->addItem(QString::number(k));
    }
    // File numbers start at 1 and list positions at 0, so file 3 is selected as index 2.
    // usablefirstfile sees both the stored number and the last file before anything is selected.
    firstfileCombo_->setCurrentIndex(usablefirstfile(settings::AnalysisSystemFirstFile, last) - 1);
}

void check2_Form::firstfileCombo_Click(int index)
{
    const int last = store::masterheader.lastblockfile;
    // index is the file number less 1, so the test leaves at least four files from the chosen one
    // to the last. With last = 10, index 6 is file 7 and keeps files 7 to 10; index 7 would keep
    // three and is refused.
    if (index > last - 4) {
        inform("データファイルは４ファイル以上必要です。");
        // The list already shows the refused entry, so the selection is put back to the stored
        // one.
        firstfileCombo_->setCurrentIndex(usablefirstfile(settings::AnalysisSystemFirstFile, last) - 1);
        return;
    }
    if (index + 1 == settings::AnalysisSystemFirstFile) {
        return;
    }
    settings::AnalysisSystemFirstFile = static_cast<std::int16_t>(index + 1);
    std::optional<tradingdayrange> days;
    {
        // header lives for this block only, around the trial change of firstblockfile; the days
        // are read inside it to learn the range that the chosen file would give.
        const HeaderRestore header;
        store::masterheader.firstblockfile = static_cast<std::int16_t>(index + 1);
        days = marketdaysload();
    }
    // If no range could be loaded, the message is built from a default tradingdayrange.
    const tradingdayrange shown = days.value_or(tradingdayrange{});
    inform("先頭ファイルの番号を大きくすると株価分析のスピードが速くなりますが、株価分析に必要なデータがないと、\r\n"
           "正しく株価分析ができません。\r\n\r\n先頭ファイルの番号が" +
           std::to_string(index + 1) + "の場合、有効な株価データ日付は、" + platform::formatDate(shown.first) + "　～　" +
           platform::formatDate(shown.newest) +
           "までです。\r\nこの日付以前のデータを使用して株価分析する必要がある場合、先頭ファイルの番号を小さくして下さい。");
    // The trial load went by the changed header, so the days are loaded again now that the block
    // has ended.
    marketdaysload();
}

// ---- The date list -------------------------------------------------------------------------

void check2_Form::Label2_MouseUp()
{
    // The mode has to be set before the dialog opens, and the same mode 0 names the file tested
    // afterwards. Any way out other than ＯＫ leaves no file, so nothing below runs.
    analysisdaymode = 0;
    analysisdayopen();
    const std::string made = analysisdayfile(0);
    if (!std::filesystem::exists(made)) {
        return;
    }
    bool anychecked = false;
    for (int n = 1; n <= screeningslots; ++n) {
        const Slot& slot = slots_[static_cast<std::size_t>(n)];
        if (!slot.check->isChecked() || slot.file->text().isEmpty()) {
            continue;
        }
        anychecked = true;
        // The copy has a fixed name in the folder of the condition file, so slots that share a
        // folder share one date list. A failed copy is reported and the remaining slots are still
        // served.
        const std::string copy = folderof(s(slot.file->text())) + "analysisday.txt";
        if (!platform::copyFileKeepingTime(made, copy)) {
            inform("分析日付ファイル（" + copy + "）を作成できませんでした。");
        }
    }
    const platform::Answer answer = platform::notifier().ask(
        platform::programtitle,
        "分析項目毎に全ての日付を先に実行しますか？\r\nはい　：分析項目毎に全ての日付を先に実行\r\nいいえ：１日ずつ分析項目を実行",
        platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::Yes);
    // Yes removes the mode 0 file and leaves the copies beside the condition files; No keeps it.
    // analysisdaybyday_ carries the answer to the next run.
    if (answer == platform::Answer::Yes) {
        std::error_code error;
        std::filesystem::remove(made, error);
        analysisdaybyday_ = false;
    } else {
        analysisdaybyday_ = true;
    }
    if (anychecked) {
        inform("株価分析日付ファイル（analysisday.txt）を\r\n分析ファイルと同じディレクトリに作成しました。");
        Check1_->show();
        Label3_->show();
        Label3_->setText(QString());
    }
}

// ---- The run -------------------------------------------------------------------------------

void check2_Form::busy(bool running)
{
    // Command1_Click calls this in pairs, with false after a failed run too, so the buttons come
    // back either way.
    Command1_->setEnabled(!running);
    Command2_->setEnabled(!running);
    for (int n = 1; n <= screeningslots; ++n) {
        slots_[static_cast<std::size_t>(n)].change->setEnabled(!running);
        slots_[static_cast<std::size_t>(n)].search->setEnabled(!running);
    }
    ProgressBar1_->setVisible(running);
}

void check2_Form::Command1_Click()
{
    // The run works on these copied values, so text typed into a path box while it yields does not
    // reach it. The paths are those shown, saved or not.
    screeningslots_t chosen;
    for (int n = 1; n <= screeningslots; ++n) {
        const Slot& slot = slots_[static_cast<std::size_t>(n)];
        chosen.paths[static_cast<std::size_t>(n)] = s(slot.file->text());
        chosen.checked[static_cast<std::size_t>(n)] = slot.check->isChecked();
    }
    chosen.datefile = Check1_->isChecked();
    chosen.daybyday = analysisdaybyday_;
    // The window stays open while the run works, and no other run starts in its yields.
    const platform::RunHold run(this, "株価分析");
    // Leaving before busy(true) means that a refused start has nothing to undo.
    if (run.refused()) {
        return;
    }
    busy(true);
    bool completed = true;
    // The objects made in this block are destroyed in reverse order before the handler runs:
    // progress paints first, then scope ends while paced still exists. The handler then fetches
    // the notifier anew.
    try {
        const platform::Hourglass hourglass;
        // The run yields at every stock; the window's events pass when a repaint is due.
        platform::PacedNotifier paced(platform::notifier(), platform::RepaintPace::fromnow());
        const platform::NotifierScope scope(paced);
        Progress progress(*this);
        screeningslotsrun(chosen, progress);
    } catch (const std::exception& error) {
        completed = false;
        platform::notifier().message(platform::programtitle, std::string("株価分析を中断しました。\r\n") + platform::usertext(error),
                                     platform::MessageIcon::Error);
    }
    busy(false);
    activateWindow();
    if (completed) {
        platform::notifier().beep();
        platform::notifier().message("株ぽるてむ（株価分析終了）", "株価チェックが終了しました。",
                                     platform::MessageIcon::Information);
    }
}

// QDialog turns the close of a visible dialog into reject(), so this button saves the group like
// the other ways out.
void check2_Form::Command2_Click() { close(); }

void check2_Form::Command3_Click()
{
    if (helpshow_) {
        helpshow_(helpcontext);
    }
}

// The close box and Esc: refused during a run; otherwise the group is saved first.
void check2_Form::reject()
{
    // Returning without calling QDialog::reject leaves the dialog visible, and Qt then ignores the
    // close.
    if (platform::runworkingin(this)) {
        return;
    }
    groupsave();
    QDialog::reject();
}

bool check2_Form::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here. The same click on a path box matches neither label and
    // goes on to the widget as usual.
    if (shiftctrlrightup(event)) {
        if (watched == Label2_) {
            Label2_MouseUp();
            return true;
        }
        if (watched == analysisgroup_Label_) {
            analysisgroup_Label_MouseUp();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int n = 1; n <= screeningslots; ++n) {
            if (watched == slots_[static_cast<std::size_t>(n)].file) {
                Kabuchecksearch_Click(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::analysis
