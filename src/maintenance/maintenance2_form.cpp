/*
 * Builds the system maintenance window and connects its buttons to the maintenance tools. The
 * constructor builds the tabs, taking most tool buttons from tables of object name, caption and
 * hint, then finds the buttons by those names to wire them, and fills in the starting paths last.
 * A typical click handler reads its tab's file box, asks first where stored data would be lost,
 * and runs the tool through runtool or mastertool with that tab's progress bar and label. Failures
 * come back as text, an outcome record or a platform::FileError, and are shown as warnings.
 */
#include "maintenance/maintenance2_form.h"

#include <QComboBox>
#include <filesystem>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/qt_box_leave.h"
#include "common/qt_code_box.h"
#include "maintenance/block_build.h"
#include "maintenance/code_box.h"
#include "maintenance/file_set.h"
#include "maintenance/list_prints.h"
#include "maintenance/listing_fixes.h"
#include "maintenance/master_build.h"
#include "maintenance/master_edits.h"
#include "maintenance/minute_conversion.h"
#include "maintenance/price_checks.h"
#include "picking/folder_form.h"
#include "picking/picking_state.h"
#include "store/daily_blocks.h"
#include "store/minute_upkeep.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "platform/notifier.h"
#include "platform/record_file.h"
#include "maintenance/qt_company_tools.h"
#include "maintenance/qt_price_correction.h"
#include "maintenance/qt_stock_info.h"
#include "maintenance/stock_list_texts.h"
#include "maintenance/system_file_edits.h"
#include "settings/settings.h"

