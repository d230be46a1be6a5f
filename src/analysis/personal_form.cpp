/*
 * Runs the dialog that shows and edits a list of stocks, ten or so to a page, where the shared
 * worklistkind decides which list is meant and what a click does. The free functions at the end
 * put kind, edit mode and preset code into shared variables, then build the window, whose
 * Form_Load reads them. Adding, deleting, dating and sorting change the shared list and then call
 * showselect, which reads it back into the grid. Results leave the same way: a picked code, a
 * picked position and a changed flag stand in shared variables once the modal window has closed.
 * The chart's walk through the selected stocks is restarted on closing if its position was set to
 * zero.
 */
#include "analysis/personal_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <filesystem>

#include "analysis/analysis_tables.h"
#include "analysis/serialmake_form.h"
#include "analysis/stock_list_files.h"
#include "analysis/stock_list_sort.h"
#include "analysis/work_list_edit.h"
#include "chart/chart_state.h"
#include "chart/group_stepping.h"
#include "chart/work_lists.h"
#include "common/instance_marker.h"
#include "common/number_helpers.h"
#include "common/qt_box_leave.h"
#include "common/qt_window_helpers.h"
#include "common/text_split.h"
#include "common/text_units.h"
#include "picking/calendar_form.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_list_grid.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/stock_list_text.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::analysis {

namespace {

// Grid rows count from 1 to this number; row 0 and below are refused by the mouse handlers.
constexpr int rows = picking::PagedListGrid::datarows;

QString q(const std::string& text) { return QString::fromStdString(text); }

/// A control made with its caption (if any), name and place.
template <typename Widget, typename... Caption>
Widget* placed(QWidget* parent, const QString& name, const QRect& place, const Caption&... caption)
{
    // With no caption the pack is empty and the widget is made from its parent alone. The parent
    // owns the widget, so nothing here deletes it, and the place is relative to that parent, such
    // as Frame1 for the boxes inside it.
    auto* made = new Widget(QString::fromUtf8(caption)..., parent);
    made->setObjectName(name);
    made->setGeometry(place);
    return made;
}

void say(const std::string& text, platform::MessageIcon icon)
{
    platform::notifier().message(platform::programtitle, text, icon);
}

bool asked(const std::string& text, platform::MessageIcon icon)
{
    return platform::notifier().ask(platform::programtitle, text, icon, platform::QuestionButtons::YesNo,
                                    platform::Answer::Yes) == platform::Answer::Yes;
}

// Reads worklistkind, so Form_Load must settle the kind and the editing flag first. Kind 0 falls
// to the default, which has one caption for both cases.
std::string caption(bool editing)
{
    const auto pick = [editing](const char* creating, const char* revising) { return editing ? revising : creating; };
    switch (worklistkind) {
    case 1: return pick("株ぽるてむ（連続ファイル銘柄の作成）", "株ぽるてむ（連続ファイル銘柄の修正）");
    case 2: return pick("株ぽるてむ（比較ファイル銘柄の作成）", "株ぽるてむ（比較ファイル銘柄の修正）");
    case 3: return pick("株ぽるてむ（選択銘柄の作成）", "株ぽるてむ（選択銘柄の修正）");
    case 4:
        return registeredscreening ? pick("株ぽるてむ（スクリーニング登録銘柄の作成）", "株ぽるてむ（スクリーニング登録銘柄の修正）")
                                   : pick("株ぽるてむ（ランキング登録銘柄の作成）", "株ぽるてむ（ランキング登録銘柄の修正）");
    default: return "株ぽるてむ（選択銘柄の修正／検索）";
    }
}

// Listing codes 1 and 2 have a colour each; every other code shares the third.
QColor codecolour(int listingcode)
{
    return picking::storedcolour(listingcode == 1   ? settings::mnutousyou1_color
                                 : listingcode == 2 ? settings::mnutousyou2_color
                                                    : settings::mnutentou_color);
}

QColor namecolour(int listingtype)
{
    return picking::storedcolour(listingtype == 4   ? settings::mnutaisyaku_color
                                 : listingtype == 5 ? settings::mnunk225_color
                                                    : settings::mnuchar_color);
}

}  // namespace

