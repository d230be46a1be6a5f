/*
 * Builds the end user's maintenance window tab by tab and turns clicks and focus changes into
 * edits of the price store, stock rank changes and text exports. A stock code typed or picked in
 * Text1 is resolved to a store slot kept in state(), and the price correction and the clearing of
 * old bars then work on that slot. Store edits started here mostly pass through storeedit, which
 * reports a failed write, while long jobs run under runtool or mastertool with a progress bar and
 * label. The tab builders must run before Form_Load, which fills boxes they create. Some functions
 * answer only to a right click with Shift and Ctrl, caught in eventFilter.
 */
#include "maintenance/maintenance_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt_box_leave.h"
#include "common/qt_code_box.h"
#include "maintenance/code_box.h"
#include "common/qt_window_helpers.h"
#include "maintenance/master_edits.h"
#include "maintenance/stock_list_texts.h"
#include "maintenance/csv_export.h"
#include "maintenance/price_edits.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/qt_price_correction.h"
#include "maintenance/qt_stock_info.h"
#include "indicators/date_mapping.h"
#include "platform/notifier.h"
#include "platform/run_hold.h"
#include "platform/files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "picking/stock_search_form.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"

namespace qarn::maintenance {

namespace {

const QString windowcaption = QStringLiteral("株ぽるてむ（メンテナンス）");

}  // namespace

// Form_Load comes last because it writes through widget pointers such as rankfail_txt and
// csv_combo, which are null until stocktab and pricetab have run. helpshow may be empty;
// Command3_Click tests it before calling.
maintenance_Form::maintenance_Form(platform::DateTime& newestdaydate, std::function<void(int)> helpshow,
                                   QWidget* parent)
    : maintenancewindow(formkind::user, newestdaydate, parent), helpshow_(std::move(helpshow))
{
    setObjectName(QStringLiteral("maintenance_Form"));
    setWindowTitle(windowcaption);
    // The order of these calls sets where the tabs stand. Command3_Click passes the current tab
    // index to helptopic, so moving or inserting a tab can make ヘルプ open another topic.
    margintab(SSTab1->addTab(QStringLiteral("信用残データ")));
    companytab(SSTab1->addTab(QStringLiteral("会社情報")));
    // This page gets no content, but it holds its place so that the tabs after it keep their
    // positions.
    SSTab1->addTab(QStringLiteral("予備３"));
    viewerbuild(SSTab1->addTab(QStringLiteral("システムファイル表示")));
    pricetab(SSTab1->addTab(QStringLiteral("株価修正／コンバート")));
    stocktab(SSTab1->addTab(QStringLiteral("銘柄情報修正")));

    Command3 = toolbutton(this, "Command3", QStringLiteral("ヘルプ"), {}, true);
    connect(Command3, &QPushButton::clicked, this, &maintenance_Form::Command3_Click);
    // 終了, made with the window before the tabs, comes after the pages beside ヘルプ, where it stands.
    QWidget::setTabOrder(Command3->previousInFocusChain(), Command12);
    QWidget::setTabOrder(Command12, Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command12);
    buttons->addWidget(Command3);
    layout->addLayout(buttons);
    usercompanytoolswire(*this);
    Form_Load();
}

// Starting values for the path boxes. File names are appended to the folder settings with no
// separator in between, so systemfolder and appfolder must already end with one.
void maintenance_Form::Form_Load()
{
    showtext->setText(qtext(settings::systemfolder + "qarn.sys"));
    sinyoumeigaraupdatefile->setText(qtext(settings::appfolder + "credit/data/"));
    transtxt->setText(qtext(settings::appfolder + "credit/data/credit.txt"));
    rankfail_txt->setText(qtext(settings::appfolder));
    state().gridformatdone = false;
    // Entry 0 is 日足, the same kind that Command2_Click falls back to when the index is out of
    // range.
    csv_combo->setCurrentIndex(0);
    opened(3);
}

QWidget* maintenance_Form::companytab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    top->addWidget(caption(page, QStringLiteral("銘柄コード：")), 0, 0);
    Text6 = pathbox(page, "Text6");
    common::codeboxset(*Text6);
    // Brings the box's events to eventFilter, which runs Text6_LostFocus when the box is left and
    // Text6_DblClick on a double click.
    Text6->installEventFilter(this);
    top->addWidget(Text6, 0, 1);
    top->addWidget(caption(page, QStringLiteral("銘柄名：")), 1, 0);
    Label3[2] = caption(page, {}, "Label3(2)");
    Label3[3] = caption(page, {}, "Label3(3)");
    top->addWidget(Label3[2], 1, 1);
    top->addWidget(Label3[3], 1, 2);
    // progressrow is given the object names and the two lines below look the widgets up by them.
    // The names must match exactly, since findChild returns null for a name it does not find and
    // the pointers would then be unusable.
    progressrow(top, 2, page, "meigaralabel1", "ProgressBar2");
    ProgressBar2 = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar2"));
    meigaralabel1 = page->findChild<QLabel*>(QStringLiteral("meigaralabel1"));
    layout->addLayout(top);