namespace qarn::maintenance {

namespace {

// One button of a table. The name becomes the Qt object name by which toolwire and the constructor
// find the button again, so renaming an entry means renaming it there too. An empty hint stands
// for a button without one.
struct toolentry {
    const char* name;
    const char* caption;
    const char* hint;
};

constexpr const char* nothingneeded = "システムファイルには何も指定しなくてよい";
constexpr const char* tickfilehint = "AUTO_DEAL_XXX_売買履歴.CSVファイルを指定する。";
constexpr const char* rangefilehint = "システム分析用ファイルに値幅がセットされているファイルを指定。";

// The position in a table is the position on the tab: buttonrows fills rows of four from left to
// right, so inserting an entry moves those after it but leaves the wiring, which goes by name,
// untouched.
constexpr toolentry creationtools[] = {
    {"Command6", "システムファイル作成", "システム作成用ファイルにaddind.txtを指定"},
    {"Command5", "システムファイル修正", "システム作成用ファイルにシステムファイル修正ファイルを指定"},
    {"Command2", "銘柄ランク修正", "システム作成用ファイルに銘柄ランク修正ファイルを指定"},
    {"Command18", "銘柄ランククリア", "システム作成用ファイルになにも指定しない"},
    {"Command4", "50音順ファイル作成", "システム作成用ファイルにaddind.txtを指定"},
    {"Command8", "50音順ファイル修正", "システム作成用ファイルに50音順ファイル修正ファイルを指定"},
    {"Command7", "Ｑａｒｎファイル作成", "システム作成用ファイルに6501.csvを指定"},
    {"Command10", "Ｑａｒｎファイル修正", "修正する銘柄ファイルXXXX.csvを指定"},
    {"Command16", "システム初期ファイル", "システム作成用ファイルに先頭ファイルＮＯを指定する"},
    {"Command13", "信用データファイル作成", "信用データ作成用日付ファイル.txtをシステム作成用ファイルにセット"},
    {"Command17", "50音順テキスト作成", "コードファイルを指定（全銘柄のとき指定しない）"},
    {"Command19", "KＡBUCODE．ＤＡＴの修正", "システム作成用ファイルにKBXXXX.ERRを指定"},
    {"Command21", "UPDATEFILE..TXT作成", ""},
    {"Command22", "ＣＳＶテキストソート", "システムファイルにソートするＣＳＶファイルを指定する。"},
    {"Command23", "全データ用インデックス", nothingneeded},
    {"Command33", "日中足ファイル作成", ""},
    {"Command40", "貸借銘柄情報の修正", "東証貸借銘柄ファイルを指定"},
    {"Command39", "全信用残データ再取得", nothingneeded},
    {"Command42", "中国株残データ再取得", nothingneeded},
    {"Command47", "米国株全データ再取得", ""},
    {"qarndelcount1_Command", "qarn.delカウント１セット", nothingneeded},
    {"Command58", "市場区分の修正", ""},
};

constexpr toolentry tools2[] = {
    {"Command25", "最後を削除", "ＣＳＶテキストの最後の行を削除"},
    {"Command28", "qarn.add印刷", "qarn.addをテキスト出力"},
    {"Command30", "日経２２５", ""},
    {"Command37", "売買単位", ""},
    {"Command38", "今日の日足", ""},
    {"Command46", "全社名変更", ""},
};

constexpr toolentry companyurltools[] = {
    {"Command27", "東洋経済", "urlなし企業.txtのurlを求める。"},
    {"Command26", "投資ﾚｰﾀﾞｰ", ""},
};

constexpr toolentry temporarytools2[] = {
    {"foreign_funding", "外資系注文", ""},
    {"QarntRename", "分足rename", ""},
    {"tickjoin_Command", "tick結合", ""},
    {"Cme_Command", "CME作成", ""},
    {"HalfdayCandle", "分足作成", ""},
    {"Command41", "データ補間", ""},
    {"Qarndaychk_cmd", "日付チェック", ""},
    {"Command15", "月単位に分割", ""},
    {"Command44", "米株情報", ""},
    {"Command43", "米株ticker", ""},
    {"Command35", "中国株データ", ""},
    {"Command32", "ヤフー変換", ""},
    {"Command29", "二重銘柄", ""},
    {"TickDivision_Command", "tick分割", "SHIFT+CTRL+右クリックで分割日を指定。"},
    {"Ayumi_Command", "歩み情報", tickfilehint},
};

constexpr toolentry analysistools[] = {
    {"Command55", "Ｍポイント", ""},
    {"Command45", "大口分析", ""},
    {"Command51", "平均値幅", rangefilehint},
    {"Command50", "新規売買シミュレーション対象日", "システム分析用ファイルにフィルターファイルを指定。"},
    {"Command49", "値幅確率", "AUTO_DEAL_XXX_売買履歴.CSVまたはtickxxxx.CSVファイルを指定する。"},
};

constexpr toolentry temporarytools3[] = {
    {"Command57", "ｺﾝﾊﾞｰﾄﾏｰｼﾞ", ""},
    {"Command56", "四季報マージ", ""},
    {"Command54", "不正ﾃﾞｰﾀ修正", ""},
    {"Command53", "不正ﾃﾞｰﾀﾁｪｯｸ", ""},
    {"Command52", "時系列取得", ""},
    {"T_File_Conversion_Command", "分足ｺﾝﾊﾞｰﾄ", ""},
    {"TickSelect_Command", "TICK選択", rangefilehint},
};

// Also the column count of the file box row and the span of the tool frames, so a change here
// moves the search buttons too.
constexpr int buttonsperrow = 4;

// The buttons in rows of four from the layout's row; returns the row after them.
template <std::size_t N>
int buttonrows(QWidget* parent, QGridLayout* layout, int row, const toolentry (&tools)[N])
{
    // The entry's index gives its cell: entry 5 of a table started at row 2 lands in row 3, column
    // 1.
    for (std::size_t i = 0; i < N; ++i) {
        layout->addWidget(toolbutton(parent, tools[i].name, QString::fromUtf8(tools[i].caption),
                                     QString::fromUtf8(tools[i].hint)),
                          row + static_cast<int>(i) / buttonsperrow, static_cast<int>(i) % buttonsperrow);
    }
    // Rounds up so that a part-filled last row counts as a row: the 22 creation tools take (22 +
    // 3) / 4 = 6 rows, and from row 2 the next free row is 8.
    return row + static_cast<int>((N + buttonsperrow - 1) / buttonsperrow);
}

// Makes a titled box with its own grid, so its rows start at 0 whatever the row of the box on the
// tab. The grid is created with the box as parent, which sets it as the box's layout and leaves
// its deletion to Qt.
template <std::size_t N>
QGroupBox* toolframe(QWidget* parent, const QString& title, const toolentry (&tools)[N])
{
    QGroupBox* box = frame(parent, title);
    buttonrows(box, new QGridLayout(box), 0, tools);
    return box;
}

}  // namespace

// The order of the steps matters: tabs first, then the lookups by object name, then the wiring,
// then Form_Load, each using widgets the earlier steps made.
maintenance2_Form::maintenance2_Form(platform::DateTime& newestdaydate, QWidget* parent)
    : maintenancewindow(formkind::system, newestdaydate, parent)
{
    setObjectName(QStringLiteral("maintenance2_Form"));
    setWindowTitle(QStringLiteral("株ぽるてむ（メンテナンス２）"));
    pricetab(SSTab1->addTab(QStringLiteral("株価修正")));
    // Must come before stocktab, which hands this tab's ProgressBar1 and meigaralabel to the stock
    // information form.
    creationtab(SSTab1->addTab(QStringLiteral("システムファイル作成")));
    stocktab(SSTab1->addTab(QStringLiteral("銘柄情報修正")));
    viewerbuild(SSTab1->addTab(QStringLiteral("システムファイル表示")));
    conversiontab(SSTab1->addTab(QStringLiteral("ツール")));
    tools2tab(SSTab1->addTab(QStringLiteral("ツール２")));
    tools3tab(SSTab1->addTab(QStringLiteral("ツール３")));
    SSTab1->addTab(QStringLiteral("ツール４"));
    SSTab1->addTab(QStringLiteral("ツール５"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command12);
    layout->addLayout(buttons);
    // tools2tab and tools3tab do not keep the widgets of their progress rows, so the members are
    // filled here by object name. The handlers of those tabs pass them to runtool, so the names
    // must match those given to progressrow.
    ProgressBar2 = findChild<QProgressBar*>(QStringLiteral("ProgressBar2"));
    meigaralabel2 = findChild<QLabel*>(QStringLiteral("meigaralabel2"));
    ProgressBar3 = findChild<QProgressBar*>(QStringLiteral("ProgressBar3"));
    meigaralabel3 = findChild<QLabel*>(QStringLiteral("meigaralabel3"));
    toolwire("Command35", &maintenance2_Form::Command35_Click);
    toolwire("Command47", &maintenance2_Form::Command47_Click);
    toolwire("Command42", &maintenance2_Form::Command42_Click);
    toolwire("Command43", &maintenance2_Form::Command43_Click);
    toolwire("Command44", &maintenance2_Form::Command44_Click);
    toolwire("Command53", &maintenance2_Form::Command53_Click);
    toolwire("Command54", &maintenance2_Form::Command54_Click);
    toolwire("Command38", &maintenance2_Form::Command38_Click);
    toolwire("Command41", &maintenance2_Form::Command41_Click);
    toolwire("Qarndaychk_cmd", &maintenance2_Form::Qarndaychk_cmd_Click);
    toolwire("Command33", &maintenance2_Form::Command33_Click);
    toolwire("T_File_Conversion_Command", &maintenance2_Form::T_File_Conversion_Command_Click);
    toolwire("QarntRename", &maintenance2_Form::QarntRename_Click);
    toolwire("Command6", &maintenance2_Form::Command6_Click);
    toolwire("Command7", &maintenance2_Form::Command7_Click);
    toolwire("Command10", &maintenance2_Form::Command10_Click);
    toolwire("Command5", &maintenance2_Form::Command5_Click);
    toolwire("Command8", &maintenance2_Form::Command8_Click);
    toolwire("Command2", &maintenance2_Form::Command2_Click);
    toolwire("Command18", &maintenance2_Form::Command18_Click);
    toolwire("Command16", &maintenance2_Form::Command16_Click);
    toolwire("Command4", &maintenance2_Form::Command4_Click);
    toolwire("Command19", &maintenance2_Form::Command19_Click);
    toolwire("Command17", &maintenance2_Form::Command17_Click);
    toolwire("Command28", &maintenance2_Form::Command28_Click);
    toolwire("Command29", &maintenance2_Form::Command29_Click);
    toolwire("Command40", &maintenance2_Form::Command40_Click);
    toolwire("Command58", &maintenance2_Form::Command58_Click);
    toolwire("Command13", &maintenance2_Form::Command13_Click);
    toolwire("Command22", &maintenance2_Form::Command22_Click);
    toolwire("Command23", &maintenance2_Form::Command23_Click);
    toolwire("Command21", &maintenance2_Form::Command21_Click);
    toolwire("Command25", &maintenance2_Form::Command25_Click);
    toolwire("Command32", &maintenance2_Form::Command32_Click);
    toolwire("Command56", &maintenance2_Form::Command56_Click);
    toolwire("Command57", &maintenance2_Form::Command57_Click);
    toolwire("Command52", &maintenance2_Form::Command52_Click);
    toolwire("Command39", &maintenance2_Form::Command39_Click);
    toolwire("HalfdayCandle", &maintenance2_Form::HalfdayCandle_Click);
    toolwire("TickDivision_Command", &maintenance2_Form::TickDivision_Command_Click);
    toolwire("tickjoin_Command", &maintenance2_Form::tickjoin_Command_Click);
    toolwire("TickSelect_Command", &maintenance2_Form::TickSelect_Command_Click);
    toolwire("Command15", &maintenance2_Form::Command15_Click);
    toolwire("Ayumi_Command", &maintenance2_Form::Ayumi_Command_Click);
    toolwire("Cme_Command", &maintenance2_Form::Cme_Command_Click);
    toolwire("Command45", &maintenance2_Form::Command45_Click);
    toolwire("Command49", &maintenance2_Form::Command49_Click);
    toolwire("Command50", &maintenance2_Form::Command50_Click);
    toolwire("Command51", &maintenance2_Form::Command51_Click);
    toolwire("Command55", &maintenance2_Form::Command55_Click);
    // A QPushButton emits clicked for the left button only. The filter lets eventFilter see
    // releases of the other buttons as well, which the right-click choice of the division date
    // needs.
    findChild<QPushButton*>(QStringLiteral("TickDivision_Command"))->installEventFilter(this);
    systemcompanytoolswire(*this);
    Form_Load();
}

// Enables the named button and connects its click to the handler. The button must already exist
// under exactly this name, because the search result is used at once; call it only after the tab
// that holds the button is built.
void maintenance2_Form::toolwire(const char* name, void (maintenance2_Form::*handler)())
{
    auto* button = findChild<QPushButton*>(QLatin1String(name));
    button->setEnabled(true);
    connect(button, &QPushButton::clicked, this, handler);
}

// Fills the path boxes with their starting folders, so it needs the boxes the tab builders made.
// The names are appended directly, which means the system and application folder settings must end
// in a slash.
void maintenance2_Form::Form_Load()
{
    showtext->setText(qtext(settings::systemfolder + "qarn.sys"));
    transtxt->setText(qtext(settings::appfolder + "option/"));
    sysfiletext->setText(qtext(settings::appfolder + "sysdata/"));
    state().gridformatdone = false;
    opened(3);
}

// Lays out the file row of a tab, in row 0 of its grid: the label in column 0, the path box across
// columns 1 and 2, the search button in column 3. Only the box is returned; callers find the
// button again by the name they passed in order to connect it.
QLineEdit* maintenance2_Form::fileboxrow(QWidget* page, QGridLayout* layout, const QString& label, const char* name,
                                         const char* button)
{
    layout->addWidget(caption(page, label), 0, 0);
    QLineEdit* box = pathbox(page, name);
    layout->addWidget(box, 0, 1, 1, buttonsperrow - 2);
    QPushButton* search = toolbutton(page, button, QStringLiteral("検索..."), {}, true);
    layout->addWidget(search, 0, buttonsperrow - 1);
    return box;
}

void maintenance2_Form::pricetab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    layout->addWidget(caption(page, QStringLiteral("銘柄コード：")), 0, 0);
    Text1 = pathbox(page, "Text1");
    common::codeboxset(*Text1);
    // Sends the box's events through eventFilter, where leaving the box starts the check of the
    // code in Text1_LostFocus.
    Text1->installEventFilter(this);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(caption(page, QStringLiteral("銘柄名：")), 1, 0);
    Label3[0] = caption(page, {}, "Label3(0)");
    Label3[1] = caption(page, {}, "Label3(1)");
    layout->addWidget(Label3[0], 1, 1);
    layout->addWidget(Label3[1], 1, 2);
    layout->addWidget(caption(page, QStringLiteral("修正日：")), 2, 0);
    Text2 = pathbox(page, "Text2");
    layout->addWidget(Text2, 2, 1);
    QGroupBox* correction = frame(page, QStringLiteral("株価修正データ"));
    auto* grid = new QGridLayout(correction);
    pricecells(correction, grid, 0, true, kabudata1, kabudata2);
    auto* buttons = new QHBoxLayout;
    Command1 = toolbutton(correction, "Command1", QStringLiteral("ＯＫ"), {}, true);
    Command36 = toolbutton(correction, "Command36", QStringLiteral("修正前データコピー"), {}, true);
    Command31 = toolbutton(correction, "Command31", QStringLiteral("直前データ"), {}, true);
    buttons->addWidget(Command1);
    buttons->addWidget(Command36);
    buttons->addWidget(Command31);
    grid->addLayout(buttons, 6, 0, 1, 3);
    // The local group box has the same name as the member, so the member needs this-> here, and
    // the plain name in the addWidget call below means the group box. The correction object is
    // made after the boxes and labels it works on, and its slots take the three buttons' clicks
    // directly.
    this->correction = new pricecorrection(*this, state(), {Text1, Text2, Label3, kabudata1, kabudata2}, true);
    connect(Command1, &QPushButton::clicked, this->correction, &pricecorrection::apply);
    connect(Command36, &QPushButton::clicked, this->correction, &pricecorrection::copybefore);
    connect(Command31, &QPushButton::clicked, this->correction, &pricecorrection::recall);
    layout->addWidget(correction, 3, 0, 1, 3);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
}

void maintenance2_Form::creationtab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    sysfiletext = fileboxrow(page, layout, QStringLiteral("システム作成用ファイル："), "sysfiletext", "Command3");
    // Shared by the search button and a double click in the box. It captures only this and reads
    // the member when it runs, so it does not depend on a local of this function that is gone by
    // then.
    auto browse = [this] { filechoice(sysfiletext, "システム作成用のファイル|*.txt;*.csv;*.err|", sysfiletext); };
    connect(page->findChild<QPushButton*>(QStringLiteral("Command3")), &QPushButton::clicked, this, browse);
    ondoubleclick(sysfiletext, browse);
    layout->addWidget(caption(page, QStringLiteral("銘柄コード："), "Label7(0)"), 1, 0);
    meigaralabel = caption(page, {}, "meigaralabel");
    layout->addWidget(meigaralabel, 1, 1);
    ProgressBar1 = progressbar(page, "ProgressBar1");
    layout->addWidget(ProgressBar1, 1, 2, 1, 2);
    // The first row below the buttons. Giving it the stretch keeps the rows above together at the
    // top when the window grows.
    const int end = buttonrows(page, layout, 2, creationtools);
    layout->setRowStretch(end, 1);
    // This button is enabled and connected here, through a member, and not by toolwire in the
    // constructor; wiring it there as well would run the tool twice for a click.
    qarndelcount1_Command = page->findChild<QPushButton*>(QStringLiteral("qarndelcount1_Command"));
    qarndelcount1_Command->setEnabled(true);
    connect(qarndelcount1_Command, &QPushButton::clicked, this, &maintenance2_Form::qarndelcount1_Command_Click);
}

