/*
 * Builds the expression editor's window, sends widget events to its handlers and fits the rows to
 * the use in exprmode. The constructor creates the controls and the menu, then loads the texts,
 * either from a condition file (use 0) or from the opener's globals. While the window is open,
 * button signals and eventFilter drive the handlers, and ＯＫ sends the texts back the way they
 * came. exprmode is read at loading and again at ＯＫ and help, so it must keep its value until the
 * window closes.
 */
#include "analysis/editor/checktextmake_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/condition_file.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/editor/expression_uses.h"
#include "analysis/editor/item_parameters.h"
#include "common/qt_box_leave.h"
#include "picking/calendar_form.h"
#include "picking/folder_form.h"
#include "picking/picking_hooks.h"
#include "picking/stock_search_form.h"

namespace qarn::analysis {

namespace {

// fromStdString reads the bytes as UTF-8, so text in code page 932 has to be converted before it
// gets here.
QString q(const std::string& text) { return QString::fromStdString(text); }

QComboBox* listwith(const std::vector<std::string>& entries)
{
    auto* list = new QComboBox;
    for (const std::string& entry : entries) {
        list->addItem(q(entry));
    }
    // QComboBox chooses the first entry added to an empty list by itself, so the choice is cleared
    // after filling, not before.
    list->setCurrentIndex(-1);
    return list;
}

QLabel* caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }

}  // namespace

checktextmake_Form::checktextmake_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("checktextmake_Form");
    setWindowTitle(QStringLiteral("株ぽるてむ（分析用ファイル作成）"));
    stockpick = [this] { return picking::meigaraselect2show(this); };
    calendarpick = [this] { picking::calendarshow(this); };
    folderpick = [this] { picking::dirsetshow(this); };
    // The order counts: buildmenu hangs its bar on the layout made by buildcontrols, and Form_Load
    // fills the lists and boxes made there.
    buildcontrols();
    buildmenu();
    Form_Load();
}

void checktextmake_Form::buildcontrols()
{
    auto* outer = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    buildheader(*header);
    // The header grid must stay the first entry of the outer layout, because usesetup fetches it
    // as item 0 and casts it without a check. Adding it here also gives its widgets the dialog as
    // parent, which then owns them.
    outer->addLayout(header);

    Frame1 = new QGroupBox(QStringLiteral("分析項目作成"));
    auto* frame1 = new QVBoxLayout(Frame1);
    Label10 = caption("分析条件式");
    CheckRichTextBox = new QPlainTextEdit;
    CheckRichTextBox->setMinimumHeight(140);
    frame1->addWidget(Label10);
    frame1->addWidget(CheckRichTextBox);
    auto* builders = new QGridLayout;
    buildbuilders(*builders);
    frame1->addLayout(builders);
    outer->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("ＯＫ"));
    Command3 = new QPushButton(QStringLiteral("キャンセル"));
    Command4 = new QPushButton(QStringLiteral("ヘルプ"));
    buttons->addStretch();
    for (QPushButton* button : {Command2, Command3, Command4}) {
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    connect(Command2, &QPushButton::clicked, this, &checktextmake_Form::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &checktextmake_Form::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &checktextmake_Form::Command4_Click);
}