// The column order made here is what the mouse handlers and rowcode count on: 0 deletes, 1 is the
// code, 2 the name, 3 the date. Form_Load comes last because it writes into the controls and the
// grid.
personal_Form::personal_Form(QWidget* parent)
    : QDialog(parent),
      grid_(new picking::PagedListGrid(this, {{"削除", 2}, {"銘柄ｺｰﾄﾞ", 5}, {"銘　柄　名", 9}, {"登　録　日", 9}}))
{
    setObjectName("personal_Form");
    controlsbuild();
    common::growtofont(*this);
    calendarpick = [this] { picking::calendarshow(this); };
    stocksearch = [this] { picking::meigaraselect2show(this); };
    Form_Load();
}

void personal_Form::controlsbuild()
{
    setFixedSize(520, 500);
    Frame1_ = placed<QGroupBox>(this, "Frame1", {10, 6, 500, 110}, "追加候補銘柄");
    Label1_ = placed<QLabel>(Frame1_, "Label1", {10, 24, 80, 22}, "銘柄コード：");
    Label1_->installEventFilter(this);
    Text1_ = placed<QLineEdit>(Frame1_, "Text1", {92, 24, 70, 22});
    Text1_->installEventFilter(this);
    placed<QLabel>(Frame1_, "Label2", {172, 24, 60, 22}, "銘柄名：");
    for (int i = 0; i < 2; ++i) {
        names_[static_cast<std::size_t>(i)] =
            placed<QLabel>(Frame1_, QString("Label3(%1)").arg(i), {232 + 120 * i, 24, 116, 22});
    }
    Command1_ = placed<QPushButton>(Frame1_, "Command1", {410, 70, 80, 28}, "追加");
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    analysis_Check_ = placed<QCheckBox>(Frame1_, "analysis_Check", {10, 52, 160, 22}, "株価分析銘柄を登録");
    analysis_Text_ = placed<QLineEdit>(Frame1_, "analysis_Text", {10, 76, 320, 22});
    analysis_Cmd_ = placed<QPushButton>(Frame1_, "analysis_Cmd", {336, 74, 60, 26}, "検索");
    connect(analysis_Cmd_, &QPushButton::clicked, this, [this] { analysis_Cmd_Click(); });
    // These three stay hidden until Label1_MouseUp shows them, so the box cannot be ticked by
    // mouse before that and Command1_Click takes the typed code.
    for (QWidget* hidden : std::initializer_list<QWidget*>{analysis_Check_, analysis_Text_, analysis_Cmd_}) {
        hidden->hide();
    }

    grid_->setGeometry(10, 124, 500, 280);
    grid_->pressed = [this](Qt::MouseButton button, int row, int column) { MSFlexGrid1_MouseDown(button, row, column); };
    grid_->released = [this](Qt::MouseButton button, int row, int column) { MSFlexGrid1_MouseUp(button, row, column); };
    grid_->paged = [this] { VScroll1_Change(); };

    Frame2_ = placed<QGroupBox>(this, "Frame2", {10, 412, 260, 60}, "並べ替えキー");
    Label4_ = placed<QLabel>(Frame2_, "Label4", {10, 24, 70, 24}, "キー項目：");
    sortkeyselect_Combo_ = placed<QComboBox>(Frame2_, "sortkeyselect_Combo", {80, 24, 170, 24});
    // The order of the items is read as arithmetic by sortkeyselect_Combo_Click: field first, then
    // ascending before descending. A new or moved item needs that method changed too.
    sortkeyselect_Combo_->addItems({"銘柄ｺｰﾄﾞ（昇順）", "銘柄ｺｰﾄﾞ（降順）", "登録日（昇順）", "登録日（降順）"});
    sortkeyselect_Combo_->setCurrentIndex(-1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so starting
    // with no key selected sorts nothing. It also comes when the same key is chosen again, which
    // lets a list be sorted anew after additions.
    connect(sortkeyselect_Combo_, &QComboBox::activated, this, [this] { sortkeyselect_Combo_Click(); });

    Command3_ = placed<QPushButton>(this, "Command3", {280, 440, 76, 28}, "登録...");
    connect(Command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(placed<QPushButton>(this, "Command2", {358, 440, 76, 28}, "終了"), &QPushButton::clicked, this,
            [this] { Command2_Click(); });
    connect(placed<QPushButton>(this, "Command4", {436, 440, 76, 28}, "ヘルプ"), &QPushButton::clicked, this,
            [this] { Command4_Click(); });
}

void personal_Form::Form_Load()
{
    stocklistchanged = false;
    Command1_->setEnabled(common::ownsuserfolder);
    // Kinds 1 to 3 are being revised when the caller gave a nonzero edit mode. Kind 4 ignores that
    // mode and counts as revised when its loaded list has entries.
    editing_ = worklistkind >= 1 && worklistkind <= 3 && stocklistedit != 0;
    if (worklistkind == 4) {
        registeredlistload();
        editing_ = registeredcount > 0;
    }
    setWindowTitle(q(caption(editing_)));
    const bool registers = worklistkind == 1 || worklistkind == 2 || worklistkind == 4;
    Command3_->setVisible(registers);
    Command3_->setText(editing_ && worklistkind != 4 ? "修正..." : "登録...");
    // Comparison entries belong together by position (1 with 2, 3 with 4), so sorting would break
    // up the pairs.
    const bool sortable = worklistkind != 2;
    for (QWidget* sorting : std::initializer_list<QWidget*>{Frame2_, Label4_, sortkeyselect_Combo_}) {
        sorting->setEnabled(sortable);
    }
    // Cleared before the window opens, so that a nonzero code afterwards means a stock was picked
    // this time; selectedstockschoose returns just that.
    stocklistpickedcode = 0;
    if (stocklistpresetcode != 0) {
        Text1_->setText(QString::number(stocklistpresetcode));
        namesshow(stocklistpresetcode);
    } else {
        addareaclear();
    }
    showselect();
}

// Reloads the grid at the end of the list, where a list of 25 starts at entry 16 and a list of 9
// or fewer at entry 1. Called after each change to the list, so the page does not stay where the
// user had scrolled.
void personal_Form::showselect()
{
    Text1_->setFocus();
    grid_->colourapply();
    const int count = worklistcurrent().count;
    grid_->scrollset(count > 9 ? count - 9 : 1);
    showpersonal(grid_->scroll().value());
}

// Fills the page from entry number first, counting from 1: with first at 16, row 3 shows entry 18.
// Rows past the end, or all rows when there is no list, are written empty and not deletable.
void personal_Form::showpersonal(int first)
{
    const currentworklist list = worklistcurrent();
    grid_->table().setUpdatesEnabled(false);
    for (int r = 1; r <= rows; ++r) {
        const int entry = first + r - 1;
        if (list.entries == nullptr || entry > list.count) {
            grid_->rowwrite(r, {}, false);
            continue;
        }
        const store::groupworkentry& shown = (*list.entries)[entry];
        // The result -999 means the code is not in the stock master and must not be used as an
        // index into it. Such a row is still written as deletable, so the user can take the entry
        // out.
        const int master = store::stockmasterrow(shown.code);
        const platform::DateTime date = shown.date;
        if (master == -999) {
            // The code left the stock master: its row keeps the code and date alone.
            say("銘柄コード：" + std::to_string(shown.code) + "が見つかりません。", platform::MessageIcon::Information);
            grid_->rowwrite(r, {{}, {QString::number(shown.code)}, {}, {q(platform::formatShownDate(date))}}, true);
            continue;
        }
        const store::stockmasterrecord& stock = store::stockmaster[master];
        const std::string name = common::textbeforeblank(common::textleft(stock.companyname, 8));
        grid_->rowwrite(r,
                        {{},
                         {QString::number(shown.code), codecolour(stock.listingcode)},
                         {q(name), namecolour(stock.listingtype)},
                         {q(platform::formatShownDate(date))}},
                        true);
    }
    grid_->table().setUpdatesEnabled(true);
}

// The first label is more than display: Command1_Click compares its text with 未登録 and passes it on
// as the name of the new entry. Whoever sets Text1 from code must call this as well.
void personal_Form::namesshow(std::int32_t code)
{
    std::string name;
    std::string reading;
    store::indexnameget(code, name, reading);
    names_[0]->setText(q(common::textbeforeblank(name)));
    names_[1]->setText(q(common::textbeforeblank(reading)));
}

void personal_Form::addareaclear()
{
    Text1_->clear();
    names_[0]->clear();
    names_[1]->clear();
}

// An entry is accepted when it parses as a number and converts to a 32-bit whole number. An empty
// box is cleared without a message, as leaving it blank is no mistake.
void personal_Form::Text1_LostFocus()
{
    const std::optional<double> number = platform::parseNumber(Text1_->text().toStdString());
    const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
    if (!code) {
        // Read before addareaclear, which empties the box and would make every refusal look like a
        // blank entry.
        const bool typed = !Text1_->text().isEmpty();
        addareaclear();
        if (typed) {
            say(common::numberrefused("銘柄コード"), platform::MessageIcon::Warning);
        }
        return;
    }
    namesshow(*code);
}

void personal_Form::Text1_DblClick()
{
    // Zero marks that nothing was chosen, so closing the search without a choice leaves the box
    // and names as they were.
    picking::pickedstockcode = 0;
    stocksearch();
    if (picking::pickedstockcode != 0) {
        Text1_->setText(QString::number(picking::pickedstockcode));
        namesshow(picking::pickedstockcode);
    }
}

void personal_Form::Label1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The modifiers must be exactly Shift and Ctrl; a further key, such as Alt, makes the
    // comparison fail.
    if (button != Qt::RightButton || modifiers != (Qt::ShiftModifier | Qt::ControlModifier)) {
        return;
    }
    say("株価分析結果のファイルを指定して下さい。", platform::MessageIcon::Information);
    for (QWidget* shown : std::initializer_list<QWidget*>{analysis_Check_, analysis_Text_, analysis_Cmd_}) {
        shown->show();
    }
}

void personal_Form::analysis_Cmd_Click()
{
    const std::string typed = analysis_Text_->text().toStdString();
    const std::optional<std::string> chosen =
        platform::notifier().chooseFile("", "株価分析結果ファイル|*.txt|", typed.empty() ? settings::appfolder : typed);
    if (chosen && !chosen->empty()) {
        analysis_Text_->setText(q(*chosen));
    }
    common::windowtofront(this);
}

// The ticked box goes first: a file is then added and any typed code is dropped. Otherwise a code
// is added if its name label does not say 未登録. Whichever way it goes, the entry area is emptied
// and takes the focus for the next code.
void personal_Form::Command1_Click()
{
    grid_->highlight(0);
    if (analysis_Check_->isChecked()) {
        const std::string path = analysis_Text_->text().toStdString();
        if (!analysisfileadd(path)) {
            say(store::unreadablefilemessage(path), platform::MessageIcon::Warning);
        }
        showselect();
    } else if (!Text1_->text().isEmpty() && names_[0]->text() != QStringLiteral("未登録")) {
        const std::optional<double> code = platform::parseNumber(Text1_->text().toStdString());
        const std::optional<std::int32_t> whole = code ? platform::toInt32(*code) : std::nullopt;
        if (whole && stockentryadd(*whole, names_[0]->text().toStdString(), false, 0)) {
            showselect();
        }
    }
    addareaclear();
    Text1_->setFocus();
}

// Qt's toInt gives 0 for a blank or non-numeric cell, so callers check that the row holds an entry
// first.
std::int32_t personal_Form::rowcode(int row) const
{
    return picking::listgridtext(grid_->table(), row, 1).toInt();
}

// The column gives the click its meaning: 0 deletes after a question, 3 changes the date, and 1 or
// 2 picks the stock and closes the window, for kind 0 alone. Deleting and dating also need
// common::ownsuserfolder.
void personal_Form::MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column)
{
    grid_->highlight(0);
    if (button != Qt::LeftButton || row < 1) {
        return;
    }
    const QString cell = picking::listgridtext(grid_->table(), row, column);
    if (column == 0 && grid_->deletable(row) && common::ownsuserfolder) {
        const std::string name = common::textbeforeblank(picking::listgridtext(grid_->table(), row, 2).toStdString());
        const std::string code = common::textbeforeblank(picking::listgridtext(grid_->table(), row, 1).toStdString());
        if (asked("銘柄名：" + name + "（" + code + "）" + "を削除しますか？", platform::MessageIcon::Warning)) {
            stockentrydelete(rowcode(row));
            showselect();
            // Position 0 is the sign for done to start the selected-stock walk again when the
            // window closes.
            chart::chartstate.personalposition = 0;
        }
    } else if (column == 3 && !cell.isEmpty() && common::ownsuserfolder) {
        // While the calendar is open, this flag makes MSFlexGrid1_MouseUp ignore a release that
        // reaches the grid. The picked date is emptied first so that an earlier pick cannot be
        // taken for a new one.
        datepicking_ = true;
        picking::pickeddate.clear();
        calendarpick();
        datepicking_ = false;
        if (const std::optional<platform::DateTime> date = platform::parseDate(picking::pickeddate)) {
            stockentrydatechange(rowcode(row), *date);
            showselect();
        }
    } else if ((column == 1 || column == 2) && worklistkind == 0 && !cell.isEmpty()) {
        stocklistpickedcode = rowcode(row);
        // One less than the entry number, because selectedpickedopen stores it and then steps by
        // 1. Row 3 with the bar at 16 is entry 18 and gives 17.
        personalpickedposition = row + grid_->scroll().value() - 2;
        close();
    }
}

