/*
 * Describes the sixteen tabs of the ini dialog as tables of data. Small constexpr makers turn a
 * control name and its ini key into a Field, constant arrays gather the fields into frames and the
 * frames into pages, and inidialogpages hands out the finished list. What the dialog loads, stores
 * and compares follows from these lines and their order. The tables refer to each other by span
 * and pointer, not by copy, so whatever a page refers to must live as long as the program. Two
 * pages also carry a derive function, which computes working values from the settings after the
 * page is stored.
 */
#include "settings/settings_pages.h"

#include <array>

#include "platform/numbers.h"
#include "settings/formula_line_fields.h"
#include "settings/settings.h"

namespace qarn::settings {

namespace {

using K = FieldKind;
using A = FieldAction;

// ---- Field makers: one line per field of a page ---------------------------------------------

/// A box filled by a file dialog (double click or its button "検索...").
constexpr Field filebox(std::string_view control, std::string_view key, std::string_view caption,
                        std::string_view labelname, const FileChoice& file, std::string_view button)
{
    // Only the address of the file choice is kept, so the argument has to be one of the namespace
    // constants below; a temporary would leave the field pointing at a dead object.
    return {.control = control, .kind = K::text, .key = key, .caption = caption, .action = A::file,
            .file = &file, .labelname = labelname, .button = button};
}

/// A box filled by the folder chooser (double click).
constexpr Field folderbox(std::string_view control, std::string_view key, std::string_view caption,
                          std::string_view labelname, A action = A::folder)
{
    // No leave check is set, so a typed path is kept exactly as typed; the chooser is just another
    // way to fill the box. The action is a parameter because the RAM-disk folder asks a further
    // question after the choice.
    return {.control = control, .kind = K::text, .key = key, .caption = caption, .action = action,
            .labelname = labelname};
}

constexpr Field checkbox(std::string_view control, std::string_view key, std::string_view caption)
{
    return {.control = control, .kind = K::check, .key = key, .caption = caption};
}

/// A period or percentage box beside its check box (or below a row label), bounded.
constexpr Field period(std::string_view control, std::string_view key, std::string_view label, double low,
                       double high, std::string_view rowlabel = {}, int maxlength = 3)
{
    // An empty row label means that the box belongs to the check box before it and stays on that
    // row. With a label, as for "転換線", the box starts a row of its own. The range stands twice, as
    // text in label and as numbers in low and high, so change both together. The default length of
    // 3 is enough for the largest bound used here, 500.
    return {.control = control, .kind = K::number, .key = key, .caption = rowlabel, .label = label,
            .check = LeaveCheck::bounds, .low = low, .high = high, .maxlength = maxlength,
            .sameline = rowlabel.empty()};
}

/// The background colour of the box before (a period box) or of a colour-only box.
constexpr Field colour(std::string_view control, std::string_view key, A action = A::colour)
{
    // The control is usually the one named by the period field just before, so one box carries its
    // number as text and its colour as background. The two fields are told apart by kind, which is
    // why findfield asks for a kind as well as a name.
    return {.control = control, .kind = K::colour, .key = key, .action = action, .sameline = true};
}

/// A colour-only box on a row of its own, changed by its button alone.
constexpr Field colourrow(std::string_view control, std::string_view key, std::string_view caption,
                          std::string_view button = {})
{
    // A disabled box takes no click, so a double click can never open the colour dialog here; the
    // action is therefore the one that belongs to the button.
    return {.control = control, .kind = K::colour, .key = key, .caption = caption, .action = A::colourbutton,
            .disabled = true, .button = button};
}

constexpr Field option(std::string_view control, std::string_view key, std::string_view caption,
                       std::span<const OptionMember> members)
{
    // The setting holds the index of the selected member, not its position in the list. A stored
    // value that no member has leaves the whole group unselected.
    return {.control = control, .kind = K::option, .key = key, .caption = caption, .members = members};
}

constexpr Field combo(std::string_view control, std::string_view key, std::string_view caption, int offset,
                      int count)
{
    // The list shows offset up to offset + count - 1, and the setting is the list index plus the
    // offset, so changing the offset changes what a given list position stores.
    return {.control = control, .kind = K::combo, .key = key, .caption = caption, .offset = offset,
            .count = count};
}

/// A timer or margin box: 0 to 100, a negative number made positive, no length limit.
constexpr Field timerbox(std::string_view control, std::string_view key, std::string_view caption,
                         std::string_view unit, std::string_view labelname = {})
{
    // Typing -30 leaves 30 in the box, while 150 is refused and the setting's current value comes
    // back. With maxlength left at 0, the leave check alone enforces the range.
    return {.control = control, .kind = K::number, .key = key, .caption = caption, .check = LeaveCheck::positive,
            .low = 0, .high = 100, .labelname = labelname, .unit = unit};
}

// ---- Page "パス" and the frame "プログラム２" ---------------------------------------------------

constexpr FileChoice updatefile{"株価更新ファイル", "株価更新ファイル|*.txt;*.html|", "株価更新ファイル|*.txt|"};
constexpr FileChoice serialfile{"連続表示ファイル", "連続表示ファイル|*.txt|", "連続表示ファイル|*.txt|"};
constexpr FileChoice compfile{"比較表示ファイル", "比較表示ファイル|*.txt|", "比較表示ファイル|*.txt|"};
constexpr FileChoice inifile{"初期設定ファイル", "初期設定ファイル|*.ini|", "初期設定ファイル|*.ini|"};
// The last two numbers are the smallest accepted lengths, first for the double click and then for
// the button. A file of length 40000 is therefore taken through the button but not through the
// double click.
constexpr FileChoice picturefile{"画像ファイル", "画像ファイル|*.bmp|", "画像ファイル|*.bmp|", 50000, 30000};
constexpr FileChoice meisaifile{"取引明細ファイル", "取引明細ファイル|*.trn|", "取引明細ファイル|*.trn|"};

constexpr std::array updateframe{
    filebox("update_file", "update_file", "株価更新用ファイル", "Label1(0)", updatefile, "update_search"),
    folderbox("csvday_dir", "csvday_dir", "ＣＳＶ形式（日足）ディレクトリ", "Label1(1)"),
    folderbox("csvweek_dir", "csvweek_dir", "ＣＳＶ形式（週足）ディレクトリ", "Label1(2)"),
    folderbox("datasave_dir", "datasave_dir", "データセーブディレクトリ", "Label1(3)"),
    folderbox("systemsave_dir", "systemsave_dir", "システムセーブディレクトリ", "Label1(4)"),
};
constexpr std::array chartfilesframe{
    filebox("serial_file", "serial_file", "連続モード用ファイル", "Label1(5)", serialfile, "serial_search"),
    filebox("comp_file", "comp_file", "比較モード用ファイル", "Label1(6)", compfile, "comp_search"),
};
constexpr std::array programframe{
    filebox("ini_file", "ini_file ", "初期設定用ファイル", "Label1(7)", inifile, "ini_search"),
    filebox("picture_file", "picture_file ", "画像ファイル", "Label1(8)", picturefile, "picture_search"),
    filebox("meisai_file", "meisai_file ", "取引明細ファイル", "Label1(9)", meisaifile, "meisai_search"),
    folderbox("system_dir", "system_dir", "システム用ディレクトリ", "Label1(10)"),
    folderbox("random_dir", "random_dir ", "ランダム形式ディレクトリ", "Label1(11)"),
};
constexpr std::array pathframes{
    Frame{"Frame1", "株価更新", 0, updateframe},
    Frame{"Frame3", "チャート表示", 0, chartfilesframe},
    Frame{"Frame4", "プログラム", 0, programframe},
};

// The address box is written out because none of the makers gives a text box a leave check. Its
// check is the one that the window runs itself.
constexpr std::array program2frame{
    folderbox("ramdisk_dir", "ramdisk_dir ", "ＲＡＭディスクディレクトリ", "Label1(28)", A::ramdiskfolder),
    Field{.control = "ir_http_addr", .kind = K::text, .key = "ir_http_addr", .caption = "ＩＲのＨＴＴＰアドレス",
          .check = LeaveCheck::address, .labelname = "Label1(29)"},
};

// ---- Colours -----------------------------------------------------------------------------------

constexpr std::array menucolourframe{
    colourrow("mnu_text(0)", "mnubase_color", "メニューベース色"),
    colourrow("mnu_text(1)", "mnuchar_color", "メニュー文字色"),
    colourrow("mnu_text(2)", "mnuline_color", "メニュー罫線色"),
    colourrow("mnu_text(3)", "mnutousyou1_color", "東証一部コード色"),
    colourrow("mnu_text(4)", "mnutousyou2_color", "東証二部コード色"),
    colourrow("mnu_text(5)", "mnutaisyaku_color", "貸借銘柄色"),
    colourrow("mnu_text(6)", "mnunk225_color", "日経２２５銘柄色"),
    colourrow("mnu_text(7)", "mnufixbase_color", "固定ベース色"),
    colourrow("mnu_text(8)", "mnufixchar_color", "固定文字色"),
    colourrow("mnu_text(9)", "mnutentou_color", "東証以外コード色"),
};
constexpr std::array bus2frames{
    Frame{"mnu_Frame", "メニュー表示色", 0, menucolourframe},
    Frame{"Frame37", "プログラム２", 1, program2frame},
};

constexpr std::array chartcolourframe{
    colourrow("common_text(0)", "chartbase_color", "チャートベース色", "comon_text_change(0)"),
    colourrow("common_text(1)", "chartchar_color", "チャート文字色", "comon_text_change(1)"),
    colourrow("common_text(2)", "chartline_color", "チャート軸色", "comon_text_change(2)"),
    colourrow("common_text(3)", "chartup_color", "陽線色", "comon_text_change(3)"),
    colourrow("common_text(4)", "chartdown_color", "陰線色", "comon_text_change(4)"),
    colourrow("common_text(5)", "chartfixbase_color", "固定ベース色", "comon_text_change(5)"),
    colourrow("common_text(6)", "chartfixchar_color", "固定文字色", "comon_text_change(6)"),
    colourrow("common_text(7)", "chartmoveline_color", "移動軸色", "comon_text_change(7)"),
    colourrow("common_text(8)", "chartsinyouurizan_color", "信用売り残色", "comon_text_change(8)"),
    colourrow("common_text(9)", "chartsinyoukaizan_color", "信用買い残色", "comon_text_change(9)"),
    colourrow("common_text(10)", "chartsubchar_color", "補助文字色", "comon_text_change(10)"),
    colourrow("common_text(11)", "chartsubline_color", "補助軸色", "comon_text_change(11)"),
    colourrow("common_text(12)", "charttrendline_color", "トレンドライン色", "comon_text_change(12)"),
};

// ---- Chart behaviour ---------------------------------------------------------------------------

constexpr std::array<OptionMember, 16> chartkinds{{
    {10, "株価データ"},       {20, "週足チャート"},       {30, "月足チャート"},     {40, "出来高チャート"},
    {50, "ＲＣＩチャート"},   {60, "移動平均乖離チャート"}, {70, "ＲＳＩチャート"},   {80, "ストキャスティクス"},
    {90, "ボリュームレシオ"}, {100, "かぎ足チャート"},     {110, "一目均衡表チャート"}, {120, "日経平均乖離チャート"},
    {130, "出来高対応チャート"}, {140, "逆ウォッチチャート"}, {150, "ボリンジャーバンド"}, {810, "オリジナルチャート"},
}};
// The stored value is the chart's own index, such as 30 for "月足チャート". The indexes go in tens up to
// 150 and then jump to 810, so they can't be worked out from the position in the list.
constexpr std::array chart2frame{option("chart2_defalt", "chart2_defalt", "", chartkinds)};
// The code box is a text field, so the passes treat its content as exact text and not as a number.
// On leaving, a number that names no stock of the master gives way to the stored setting.
constexpr std::array keyactionframe{
    checkbox("key_second_check", "key_second_check", "第二銘柄直接選択"),
    Field{.control = "key_second_Text", .kind = K::text, .key = "key_second_Text", .check = LeaveCheck::stockcode,
          .maxlength = 4, .action = A::stocksearch, .sameline = true},
    checkbox("key_adm_make_check", "key_adm_make_check", "管理銘柄直接登録"),
};
// With offset 0 and 31 entries the list runs from 0 to 30, and the setting equals the list index.
constexpr std::array candlegapframe{combo("chartgappercentCombo", "chartgappercent", "間隔比率：", 0, 31)};
constexpr std::array common1frames{
    Frame{"chart2_defalt_frame", "チャート２標準選択", 0, chart2frame},
    Frame{"kye_act_Frame", "特殊キーアクション", 1, keyactionframe},
    Frame{"Frame35", "ローソク足間隔", 1, candlegapframe},
    Frame{"Frame5", "チャート表示色", 2, chartcolourframe},
};

// chartactionderive turns the index into days as 60 * (index + 1), so index 2 gives the 180 of its
// caption. A new member has to fit that formula, or its caption and the chart will disagree.
constexpr std::array<OptionMember, 5> dayspans{{{0, "６０日"}, {1, "１２０日"}, {2, "１８０日"}, {3, "２４０日"}, {4, "３００日"}}};
constexpr std::array<OptionMember, 2> movesteps{{{0, "１／２頁移動"}, {1, "１頁移動"}}};
constexpr std::array<OptionMember, 4> movetypes{{
    {0, "銘柄コード（一部，二部共通）"}, {1, "銘柄コード（一部，二部分離）"}, {2, "社名（５０音順）"}, {3, "自動（選択メニューモード）"},
}};
// These indexes start at 1, unlike those of the neighbouring groups, so a stored 0 selects neither
// member.
constexpr std::array<OptionMember, 2> subcharts{{{1, "出来高"}, {2, "信用残"}}};
constexpr std::array chartactionframe{
    option("veaw_number", "veaw_number", "表示日数", dayspans),
    option("move_number", "move_number", "チャート移動間隔", movesteps),
    option("movetype_defalt", "movetype_defalt", "銘柄移動タイプ", movetypes),
};
constexpr std::array subchartframe{option("chartsub_select", "chartsub_select", "", subcharts)};
constexpr std::array chartoptionframe{
    checkbox("toolbar_check", "toolbar_check", "ツールバー表示"),
    checkbox("statusbar_check", "statusbar_check", "ステータスバー表示"),
    checkbox("deleteshow_check", "deleteshow_check", "削除銘柄表示"),
    checkbox("current_check", "current_check", "カレント情報表示"),
    checkbox("daily_hige_check", "daily_hige_check", "日中足チャートのひげ表示"),
    checkbox("bunkatsu_auto_check", "bunkatsu_auto_check", "分割銘柄の自動株価修正"),
    checkbox("bunkatsu_line_chart", "bunkatsu_line_chart", "分割線の表示"),
    checkbox("boxfillstyle_check", "boxfillstyle_check", "陽線ぬりつぶし"),
    checkbox("dekidaka_zero_base_check", "dekidaka_zero_base_check", "出来高ゼロ基点"),
};
constexpr std::array daymovetimerframe{timerbox("daymovetimer_text", "daymovetimer", "タイマ値：", "秒")};
constexpr std::array daymarginframe{timerbox("daymargin_text", "daymargin", "余白比率：", "％")};
// The list offers 15 to 45 stocks: a setting of 20 is list index 5. entrydayplus_check is hidden
// when the dialog opens but is still a field of the table, so the passes load, store and compare
// it like the visible ones.
constexpr std::array managedframe{
    combo("meigaralistshow_numberCombo", "meigaralistshow_number", "表示銘柄数：", 15, 31),
    checkbox("shownow_check", "shownow_check", "最新日株価チャート表示"),
    checkbox("entryday_check", "entryday_check", "登録日線表示"),
    Field{.control = "entrydayplus_check", .kind = K::check, .key = "entrydayplus_check", .caption = "＋日数",
          .hidden = true},
    timerbox("adminimovetimer_text", "adminimovetimer", "移動タイマ値：", "秒", "Label26"),
};
constexpr std::array common2frames{
    Frame{"Frame6", "チャート共通動作情報", 0, chartactionframe},
    Frame{"subFrame", "補助チャート", 0, subchartframe},
    Frame{"Frame18", "チャートオプション情報", 1, chartoptionframe},
    Frame{"Frame25", "日足チャート移動時間", 2, daymovetimerframe},
    Frame{"Frame26", "日足チャートの上下余白", 2, daymarginframe},
    Frame{"Frame27", "管理銘柄オプション情報", 2, managedframe},
};

// ---- Moving averages, divergence and volume ----------------------------------------------------

#define QARN_AVERAGE(box, index, keystem, caption, label, low, high)                                    \
    checkbox(#box "_check(" #index ")", keystem "_check", caption),                                    \
        period(#box "_text(" #index ")", keystem "_number", label, low, high),                         \
        colour(#box "_text(" #index ")", keystem "_color")

// Both macros give three fields in a fixed order: the check box, then the number and the colour of
// one shared box, which stay on the check box's row. The key stem is joined to its suffixes as
// adjacent literals, so it must be a string literal. This macro's controls have no index and its
// number key ends in "_ritu" instead of "_number".
#define QARN_DEVIATION(box, keystem)                                                                   \
    checkbox(#box "_check", keystem "_check", "乖離線"),                                                \
        period(#box "_text", keystem "_ritu", "乖離線率（１～１００）", 1, 100), colour(#box "_text", keystem "_color")

// Control indexes count from 0 and key stems from 1: the first line makes dayidou_check(0) and
// dayidou_text(0) with the keys dayidou1_check, dayidou1_number and dayidou1_color. The four lines
// expand to twelve fields, and the array takes its size from them.
constexpr std::array dailyframe{
    QARN_AVERAGE(dayidou, 0, "dayidou1", "移動平均１", "基準日数（５～５００）", 5, 500),
    QARN_AVERAGE(dayidou, 1, "dayidou2", "移動平均２", "基準日数（５～５００）", 5, 500),
    QARN_AVERAGE(dayidou, 2, "dayidou3", "移動平均３", "基準日数（５～５００）", 5, 500),
    QARN_DEVIATION(daykairi, "daykairi"),
};
// The lower bound is 2 weeks and the upper 100, against 5 and 500 for the daily lines, so lines
// copied between these frames need both their bounds and their labels changed.
constexpr std::array weeklyframe{
    QARN_AVERAGE(weekidou, 0, "weekidou1", "移動平均１", "基準週数（２～１００）", 2, 100),
    QARN_AVERAGE(weekidou, 1, "weekidou2", "移動平均２", "基準週数（２～１００）", 2, 100),
    QARN_AVERAGE(weekidou, 2, "weekidou3", "移動平均３", "基準週数（２～１００）", 2, 100),
    QARN_DEVIATION(weekkairi, "weekkairi"),
};
constexpr std::array monthlyframe{
    QARN_AVERAGE(monthidou, 0, "monthidou1", "移動平均１", "基準月数（２～５０）", 2, 50),
    QARN_AVERAGE(monthidou, 1, "monthidou2", "移動平均２", "基準月数（２～５０）", 2, 50),
    QARN_AVERAGE(monthidou, 2, "monthidou3", "移動平均３", "基準月数（２～５０）", 2, 50),
    QARN_DEVIATION(monthkairi, "monthkairi"),
};
constexpr std::array display1frames{
    Frame{"Frame9", "日足チャート", 0, dailyframe},
    Frame{"Frame11", "週足チャート", 1, weeklyframe},
    Frame{"Frame20", "月足チャート", 2, monthlyframe},
};

constexpr std::array divergenceframe{
    QARN_AVERAGE(kairi, 0, "kairi1", "乖離１", "基準日数（５～５００）", 5, 500),
    QARN_AVERAGE(kairi, 1, "kairi2", "乖離２", "基準日数（５～５００）", 5, 500),
};
constexpr std::array volumeframe{
    QARN_AVERAGE(dekidakaidou, 0, "dekidakaidou1", "移動平均１", "基準日数（５～５００）", 5, 500),
    QARN_AVERAGE(dekidakaidou, 1, "dekidakaidou2", "移動平均２", "基準日数（５～５００）", 5, 500),
    colourrow("dekidakachart_text", "dekidakachart_color", "出来高表示色"),
};
constexpr std::array minuteframe{
    QARN_AVERAGE(timeidou, 0, "timeidou1", "移動平均１", "基準本数（２～１００）", 2, 100),
    QARN_AVERAGE(timeidou, 1, "timeidou2", "移動平均２", "基準本数（２～１００）", 2, 100),
};

// ---- Oscillators and pattern charts ------------------------------------------------------------

constexpr std::array rsiframe{
    checkbox("rsi_check(0)", "rsi1_check", "ＲＳＩ１"),
    period("rsi_text(0)", "rsi1_number", "計算日数（５～１００）", 5, 100),
    colour("rsi_text(0)", "rsi1_color", A::colourbutton),
    checkbox("rsi_check(1)", "rsi2_check", "ＲＳＩ２"),
    period("rsi_text(1)", "rsi2_number", "計算日数（５～１００）", 5, 100),
    colour("rsi_text(1)", "rsi2_color", A::colourbutton),
};
// These rows can use the macro because a double click on their boxes opens the colour dialog. The
// RSI rows are written out since their colour fields take the button-only action, which the macro
// has no argument for.
constexpr std::array rciframe{
    QARN_AVERAGE(rci, 0, "rci1", "ＲＣＩ１", "計算日数（５～１００）", 5, 100),
    QARN_AVERAGE(rci, 1, "rci2", "ＲＣＩ２", "計算日数（５～１００）", 5, 100),
};
constexpr std::array display2frames{
    Frame{"Frame13", "移動平均乖離チャート", 0, divergenceframe},
    Frame{"Frame10", "出来高チャート", 0, volumeframe},
    Frame{"Frame36", "分足チャート", 1, minuteframe},
    Frame{"Frame14", "ＲＳＩチャート", 1, rsiframe},
    Frame{"Frame12", "ＲＣＩチャート", 2, rciframe},
};

// One check box stands for the whole chart. Only the first period shares its row; the other four
// pass a row label and so begin rows of their own, each followed by the colour of the same box.
constexpr std::array ichimokuframe{
    checkbox("ichimoku_check", "ichimoku_check", "基準線"),
    period("ichimoku_text(0)", "ichimokukijyun_number", "基準日数（５～１００）", 5, 100),
    colour("ichimoku_text(0)", "ichimokukijyun_color"),
    period("ichimoku_text(1)", "ichimokutenkan_number", "基準日数（５～１００）", 5, 100, "転換線"),
    colour("ichimoku_text(1)", "ichimokutenkan_color"),
    period("ichimoku_text(2)", "ichimokusenkou1_number", "先行日数（５～１００）", 5, 100, "先行スパン１"),
    colour("ichimoku_text(2)", "ichimokusenkou1_color"),
    period("ichimoku_text(3)", "ichimokusenkou2_number", "基準日数（５～１００）", 5, 100, "先行スパン２"),
    colour("ichimoku_text(3)", "ichimokusenkou2_color"),
    period("ichimoku_text(4)", "ichimokuchikou_number", "遅行日数（５～１００）", 5, 100, "遅行スパン"),
    colour("ichimoku_text(4)", "ichimokuchikou_color"),
};
constexpr std::array kagiframe{
    checkbox("key_check", "key_check", "かぎ足"),
    period("key_text", "key_teiritu", "かぎ足率（１～１００）", 1, 100),
    colour("key_text", "key_color"),
};
constexpr std::array volumeratioframe{
    QARN_AVERAGE(vr, 0, "dekidakavr1", "ＶＲ１", "計算日数（５～１００）", 5, 100),
    QARN_AVERAGE(vr, 1, "dekidakavr2", "ＶＲ２", "計算日数（５～１００）", 5, 100),
};
constexpr std::array stochasticsframe{
    checkbox("stochastics_check", "stochastics_check", "％Ｋ"),
    period("stochastics_text(0)", "stochasticsk_number", "計算日数（３～１００）", 3, 100),
    colour("stochastics_text(0)", "stochasticsk_color"),
    period("stochastics_text(1)", "stochasticsd_number", "計算日数（３～１００）", 3, 100, "％Ｄ"),
    colour("stochastics_text(1)", "stochasticsd_color"),
};
// The column number, not the position in this list, places a frame: Frame15 is listed last but
// stands in column 0 with Frame19. The list order is the order in which the passes visit the
// frames.
constexpr std::array display3frames{
    Frame{"Frame19", "一目均衡表チャート", 0, ichimokuframe},
    Frame{"Frame17", "かぎ足", 1, kagiframe},
    Frame{"Frame16", "ボリュームレシオ", 1, volumeratioframe},
    Frame{"Frame15", "ストキャスティクス", 0, stochasticsframe},
};

// A colour box that follows its check box directly, with no period between them. Its text is no
// setting, only the background is, and as the box is disabled the colour changes through the
// button alone.
constexpr Field bandcolour(std::string_view control, std::string_view key)
{
    return {.control = control, .kind = K::colour, .key = key, .maxlength = 3, .action = A::colourbutton,
            .sameline = true, .disabled = true};
}

// Only the first row has a period; the three deviation rows have just a check and a colour. The
// first check key has no number, so control index 1 goes with bollinger_check1, index 2 with
// bollinger_check2 and so on.
constexpr std::array bollingerframe{
    checkbox("bollinger_check(0)", "bollinger_check", "移動平均"),
    period("bollinger_Text(0)", "bollinger_number", "移動平均（５～５００）", 5, 500),
    colour("bollinger_Text(0)", "bollinger_color"),
    checkbox("bollinger_check(1)", "bollinger_check1", "移動平均からの±１標準偏差線"),
    bandcolour("bollinger_Text(1)", "bollingerhensa1_color"),
    checkbox("bollinger_check(2)", "bollinger_check2", "移動平均からの±２標準偏差線"),
    bandcolour("bollinger_Text(2)", "bollingerhensa2_color"),
    checkbox("bollinger_check(3)", "bollinger_check3", "移動平均からの±３標準偏差線"),
    bandcolour("bollinger_Text(3)", "bollingerhensa3_color"),
};
constexpr std::array reversewatchframe{
    checkbox("reverse_check", "reverse_check", "逆ウォッチ"),
    period("reverse_Text", "reverse_number", "移動平均（５～５００）", 5, 500),
    colour("reverse_Text", "reverse_color"),
};
// The empty row label is passed only to reach the length argument after it. Two characters are
// enough for the upper bound of 10. This chart has no colour field.
constexpr std::array pointfigureframe{
    checkbox("pointandfigure_check", "pointandfigure_check", "Ｐ＆Ｆ"),
    period("pointandfigure_Text", "pointandfigure_teiritu", "枠の値幅率（１～１０）", 1, 10, {}, 2),
};
// The first colour box shares the check box's row, while the second has a label and a row of its
// own. The stock code is a number field here, unlike key_second_Text, though both use the same
// leave check and open the same search.
constexpr std::array correlationframe{
    checkbox("correlation_Check", "correlation_check", "回帰直線色"),
    Field{.control = "correlation_Text(0)", .kind = K::colour, .key = "correlation_color", .maxlength = 3,
          .action = A::colour, .sameline = true},
    Field{.control = "correlation_Text(1)", .kind = K::colour, .key = "correlationplot_color", .caption = "プロット色",
          .maxlength = 3, .action = A::colour, .labelname = "Label1(16)"},
    Field{.control = "correlation_meigaracode", .kind = K::number, .key = "correlation_meigaracode",
          .caption = "軸銘柄コード", .check = LeaveCheck::stockcode, .maxlength = 4, .action = A::stocksearch,
          .labelname = "Label1(17)"},
};
constexpr std::array display4frames{
    Frame{"Frame23", "ボリンジャーバンド", 0, bollingerframe},
    Frame{"Frame22", "逆ウォッチチャート", 0, reversewatchframe},
    Frame{"Frame30", "Ｐ＆Ｆチャート", 1, pointfigureframe},
    Frame{"Frame31", "変化率相関チャート", 1, correlationframe},
};

#undef QARN_AVERAGE
#undef QARN_DEVIATION

// ---- Price-table, spread and ranking items --------------------------------------------------------

constexpr ItemRows pricetablerows(std::string_view frame, std::string_view caption, std::string_view namekey,
                                  std::string_view formulakey, int firstrow)
{
    // The three frames use the same control names, so firstrow has to keep their rows apart. With
    // three rows each, starting at 0, 3 and 6, the weekly frame has rows 3 to 5.
    return {.frame = frame, .caption = caption, .names = "kabudata1_txt", .formulas = "kabudata2_txt",
            .buttons = "kabudata_cmd", .namekey = namekey, .formulakey = formulakey, .firstrow = firstrow,
            .count = 3};
}

constexpr std::array<OptionMember, 7> sortkeys{{{0, "１"}, {1, "２"}, {2, "３"}, {3, "４"}, {4, "５"}, {5, "６"}, {6, "７"}}};
constexpr std::array<OptionMember, 2> sortorders{{{0, "昇順"}, {1, "降順"}}};
// The member indexes are list positions 0 to 6, but the offset of 1 makes the stored key 1 to 7:
// choosing "３" is list index 2 and stores 3. The field is written out because the combo maker
// takes neither members nor a label name.
constexpr std::array sortframe{
    Field{.control = "rankselect_Combo", .kind = K::combo, .key = "ranksortkey", .caption = "キー番号",
          .members = sortkeys, .offset = 1, .count = 7, .labelname = "rankkey_Labe"},
    option("ranksearch_Option", "ranksortarray", "", sortorders),
};

// ---- Composite charts --------------------------------------------------------------------------

constexpr CompositeSet dailyset{"Frame32", "複合チャート", "complex", "complex", "複合チャート計算式",
                                "complex_daychart_check", "日足チャート表示", {}, false, 3, 6};
constexpr CompositeSet weeklyset{"Frame33", "週足複合チャート", "complex2", "complex2", "週足複合チャート計算式",
                                 "complex_weekchart_check", "週足チャート表示", {}, false, 3, 7};
constexpr CompositeSet monthlyset{"Frame34(0)", "月足複合チャート", "complex3", "complex3", "月足複合チャート計算式",
                                  "complex_monthchart_check", "月足チャート表示", {}, false, 3, 8};
// The minute set's check key is complex_dailychart_check, which is easily confused with
// complex_daychart_check of the daily set. The values are given by position, so their order must
// follow the members of CompositeSet.
constexpr CompositeSet minuteset{"Frame34(1)", "分足複合チャート", "complex4", "complex4", "分足複合チャート計算式",
                                 "complex_dailychart_check", "分足チャート表示", "yesterdaylineerase", true, 4, 9};

// Builds the page table by value. The pages themselves may be copied freely, since they hold just
// spans, numbers and a function pointer, but the frames they refer to are not copied with them.
std::array<Page, 16> makepages()
{
    // These arrays are static because the returned pages keep spans into them; as plain locals
    // they would be gone when the function returns, and the spans would dangle.
    static const std::array pricetable{
        itemframe(pricetablerows("daydata_Frame(0)", "日足データ", "daykoumoku", "dayanalysis", 0)),
        itemframe(pricetablerows("weekdata_Frame(0)", "週足データ", "weekkoumoku", "weekanalysis", 3)),
        itemframe(pricetablerows("monthdata_Frame", "月足データ", "monthkoumoku", "monthanalysis", 6)),
    };
    static const std::array spread{itemframe({.frame = "sayadata_Frame", .caption = "さや株価データ",
                                              .names = "kabusaya1_txt", .formulas = "kabusaya2_txt",
                                              .buttons = "kabusaya_cmd", .namekey = "marginkoumoku",
                                              .formulakey = "marginanalysis", .count = 4, .exprmode = 4})};
    // The seven ranking rows hand a title to the expression editor along with name and formula.
    // The sort frame comes after them in the list, and its key list has seven entries too.
    static const std::array ranking{
        itemframe({.frame = "ranking_Frame", .caption = "ランキング情報", .names = "rankdata1_txt",
                   .formulas = "rankdata2_txt", .buttons = "rankdata_cmd", .titles = "ranktitle_Label",
                   .namekey = "rankkoumoku", .formulakey = "rankanalysis", .titlekey = "ranktitle", .count = 7,
                   .exprmode = 2, .numbered = true, .formulahead = "タイトル／ランキング選択項目"}),
        Frame{"ranksearch_Frame", "並べ替えキー", 0, sortframe},
    };
    // A page takes a span of frames, so even a single frame is put into an array of its own.
    static const std::array daily{compositeframe(dailyset)};
    static const std::array weekly{compositeframe(weeklyset)};
    static const std::array monthly{compositeframe(monthlyset)};
    static const std::array minute{compositeframe(minuteset)};
    // The order here is the order of the tabs. The size 16 is also written in the return type and
    // in inidialogpages: a page too many does not compile, while a missing one would leave an
    // empty page at the end. The fourth value is the derive function, null where a page has
    // nothing to recompute.
    return {{
        {"パス", 400010, pathframes},
        {"バス２・メニュー", 400020, bus2frames},
        {"チャート共通１", 400030, common1frames},
        {"チャート共通２", 400040, common2frames, chartactionderive},
        {"チャート表示１", 400050, display1frames},
        {"チャート表示２", 400060, display2frames},
        {"チャート表示３", 400070, display3frames},
        {"チャート表示４", 400080, display4frames},
        {"チャート表示５", 400090, pricetable},
        {"チャート表示６", 400091, spread},
        {"チャート表示７", 400092, originalframes()},
        {"ランキング", 400110, ranking, rankingderive},
        {"複合チャート", 400093, daily},
        {"複合チャート２", 400094, weekly},
        {"複合チャート３", 400096, monthly},
        {"複合チャート４", 400097, minute},
    }};
}

}  // namespace

// Builds the table on the first call and keeps it, so later calls return the same pages, and spans
// or field pointers taken from them stay valid until the program ends.
std::span<const Page> inidialogpages()
{
    static const std::array<Page, 16> pages = makepages();
    return pages;
}

// The contexts must be read from the table, as they do not follow from the tab number: ranking has
// 400110 between 400092 and 400093, and 400094 is followed by 400096. A tab without a page gives
// 400000.
int inidialoghelpcontext(int tab) { return pagehelpcontext(inidialogpages(), tab, 400000); }

// The ranking viewer sorts by the stored key and direction from now on.
void rankingderive()
{
    // The viewer's values are separate from the stored settings, so this has to run after the page
    // is stored; before that it would copy the previous choice. The key copied is the stored one,
    // counted from 1.
    rankviewsortkey = ranksortkey;
    rankviewsortorder = ranksortarray;
}

// The shown days and the paging step follow the two option groups; a hand-edited value
// that gives a step too large for its setting leaves the step as it was.
void chartactionderive()
{
    // Widened before the addition, so that the sum and the product are computed in 32 bits. The
    // five members give 60, 120, 180, 240 and 300 days.
    const std::int32_t days = 60 * (std::int32_t{veaw_number} + 1);
    barsshown = static_cast<std::int16_t>(days);
    // The step counts in half pages: with 120 days, member 0 gives 1 * 120 / 2 = 60 and member 1
    // gives 120. Halving loses nothing, as days is a multiple of 60. The step is taken from the
    // 32-bit days and not from the narrowed barsshown, and moveday is written only when the result
    // fits.
    if (std::optional<std::int16_t> step = platform::toInt16((std::int32_t{move_number} + 1) * days / 2)) {
        moveday = *step;
    }
}

}  // namespace qarn::settings