    QGroupBox* download = frame(page, QStringLiteral("会社情報ダウンロード"));
    auto* grid = new QGridLayout(download);
    // The position in this list is the number nikkei_cmd_Click receives: 決算書 is 0 and 全会社情報 is 4.
    // Reordering the captions without changing that handler would tie a button to another page.
    const char* pages[] = {"決算書", "会社概要", "業績・財務", "投資指標", "全会社情報"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "nikkei_cmd(" + std::to_string(i) + ")";
        nikkei_cmd[static_cast<std::size_t>(i)] = toolbutton(download, name.c_str(), QString::fromUtf8(pages[i]), {}, true);
        // i is captured by value because the click comes long after the loop has ended; a
        // reference would point at a variable that no longer exists.
        connect(nikkei_cmd[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { nikkei_cmd_Click(i); });
        grid->addWidget(nikkei_cmd[static_cast<std::size_t>(i)], 0, i);
    }
    grid->addWidget(toolbutton(download, "Command10", QStringLiteral("銘柄情報")), 1, 0);
    grid->addWidget(toolbutton(download, "Command37", QStringLiteral("売買単位")), 1, 1);
    QPushButton* zaimu = toolbutton(download, "zaimu_cmd", QStringLiteral("財務指標"), {}, true);
    connect(zaimu, &QPushButton::clicked, this, &maintenance_Form::zaimu_cmd_Click);
    grid->addWidget(zaimu, 1, 2);
    QPushButton* account = toolbutton(download, "account_cmd", QStringLiteral("決算情報"), {}, true);
    connect(account, &QPushButton::clicked, this, &maintenance_Form::account_cmd_Click);
    grid->addWidget(account, 1, 3);
    grid->addWidget(toolbutton(download, "bunkatsu_cmd", QStringLiteral("分割情報")), 1, 4);
    layout->addWidget(download);

    QGroupBox* handbook = frame(page, QStringLiteral("四季報情報"));
    auto* row = new QHBoxLayout(handbook);
    row->addWidget(toolbutton(handbook, "qarnfi2_Command", QStringLiteral("四季報財務")));
    row->addWidget(toolbutton(handbook, "accountf_cmd", QStringLiteral("予想決算")));
    row->addStretch();
    layout->addWidget(handbook);
    layout->addStretch();
    return page;
}

// Builds the export row and the correction frame, then joins them to the pricecorrection object.
// That object handles 修正 and 修正前データコピー itself, while the other buttons go to methods of this
// window.
QWidget* maintenance_Form::pricetab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    Label1 = caption(page, QStringLiteral("銘柄コード："), "Label1");
    // A QLabel has no clicked signal, so the filter is the way a mouse release here reaches
    // Label1_MouseUp.
    Label1->installEventFilter(this);
    top->addWidget(Label1, 0, 0);
    Text1 = pathbox(page, "Text1");
    common::codeboxset(*Text1);
    Text1->installEventFilter(this);
    top->addWidget(Text1, 0, 1);
    top->addWidget(caption(page, QStringLiteral("銘柄名：")), 1, 0);
    Label3[0] = caption(page, {}, "Label3(0)");
    Label3[1] = caption(page, {}, "Label3(1)");
    top->addWidget(Label3[0], 1, 1);
    top->addWidget(Label3[1], 1, 2, 1, 2);
    Label17 = caption(page, QStringLiteral("出力データ"), "Label17");
    Label17->installEventFilter(this);
    top->addWidget(Label17, 2, 0);
    csv_combo = new QComboBox(page);
    csv_combo->setObjectName(QStringLiteral("csv_combo"));
    // The order must follow the csvkind values, because Command2_Click casts the index 1 to 3
    // straight to that enum.
    csv_combo->addItems({QStringLiteral("日足"), QStringLiteral("週足"), QStringLiteral("月足"), QStringLiteral("分足")});
    top->addWidget(csv_combo, 2, 1);
    Command2 = toolbutton(page, "Command2", QStringLiteral("コンバート"), {}, true);
    // The button has two routes: an ordinary click arrives through clicked and exports, while a
    // right press is taken by eventFilter and sets the append mode.
    Command2->installEventFilter(this);
    connect(Command2, &QPushButton::clicked, this, &maintenance_Form::Command2_Click);
    top->addWidget(Command2, 2, 2);
    progressrow(top, 3, page, "meigaralabel4", "ProgressBar4");
    ProgressBar4 = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar4"));
    meigaralabel4 = page->findChild<QLabel*>(QStringLiteral("meigaralabel4"));
    layout->addLayout(top);