// Lights the clicked row for kinds 1 and 3 and the whole pair for kind 2; other kinds light
// nothing.
void personal_Form::MSFlexGrid1_MouseUp(Qt::MouseButton, int row, int)
{
    if (datepicking_ || row < 1) {
        return;
    }
    if (worklistkind == 1 || worklistkind == 3) {
        if (!picking::listgridtext(grid_->table(), row, 1).isEmpty()) {
            grid_->highlight(row);
        }
        return;
    }
    if (worklistkind != 2) {
        return;
    }
    // Comparison entries pair up as 1-2, 3-4, ...: both rows of the pair light up.
    const int count = worklistcurrent().count;
    const int entry = row + grid_->scroll().value() - 1;
    if (entry > count) {
        return;
    }
    // The last entry of an odd-length list has no partner: with 5 entries, a click on entry 5 ends
    // here.
    if (entry % 2 == 1 && entry + 1 > count) {
        say("比較する銘柄が見つかりません。", platform::MessageIcon::Warning);
        return;
    }
    // An odd entry has its partner below, an even one above. With the bar at 16, row 1 is entry 16
    // and its partner would be row 0, off the page, so that row is lit alone.
    const int partnerrow = entry % 2 == 1 ? row + 1 : row - 1;
    if (partnerrow < 1 || partnerrow > rows) {
        grid_->highlight(row);
    } else {
        grid_->highlight(std::min(row, partnerrow), std::max(row, partnerrow));
    }
}

