#pragma once
// tax_Form "株ぽるてむ（税率設定）": the six tax rates and the capital-gains tax method of
// [Tax]. An edit takes effect when its box is left or its option clicked, so "キャンセル"
// keeps what was already taken for the rest of the run; only "ＯＫ" writes qarn.ini.

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qarn::trades {

class tax_Form : public QDialog {
    Q_OBJECT
public:
    explicit tax_Form(QWidget* parent = nullptr);

    /// A numeric text becomes the rate; any other text empties the box, the rate kept.
    void zei_Text_LostFocus(int index);
    void cap_opt_Click(int index);
    void Command1_Click();  // ＯＫ
    void Command2_Click();  // キャンセル
    void Command3_Click();  // ヘルプ

    std::array<QLineEdit*, 6> zei_Text{};
    std::array<QRadioButton*, 2> cap_opt{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
};

}  // namespace qarn::trades