    // This local group box hides the member of the same name for the rest of the method, which is
    // why the pricecorrection object is reached as this->correction.
    QGroupBox* correction = frame(page, QStringLiteral("株価修正データ"));
    auto* grid = new QGridLayout(correction);
    grid->addWidget(caption(correction, QStringLiteral("修正日：")), 0, 0);
    Text2 = pathbox(correction, "Text2");
    grid->addWidget(Text2, 0, 1, 1, 2);
    pricecells(correction, grid, 1, false, kabudata1, kabudata2);
    auto* buttons = new QHBoxLayout;
    Command1 = toolbutton(correction, "Command1", QStringLiteral("修正"), {}, true);
    buttons->addWidget(Command1);
    Command36 = toolbutton(correction, "Command36", QStringLiteral("修正前データコピー"), {}, true);
    buttons->addWidget(Command36);
    Command5 = toolbutton(correction, "Command5", QStringLiteral("株価データクリア"), {}, true);
    // Hidden at the start because it erases price data; Label1_MouseUp reveals it on a right click
    // with Shift and Ctrl.
    Command5->setVisible(false);
    buttons->addWidget(Command5);
    kabu_file_change_Command =
        toolbutton(correction, "kabu_file_change_Command", QStringLiteral("ファイルで一括修正"), {}, true);
    kabu_file_change_Command->installEventFilter(this);
    buttons->addWidget(kabu_file_change_Command);
    grid->addLayout(buttons, 4, 0, 1, 6);
    // Built only after the boxes, the labels and the pricecells call, because their pointers are
    // handed over here; created earlier, it would receive null ones. The connections below need
    // the object too.
    this->correction = new pricecorrection(*this, state(), {Text1, Text2, {Label3[0], Label3[1]}, kabudata1, kabudata2}, false);
    connect(Command1, &QPushButton::clicked, this->correction, &pricecorrection::apply);
    connect(Command36, &QPushButton::clicked, this->correction, &pricecorrection::copybefore);
    connect(Command5, &QPushButton::clicked, this, &maintenance_Form::Command5_Click);
    connect(kabu_file_change_Command, &QPushButton::clicked, this, &maintenance_Form::kabu_file_change_Command_Click);
    layout->addWidget(correction);
    layout->addStretch();
    return page;
}