// Pulls the bar back when less than a full page would remain, so a list of 40 goes back to 31.
// Kind 4 is left where the user scrolled it.
void personal_Form::VScroll1_Change()
{
    grid_->highlight(0);
    QScrollBar& scroll = grid_->scroll();
    const int count = worklistcurrent().count;
    if (worklistkind >= 0 && worklistkind <= 3 && count - scroll.value() < rows) {
        // Without the blocker, setValue would signal another change while this one is still being
        // handled.
        const QSignalBlocker quiet(&scroll);
        scroll.setValue(count < rows ? 1 : count - 9);
    }
    showpersonal(scroll.value());
}

void personal_Form::sortkeyselect_Combo_Click()
{
    const int index = sortkeyselect_Combo_->currentIndex();
    if (index < 0) {
        return;
    }
    // The quotient picks the field and the remainder the direction: index 3, 登録日（降順）, gives field
    // 1 and direction 1.
    stocklistsort(index / 2, index % 2);
    showselect();
    if (worklistkind == 0 || worklistkind == 3) {
        chart::chartstate.personalposition = 0;
        stocklistchanged = true;
    }
}

/// The checks of a registration that stop it before the title dialog; true when one did.
bool personal_Form::registerrefused()
{
    const int count = worklistcurrent().count;
    // Returns true whatever the answer, since an empty list cannot be registered. On yes the path
    // in the settings is emptied along with the file, and the error_code form keeps a failed
    // removal from throwing.
    const auto emptied = [this](std::string& file) {
        if (asked("登録銘柄が全て削除されています。\nファイルを削除しますか？", platform::MessageIcon::Information)) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            file.clear();
            close();
        }
        return true;
    };
    // Must stand before the plain check for an empty list, which would otherwise answer first and
    // never offer to delete the file.
    if (count == 0 && (worklistkind == 1 || worklistkind == 2) && stocklistedit != 0) {
        return emptied(worklistkind == 1 ? settings::serial_file : settings::comp_file);
    }
    if (count == 0) {
        say("銘柄が指定されていません。", platform::MessageIcon::Warning);
        return true;
    }
    if (worklistkind == 2 && count % 2 == 1) {
        say("銘柄数がたりません。\n比較ファイルを作成するためには偶数の銘柄が必要です。", platform::MessageIcon::Warning);
        return true;
    }
    return false;
}