// The rows above the formula: title, result location (or the display name), date, market
// with the flag, second stock and single stock.
void checktextmake_Form::buildheader(QGridLayout& grid)
{
    Label1 = caption("タイトル：");
    titletext = new QLineEdit;
    Label2 = caption("　分析結果格納場所：");
    directorytext = new QLineEdit;
    directorytext->setFixedWidth(420);
    Label3 = caption("            　分析日付：");
    datetext = new QLineEdit;
    datetext->setFixedWidth(140);
    Label4 = caption("      　分析上場市場：");
    // The entries keep the order of conditionmarkets(), so a position in this list is also the
    // market's index.
    jyoujyoucombo = listwith(conditionmarkets());
    analysisnewCheck = new QCheckBox(QStringLiteral("分析結果最新日情報"));
    analysismeigara_Label = caption("第二銘柄コード：");
    analysismeigara_Text = new QLineEdit;
    analysismeigara_Text->setFixedWidth(140);
    personalmeigara_Label = caption("個別分析銘柄コード：");
    personalmeigara_Text = new QLineEdit;
    personalmeigara_Text->setFixedWidth(140);
    Label11 = caption("表示項目：");
    showselect_txt = new QLineEdit;

    for (QLabel* label : {Label1, Label2, Label3, Label4, analysismeigara_Label, personalmeigara_Label, Label11}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid.addWidget(Label1, 0, 0);
    grid.addWidget(titletext, 0, 1, 1, 3);
    grid.addWidget(Label2, 1, 0);
    grid.addWidget(directorytext, 1, 1, 1, 3, Qt::AlignLeft);
    grid.addWidget(Label3, 2, 0);
    grid.addWidget(datetext, 2, 1, Qt::AlignLeft);
    grid.addWidget(analysismeigara_Label, 2, 2);
    grid.addWidget(analysismeigara_Text, 2, 3, Qt::AlignLeft);
    grid.addWidget(Label4, 3, 0);
    grid.addWidget(jyoujyoucombo, 3, 1, Qt::AlignLeft);
    grid.addWidget(analysisnewCheck, 3, 2, 1, 2);
    grid.addWidget(personalmeigara_Label, 4, 0);
    grid.addWidget(personalmeigara_Text, 4, 1, 1, 3, Qt::AlignLeft);
    grid.setColumnStretch(3, 1);
    for (QWidget* hidden : {static_cast<QWidget*>(analysismeigara_Label), static_cast<QWidget*>(analysismeigara_Text),
                            static_cast<QWidget*>(personalmeigara_Label), static_cast<QWidget*>(personalmeigara_Text),
                            static_cast<QWidget*>(Label11), static_cast<QWidget*>(showselect_txt)}) {
        // An explicit hide outlasts the later change of parent and the opening of the window, so
        // these widgets stay away until code shows them.
        hidden->hide();
    }
    // QLabel and QLineEdit have no double-click signal, so these widgets reach their handlers
    // through eventFilter.
    for (QWidget* watched : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(directorytext),
                             static_cast<QWidget*>(datetext), static_cast<QWidget*>(analysismeigara_Text),
                             static_cast<QWidget*>(personalmeigara_Label), static_cast<QWidget*>(personalmeigara_Text)}) {
        watch(watched);
    }
    // Where the display-name row goes: row 0 (title) or row 1 (result location).
    grid.addWidget(Label11, 1, 0);
    // The row shares its cells with the result location. That works because the two are not
    // visible together: the name row starts hidden, and usesetup hides the location for the uses
    // that show a name.
    grid.addWidget(showselect_txt, 1, 1, 1, 3);
}