QWidget* maintenance_Form::stocktab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    top->addWidget(caption(page, QStringLiteral("銘柄コード："), "Label8"), 0, 0);
    Text3 = pathbox(page, "Text3");
    common::codeboxset(*Text3);
    top->addWidget(Text3, 0, 1);
    top->addWidget(caption(page, QStringLiteral("銘柄名："), "Label10"), 1, 0);
    top->addWidget(caption(page, {}, "Label11"), 1, 1, 1, 2);
    layout->addLayout(top);

    QGroupBox* info = frame(page, QStringLiteral("銘柄情報"));
    auto* grid = new QGridLayout(info);
    grid->addWidget(caption(info, QStringLiteral("社名（読み）："), "Label12"), 0, 0);
    grid->addWidget(pathbox(info, "Text4"), 0, 1, 1, 3);
    grid->addWidget(caption(info, QStringLiteral("登記社名："), "Label13"), 1, 0);
    grid->addWidget(pathbox(info, "Text5"), 1, 1, 1, 3);
    grid->addWidget(caption(info, QStringLiteral("業種コード："), "Label14"), 2, 0);
    gyousyucombo = industrycombo(info);
    grid->addWidget(gyousyucombo, 2, 1);
    grid->addWidget(caption(info, QStringLiteral("上場コード："), "Label15"), 2, 2);
    jyoujyoucombo = listingcombo(info);
    grid->addWidget(jyoujyoucombo, 2, 3);
    grid->addWidget(toolbutton(info, "Command9", QStringLiteral("ＯＫ")), 2, 4);

    grid->addWidget(caption(info, QStringLiteral("銘柄ファイル："), "Label19"), 3, 0);
    sysfiletext = pathbox(info, "sysfiletext");
    grid->addWidget(sysfiletext, 3, 1, 1, 2);
    QPushButton* search = toolbutton(info, "Command4", QStringLiteral("検索..."), {}, true);
    grid->addWidget(search, 3, 3);
    // Shared by the search button and a double click in the box. It captures only this, so
    // sysfiletext is read as a member when the user acts; the same box is passed twice, as the
    // first and the last argument.
    auto browse = [this] { filechoice(sysfiletext, "銘柄情報更新用のファイル|*.txt;*.csv|", sysfiletext); };
    connect(search, &QPushButton::clicked, this, browse);
    ondoubleclick(sysfiletext, browse);
    QPushButton* Command8 = toolbutton(info, "Command8", QStringLiteral("一括修正"), {}, true);
    connect(Command8, &QPushButton::clicked, this, &maintenance_Form::Command8_Click);
    grid->addWidget(Command8, 3, 4);
    QPushButton* Command7 = toolbutton(info, "Command7", QStringLiteral("情報出力"), {}, true);
    connect(Command7, &QPushButton::clicked, this, &maintenance_Form::Command7_Click);
    grid->addWidget(Command7, 4, 4);

    grid->addWidget(caption(info, QStringLiteral("ランクファイル："), "Label18"), 5, 0);
    rankfail_txt = pathbox(info, "rankfail_txt");
    grid->addWidget(rankfail_txt, 5, 1, 1, 2);
    QPushButton* ranksearch = toolbutton(info, "rankfail_cmd(0)", QStringLiteral("検索..."), {}, true);
    grid->addWidget(ranksearch, 5, 3);
    auto rankbrowse = [this] { filechoice(rankfail_txt, "銘柄ランク更新用のファイル|*.txt;*.csv|", rankfail_txt); };
    connect(ranksearch, &QPushButton::clicked, this, rankbrowse);
    ondoubleclick(rankfail_txt, rankbrowse);
    auto* rankbuttons = new QHBoxLayout;
    // Number 0 belongs to the search button above, which opens the file choice and never reaches
    // rankfail_cmd_Click. Only 1 (クリア) and 2 (更新) are sent there.
    for (int index : {1, 2}) {
        QPushButton* button = toolbutton(info, index == 1 ? "rankfail_cmd(1)" : "rankfail_cmd(2)",
                                         index == 1 ? QStringLiteral("クリア") : QStringLiteral("更新"), {}, true);
        connect(button, &QPushButton::clicked, this, [this, index] { rankfail_cmd_Click(index); });
        rankbuttons->addWidget(button);
    }
    grid->addLayout(rankbuttons, 6, 3, 1, 2);
    progressrow(grid, 7, info, "meigaralabel", "ProgressBar1");
    meigaralabel = info->findChild<QLabel*>(QStringLiteral("meigaralabel"));
    ProgressBar1 = info->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    // Comes after the two lookups because it takes the bar and label pointers by their present
    // value. It also receives the whole page, on which the boxes without a member here, such as
    // Text4 and Text5, can be found by object name.
    stockinfo = new stockinfoform(*this, page, ProgressBar1, meigaralabel);
    layout->addWidget(info);
    layout->addStretch();
    return page;
}

// The topic depends on the tab and also on the path in the viewer's box. Nothing happens when
// helptopic yields no topic or the window was made without a help callback.
void maintenance_Form::Command3_Click()
{
    const std::optional<int> topic = helptopic(SSTab1->currentIndex(), showtext->text().toStdString());
    if (topic && helpshow_) {
        helpshow_(*topic);
    }
}

void maintenance_Form::pricecellsclear() { correction->cellsclear(); }