// Builds the stock information tab. Its boxes are kept in no member of this window but carry
// object names, and the page is handed to stockinfoform together with the progress bar and label
// of the creation tab.
void maintenance2_Form::stocktab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    layout->addWidget(caption(page, QStringLiteral("銘柄コード：")), 0, 0);
    QLineEdit* code = pathbox(page, "Text3");
    common::codeboxset(*code);
    layout->addWidget(code, 0, 1);
    layout->addWidget(caption(page, QStringLiteral("銘柄名：")), 1, 0);
    layout->addWidget(caption(page, {}, "Label11"), 1, 1, 1, 2);
    QGroupBox* info = frame(page, QStringLiteral("銘柄情報"));
    auto* grid = new QGridLayout(info);
    grid->addWidget(caption(info, QStringLiteral("社名（読み）：")), 0, 0);
    grid->addWidget(pathbox(info, "Text4"), 0, 1, 1, 3);
    grid->addWidget(caption(info, QStringLiteral("登記社名：")), 1, 0);
    grid->addWidget(pathbox(info, "Text5"), 1, 1, 1, 3);
    grid->addWidget(caption(info, QStringLiteral("業種コード：")), 2, 0);
    grid->addWidget(industrycombo(info), 2, 1);
    grid->addWidget(caption(info, QStringLiteral("上場コード：")), 2, 2);
    grid->addWidget(listingcombo(info), 2, 3);
    grid->addWidget(toolbutton(info, "Command9", QStringLiteral("ＯＫ")), 3, 3);
    layout->addWidget(info, 2, 0, 1, 3);
    layout->setRowStretch(3, 1);
    stockinfo = new stockinfoform(*this, page, ProgressBar1, meigaralabel);
}