// The item list with its four parameters, 項目確定, and the operators and functions.
void checktextmake_Form::buildbuilders(QGridLayout& grid)
{
    Frame2 = new QGroupBox(QStringLiteral("株価分析項目作成"));
    auto* items = new QGridLayout(Frame2);
    Label5 = caption("株価分析項目");
    bunsekicombo = new QComboBox;
    // Neither the longest item name nor the longest caption may widen the open window:
    // the list keeps its width and the captions wrap.
    bunsekicombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bunsekicombo->setMinimumContentsLength(18);
    bunsekicombo->setMaxVisibleItems(20);
    items->addWidget(Label5, 0, 0);
    items->addWidget(bunsekicombo, 0, 1);
    // Field k stands in grid row k + 1, below the item list: parmtext[0] is in row 1 and
    // parmtext[3] in row 4, which leaves row 5 for the button.
    for (int k = 0; k < 4; ++k) {
        parmlabel[static_cast<std::size_t>(k)] = new QLabel;
        parmlabel[static_cast<std::size_t>(k)]->setWordWrap(true);
        parmlabel[static_cast<std::size_t>(k)]->setFixedWidth(190);
        parmtext[static_cast<std::size_t>(k)] = new QLineEdit;
        items->addWidget(parmlabel[static_cast<std::size_t>(k)], k + 1, 0);
        items->addWidget(parmtext[static_cast<std::size_t>(k)], k + 1, 1);
        watch(parmtext[static_cast<std::size_t>(k)]);
    }
    parametersreset(4);  // the design-time captions
    Command1 = new QPushButton(QStringLiteral("項目確定"));
    items->addWidget(Command1, 5, 1, Qt::AlignRight);
    // activated fires when the user chooses an entry, even the one already chosen, but not when
    // code changes the choice. Code that needs the handler to run has to go through listset.
    connect(bunsekicombo, &QComboBox::activated, this, [this] { bunsekicombo_Click(); });
    connect(Command1, &QPushButton::clicked, this, &checktextmake_Form::Command1_Click);

    Frame3 = new QGroupBox(QStringLiteral("演算子／関数"));
    auto* operators = new QGridLayout(Frame3);
    Label6 = caption("算術演算子");
    sanjyutucombo = listwith(operatorentries(OperatorList::Arithmetic));
    Label8 = caption("論理演算子");
    ronricombo = listwith(operatorentries(OperatorList::Logic));
    Label7 = caption("関係演算子");
    kankeicombo = listwith(operatorentries(OperatorList::Relation));
    Label12 = caption("カッコ");
    kakkocombo = listwith(operatorentries(OperatorList::Bracket));
    Label9 = caption("数値");
    suuchitext = new QLineEdit;
    Label13 = caption("数値演算関数");
    numfnccombo = listwith(operatorentries(OperatorList::Function));
    suuchitext2 = new QLineEdit;
    suuchitext2->hide();
    const std::pair<QLabel*, QWidget*> rows[] = {{Label6, sanjyutucombo}, {Label8, ronricombo},
                                                 {Label7, kankeicombo},   {Label12, kakkocombo},
                                                 {Label9, suuchitext},    {Label13, numfnccombo}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        operators->addWidget(label, row, 0);
        operators->addWidget(field, row++, 1);
    }
    // row is 6 here, after the captioned rows 0 to 5, so showing or hiding this box leaves their
    // cells as they are.
    operators->addWidget(suuchitext2, row, 1);
    for (OperatorList list : {OperatorList::Arithmetic, OperatorList::Logic, OperatorList::Relation,
                              OperatorList::Bracket, OperatorList::Function}) {
        // The lists must exist by now, since connect needs the object that listof returns. The
        // loop variable is captured by value because the lambda outlives the loop.
        connect(listof(list), &QComboBox::activated, this, [this, list] { operator_Click(list); });
    }
    watch(suuchitext);
    watch(suuchitext2);

    grid.addWidget(Frame2, 0, 0);
    grid.addWidget(Frame3, 0, 1);
}

void checktextmake_Form::buildmenu()
{
    auto* bar = new QMenuBar(this);
    QMenu* edit = bar->addMenu(QStringLiteral("編集"));
    cutaction = edit->addAction(QStringLiteral("切り取り"), this, &checktextmake_Form::cut_Click);
    copyaction = edit->addAction(QStringLiteral("コピー"), this, &checktextmake_Form::copy_Click);
    pasteaction = edit->addAction(QStringLiteral("貼り付け"), this, &checktextmake_Form::paste_Click);
    // QDialog has no menu bar of its own, so the layout places it above the contents. It does not
    // count as a layout item, which keeps the header grid at item 0.
    layout()->setMenuBar(bar);
}

void checktextmake_Form::watch(QWidget* widget) { widget->installEventFilter(this); }

