#pragma once
// keycode_Form "株ぽるてむ（キー割り当て）": binds each of the 122 keys of the key list to
// one of the chart commands. A binding is held in memory until "OK" writes the key table;
// "初期に戻す" writes the default table at once. Every close reads the table back from its
// file, dropping what was not written, and has the menus show the keys again.

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qarn::analysis {

class keycode_Form : public QDialog {
public:
    /// help opens the help file at a context; captions rewrites the menus' key names.
    keycode_Form(std::function<void(int)> help, std::function<void()> captions, QWidget* parent = nullptr);

    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    /// Every way of closing ends here: the table is read back and the captions rewritten.
    void done(int result) override;

private:
    void Form_Load();
    /// Prepares the table and shows the first key's binding.
    void tableprepare();
    void bindingshow(int row, int position);

    std::function<void(int)> help_;
    std::function<void()> captions_;
    bool showing_ = false;  // List1_Click moves the command list: that binds nothing
};

}  // namespace qarn::analysis
