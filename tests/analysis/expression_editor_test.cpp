/*
 * Takes the expression editor from opening to hand-back, with the transfer globals, settings rows
 * and condition files around it. exprmode picks the use and is set before a form is built; the
 * form then fills itself from that use's globals or, in use 0, from the file at conditionfilepath.
 * Command2_Click hands the edited texts back and Command3_Click leaves them as they were. Tests
 * that open the editor modally schedule its closing first, since the opening call blocks. Dialog
 * answers are likewise queued before the handler that asks for them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "analysis/editor/expression_edit.h"
#include "analysis/editor/expression_uses.h"
#include "editor_fixture.h"
#include "platform/encoding.h"
#include "settings/settings_hooks.h"
#include "store/stock_lookup.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

// Ok leaves the formula as loaded, which shows what a mere round trip changes. OkEmptied brings
// out the default names and titles.
enum class Close { Ok, OkEmptied, Cancel };

// Once the editor is open: empties its formula box for OkEmptied, then presses ＯＫ or
// キャンセル.
void closewhenopen(Close how)
{
    // A zero-delay timer fires only once an event loop runs, here the one of the modal editor. The
    // call therefore has to come before the one that opens the editor and blocks.
    QTimer::singleShot(0, [how] {
        auto* form = qobject_cast<checktextmake_Form*>(QApplication::activeModalWidget());
        // ASSERT_NE returns from the enclosing function, which works here because the lambda
        // returns void.
        ASSERT_NE(form, nullptr);
        if (how == Close::OkEmptied) {
            form->CheckRichTextBox->clear();
        }
        how == Close::Cancel ? form->Command3_Click() : form->Command2_Click();
    });
}

// One opening and closing of the editor. name becomes the suffix of the test's name, and a "-" in
// name_out or title_out marks a text that the use does not carry.
struct ProtocolCase {
    const char* name;
    int exprmode;
    std::int16_t slot;
    Close how;
    std::string name_out;
    std::string formula_out;
    std::string title_out;
};

class OpeningProtocolTest : public EditorTest, public ::testing::WithParamInterface<ProtocolCase> {};

// The settings dialogs' opener (uses 1 to 4, 6 to 10) and the simulator's (use 5): the
// row goes in, the editor is shown, the row takes what comes back.
TEST_P(OpeningProtocolTest, TheOpenerTakesBackWhatTheEditorLeft)
{
    const ProtocolCase& c = GetParam();
    // Every case starts from the same row, so a text equal to these values afterwards was kept and
    // any other was written by the hand-back.
    settings::ExpressionRow row{static_cast<std::int16_t>(c.exprmode), c.slot, "名前", "終値(0) and 始値(0)", "題"};
    closewhenopen(c.how);
    expressionedit(row);
    EXPECT_EQ(exprmode, c.exprmode);
    // Use 5 has no name and uses 1 and 4 have no title. Those texts are masked with "-" so that
    // the table need not state a value for them.
    if (c.exprmode == 5 || c.exprmode == 1 || c.exprmode == 4) {
        row.name = c.exprmode == 5 ? "-" : row.name;
        row.title = c.exprmode == 5 ? row.title : "-";
    }
    EXPECT_EQ(row.name, c.name_out);
    EXPECT_EQ(row.formula, c.formula_out);
    EXPECT_EQ(row.title, c.title_out);
}


// An emptied formula yields defaults that depend on use and slot: ranking slot 1 gives 予備２,
// composite slot 5 gives 複合チャート６, but original slot 4 gives オリジナルチャート３. With a formula, uses 5 and
// 10 return it respelled, "and" becoming "And" and a space added at the end, while the other uses
// listed return it unchanged. Cancel returns the row untouched in each use.
INSTANTIATE_TEST_SUITE_P(
    Uses, OpeningProtocolTest,
    ::testing::Values(
        ProtocolCase{"data_ok", 1, 0, Close::Ok, "名前", "終値(0) and 始値(0)", "-"},
        ProtocolCase{"data_empty", 1, 0, Close::OkEmptied, "予備１", "", "-"},
        ProtocolCase{"data_cancel", 1, 0, Close::Cancel, "名前", "終値(0) and 始値(0)", "-"},
        ProtocolCase{"ranking_ok", 2, 1, Close::Ok, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"ranking_empty", 2, 1, Close::OkEmptied, "予備２", "", ""},
        ProtocolCase{"ranking_cancel", 2, 1, Close::Cancel, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"original_ok", 3, 4, Close::Ok, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"original_empty", 3, 4, Close::OkEmptied, "", "", "オリジナルチャート３"},
        ProtocolCase{"original_cancel", 3, 4, Close::Cancel, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"spread_ok", 4, 2, Close::Ok, "名前", "終値(0) and 始値(0)", "-"},
        ProtocolCase{"spread_empty", 4, 2, Close::OkEmptied, "予備３", "", "-"},
        ProtocolCase{"spread_cancel", 4, 2, Close::Cancel, "名前", "終値(0) and 始値(0)", "-"},
        ProtocolCase{"simulation_ok", 5, 0, Close::Ok, "-", "終値(0) And 始値(0) ", "題"},
        ProtocolCase{"simulation_empty", 5, 0, Close::OkEmptied, "-", "", "題"},
        ProtocolCase{"simulation_cancel", 5, 0, Close::Cancel, "-", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"composite_ok", 6, 0, Close::Ok, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"composite_empty", 6, 5, Close::OkEmptied, "", "", "複合チャート６"},
        ProtocolCase{"weekly_empty", 7, 0, Close::OkEmptied, "", "", "週足複合チャート１"},
        ProtocolCase{"monthly_empty", 8, 2, Close::OkEmptied, "", "", "月足複合チャート３"},
        ProtocolCase{"minute_empty", 9, 7, Close::OkEmptied, "", "", "題"},
        ProtocolCase{"minute_cancel", 9, 7, Close::Cancel, "名前", "終値(0) and 始値(0)", "題"},
        ProtocolCase{"realtime_ok", 10, 3, Close::Ok, "名前", "終値(0) And 始値(0) ", "題"},
        ProtocolCase{"realtime_empty", 10, 3, Close::OkEmptied, "分析項目４", "", "分析タイトル４"},
        ProtocolCase{"realtime_cancel", 10, 3, Close::Cancel, "名前", "終値(0) and 始値(0)", "題"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TheSettingsHookOpensTheEditor)
{
    settings::settingshooks().expressionedit = [](settings::ExpressionRow& row) { expressionedit(row); };
    // The formula is empty from the start, so a plain Ok takes the same path as an emptied box,
    // and slot 0 gets the default name 予備１.
    settings::ExpressionRow row{2, 0, "名前", "", "題"};
    closewhenopen(Close::Ok);
    settings::settingshooks().expressionedit(row);
    EXPECT_EQ(row.name, "予備１");
    settings::settingshooks() = {};
}

TEST_F(EditorTest, EachUseShowsItsRows)
{
    // location covers the folder and date fields, and logic covers both the logic and the relation
    // list, because each pair is shown or hidden together.
    struct Case {
        int mode;
        bool title;
        bool name;
        bool location;
        bool logic;
        bool stocks;
        const char* titlelabel;
    } cases[] = {
        {0, true, false, true, true, true, "タイトル："},   {1, false, true, false, false, false, "タイトル："},
        {2, true, true, false, false, false, "タイトル："},  {3, true, true, false, false, false, "チャート名："},
        {5, true, false, false, true, false, "タイトル："},  {9, true, true, false, false, false, "チャート名："},
        {10, true, true, false, true, false, "タイトル："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        exprmode = static_cast<std::int16_t>(c.mode);
        checktextmake_Form form;
        // The form is never shown, so isVisible would be false for every widget. isHidden tells
        // whether the widget itself was hidden.
        EXPECT_EQ(!form.titletext->isHidden(), c.title);
        EXPECT_EQ(!form.showselect_txt->isHidden(), c.name);
        EXPECT_EQ(!form.directorytext->isHidden(), c.location);
        EXPECT_EQ(!form.datetext->isHidden(), c.location);
        EXPECT_EQ(!form.ronricombo->isHidden(), c.logic);
        EXPECT_EQ(!form.kankeicombo->isHidden(), c.logic);
        EXPECT_EQ(!form.analysismeigara_Text->isHidden(), c.stocks);
        EXPECT_EQ(form.Label1->text().toStdString(), c.titlelabel);
        // Use 5 offers a third logic word besides And and Or. The lists are filled even in the
        // uses that hide them.
        EXPECT_EQ(form.ronricombo->count(), c.mode == 5 ? 3 : 2);
    }
}

TEST_F(EditorTest, TheCatalogueFollowsTheUseAndAnUnknownUseSetsNothingUp)
{
    exprmode = 1;
    // Slot 9 of use 1 has filter code 11, for which the test table drops 第二銘柄終値. Both globals are
    // set before the form is built, since it fills its item list on construction.
    dataitemslot = 9;
    checktextmake_Form minute;
    EXPECT_EQ(minute.bunsekicombo->findText("第二銘柄終値"), -1);
    EXPECT_EQ(minute.windowTitle(), "株ぽるてむ（データ表示項目作成）");

    // No use has the number 11, so the item list is unfiltered and holds all five test items. OK
    // then neither accepts nor closes the form, and help asks for no topic.
    exprmode = 11;
    checktextmake_Form none;
    EXPECT_EQ(none.bunsekicombo->count(), 5);
    EXPECT_EQ(none.ronricombo->count(), 3);
    none.Command2_Click();
    EXPECT_EQ(none.result(), 0);
    int asked = 0;
    picking::pickinghooks().help = [&asked](int) { ++asked; };
    none.Command4_Click();
    EXPECT_EQ(asked, 0);
}

TEST_F(EditorTest, HelpOpensTheTopicOfTheUse)
{
    std::vector<int> contexts;
    // The hook records the topic number instead of opening help. The expected list follows the
    // order of the modes, and uses 1 and 4 share a topic.
    picking::pickinghooks().help = [&contexts](int context) { contexts.push_back(context); };
    for (int mode : {0, 1, 2, 4, 5, 8}) {
        exprmode = static_cast<std::int16_t>(mode);
        checktextmake_Form form;
        form.Command4_Click();
    }
    EXPECT_EQ(contexts, (std::vector<int>{300020, 400100, 300050, 400100, 300070, 400095}));
}

TEST_F(EditorTest, SimulatorConditionFromOpeningToHandBack)
{
    exprmode = 5;
    simconditiontitle = "押し目買い";
    simconditionformula = "終値(0) > 移動平均(25,0) and not 出来高(0) < 1000";
    checktextmake_Form form;
    EXPECT_EQ(form.windowTitle(), "株ぽるてむ（シミュレーション項目作成）");
    // The layout respells and to And and not to Not, then adds a space and a line break after
    // each. toPlainText reports a break as a bare line feed.
    EXPECT_EQ(box(form), "終値(0) > 移動平均(25,0) And \nNot \n出来高(0) < 1000 ");
    EXPECT_EQ(form.CheckRichTextBox->textCursor().position(), form.CheckRichTextBox->toPlainText().size());
    form.Command1_Click();  // nothing pending: nothing inserted
    EXPECT_EQ(box(form), "終値(0) > 移動平均(25,0) And \nNot \n出来高(0) < 1000 ");

    choose(form, form.ronricombo, "And（かつ）");
    form.Command1_Click();
    choose(form, form.bunsekicombo, "終値");
    typeparameter(form, 1, "-1");
    form.Command1_Click();
    choose(form, form.kankeicombo, "> （大きい）");
    form.Command1_Click();
    // Clicking the number field comes before typing, as it does for the user, because the click
    // clears whatever is pending.
    form.suuchitext_Click();
    form.suuchitext->setText("500");
    form.suuchitext_LostFocus();
    form.Command1_Click();
    form.titletext->setText("押し目買い２");
    form.Command2_Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(simconditiontitle, "押し目買い２");
    // Flattening drops the line breaks and puts nothing in their place. The loaded "And \nNot \n"
    // keeps its spaces and becomes "And Not ", while the And inserted from the list is followed
    // directly by its break and so runs into 終値(-1).
    EXPECT_EQ(simconditionformula, "終値(0) > 移動平均(25,0) And Not 出来高(0) < 1000 And終値(-1) > 500 ");
}

// Sets up use 0, which works on a condition file. The fixture prepares a small price store and the
// paths but writes no condition file: each test writes one and points conditionfilepath at it, or
// leaves both out to get a new condition.
class ConditionEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        exprmode = 0;
        // Stock 3 is given code 6501 so that the opening test can recognise which stock became
        // current.
        store.stocks(3).days(150).stockcode(3, 6501).open();
        // The trailing slash belongs to the folder's text, and tests append file names to it
        // directly.
        results = folder.path().string() + "/";
        path = (folder / "cond.txt").string();
    }
    // Writes the lines as the editor's own files are stored, in code page 932 with a carriage
    // return and line feed after each line, the last one included.
    void writecondition(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        testing::writeBytes(path, platform::cp932FromUtf8(text));
    }
    std::string filetext() const { return platform::utf8FromCp932(testing::readBytes(path)); }

    // data is declared before store because members are built in that order and the store builder
    // takes the folder in its constructor.
    testing::TempFolder data;
    testing::StoreBuilder store{data};
    testing::TempFolder folder;
    std::string results;
    std::string path;
};

TEST_F(ConditionEditorTest, AConditionFromOpeningToHandBack)
{
    writecondition({"タイトル：出来高急増", "分析結果格納場所：" + results, "分析日付：2023/12/1",
                    "分析上場市場：東証二部銘柄", "分析項目：出来高(0) > 1 AND 終値(0) > 2", "第二銘柄コード：",
                    "個別分析銘柄コード：", "分析結果最新日情報：0"});
    conditionfilepath = path;
    checktextmake_Form form;
    EXPECT_TRUE(notes.shown().empty());
    EXPECT_EQ(conditiontitle, "出来高急増");
    EXPECT_EQ(conditionfileresult, path);
    // The field is compared with the store's date(1) and not with the text of the date line in the
    // file.
    EXPECT_EQ(form.datetext->text().toStdString(), platform::formatDate(store.date(1)));
    EXPECT_EQ(store::stockmaster[store::currentstockindex].code, 6501);
    // The file says 東証二部銘柄, an earlier market name. The list shows スタンダード銘柄 for it, and that name
    // is written when the condition is saved.
    EXPECT_EQ(form.jyoujyoucombo->currentText(), "スタンダード銘柄");
    EXPECT_EQ(box(form), "出来高(0) > 1 And \n終値(0) > 2 ");
    EXPECT_FALSE(form.analysismeigara_Text->isHidden());

    // The pickers and the field checks.
    form.calendarpick = [] { picking::pickeddate = "2024/05/10"; };
    form.datetext_DblClick();
    EXPECT_EQ(form.datetext->text(), "2024/05/10");
    form.stockpick = [] { return 1302; };
    form.analysismeigara_Text_DblClick();
    EXPECT_EQ(form.analysismeigara_Text->text(), "1302");
    // 1302.5 comes back as 1302, so the half is not rounded up. 9999999999 below is not cut down
    // to fit but emptied.
    form.analysismeigara_Text->setText("1302.5");
    form.analysismeigara_Text_LostFocus();
    EXPECT_EQ(form.analysismeigara_Text->text(), "1302");
    form.analysismeigara_Text->setText("9999999999");
    form.analysismeigara_Text_LostFocus();
    EXPECT_TRUE(form.analysismeigara_Text->text().isEmpty());
    // The double click asks a question first. Yes turns the row from a stock code into a file of
    // codes, which also changes the label written to the condition file.
    notes.queueAnswer(platform::Answer::Yes);
    form.personalmeigara_Label_DblClick();
    EXPECT_EQ(form.personalmeigara_Label->text(), "個別分析銘柄ファイル：");
    notes.queueFile(results + "codes.txt");
    form.personalmeigara_Text_DblClick();
    EXPECT_EQ(form.personalmeigara_Text->text().toStdString(), results + "codes.txt");
    form.personalmeigara_Text_LostFocus();  // file mode: no check
    EXPECT_EQ(form.personalmeigara_Text->text().toStdString(), results + "codes.txt");
    form.folderpick = [&] {
        picking::folderconfirmed = true;
        picking::chosenfolder = results;
    };
    form.directorytext_DblClick();
    // Yes switches the result location from a folder to a file. The next double click on the field
    // therefore opens a save dialog and no longer calls folderpick.
    notes.queueAnswer(platform::Answer::Yes);
    form.Label2_DblClick();
    EXPECT_TRUE(form.resultfile());
    notes.queueFile(std::nullopt);
    form.directorytext_DblClick();  // cancelled: the field stays
    EXPECT_EQ(notes.shown().back().kind, platform::ScriptedNotifier::Kind::FileSave) << "the runs write the result file";
    EXPECT_EQ(form.directorytext->text().toStdString(), results);
    form.datetext->setText("2024/5/40");
    form.datetext_LostFocus();
    EXPECT_TRUE(form.datetext->text().isEmpty());
    // No lost-focus call follows, and the date is saved as it stands here, without a zero before
    // the 5.
    form.datetext->setText("2024/5/10");
    form.analysisnewCheck->setChecked(true);

    // A new line ending in And runs into the next term.
    choose(form, form.ronricombo, "And（かつ）");
    form.Command1_Click();
    choose(form, form.bunsekicombo, "日付");
    form.Command1_Click();
    form.Command2_Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The box ends in "2 ", "And", a line break and "日付 ", which flattens to "2 And日付 ". The
    // ticked check box becomes the 1 on the last line.
    EXPECT_EQ(filetext(), "タイトル：出来高急増\r\n分析結果格納場所：" + results +
                              "\r\n分析日付：2024/5/10\r\n分析上場市場：スタンダード銘柄\r\n"
                              "分析項目：出来高(0) > 1 And 終値(0) > 2 And日付 \r\n第二銘柄コード：\r\n"
                              "個別分析銘柄ファイル：" + results + "codes.txt\r\n分析結果最新日情報：1\r\n");
    // Zero means that each queued answer was asked for, so no expected dialog was skipped.
    EXPECT_EQ(notes.unusedAnswers(), 0u);
}

TEST_F(ConditionEditorTest, ANewConditionIsSavedThroughTheFileDialog)
{
    // conditionfilepath is not set here, so there is no file to load, no message appears and
    // saving has to ask for a path.
    checktextmake_Form form;
    EXPECT_TRUE(notes.shown().empty());
    EXPECT_TRUE(conditiontitle.empty());
    form.titletext->setText("新規");
    form.directorytext->setText(QString::fromStdString(results));
    form.datetext->setText("2024/05/10");
    // A market has to be selected, since OK is refused while the list is at -1.
    form.jyoujyoucombo->setCurrentIndex(0);
    settings::appfolder = data.path().string() + "/";
    // A file of that name is there: it is replaced only once the user agrees.
    const std::string taken = (folder / "taken.txt").string();
    testing::writeBytes(taken, "kept");
    // The answers are used in the order queued: a path in a folder that does not exist, the taken
    // name refused, then the same name agreed to. With the two questions in between, that makes
    // the five dialogs counted below, the save dialogs at 0, 1 and 3.
    notes.queueFile((folder / "missing/x.txt").string());  // cannot be written: asked again
    notes.queueFile(taken);
    notes.queueAnswer(platform::Answer::No);
    notes.queueFile(taken);
    notes.queueAnswer(platform::Answer::Yes);
    form.Command2_Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(notes.shown().size(), 5u);
    for (std::size_t i : {0u, 1u, 3u}) {
        const platform::ScriptedNotifier::Shown& dialog = notes.shown()[i];
        EXPECT_EQ(dialog.kind, platform::ScriptedNotifier::Kind::FileSave) << i;
        EXPECT_EQ(dialog.title, "株価分析ファイルを指定する");
        EXPECT_EQ(dialog.text, "株価分析ファイル|*.txt|");
    }
    EXPECT_EQ(notes.shown()[0].initial, settings::appfolder) << "not the folder the program was started from";
    EXPECT_EQ(notes.shown()[2].text, "「" + taken + "」は既に存在します。\r\n置き換えますか？");
    // No is the default, so confirming the question without choosing does not replace the file.
    EXPECT_EQ(notes.shown()[2].defaultAnswer, platform::Answer::No);
    // After the refusal the dialog opens again at the name just chosen rather than at the program
    // folder.
    EXPECT_EQ(notes.shown()[3].initial, taken);
    EXPECT_EQ(conditiontitle, "新規");
    EXPECT_EQ(conditionfileresult, taken);
    EXPECT_EQ(conditionfileread(taken).fields.title, "新規");

    checktextmake_Form cancelled;
    cancelled.titletext->setText("取消");
    cancelled.directorytext->setText(QString::fromStdString(results));
    cancelled.datetext->setText("2024/05/10");
    cancelled.jyoujyoucombo->setCurrentIndex(0);
    notes.queueFile(std::nullopt);
    cancelled.Command2_Click();
    // Cancelling the save dialog still closes the editor as accepted; only the title global shows
    // that nothing was handed over.
    EXPECT_EQ(cancelled.result(), QDialog::Accepted);
    EXPECT_EQ(conditiontitle, "新規");  // nothing written
}

TEST_F(ConditionEditorTest, WhatCouldNotBeReadBackIsRefusedAndTheWindowStays)
{
    writecondition({"タイトル：元", "分析結果格納場所：" + results, "分析日付：2024/05/10", "分析上場市場：全銘柄",
                    "分析項目：a", "第二銘柄コード：", "個別分析銘柄コード：", "分析結果最新日情報：0"});
    const std::string before = testing::readBytes(path);
    conditionfilepath = path;
    checktextmake_Form form;
    // The full-width colon separates label from value in the file's lines, so a title containing
    // one is refused before anything is written.
    form.titletext->setText("a：b");
    form.Command2_Click();
    form.titletext->setText("a");
    form.jyoujyoucombo->setCurrentIndex(-1);
    form.Command2_Click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Compared as raw bytes, so even a rewrite with equal fields but a different layout would
    // show.
    EXPECT_EQ(testing::readBytes(path), before);
    ASSERT_EQ(notes.shown().size(), 2u);
    EXPECT_EQ(notes.shown()[0].text, "タイトルに「：」は使えません。");
    EXPECT_EQ(notes.shown()[1].text, "分析上場市場を選択して下さい。");
    EXPECT_EQ(notes.shown()[1].icon, platform::MessageIcon::Warning);
}

TEST_F(ConditionEditorTest, ABadFileIsReportedAndNothingIsFilled)
{
    // The sixth label is spelled 第２ where 第二 is expected. The message names the expected label,
    // and the title read from the lines before it is not kept.
    writecondition({"タイトル：元", "分析結果格納場所：" + results, "分析日付：2024/05/10", "分析上場市場：全銘柄",
                    "分析項目：a", "第２銘柄コード：", "個別分析銘柄コード：", "分析結果最新日情報：0"});
    conditionfilepath = path;
    closewhenopen(Close::Cancel);
    checktextmakeshow();
    ASSERT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.shown()[0].text, "第二銘柄コードのフォーマットが違います");
    EXPECT_EQ(notes.shown()[0].title, "株ぽるてむ");
    EXPECT_TRUE(conditiontitle.empty());
    EXPECT_TRUE(conditionfileresult.empty());

    // A path without a file gives the general message, which names no field.
    conditionfilepath = (folder / "none.txt").string();
    checktextmake_Form missing;
    EXPECT_EQ(notes.shown().back().text, "フォーマットが違います");
    EXPECT_TRUE(missing.titletext->text().isEmpty());
}

TEST_F(ConditionEditorTest, CancelLeavesTheLoadedTitleAndPath)
{
    // The file stops after the formula line and still loads without a message.
    writecondition({"タイトル：元", "分析結果格納場所：" + results, "分析日付：2024/05/10", "分析上場市場：全銘柄",
                    "分析項目：a"});
    conditionfilepath = path;
    closewhenopen(Close::Cancel);
    checktextmakeshow();
    // Opening already stores the title and the path in the globals, so Cancel has nothing to write
    // and does not undo them.
    EXPECT_EQ(conditiontitle, "元");
    EXPECT_EQ(conditionfileresult, path);
    EXPECT_TRUE(notes.shown().empty());
}

}  // namespace
}  // namespace qarn::analysis