// Runs the handler first and then passes the event on, so the widget still does its usual work,
// such as selecting a word on a double click. Only Enter in the date box is swallowed.
bool checktextmake_Form::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == Label2) {
            Label2_DblClick();
        } else if (watched == directorytext) {
            directorytext_DblClick();
        } else if (watched == datetext) {
            datetext_DblClick();
        } else if (watched == analysismeigara_Text) {
            analysismeigara_Text_DblClick();
        } else if (watched == personalmeigara_Label) {
            personalmeigara_Label_DblClick();
        } else if (watched == personalmeigara_Text) {
            personalmeigara_Text_DblClick();
        }
    } else if (common::boxleft(*event)) {
        // The handler counts the fields from 1 and the array from 0: leaving parmtext[0] calls
        // parmtext_LostFocus(1).
        for (int k = 1; k <= 4; ++k) {
            if (watched == parmtext[static_cast<std::size_t>(k - 1)]) {
                parmtext_LostFocus(k);
            }
        }
        if (watched == datetext) {
            datetext_LostFocus();
        } else if (watched == analysismeigara_Text) {
            analysismeigara_Text_LostFocus();
        } else if (watched == personalmeigara_Text) {
            personalmeigara_Text_LostFocus();
        } else if (watched == suuchitext) {
            suuchitext_LostFocus();
        } else if (watched == suuchitext2) {
            suuchitext2_LostFocus();
        }
    } else if (type == QEvent::MouseButtonPress && watched == suuchitext) {
        // Runs on the press, before the box itself handles it. The second press of a double click
        // arrives as MouseButtonDblClick and so does not come here.
        suuchitext_Click();
    } else if (type == QEvent::KeyPress && watched == datetext) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leaves the focus in the box, so the check is called directly. Leaving the box
            // later runs it again on the same text.
            datetext_LostFocus();
            return true;  // Enter checks the date and does not press a button
        }
    }
    return QDialog::eventFilter(watched, event);
}

void checktextmake_Form::Form_Load()
{
    // Comes before the test of the use, because the item list is filled even when exprmode has
    // none.
    itemlistfilter();
    if (!expressionuse(exprmode)) {
        return;  // no use: the whole catalogue, the design-time logic list, nothing filled
    }
    logiccombofilter(exprmode);
    if (exprmode == 0) {
        conditionfileload();
    } else {
        usesetup();
    }
}

void checktextmake_Form::itemlistfilter()
{
    // Emptying first keeps a second call from doubling the entries. Neither clear nor
    // setCurrentIndex emits activated, so bunsekicombo_Click does not run during the refill.
    bunsekicombo->clear();
    for (const std::string& name : itemtable().itemlist(itemfiltercode(exprmode, dataitemslot))) {
        bunsekicombo->addItem(q(name));
    }
    bunsekicombo->setCurrentIndex(-1);
}

void checktextmake_Form::logiccombofilter(int code)
{
    // The entries are read from the list itself, not from operatorentries, so a second call would
    // filter the result of the first. They are copied out because clear() below deletes them.
    std::vector<std::string> entries;
    for (int i = 0; i < ronricombo->count(); ++i) {
        entries.push_back(ronricombo->itemText(i).toStdString());
    }
    ronricombo->clear();
    // The analysis:: prefix is needed: inside the class the plain name finds the member function,
    // which hides the free one.
    for (const std::string& entry : analysis::logiccombofilter(code, entries)) {
        ronricombo->addItem(q(entry));
    }
    ronricombo->setCurrentIndex(-1);
}