namespace {

// The handlers compare with ==, so exactly these two modifiers must be held: Shift alone, or
// Shift, Ctrl and Alt together, do not match.
constexpr auto shiftctrl = Qt::ShiftModifier | Qt::ControlModifier;

void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

// The name refers to the default button, which is No. The result is true only for an explicit Yes,
// so these questions do nothing when the default is taken.
bool askno(const std::string& text)
{
    return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information,
                                    platform::QuestionButtons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

// Runs the edits through journaledit and shows its failure text, if there is one. Nothing is
// returned, so a caller cannot tell whether the write succeeded and simply continues with its own
// tidying.
void maintenance_Form::storeedit(const std::function<void(store::storejournal&)>& edits)
{
    if (std::optional<std::string> failure = journaledit(edits)) {
        warn("株価ファイルを書き換えられませんでした。" + *failure);
    }
}

// Asks its questions first and exports afterwards, so the run itself is not interrupted by them.
// The raw data question defaults to Yes, the four-price question to No.
void maintenance_Form::Command2_Click()
{
    const bool raw = platform::notifier().ask(platform::programtitle, "株式分割を考慮しない生データを出力しますか？",
                                              platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                              platform::Answer::Yes) == platform::Answer::Yes;
    const bool fouronly = askno("四本値（年月日、始値、高値、安値、終値、出来高）のみ出力しますか？");
    const int index = csv_combo->currentIndex();
    // An index of -1, which a combo box gives when nothing is selected, becomes day like index 0.
    // With 分足 chosen the index is 3 and the cast gives csvkind 3, so the enum order matters.
    const csvkind kind = index >= 1 && index <= 3 ? static_cast<csvkind>(index) : csvkind::day;
    if (kind == csvkind::minute) {
        const std::string answer = inputbox(csvminuteprompt(), csvminutedefault());
        // An empty answer is passed on as nullopt, so csvminuteinput can tell "no entry" from a
        // typed value.
        csvminuteinput(answer.empty() ? std::nullopt : std::optional<std::string>(answer));
    }
    const std::string text = Text1->text().toStdString();
    bool ran = false;
    runtool(ProgressBar4, meigaralabel4, [&] {
        ran = csvcommand(kind, text, raw, fouronly, [this](std::int32_t code, double percent) {
            meigaralabel4->setText(QString::number(code));
            ProgressBar4->setValue(static_cast<int>(percent));
            // Lets the window repaint during a long export. Other events are handled here as well,
            // so code that runs inside the callback must allow for handlers being entered in
            // between.
            platform::notifier().yieldToEvents();
        });
    });
    // A message for the code box's text leaves it as typed; an export clears it.
    if (ran) {
        correction->clearall();
    }
}

// The answer sets the mode both ways, -1 for Yes and 0 for No, so a second right click answered
// with No switches appending off again. The value stays in csvsettings for later exports.
void maintenance_Form::Command2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (button == Qt::RightButton && shift == shiftctrl) {
        csvsettings.csvappendmode =
            askno("beforeディレクトリにある銘柄ファイルに追加しますか？") ? std::int16_t{-1} : std::int16_t{0};
    }
}

void maintenance_Form::Label17_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (button != Qt::RightButton || shift != shiftctrl) {
        return;
    }
    // The prompt is prefilled with the date of daily bar 1 when bars are loaded. The contains test
    // avoids reading that bar when there is none, and the prompt then starts empty.
    const std::string fill = store::dailybars.contains(1) ? platform::formatDate(store::dailybars[1].date) : "";
    const std::optional<platform::DateTime> date =
        platform::parseDate(inputbox("コンバート出力する先頭日付を指定してください。", fill));
    // Text that does not parse as a date, including an empty answer, leaves the earlier first date
    // in force.
    if (date) {
        csvsettings.csvfirstdate = *date;
    }
}

void maintenance_Form::Label1_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (button == Qt::RightButton && shift == shiftctrl) {
        Command5->setVisible(true);
    }
}