void personal_Form::Command3_Click()
{
    if (registerrefused()) {
        return;
    }
    // The title dialog hands its result back through these shared strings. They are emptied first
    // because an empty path afterwards is read as no registration.
    listtitleline.clear();
    listdateline.clear();
    listfilepath.clear();
    serialmake_Form titles(this);
    titles.exec();
    if (listfilepath.empty()) {
        return;
    }
    const std::string question = "タイトル：" + common::textmid(listtitleline, 3) + "\n" + "日付　　：" +
                                 common::textmid(listdateline, 3) + "\n" + "ファイル：" + listfilepath + "\n" +
                                 (editing_ ? "で修正しますか？" : "で作成しますか？");
    // The file is written only after a yes, and the window closes only if writing succeeded;
    // otherwise it stays open with the list as it is.
    if (asked(question, platform::MessageIcon::Information) && serialfileput()) {
        close();
    }
}

// Kind 4 has no edit mode of its own, so its editing flag stands in as 0 or 1. Mode 2 is the one
// selectedstockschoose passes. A result of 0 means no topic, and Command4_Click then opens
// nothing.
int personal_Form::helpcontext() const
{
    const int mode = worklistkind == 4 ? (editing_ ? 1 : 0) : stocklistedit;
    switch (mode) {
    case 0: return 800060;
    case 1: return 800075;
    case 2: return 800040;
    default: return 0;
    }
}