void maintenance2_Form::conversiontab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    transtxt = fileboxrow(page, layout, QStringLiteral("変換ファイル："), "transtxt", "transsearchcmd");
    auto browse = [this] { filechoice(transtxt, "データ変換ファイル|*.txt|", transtxt); };
    connect(page->findChild<QPushButton*>(QStringLiteral("transsearchcmd")), &QPushButton::clicked, this, browse);
    ondoubleclick(transtxt, browse);
    QGroupBox* options = frame(page, QStringLiteral("変換オプション"));
    options->setObjectName(QStringLiteral("transfrm"));
    auto* column = new QVBoxLayout(options);
    const char* captions[] = {"信用残ファイル変換(TXT->CSV)", "オプションファイル変換(TXT->CSV)",
                              "明日の朝刊ファイル変換(TXT->CSV)", "株勝ファイル変換(TXT->CSV)"};
    // Each button gets an indexed object name, such as transopt(0), and a handler that captures
    // its index by value; a captured reference to the loop variable would be dead by the time of a
    // click.
    for (std::size_t i = 0; i < transopt.size(); ++i) {
        transopt[i] = new QRadioButton(QString::fromUtf8(captions[i]), options);
        transopt[i]->setObjectName(QStringLiteral("transopt(%1)").arg(i));
        column->addWidget(transopt[i]);
        connect(transopt[i], &QRadioButton::clicked, this, [this, i] { transopt_Click(static_cast<int>(i)); });
    }
    // Setting the check from code does not emit clicked, so transopt_Click does not run while the
    // window is being built. The index has to agree with the option folder that Form_Load puts in
    // transtxt.
    transopt[1]->setChecked(true);  // the option of the box's starting folder
    layout->addWidget(options, 1, 0, 1, 3);
    transcmd = toolbutton(page, "transcmd", QStringLiteral("変換"), {}, true);
    connect(transcmd, &QPushButton::clicked, this, &maintenance2_Form::transcmd_Click);
    layout->addWidget(transcmd, 1, 3, Qt::AlignBottom);
    layout->setRowStretch(2, 1);
}

