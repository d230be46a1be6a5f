#pragma once
// The price file conversion window kabutran_Form: the source file, the date of its prices,
// its first line, separator, columns, volume unit and Nikkei code (settings group 8), and
// the 実行 button that writes Raravido.txt for the price import.

#include <QDialog>
#include <array>
#include <functional>

#include "download/price_convert.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::download {

class kabutran_Form : public QDialog {
public:
    /// helpshow opens the help at a context number (none: the help button does nothing).
    explicit kabutran_Form(std::function<void(int)> helpshow = {}, QWidget* parent = nullptr);

    void Command1_Click();  // 検索
    void datadate_DblClick();
    void Command4_Click();  // 実行
    void Command2_Click();  // ヘルプ
    void Command3_Click();  // 終了
    /// The release of a mouse button over file_format_label(index) with the keys held.
    void file_format_label_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The settings as the controls hold them.
    conversionchoice choice() const;

    QLineEdit* datafile = nullptr;
    QLineEdit* datadate = nullptr;
    std::array<QComboBox*, 6> column_Combo{};
    std::array<QLabel*, 6> file_format_label{};
    QComboBox* firstline_combo = nullptr;
    QComboBox* separate_combo = nullptr;
    QComboBox* dekidaka_combo = nullptr;
    QLineEdit* nikkei_txt = nullptr;
    QCheckBox* other_chk = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void settingsshow();
    void settingskeep();

    std::function<void(int)> helpshow_;
};

}  // namespace qarn::download