// Clears the current stock's prices up to the typed date after a confirmation. The question names
// the store's current stock, while the clearing uses state().codeboxslot, so both must refer to
// the same stock when this runs.
void maintenance_Form::Command5_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        warn("必要なデータが設定されていません");
        return;
    }
    const std::string question = "『" + store::shortname(store::currentcompanyname) + "(" +
                                 std::to_string(store::currentstockcode) + ")" + "』の" +
                                 Text2->text().toStdString() + "日以前の\r\nデータを全てクリアしてもいいですか？";
    if (askno(question)) {
        const std::optional<platform::DateTime> date = platform::parseDate(Text2->text().toStdString());
        // The date must match a loaded daily bar exactly. A date without a bar gives -999, as does
        // text that is no date, and nothing is cleared. Past the check below, date is certain to
        // hold a value, so *date can be read.
        const int day = date ? store::datesearchdailyexact(*date) : -999;
        if (day == -999) {
            warn("必要なデータが設定されていません");
            return;
        }
        const int week = indicators::weekfirstdayofdate(*date);
        // week is an index into the daily bars. If it is 120 and bar 120 exists, weekday is that
        // bar's date; if the index is not there, the typed date is used instead.
        const platform::DateTime weekday = store::dailybars.contains(week) ? store::dailybars[week].date : *date;
        const int slot = state().codeboxslot;
        if (std::optional<std::string> failure = priceclear(slot, day, weekday)) {
            warn("株価ファイルを書き換えられませんでした。" + *failure);
        }
    }
    // Reached after a No as well as after a clearing, so the entries are emptied either way. The
    // two early returns for missing or unmatched data skip it and leave the text to be corrected.
    correction->clearall();
}

// Corrects prices from files, for one code or for a list. The exact lower-case word brandfile in
// the code box selects the list; other text, even an empty box, goes to pricefilecorrect as it
// stands.
void maintenance_Form::kabu_file_change_Command_Click()
{
    const std::string text = Text1->text().toStdString();
    if (text != "brandfile") {
        kabu_file_change_Command->setEnabled(false);
        storeedit([&](store::storejournal& journal) { pricefilecorrect(journal, text); });
        kabu_file_change_Command->setEnabled(true);
        return;
    }
    const std::string list = settings::systemfolder + "brandfile.txt";
    // The bytes are read only to learn whether the file can be opened; brandfilecodes is then
    // given the path, not these bytes.
    if (!platform::readFileBytes(list)) {
        warn("株価修正用銘柄ファイルが見つかりません。\r\n" + settings::systemfolder + "ディレクトリに\r\nbrandfile.txtファイルが必要です。");
        return;
    }
    const std::vector<std::string> codes = brandfilecodes(list);
    runtool(ProgressBar4, meigaralabel4, [&] {
        // The whole list shares one journal and one storeedit call, so a failed write gives a
        // single warning and not one for each code.
        storeedit([&](store::storejournal& journal) {
            for (std::size_t n = 0; n < codes.size(); ++n) {
                meigaralabel4->setText(qtext(codes[n]));
                // Multiplying before dividing keeps the integer percentage: code 3 of 8 gives 300
                // / 8 = 37, and the last code gives 100. An empty list never enters the loop, so
                // there is no division by zero.
                ProgressBar4->setValue(static_cast<int>((n + 1) * 100 / codes.size()));
                platform::notifier().yieldToEvents();
                pricefilecorrect(journal, codes[n]);
            }
        });
    });
}

void maintenance_Form::kabu_file_change_Command_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // The tests run left to right, so the question appears only for the right button with both
    // keys held, and the store is touched only after a Yes.
    if (button == Qt::RightButton && shift == shiftctrl &&
        askno("追加銘柄のqarn001.dat等にデータ格納場所を確保しますか？")) {
        storeedit([](store::storejournal& journal) { slotreserve(journal); });
    }
}

// Resolves the typed code when the box is left and shows the stock's name and reading. checking_
// blocks a nested call, since a dialog opened during the check can take the focus and send another
// leave event.
void maintenance_Form::Text1_LostFocus()
{
    if (checking_) {
        return;
    }
    checking_ = true;
    const std::string typed = Text1->text().toStdString();
    const codeboxcheck check = codeboxleave(state(), typed);
    // The old price cells are emptied whatever the outcome, so values of the previous stock cannot
    // remain beside a new name.
    pricecellsclear();
    const bool kept = check.kind == codeboxcheck::outcome::specialword || check.kind == codeboxcheck::outcome::found;
    if (!kept) {
        // The box is emptied before the refusal is handled, which is why the text was copied into
        // typed at the start.
        Text1->clear();
        codetextrefused(typed);
    }
    Label3[0]->setText(qtext(check.name));
    Label3[1]->setText(qtext(check.reading));
    // The flag must be reset on every path out of the check; left set, it would make later leaves
    // of the box return at once.
    checking_ = false;
}

