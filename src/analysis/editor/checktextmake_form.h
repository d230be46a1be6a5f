#pragma once
// The expression editor checktextmake_Form: the modal dialog in which the user writes the
// formula of a screening condition file (exprmode 0), a data item, ranking item, chart
// line, simulator condition or real-time analysis item (1 to 10). Openers set exprmode and
// the use's globals (expression_transfer.h), call checktextmakeshow, and take the globals
// back.
//
// Every builder (an item with its parameters, an operator, bracket, number or function)
// only sets the pending text checkkoumoku; 項目確定 inserts it at the formula box's cursor.
// A list's choice handler runs when the user chooses an entry and whenever code changes the
// list's choice (listset), as the handlers rely on each other's effects.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/condition_file.h"
#include "analysis/editor/operator_lists.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qarn::analysis {

class checktextmake_Form : public QDialog {
    Q_OBJECT
public:
    explicit checktextmake_Form(QWidget* parent = nullptr);

    void Command1_Click();  // 項目確定
    void Command2_Click();  // ＯＫ
    void Command3_Click();  // キャンセル
    void Command4_Click();  // ヘルプ
    void cut_Click();
    void copy_Click();
    void paste_Click();

    void bunsekicombo_Click();
    void operator_Click(OperatorList list);
    void parmtext_LostFocus(int k);
    void suuchitext_Click();
    void suuchitext_LostFocus();
    void suuchitext2_LostFocus();

    void Label2_DblClick();
    void directorytext_DblClick();
    void datetext_DblClick();
    void datetext_LostFocus();
    void analysismeigara_Text_DblClick();
    void analysismeigara_Text_LostFocus();
    void personalmeigara_Label_DblClick();
    void personalmeigara_Text_DblClick();
    void personalmeigara_Text_LostFocus();

    /// Sets a list's choice (-1: none) and runs its handler when the choice changed.
    void listset(QComboBox* list, int index);

    /// The pickers, replaceable by tests: the stock search (the code, 0 for none), the
    /// calendar (leaves picking::pickeddate) and the folder chooser (picking::chosenfolder).
    std::function<std::int32_t()> stockpick;
    std::function<void()> calendarpick;
    std::function<void()> folderpick;

    const std::string& checkkoumoku() const { return checkkoumoku_; }
    int parmcount() const { return parmcount_; }
    bool resultfile() const { return resultfile_; }

    QLabel* Label1 = nullptr;
    QLineEdit* titletext = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* directorytext = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* datetext = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* jyoujyoucombo = nullptr;
    QCheckBox* analysisnewCheck = nullptr;
    QLabel* analysismeigara_Label = nullptr;
    QLineEdit* analysismeigara_Text = nullptr;
    QLabel* personalmeigara_Label = nullptr;
    QLineEdit* personalmeigara_Text = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* showselect_txt = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label10 = nullptr;
    QPlainTextEdit* CheckRichTextBox = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* bunsekicombo = nullptr;
    std::array<QLabel*, 4> parmlabel{};
    std::array<QLineEdit*, 4> parmtext{};
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* sanjyutucombo = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* ronricombo = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* kankeicombo = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* kakkocombo = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* suuchitext = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* numfnccombo = nullptr;
    QLineEdit* suuchitext2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QAction* cutaction = nullptr;
    QAction* copyaction = nullptr;
    QAction* pasteaction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildcontrols();
    void buildheader(QGridLayout& grid);
    void buildbuilders(QGridLayout& grid);
    void buildmenu();
    void watch(QWidget* widget);
    void Form_Load();
    void itemlistfilter();
    void logiccombofilter(int code);
    void usesetup();
    void handback();

    // Use 0: the condition file.
    void conditionfileload();
    void conditionfilesave();
    ConditionFields conditionfields() const;
    void conditionshow(const ConditionRead& read, platform::DateTime date);
    void singlemodeset(bool file);
    bool singleisfile() const;
    void codefieldcheck(QLineEdit* field);
    void codefieldpick(QLineEdit* field);
    enum class FileDialog { open, save };
    void filefieldpick(QLineEdit* field, const char* filter, const char* title, FileDialog dialog);

    // The builders.
    QComboBox* listof(OperatorList list) const;
    void listhandler(QComboBox* list);
    void fieldlookset(int k, bool enabled);
    void parametersreset(int fields);
    void boundhide();
    void formulainsert(const std::string& text);
    void builderreset();
    /// Says that parameter field k refused the text, naming it by its caption.
    void parameterrefused(int k, const std::string& typed);

    std::string checkkoumoku_;
    int parmcount_ = 0;
    bool resultfile_ = false;
};

/// Shows a fresh editor modally for the use in exprmode; returns when it has closed.
void checktextmakeshow(QWidget* parent = nullptr);

}  // namespace qarn::analysis