// The set-up of uses 1 to 10: caption, rows, lists and the texts of the globals.
void checktextmake_Form::usesetup()
{
    // Dereferenced without a test: Form_Load has already returned when exprmode has no use, and
    // any other caller must make the same check first.
    const ExpressionUse use = *expressionuse(exprmode);
    setWindowTitle(q(use.caption));
    Label1->setText(q(use.titlelabel));
    auto* grid = static_cast<QGridLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout());
    if (use.namerow != NameRow::Hidden) {
        const int row = use.namerow == NameRow::TitlePlace ? 0 : 1;
        // Adding a widget that is already in the layout moves it. With NameRow::TitlePlace the
        // name goes from row 1, where buildheader put it, to row 0; otherwise it lands in row 1
        // again.
        grid->addWidget(Label11, row, 0);
        grid->addWidget(showselect_txt, row, 1, 1, 3);
        Label11->show();
        showselect_txt->show();
    }
    Label1->setVisible(use.titleshown);
    titletext->setVisible(use.titleshown);
    // These rows belong to the condition file alone. The second stock and single stock fields are
    // missing from the list because buildheader has already hidden them.
    for (QWidget* row : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(directorytext),
                         static_cast<QWidget*>(Label3), static_cast<QWidget*>(datetext),
                         static_cast<QWidget*>(Label4), static_cast<QWidget*>(jyoujyoucombo),
                         static_cast<QWidget*>(analysisnewCheck)}) {
        row->hide();
    }
    // Only the relation and logic lists depend on the use; the arithmetic, bracket, number and
    // function rows of Frame3 stay as built.
    for (QWidget* logic : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(kankeicombo),
                           static_cast<QWidget*>(Label8), static_cast<QWidget*>(ronricombo)}) {
        logic->setVisible(use.logicshown);
    }
    const ExpressionFields fields = expressionsetup(exprmode);
    // Name and title are filled even when their boxes are hidden, since handback reads both: a
    // hidden text goes back without any change by the user.
    showselect_txt->setText(q(fields.name));
    titletext->setText(q(fields.title));
    // toPlainText gives line ends as a single \n, so a formula that came in as "a\r\nb" is handed
    // back as "a\nb".
    CheckRichTextBox->setPlainText(q(fields.formula).replace("\r\n", "\n"));
    // setPlainText leaves the cursor at the start, and 項目確定 inserts at the cursor; without this
    // move the next item would land in front of the existing formula.
    CheckRichTextBox->moveCursor(QTextCursor::End);
}

void checktextmake_Form::Command2_Click()
{
    if (!expressionuse(exprmode)) {
        // Without a use there is no place for the texts, so ＯＫ does nothing and the window stays
        // open.
        return;
    }
    if (exprmode == 0) {
        conditionfilesave();
        return;
    }
    handback();
}

void checktextmake_Form::handback()
{
    // The braces fill the fields by position: name, formula, title. All three are strings, so a
    // swapped order would still compile. The call comes before accept() so that the globals are
    // set when the window closes.
    expressionhandback(exprmode, {showselect_txt->text().toStdString(),
                                  CheckRichTextBox->toPlainText().toStdString(), titletext->text().toStdString()});
    accept();
}

// Skips handback, so the globals do not receive what was typed. Escape ends in the same reject().
void checktextmake_Form::Command3_Click() { reject(); }

void checktextmake_Form::Command4_Click()
{
    const auto use = expressionuse(exprmode);
    // The hook may be unset, and without a use there is no help context to pass; in both cases the
    // button does nothing.
    if (use && picking::pickinghooks().help) {
        picking::pickinghooks().help(use->helpcontext);
    }
}

namespace {

// The focused control's text editing, when it has selectable text.
template <typename LineAction, typename BoxAction>
void onfocused(LineAction line, BoxAction box)
{
    // focusWidget() is null when nothing has the focus; qobject_cast then gives null as well and
    // no action runs.
    QWidget* focused = QApplication::focusWidget();
    // An editable combo box holds the focus in place of its inner line edit, so that edit is
    // fetched here. A list that is not editable matches neither cast below and is left alone.
    if (auto* list = qobject_cast<QComboBox*>(focused); list != nullptr && list->isEditable()) {
        focused = list->lineEdit();
    }
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        line(*field);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        box(*text);
    }
}

}  // namespace

void checktextmake_Form::cut_Click()
{
    // Two lambdas are needed because QLineEdit and QPlainTextEdit each define cut() themselves and
    // share no base class that has it.
    onfocused([](QLineEdit& field) { field.cut(); }, [](QPlainTextEdit& box) { box.cut(); });
}

void checktextmake_Form::copy_Click()
{
    onfocused([](QLineEdit& field) { field.copy(); }, [](QPlainTextEdit& box) { box.copy(); });
}

void checktextmake_Form::paste_Click()
{
    onfocused([](QLineEdit& field) { field.paste(); }, [](QPlainTextEdit& box) { box.paste(); });
}

// exprmode and the use's globals must be set before the call, since the constructor already reads
// them. The result of exec() is dropped, so the opener is not told whether ＯＫ or キャンセル closed the
// window.
void checktextmakeshow(QWidget* parent)
{
    checktextmake_Form window(parent);
    window.exec();
}

}  // namespace qarn::analysis