// After a successful pick the focus moves to the date box. If Text1 had the focus, that counts as
// leaving it, and Text1_LostFocus fills the labels codeboxpick has emptied.
void maintenance_Form::Text1_DblClick()
{
    if (codeboxpick(Text1, Label3[0], Label3[1])) {
        Text2->setFocus();
    }
}

// Lets the user choose a stock and makes it the store's current one. Returns true only when a code
// was chosen and found. The labels are emptied in all cases and are not refilled here, so the
// caller must see to them.
bool maintenance_Form::codeboxpick(QLineEdit* box, QLabel* name, QLabel* reading)
{
    const std::int32_t code = picking::meigaraselect2show(this);
    name->clear();
    reading->clear();
    // Code 0 means no stock was chosen. The box is emptied, but codeboxslot keeps its earlier
    // value, unlike the -999 case below, where the slot itself becomes -999.
    if (code == 0) {
        box->clear();
        return false;
    }
    box->setText(QString::number(code));
    state().codeboxslot = store::currentstockselect(code);
    if (state().codeboxslot == -999) {
        box->clear();
        return false;
    }
    platform::heldpass(this, "メンテナンス");
    return true;
}

// Sends mouse and focus events of the watched widgets to their handlers. Returning true keeps an
// event from the widget; events not taken go on to the base class filter.
bool maintenance_Form::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Command2 || watched == Label17) && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (watched == Command2) {
                Command2_MouseDown(mouse->button(), mouse->modifiers());
            } else {
                Label17_MouseDown(mouse->button(), mouse->modifiers());
            }
            // A right press is swallowed even when Shift and Ctrl are not held, because the
            // handlers test the keys themselves. Left presses fall through, so Command2 still
            // gives its normal click.
            return true;
        }
    }
    if ((watched == Label1 && event->type() == QEvent::MouseButtonRelease) ||
        (watched == kabu_file_change_Command && event->type() == QEvent::MouseButtonPress)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == Label1) {
            Label1_MouseUp(mouse->button(), mouse->modifiers());
        } else if (mouse->button() == Qt::RightButton) {
            kabu_file_change_Command_MouseDown(mouse->button(), mouse->modifiers());
            return true;
        }
    }
    if (watched == translbl && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        translbl_MouseUp(mouse->button(), mouse->modifiers());
    }
    // Qt moves the focus away from a box that is disabled while it has it. The isEnabled test
    // keeps that from being treated as the user leaving the box.
    if (watched == Text6 && Text6->isEnabled()) {
        if (common::boxleft(*event)) {
            Text6_LostFocus();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            Text6_DblClick();
            return true;
        }
    }
    if (watched == Text1 && Text1->isEnabled()) {
        // The leave event is not swallowed, so the line edit still does its own focus handling.
        // The double click below is, which stops the box from selecting the word under the
        // pointer.
        if (common::boxleft(*event)) {
            Text1_LostFocus();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            Text1_DblClick();
            return true;
        }
    }
    return maintenancewindow::eventFilter(watched, event);
}

void maintenance_Form::Command8_Click()
{
    codelistapply(ProgressBar1, meigaralabel, sysfiletext->text().toStdString(), true, true);
}

// Index 1 clears the ranks and any other value updates them from the file. The update lambda holds
// path by reference, so mastertool must finish the work before this method returns.
void maintenance_Form::rankfail_cmd_Click(int index)
{
    const std::string path = rankfail_txt->text().toStdString();
    if (index == 1) {
        mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：銘柄ランクのクリア）"),
                   [](const toolprogress& progress) { return stockrankclear(progress); });
    } else {
        mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：銘柄ランクの修正）"),
                   [&](const toolprogress& progress) { return stockrankchange(path, progress); });
    }
    common::windowtofront(this);
}

// The export takes no input from the file or code boxes; patrollists receives only the progress
// callback. The empty caption contrasts with the rank tools, which pass their own.
void maintenance_Form::Command7_Click()
{
    mastertool(ProgressBar1, meigaralabel, {}, [](const toolprogress& progress) { return patrollists(progress); });
}

}  // namespace qarn::maintenance