void maintenance2_Form::tools2tab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    sysfiletext2 = fileboxrow(page, layout, QStringLiteral("システム作成用ファイル："), "sysfiletext2", "Command24");
    connect(page->findChild<QPushButton*>(QStringLiteral("Command24")), &QPushButton::clicked, this,
            [this] { filechoice(sysfiletext2, "システム作成用のファイル|*.txt;*.csv;*.err;*.day|", sysfiletext); });
    ondoubleclick(sysfiletext2,
                  [this] { filechoice(sysfiletext2, "システム作成用のファイル|*.txt;*.csv;*.err|", sysfiletext); });
    progressrow(layout, 1, page, "meigaralabel2", "ProgressBar2");
    // The six buttons of tools2 fill rows 2 and 3, so this is 4: the two frames go in rows 4 and 5
    // and the stretch in row 6. A longer table moves them down without further changes.
    const int row = buttonrows(page, layout, 2, tools2);
    layout->addWidget(toolframe(page, QStringLiteral("企業ｕｒｌ作成"), companyurltools), row, 0, 1, buttonsperrow);
    layout->addWidget(toolframe(page, QStringLiteral("一時的ツール"), temporarytools2), row + 1, 0, 1, buttonsperrow);
    layout->setRowStretch(row + 2, 1);
}

// Builds the analysis tab. The rows are fixed numbers here because both tables sit inside frames,
// and a frame takes one row of the tab however many buttons it holds.
void maintenance2_Form::tools3tab(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    sysfiletext3 = fileboxrow(page, layout, QStringLiteral("システム分析用ファイル："), "sysfiletext3", "Command48");
    auto browse = [this] { filechoice(sysfiletext3, "システム分析用のファイル|*.txt;*.csv|", sysfiletext); };
    connect(page->findChild<QPushButton*>(QStringLiteral("Command48")), &QPushButton::clicked, this, browse);
    ondoubleclick(sysfiletext3, browse);
    progressrow(layout, 1, page, "meigaralabel3", "ProgressBar3");
    layout->addWidget(toolframe(page, QStringLiteral("システムトレード分析"), analysistools), 2, 0, 1, buttonsperrow);
    layout->addWidget(toolframe(page, QStringLiteral("一時的ツール"), temporarytools3), 3, 0, 1, buttonsperrow);
    layout->setRowStretch(4, 1);
}

void maintenance2_Form::qarndelcount1_Command_Click()
{
    // The tool reports a percentage as a double; the cast drops its fraction, so 99.9 shows as 99.
    // No stock code is reported, so the label is not written from here.
    runtool(ProgressBar1, meigaralabel, [this] { qarndelcount1([this](double done) { ProgressBar1->setValue(static_cast<int>(done)); }); });
}

void maintenance2_Form::Text1_LostFocus()
{
    const std::string text = Text1->text().toStdString();
    // The system window knows no special words: every text is a code or nothing.
    const codeboxcheck check =
        specialwordcaption(text) ? codeboxcheck{} : codeboxleave(state(), text);
    // The cells are emptied for a valid code too, so prices read for the previous stock are not
    // left beside the name of the new one.
    correction->cellsclear();
    // Any outcome but found clears the whole correction and hands the text to codetextrefused; the
    // name labels below are filled from the check only for a stock that was found.
    if (check.kind != codeboxcheck::outcome::found) {
        correction->clearall();
        codetextrefused(text);
        return;
    }
    Label3[0]->setText(qtext(check.name));
    Label3[1]->setText(qtext(check.reading));
}

// Watches two widgets: leaving the code box runs its check, and a mouse release on the tick
// division button passes the button and the modifier keys to its handler. The event then goes on
// to the base class in both cases, so normal editing and clicking still work.
bool maintenance2_Form::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled box is passed over, so an event that looks like leaving it does not start a check
    // while it is switched off.
    if (watched == Text1 && Text1->isEnabled() && common::boxleft(*event)) {
        Text1_LostFocus();
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QLatin1String("TickDivision_Command")) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TickDivision_Command_MouseUp(mouse->button(), mouse->modifiers());
    }
    return maintenancewindow::eventFilter(watched, event);
}

