/*
 * Shows the groups of one mode in a paged grid and lets the user choose, add or delete them.
 * groupchoose sets the mode, then builds the window, whose constructor loads the grid through
 * Form_Load. A picked file is held in candidate_ until it is added, and grouprowadd and
 * grouprowdelete do the real change, after which the grid is set up again from the list. A choice
 * travels through the shared groupchosen and groupchosenpath, which done passes on as the window
 * closes.
 */
#include "analysis/group_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "analysis/analysis_tables.h"
#include "common/instance_marker.h"
#include "common/qt_window_helpers.h"
#include "picking/picking_hooks.h"
#include "picking/qt_list_grid.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/user_files.h"

namespace qarn::analysis {

namespace {

constexpr int helpcontext = 800035;

QString q(const std::string& text) { return QString::fromStdString(text); }

// The parent owns the button, so callers need not delete it.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& place)
{
    auto* made = new QPushButton(QString::fromUtf8(caption), parent);
    made->setObjectName(name);
    made->setGeometry(place);
    return made;
}

}  // namespace

group_Form::group_Form(QWidget* parent)
    : QDialog(parent),
      grid_(new picking::PagedListGrid(this, {{"削除", 2}, {"タ　　イ　　ト　　ル", 23, Qt::AlignLeft | Qt::AlignVCenter},
                                              {"ファイル", 0, Qt::AlignLeft | Qt::AlignVCenter}}))
{
    setObjectName("group_Form");
    setFixedSize(560, 420);
    grid_->setGeometry(10, 10, 540, 260);
    // The grid reports presses and paging through these two callbacks, which are in place before
    // Form_Load first fills it.
    grid_->pressed = [this](Qt::MouseButton pressed, int row, int column) { MSFlexGrid1_MouseDown(pressed, row, column); };
    grid_->paged = [this] { VScroll1_Change(); };

    auto* frame = new QGroupBox("追加グループ候補", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(10, 280, 430, 80);
    int top = 22;
    for (const char* caption : {"タイトル：", "ファイル："}) {
        auto* label = new QLabel(caption, frame);
        // top also tells the passes apart: 22 on the first and 48 on the second, the same heights
        // as the title and file texts beside them.
        label->setObjectName(top == 22 ? "group_Label(0)" : "group_Label(1)");
        label->setGeometry(10, top, 70, 20);
        top += 26;
    }
    title_ = new QLabel(frame);
    title_->setObjectName("title_Label");
    title_->setGeometry(80, 22, 340, 20);
    file_ = new QLabel(frame);
    file_->setObjectName("file_Label");
    file_->setGeometry(80, 48, 340, 20);

    connect(button(this, "search_Command", "検索...", {450, 290, 100, 28}), &QPushButton::clicked, this,
            [this] { search_Command_Click(); });
    // A copy that does not hold the settings folder changes no group.
    QPushButton* add = button(this, "add_Command", "追加", {450, 326, 100, 28});
    add->setEnabled(common::ownsuserfolder);
    connect(add, &QPushButton::clicked, this, [this] { add_Command_Click(); });
    connect(button(this, "end_Command", "終了", {340, 378, 100, 28}), &QPushButton::clicked, this,
            [this] { end_Command_Click(); });
    connect(button(this, "help_Command", "ヘルプ", {450, 378, 100, 28}), &QPushButton::clicked, this,
            [this] { help_Command_Click(); });
    common::growtofont(*this);
    Form_Load();
}

void group_Form::Form_Load()
{
    // Cleared at the start, so that closing without a choice returns false and done leaves the
    // display file alone.
    groupchosen = false;
    groupchosenpath.clear();
    setWindowTitle(groupcomparemode ? "株ぽるてむ（比較グループファイル選択）" : "株ぽるてむ（連続グループファイル選択）");
    groupgridinit();
}

// Asks the store again at each call, so a group just added or deleted is counted.
int group_Form::groupcount() const { return store::grouplistfileof(groupcomparemode).header.count; }

void group_Form::groupgridinit()
{
    grid_->colourapply();
    // The highest first row. With 25 groups it is 16, which leaves the ten groups 16 to 25 for the
    // last page; a short list stays at 1.
    grid_->scrollset(groupcount() >= picking::PagedListGrid::datarows ? groupcount() - 9 : 1);
    groupgridshow(grid_->scroll().value());
}

// Fills the grid from group number first, counted from 1.
void group_Form::groupgridshow(int first)
{
    const store::grouplistfile groups = store::grouplistfileof(groupcomparemode);
    // Repainting is held back until every row is written and must be switched on again at the end.
    grid_->table().setUpdatesEnabled(false);
    for (int i = 1; i <= picking::PagedListGrid::datarows; ++i) {
        // With first at 5, grid row 3 shows group 7. Rows past the last group are written empty,
        // which also wipes what an earlier page left there.
        const int shown = first + i - 1;
        if (shown > groups.header.count) {
            grid_->rowwrite(i, {}, false);
            continue;
        }
        const store::grouptitlerecord& row = groups.list[shown];
        // The press handler reads the title back from column 1 and the path from column 2, so this
        // order must stay.
        grid_->rowwrite(i, {{}, {q(row.title)}, {q(row.filename)}}, true);
    }
    grid_->table().setUpdatesEnabled(true);
}

void group_Form::VScroll1_Change()
{
    QScrollBar& scroll = grid_->scroll();
    const int count = groupcount();
    // A position too near the end is pulled back to the last full page.
    if (count - scroll.value() < picking::PagedListGrid::datarows) {
        // Setting the value would otherwise signal a change and enter this handler again.
        const QSignalBlocker quiet(&scroll);
        scroll.setValue(count >= picking::PagedListGrid::datarows ? count - 9 : 1);
    }
    groupgridshow(scroll.value());
}

// A left press on a title chooses that group and closes the window; one in the first column asks
// whether to delete it. Other buttons and rows below 1 are ignored.
void group_Form::MSFlexGrid1_MouseDown(Qt::MouseButton pressed, int row, int column)
{
    if (pressed != Qt::LeftButton || row < 1) {
        return;
    }
    const QString title = picking::listgridtext(grid_->table(), row, 1);
    // Empty rows have no title, so pressing one chooses nothing.
    if (column == 1 && !title.isEmpty()) {
        groupchosenpath = picking::listgridtext(grid_->table(), row, 2).toStdString();
        // The path and the flag must be set before close, because closing runs done, which reads
        // them.
        groupchosen = true;
        close();
        return;
    }
    if (column == 0 && grid_->deletable(row) && common::ownsuserfolder) {
        const platform::Answer answer = platform::notifier().ask(
            platform::programtitle, "タイトル：" + title.toStdString() + "を削除しますか？",
            platform::MessageIcon::Information, platform::QuestionButtons::YesNo, platform::Answer::No);
        if (answer == platform::Answer::Yes) {
            // The title is what identifies the group here, so the one question covers every group
            // of this mode that bears it.
            grouprowdelete(title.toStdString(), groupcomparemode);
            // The scroll range depends on the count, so it is worked out again and not just the
            // rows redrawn.
            groupgridinit();
        }
    }
}

void group_Form::search_Command_Click()
{
    // The search starts from the last candidate's path, or from the patrol folder while there is
    // none.
    const std::string folder = candidate_.path.empty() ? settings::appfolder + "patrol/" : candidate_.path;
    const std::optional<std::string> picked = platform::notifier().chooseFile(
        "", groupcomparemode ? "比較表示ファイル|*.txt|" : "連続表示ファイル|*.txt|", folder);
    if (picked && !picked->empty()) {
        // A file that cannot be read has been reported by grouppick; the earlier candidate and its
        // texts then stay.
        if (std::optional<groupcandidate> checked = grouppick(*picked, groupcomparemode)) {
            candidate_ = *checked;
            title_->setText(q(candidate_.title));
            file_->setText(q(candidate_.path));
        }
    }
    common::windowtofront(this);
}

void group_Form::add_Command_Click()
{
    // Adding without a picked file is refused with a message by grouprowadd, and the grid is left
    // as it is.
    if (grouprowadd(candidate_, groupcomparemode)) {
        groupgridinit();
    }
}

void group_Form::end_Command_Click() { close(); }

void group_Form::help_Command_Click()
{
    // The help hook may be unset, and calling an empty one would fail.
    if (picking::pickinghooks().help) {
        picking::pickinghooks().help(helpcontext);
    }
}

// However the window closes, a chosen group becomes the chart window's display file.
void group_Form::done(int result)
{
    // Runs before the base class ends the dialog, so the display file is already set when
    // groupchoose returns.
    if (groupchosen) {
        groupchoicekeep(groupchosenpath, groupcomparemode);
    }
    QDialog::done(result);
}

bool groupchoose(bool comparemode, QWidget* parent)
{
    // Must come before the window is built, since the constructor already reads the mode for the
    // title and the rows.
    groupcomparemode = comparemode;
    group_Form window(parent);
    window.exec();
    return groupchosen;
}

}  // namespace qarn::analysis
