#pragma once
// The trading simulator window simulation_Form "株ぽるてむ（売買シミュレータ）": the trading
// direction, the buy and sell conditions with their second and third analyses, the period,
// the stocks (a market, one stock or a code prefix), the second stock and the money per
// stock; 売買検証 saves qarnsim.ini and runs the simulation once, or once per value of an
// armed parameter sweep. Gestures with the right button: Shift or Ctrl on the settings
// frame set the fills, Shift + Ctrl on a stock option whether indices take part, Shift +
// Ctrl on 売買検証 arms or disarms the sweep. It cannot be closed while a run goes.

#include <QDialog>

#include <array>
#include <functional>

#include "analysis/simulation/simulation_run.h"
#include "platform/repaint_pace.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qarn::analysis {

// No signals or slots of its own, so no meta-object.
class simulation_Form : public QDialog, private SimulationView {
public:
    explicit simulation_Form(std::function<void(int)> helpshow = {}, QWidget* parent = nullptr);
    ~simulation_Form() override;

    void Command3_Click();  // 売買検証
    void Command3_MouseUp();  // arms or disarms the sweep
    void Frame1_MouseDown(bool shift, bool ctrl);
    void analysis_Option_MouseDown();
    void select_Command_Click(int index);
    void meigaracode_Text_LostFocus();
    void meigaracode2_Text_LostFocus();
    void simdate_Text_LostFocus(int index);
    void Money_Text_LostFocus();

    QRadioButton* sim_Option(int index) const { return sim_Option_[static_cast<std::size_t>(index)]; }
    QLineEdit* sim_Text(int index) const { return sim_Text_[static_cast<std::size_t>(index)]; }
    QLineEdit* simdate_Text(int index) const { return simdate_Text_[static_cast<std::size_t>(index)]; }
    QLineEdit* meigaracode_Text() const { return meigaracode_Text_; }
    QLineEdit* meigaracode2_Text() const { return meigaracode2_Text_; }
    QLineEdit* Money_Text() const { return Money_Text_; }
    QRadioButton* analysis_Option(int index) const { return analysis_Option_[static_cast<std::size_t>(index)]; }
    QComboBox* jyoujyoucombo() const { return jyoujyoucombo_; }
    QPushButton* Command3() const { return Command3_; }
    QLabel* Label3() const { return Label3_; }
    const simulationrunstate& runstate() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void status(const std::string& text) override;
    void statusshow();
    void focusorder();
    void simulationsettingsshow();
    void simulationsettingsread();
    bool simulationconditioncheck();
    void busy(bool running);
    void codeboxcheck(QLineEdit* box, const std::string& stored, bool prefixallowed);
    void pickstock(QLineEdit* box, const std::string& stored);
    void pickdate(int index);

    std::function<void(int)> helpshow_;
    simulationrunstate state_;
    QGroupBox* Frame1_;
    std::array<QRadioButton*, 2> sim_Option_{};
    std::array<QLineEdit*, 6> sim_Text_{};
    std::array<QPushButton*, 6> select_Command_{};
    std::array<QLineEdit*, 2> simdate_Text_{};
    QLineEdit* meigaracode2_Text_;
    QGroupBox* Frame2_;
    std::array<QRadioButton*, 2> analysis_Option_{};
    QComboBox* jyoujyoucombo_;
    QLineEdit* meigaracode_Text_;
    QLineEdit* Money_Text_;
    QPushButton* Command3_;
    QPushButton* Command2_;
    QPushButton* Command1_;
    QLabel* Label3_;
    // A run names every stock it tests: the label shows the newest name when a repaint is
    // due, and the run's last text at its end.
    platform::RepaintPace statuspace_;
    std::string statustext_;
};

}  // namespace qarn::analysis