namespace {

// Shows a message with the program's title and the warning icon; the click handlers below use it
// both for refused input and for a tool's failure.
void warn(const std::string& text)
{
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

}  // namespace

void maintenance2_Form::Command53_Click()
{
    // The callback runs inside the tool's own loop. Yielding after each update lets the window
    // repaint, since the tool runs on the same thread as the window.
    runtool(ProgressBar3, meigaralabel3, [this] {
        invaliddatacheck([this](std::int32_t code, double percent) {
            meigaralabel3->setText(QString::number(code));
            ProgressBar3->setValue(static_cast<int>(percent));
            platform::notifier().yieldToEvents();
        });
    });
}

void maintenance2_Form::Command54_Click()
{
    const std::string list = sysfiletext3->text().toStdString();
    // Checked before the question, because the question quotes the number of lines counted in this
    // file.
    if (list.empty() || !platform::fileExists(list) || std::filesystem::is_directory(list)) {
        warn("銘柄ファイルがありません。");
        return;
    }
    // The repair empties stored days for good: it is asked first.
    const int count = repairlinecount(list);
    const std::string question = std::to_string(count) +
                                 "銘柄について、指定日付より前の株価データを消去します。" + "\r\nよろしいですか？";
    // No is the preset answer, and everything except an explicit Yes ends here before a price is
    // touched.
    if (platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Question,
                                 platform::QuestionButtons::YesNo, platform::Answer::No) != platform::Answer::Yes) {
        return;
    }
    runtool(ProgressBar3, meigaralabel3, [&] {
        // An empty text means success. Otherwise the text is added to the warning, which is shown
        // while the tool is still inside runtool.
        const std::string failure = invaliddatarepair(list, [this](std::int32_t code, double percent) {
            meigaralabel3->setText(QString::number(code));
            ProgressBar3->setValue(static_cast<int>(percent));
            platform::notifier().yieldToEvents();
        });
        if (!failure.empty()) {
            warn("株価ファイルを書き換えられませんでした。" + failure);
        }
    });
}

void maintenance2_Form::Command38_Click()
{
    runtool(ProgressBar2, meigaralabel2, [] { todaydatawrite(); });
}

// Common body of Command41_Click, which fills in dates, and Qarndaychk_cmd_Click, which only
// checks them. Both take the CSV file from the second tools tab.
void maintenance2_Form::datealign(bool fill)
{
    const std::string path = sysfiletext2->text().toStdString();
    if (path.empty() || !platform::fileExists(path) || std::filesystem::is_directory(path)) {
        warn("ファイルがありません。（" + path + "）");
        return;
    }
    // The window shows another title while the tool runs; the one found here is put back
    // afterwards, whatever it was.
    const QString title = windowTitle();
    setWindowTitle(QStringLiteral("株ぽるてむ（株ぽるてむの日付のみ抽出）"));
    runtool(ProgressBar2, meigaralabel2, [&] {
        auto progress = [this](double percent) {
            ProgressBar2->setValue(static_cast<int>(percent));
            platform::notifier().yieldToEvents();
        };
        if (fill) {
            csvdatefill(path, progress);
        } else {
            csvdatecheck(path, progress);
        }
    });
    setWindowTitle(title);
}

void maintenance2_Form::Command41_Click() { datealign(true); }

void maintenance2_Form::Qarndaychk_cmd_Click() { datealign(false); }

