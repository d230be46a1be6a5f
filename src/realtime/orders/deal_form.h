#pragma once
// deal_Form "株ぽるてむ（売買注文）": the live board of one stock and the entries of one
// order, which the order button hands to the automatic-order program. Modal; opened from a
// quote row with Ctrl (new order), Alt (exit order) or both (cancel order).

#include <QDialog>

#include <array>
#include <cstdint>

#include "realtime/orders/order_board.h"
#include "realtime/orders/order_program.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qarn::realtime {

class deal_Form : public QDialog {
public:
    /// Loads the window for orderstockcode with the kind of orderexitflag and ordercancelflag.
    explicit deal_Form(QWidget* parent = nullptr);
    ~deal_Form() override;

    /// Sets the order globals and shows the window modally until it closes.
    static void open(QWidget* parent, std::int32_t code, std::int16_t exitflag, std::int16_t cancelflag);

    void Form_Activate();
    void orderprogramcheck();
    void orderformreset();
    void Trade_Combo_Click();
    void oder_Command_Click();
    void help_Command_Click();
    void end_Command_Click();

    const orderrecord& manualorder() const { return manualorder_; }
    std::int16_t orderprogramslot() const { return orderprogramslot_; }

    QLabel* meigara_code() const { return meigara_code_; }
    QLabel* meigaramei() const { return meigaramei_; }
    QLineEdit* orderValue_Text() const { return orderValue_Text_; }
    QLabel* tangen_Label() const { return tangen_Label_; }
    QGroupBox* Frame4() const { return Frame4_; }
    QGroupBox* Frame24() const { return Frame24_; }
    QGroupBox* Frame8() const { return Frame8_; }
    QGroupBox* Frame10() const { return Frame10_; }
    QGroupBox* ayumi_Frame() const { return ayumi_Frame_; }
    QComboBox* OderDay2_Combo() const { return OderDay2_Combo_; }
    QComboBox* Trade_Combo() const { return Trade_Combo_; }
    QRadioButton* marketCd_Option(int i) const { return marketCd_Option_.at(i); }
    QRadioButton* marketOrderKbn_Option(int i) const { return marketOrderKbn_Option_.at(i); }
    QComboBox* OrderPriceId_Combo() const { return OrderPriceId_Combo_; }
    QComboBox* execCondCd_Combo() const { return execCondCd_Combo_; }
    QRadioButton* mgnMaturityCd_Option(int i) const { return mgnMaturityCd_Option_.at(i); }
    QRadioButton* accountCd_Option(int i) const { return accountCd_Option_.at(i); }
    QComboBox* Option_Combo() const { return Option_Combo_; }
    QPushButton* oder_Command() const { return oder_Command_; }
    QPushButton* help_Command() const { return help_Command_; }
    QPushButton* End_Command() const { return End_Command_; }
    QTimer* Timer1() const { return Timer1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildboard();
    QWidget* buildentries();
    void bindboard();
    void unbindboard();
    void fillmanualorder();
    bool quantityaccepted();
    /// Hands manualorder over, repeating a failed write: the last result.
    std::int32_t handoff();

    orderrecord manualorder_{};
    std::int16_t orderprogramslot_ = 11;
    bool activated_ = false;

    QLabel* meigara_code_;
    QLabel* meigaramei_;
    QLineEdit* orderValue_Text_;
    QLabel* tangen_Label_;
    QLabel* Tick_Label_;
    QGroupBox* Frame4_;
    QGroupBox* Frame24_;
    QGroupBox* Frame8_;
    QGroupBox* Frame10_;
    QGroupBox* ayumi_Frame_;
    QComboBox* OderDay2_Combo_;
    QComboBox* Trade_Combo_;
    std::array<QRadioButton*, 4> marketCd_Option_{};
    std::array<QRadioButton*, 2> marketOrderKbn_Option_{};
    QComboBox* OrderPriceId_Combo_;
    QComboBox* execCondCd_Combo_;
    std::array<QRadioButton*, 2> mgnMaturityCd_Option_{};
    std::array<QRadioButton*, 2> accountCd_Option_{};
    QButtonGroup* marketgroup_;
    QComboBox* Option_Combo_;
    QPushButton* oder_Command_;
    QPushButton* help_Command_;
    QPushButton* End_Command_;
    QTimer* Timer1_;
    QTimer* pushtimer_;
    std::vector<std::pair<quotecell*, QLineEdit*>> boundcells_;
};

/// The message of a hand-off result other than 0: why the order did not go over.
std::string handoffmessage(std::int32_t result);

}  // namespace qarn::realtime
