#pragma once
// The list file title dialog serialmake_Form: the title and date that head a serial,
// comparison or registered stock-list file, and the file to write, chosen in a file
// dialog started on the list's current file. Writes nothing: ＯＫ leaves listtitleline,
// listdateline and listfilepath for the stock-list window, which confirms and writes.

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLineEdit;

namespace qarn::analysis {

class serialmake_Form : public QDialog {
    Q_OBJECT
public:
    explicit serialmake_Form(QWidget* parent = nullptr);

    void Text1_DblClick(int index);
    void Command2_Click();  // ＯＫ
    void Command1_Click();  // キャンセル
    void Command3_Click();  // ヘルプ

    QLineEdit* Text1(int index) const { return texts_[static_cast<std::size_t>(index)]; }

    /// The calendar, replaceable by tests: leaves picking::pickeddate.
    std::function<void()> calendarpick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    std::array<QLineEdit*, 2> texts_{};
    /// The file dialog's title, filter and starting path (the current file when editing).
    std::string dialogtitle_;
    std::string filter_;
    std::string startpath_;
};

}  // namespace qarn::analysis
