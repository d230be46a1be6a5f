#pragma once
// note_Form "株ぽるてむ（銘柄情報ノート：…）": the five pages of one stock — the user's note
// and four saved company pages — read and edited in one text box, the box saved to the
// page shown, and the profile, results-history and indicator pages fetched again. It
// serves the chart stock, or the second stock when the lower pane has the paging focus.
// Closing or showing another page asks about unsaved edits of the page shown; closing
// deletes the empty page files. Tab types a tab in the box; Ctrl+Tab moves on.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace qarn::views {

class note_Form : public QDialog {
public:
    /// help opens the help file at a context number.
    explicit note_Form(std::function<void(int)> help, QWidget* parent = nullptr);

    /// Shows the page of the kind (0 決算書 to 4 ノート), once the question on unsaved edits
    /// of the page shown is answered.
    void company_cmd_Click(int index);
    /// 更新: saves the box to the page shown.
    void Command1_Click();
    /// クリア: empties the box and the page shown.
    void Command2_Click();
    /// 情報取得: fetches the pages of kinds 1 to 3; one message names those that failed.
    void Command3_Click();
    void Command5_Click();

    QPlainTextEdit* RichTextBox1 = nullptr;
    std::array<QPushButton*, 5> company_cmd{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void pageshow(int kind);
    void unsavedask();
    void pagesave(const std::string& text);
    void captionset();
    void notepagefetch(int kind, std::string& failures);

    std::function<void(int)> help_;
    std::int32_t code_ = 0;
    std::string name_;
    int kind_ = 4;
    bool changed_ = false;
};

}  // namespace qarn::views