void personal_Form::Command4_Click()
{
    if (const int context = helpcontext(); context != 0 && picking::pickinghooks().help) {
        picking::pickinghooks().help(context);
    }
}

void personal_Form::Command2_Click() { close(); }

// However the window closes, a changed selected-stock walk starts again at its first stock.
void personal_Form::done(int result)
{
    // QDialog turns close() into a rejection that arrives here, so the buttons and the window's
    // own close box share this path. Deleting an entry, or sorting kind 0 or 3, has set the
    // position to 0 by then.
    hide();
    if (chart::chartstate.personalposition == 0 && chart::chartstate.personalmode) {
        chart::personalstockstep(1);
    }
    QDialog::done(result);
}

bool personal_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1_ && common::boxleft(*event)) {
        Text1_LostFocus();
    } else if (watched == Text1_ && event->type() == QEvent::MouseButtonDblClick) {
        Text1_DblClick();
        // Consumes the double click, so the line edit does not also select the word under the
        // mouse. The other events watched here are passed on after handling.
        return true;
    } else if (watched == Label1_ && event->type() == QEvent::MouseButtonRelease) {
        const auto& release = static_cast<QMouseEvent&>(*event);
        Label1_MouseUp(release.button(), release.modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

// The shared variables must be set before the window is constructed, because its constructor
// already runs Form_Load. exec returns after closing, when callers can read the results.
void stocklistshow(int kind, int edit, std::int32_t presetcode, QWidget* parent)
{
    worklistkind = kind;
    stocklistedit = edit;
    stocklistpresetcode = presetcode;
    personal_Form window(parent);
    window.exec();
}

bool selectedstockschoose(std::int32_t presetcode, QWidget* parent)
{
    picking::nextstockmode = 0;
    stocklistshow(0, 2, presetcode, parent);
    return stocklistpickedcode != 0;
}

// The first step starts the walk from position 0. The picked position is stored only after it, so
// that the second step sets out from the picked stock.
void selectedpickedopen(const QWidget& chartwindow)
{
    chart::chartstate.personalposition = 0;
    chart::personalstockstep(1);
    chart::chartstate.personalposition = personalpickedposition;
    platform::heldpass(&chartwindow, "選択銘柄");
    chart::personalstockstep(1);
}

namespace {

/// Reads the display file of the list being revised into its edit list, title and date.
void revisionload(int kind)
{
    const bool compare = kind == 2;
    std::optional<chart::revisionlist> read =
        chart::revisionlistread(compare ? settings::comp_file : settings::serial_file, compare);
    // A failed read is replaced by an empty list, so the entries, title and date of an earlier
    // revision do not stay behind.
    if (!read) {
        read.emplace();
    }
    (compare ? compareeditlist : serialeditlist) = std::move(read->entries);
    (compare ? compareeditcount : serialeditcount) = read->count;
    (compare ? comparelisttitle : seriallisttitle) = read->title;
    (compare ? comparelistdate : seriallistdate) = read->date;
}

}  // namespace

// For a revised serial or comparison file, loads the lists before the window shows them and
// afterwards brings the chart up to date. The code of the stock on the chart is offered as the
// first candidate to add.
void worklistwindowopen(int kind, int edit, QWidget* parent)
{
    const bool revisesfile = edit == 1 && (kind == 1 || kind == 2);
    if (revisesfile) {
        revisionload(kind);
    }
    stocklistshow(kind, edit, chart::chartstockrealcode(), parent);
    if (revisesfile && stocklistchanged) {
        const bool compare = kind == 2;
        // The chart's walk restarts only when the list was registered to the file now in the
        // settings; a list saved under another path leaves the chart where it was.
        if (listfilepath == (compare ? settings::comp_file : settings::serial_file)) {
            compare ? chart::chartstate.compareposition = 0 : chart::chartstate.serialposition = 0;
            compare ? chart::comparestockstep(1) : chart::serialstockstep(1);
        }
    }
    // The mode is shared, so it goes back to 0 once the window is done with it.
    stocklistedit = 0;
}

}  // namespace qarn::analysis