namespace {

// Asks a yes/no question with No preset, for steps that overwrite or delete: the result is true
// only for an explicit Yes.
bool askno(const std::string& text)
{
    return platform::notifier().ask(platform::programtitle, text, platform::MessageIcon::Information,
                                    platform::QuestionButtons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

void maintenance2_Form::Command33_Click()
{
    const std::string& folder = settings::minutefolder;
    const int count = settings::minutefilecount;
    const int present = minutedatafilespresent(folder, count);
    // Three files are expected for each day, so a setting of 20 days is complete at 60 files and
    // there is nothing to create. With 45 present the handler goes on and asks, with none present
    // it goes on without asking.
    if (present == count * 3) {
        return;
    }
    // Compared before anything is emptied: the minute files need at least as many stored daily
    // bars as there are files per kind.
    if (store::newestdayindex < count) {
        warn("チャート銘柄の日足が日中足ファイル数（" + std::to_string(count) +
             "日）に足りないため、日中足ファイルを作成できません。");
        return;
    }
    // Re-creating empties the files that exist, live minute data included: asked first.
    if (present > 0 && !askno("日中足ファイルを作り直すと、既にある日中足ファイルの分足データは全て空になります。\r\n"
                              "作り直しますか？")) {
        return;
    }
    runtool(ProgressBar1, meigaralabel, [&] {
        try {
            // Only a run that ends without an exception reaches the 100 below. A FileError is
            // caught inside the tool's function, so runtool sees a normal return.
            store::minutedatafilesrecreate(folder, count);
            ProgressBar1->setValue(100);
        } catch (const platform::FileError& error) {
            warn("日中足ファイルを作成できませんでした。ファイルは元のままです。\r\n" + platform::usertext(error));
        }
    });
}

// Gets a folder by offering a default first and the folder window second. The default is returned
// exactly as passed, so callers must give it with its closing slash; no value means the user gave
// up, and callers then stop.
std::optional<std::string> maintenance2_Form::folderask(const std::string& question, const std::string& yes)
{
    if (platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Information,
                                 platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes) {
        return yes;
    }
    // The folder window reports through these shared variables. They are reset first so that
    // closing it without a choice cannot be taken for the folder of an earlier use.
    picking::chosenfolder.clear();
    picking::folderconfirmed = false;
    picking::dirsetshow(this);
    if (!picking::folderconfirmed || picking::chosenfolder.empty()) {
        return std::nullopt;
    }
    std::string folder = picking::chosenfolder;
    // back() needs a text that is not empty, which the test above ensures. "/data/min" becomes
    // "/data/min/", while a folder that already ends in a slash is left alone, so file names can
    // be appended directly.
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void maintenance2_Form::T_File_Conversion_Command_Click()
{
    const std::string base = settings::minutefolder;
    // Two folders are asked for, the old one first; giving up at either question returns before
    // any file is converted.
    const std::optional<std::string> oldfolder =
        folderask("ＯＬＤディレクトリは" + base + "old/ですか？\r\nはい　：" + base + "old/\r\nいいえ：フォルダを選びます",
                  base + "old/");
    if (!oldfolder) {
        return;
    }
    const std::optional<std::string> newfolder = folderask(
        "ＮＥＷディレクトリは" + base + "ですか？\r\nはい　：" + base + "\r\nいいえ：フォルダを選びます", base);
    if (!newfolder) {
        return;
    }
    const std::string list = sysfiletext3->text().toStdString();
    runtool(ProgressBar3, meigaralabel3, [&] {
        // The new folder is the first argument and the old one the second, the reverse of the
        // order in which they were asked. Both are plain strings, so the compiler would not notice
        // a swap. The text of the list box is passed on unchecked, even when empty.
        const std::string failure = minuteconvert(*newfolder, *oldfolder, list, [this](std::int32_t code, double percent) {
            meigaralabel3->setText(QString::number(code));
            ProgressBar3->setValue(static_cast<int>(percent));
            platform::notifier().yieldToEvents();
        });
        if (!failure.empty()) {
            warn(failure);
        }
    });
}

void maintenance2_Form::QarntRename_Click()
{
    picking::chosenfolder.clear();
    picking::folderconfirmed = false;
    picking::dirsetshow(this);
    // Closing the folder window without a choice keeps the folder of the settings and goes on with
    // it. A chosen folder replaces the setting at once and stays there even if the rename is then
    // declined.
    if (picking::folderconfirmed && !picking::chosenfolder.empty()) {
        settings::fulldayminutefolder = picking::chosenfolder;
        if (settings::fulldayminutefolder.back() != '/') {
            settings::fulldayminutefolder += '/';
        }
    }
    const int count = settings::FullDaytimeFilecount;
    // Stops before the question when there is no file count to work with, since the count sets how
    // many files are renumbered.
    if (count < 1) {
        warn("長期分足ファイル数が設定されていません。");
        return;
    }
    // Folder and count are copied, so the rename works on just the values the question showed,
    // even if the settings change meanwhile.
    const std::string folder = settings::fulldayminutefolder;
    if (!askno("長期分足ディレクトリは" + folder + "です。\r\n長期分足ファイル数は" + std::to_string(count) +
               "です。\r\n長期分足ディレクトリのリネームを実行しますか？")) {
        return;
    }
    runtool(ProgressBar2, meigaralabel2, [&] {
        try {
            // Reports failure by exception. The catch stands inside the function given to runtool,
            // so the warning appears and runtool still returns normally.
            store::minutesetrenumber(folder, count);
        } catch (const platform::FileError& error) {
            warn("分足ファイルのリネームを中止し、元に戻しました。\r\n" + platform::usertext(error));
        }
    });
}

void maintenance2_Form::Command6_Click()
{
    const std::string codelist = sysfiletext->text().toStdString();
    // The build starts a new store: what it replaces is named and asked first (an empty
    // store has no block file to name).
    const int last = store::masterheader.lastblockfile;
    // Three wordings: below 1 no price file is mentioned, at 1 only qarn001.dat, and above that a
    // range from qarn001.dat to the name numberedfilename gives for the last file.
    const std::string blocks =
        last < 1 ? ""
                 : "と株価ファイル（qarn001.dat" +
                       (last > 1 ? "～" + store::numberedfilename("", "qarn", last, ".dat") : std::string()) + "）";
    const std::string question =
        "システムファイル（qarn.sys）を作り直し、追加銘柄ファイル（qarn.add）" + blocks + "を削除します。\r\nよろしいですか？";
    if (!askno(question)) {
        return;
    }
    // The function hands back the failure's text or nothing, and mastertool receives it; the
    // window title for the run is passed along with the bar and label.
    mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：システムファイル作成）"),
               [&](const toolprogress& progress) { return stockmasterbuild(codelist, progress); });
}

void maintenance2_Form::Command7_Click()
{
    const std::string reference = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        // The outcome has three cases: a failure, whose text is completed according to whether the
        // old files were restored; a finished build with stocks left empty, which are named one
        // per line; and a full build, which shows no message.
        const blockbuildoutcome outcome = dailyblocksbuild(reference, progressshown(ProgressBar1, meigaralabel));
        if (!outcome.failure.empty()) {
            warn("株価ファイルを作成できませんでした。" + unchangedtail(outcome.failure, outcome.restored));
        } else if (!outcome.unfilled.empty()) {
            std::string text = "次の銘柄は日足ＣＳＶファイルがないか正しくない行があるため、株価が空のままです。";
            for (const std::string& stock : outcome.unfilled) {
                text += "\r\n" + stock;
            }
            warn(text);
        }
    });
}

void maintenance2_Form::Command10_Click()
{
    const std::string path = sysfiletext->text().toStdString();
    runtool(ProgressBar1, meigaralabel, [&] {
        // The fix takes no progress callback, so the label is set once beforehand, to the file
        // name without folder and extension: "6501.csv" shows 6501. The yield is needed for it to
        // be painted before the work starts.
        meigaralabel->setText(qtext(std::filesystem::path(path).stem().string()));
        platform::notifier().yieldToEvents();
        dailyblocksfix(path);
    });
}

void maintenance2_Form::Command5_Click()
{
    // The two flags at the end choose what is corrected: the first the kana index, the second the
    // master. Here it is the master alone.
    codelistapply(ProgressBar1, meigaralabel, sysfiletext->text().toStdString(), false, true);
}

void maintenance2_Form::Command8_Click()
{
    // The same call with the flags the other way round: the kana index is corrected and the master
    // is left as it is.
    codelistapply(ProgressBar1, meigaralabel, sysfiletext->text().toStdString(), true, false);
}

void maintenance2_Form::Command2_Click()
{
    const std::string path = sysfiletext->text().toStdString();
    mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：銘柄ランクの修正）"),
               [&](const toolprogress& progress) { return stockrankchange(path, progress); });
}

void maintenance2_Form::Command18_Click()
{
    // The only rank tool that reads no file: it works on the whole master, so whatever is in the
    // file box is ignored.
    mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：銘柄ランクのクリア）"),
               [](const toolprogress& progress) { return stockrankclear(progress); });
}

// Passes the box's text on as it stands, outside runtool, so neither the progress bar nor the
// label takes part.
void maintenance2_Form::Command16_Click() { firstblockfiletext(sysfiletext->text().toStdString()); }

void maintenance2_Form::Command4_Click()
{
    const std::string path = sysfiletext->text().toStdString();
    mastertool(ProgressBar1, meigaralabel, QStringLiteral("株ぽるてむ（メンテナンス：５０音順ファイルの作成）"),
               [&](const toolprogress& progress) { return kanaindexbuild(path, progress); });
}

void maintenance2_Form::Command19_Click()
{
    const std::string path = sysfiletext->text().toStdString();
    mastertool(ProgressBar1, meigaralabel, {}, [&](const toolprogress& progress) { return codelistfix(path, progress); });
}

// Leads through at most two questions to one of four outputs: all stocks in code order or in kana
// order, or the stocks of a code file as Nikkei 225 stocks or as loan stocks. The preset answer
// differs by question, which is why yes takes it as an argument and askno is not used.
void maintenance2_Form::Command17_Click()
{
    auto yes = [](const std::string& question, platform::Answer preset) {
        return platform::notifier().ask(platform::programtitle, question, platform::MessageIcon::Information,
                                        platform::QuestionButtons::YesNo, preset) == platform::Answer::Yes;
    };
    // Answering Yes here makes the file box irrelevant: it is read only further down, for the text
    // made from a code file.
    if (yes("全銘柄の５０音順テキストデータを作成しますか？", platform::Answer::No)) {
        const bool codeorder =
            yes("銘柄コード順に並び替えて出力しますか？\r\nはい　：銘柄コード順\r\nいいえ：５０音順", platform::Answer::Yes);
        mastertool(ProgressBar1, meigaralabel, {},
                   [&](const toolprogress& progress) { return stocklisttexts(codeorder, progress); });
        return;
    }
    const bool nikkei225 = yes("日経２２５銘柄の５０音順テキストデータを作成しますか？\r\nはい　：日経２２５銘柄\r\nいいえ：貸借銘柄",
                               platform::Answer::Yes);
    const std::string codefile = sysfiletext->text().toStdString();
    std::vector<std::string> skipped;
    mastertool(ProgressBar1, meigaralabel, {}, [&](const toolprogress& progress) {
        // The tool adds the lines it could not use to skipped, which lives outside the function so
        // that it can be listed after the run. Skipped lines do not count as a failure and are
        // reported separately.
        return stocklisttextofcodes(codefile, nikkei225, skipped, progress);
    });
    if (!skipped.empty()) {
        std::string text = "次の行は銘柄コードではないため飛ばしました。";
        for (const std::string& line : skipped) {
            text += "\r\n" + line;
        }
        warn(text);
    }
}

void maintenance2_Form::Command28_Click()
{
    runtool(ProgressBar2, meigaralabel2, [] { addedlistprint(); });
}

void maintenance2_Form::Command29_Click()
{
    runtool(ProgressBar2, meigaralabel2, [] {
        // The returned text, if there is one, is a message to show and not a result to process;
        // nothing returned means the listing needs no warning.
        if (const std::optional<std::string> missing = duplicatelisting()) {
            warn(*missing);
        }
    });
}

void maintenance2_Form::Command40_Click()
{
    const std::string list = sysfiletext->text().toStdString();
    loanstocktexts texts;
    // texts is filled by reference and read straight after, so this relies on runtool finishing
    // the function before it returns.
    runtool(ProgressBar1, meigaralabel,
            [&] { texts = loanstocktextswrite(list, progressshown(ProgressBar1, meigaralabel)); });
    if (!texts.failure.empty()) {
        warn(texts.failure);
    }
    // Empty paths mean no text was written, so this also ends the run after a failure was shown
    // above.
    if (texts.marked.path.empty()) {
        return;
    }
    // Both texts were written before either is applied, so the second was worked out from the
    // master as it was before the marking. A stock is in one of them at most.
    for (const codelisttext& text : {texts.marked, texts.unmarked}) {
        // The index correction takes the text without the stocks the kana index lacks, the master
        // correction the full one. Giving the full text to both would bring lines with placeholder
        // names into the index correction.
        codelistapply(ProgressBar1, meigaralabel, text.indexpath, true, false);
        codelistapply(ProgressBar1, meigaralabel, text.path, false, true);
        // Only a separate index text is deleted. When the paths are equal this is the dated text
        // that is to be kept. An error on removal is dropped, as the corrections are already done
        // by then.
        if (text.indexpath != text.path) {
            std::error_code ignored;
            std::filesystem::remove(text.indexpath, ignored);
        }
    }
}

void maintenance2_Form::Command58_Click()
{
    const std::string list = sysfiletext->text().toStdString();
    std::string path;
    std::optional<std::string> failure;
    // Writing the text and applying it are two separate runs; the second starts only when the
    // first gave no failure and did set the path.
    runtool(ProgressBar1, meigaralabel,
            [&] { failure = segmenttextwrite(list, path, progressshown(ProgressBar1, meigaralabel)); });
    if (failure) {
        warn(*failure);
    } else if (!path.empty()) {
        // Only the master flag is set, so the kana index is not corrected and one text is enough.
        // The file is left in the application folder afterwards.
        codelistapply(ProgressBar1, meigaralabel, path, false, true);
    }
}

}  // namespace qarn::maintenance
