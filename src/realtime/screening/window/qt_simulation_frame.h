#pragma once
// Frame1 of the screening window, 値動き情報ファイルによる株価分析（シミュレーション）: the
// stock file of the runs over recorded data (a double click chooses it; the right button
// with Shift and Ctrl on its label sets the analysis days), 株価分析 and the quick
// analysis's button 簡易分析 with its gestures, the session options, the forced-end label
// and the run's progress label and bar. The right button with Shift or Shift and Ctrl on
// the frame switches the order trace or sets the forced end.

#include <QGroupBox>

#include <array>
#include <functional>

#include "realtime/screening/rehearsals/simulated_run.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qarn::realtime {

class simulationframe : public QGroupBox {
    Q_OBJECT

public:
    /// What a run needs of the window: Timer1 held off (false) and given back (true), the
    /// shown day reloaded after the analysis-day record and the tick-file run, the clock
    /// labels shown after a tick-file pass and Label7 after a stock-day's second stock.
    struct windowhooks {
        std::function<void(bool)> timerenable;
        std::function<void()> showndayreload;
        std::function<void()> clockshown;
        std::function<void()> secondstockshown;
    };
    simulationframe(QWidget* parent, windowhooks hooks);

    /// The stored stock file and the options as the window's load left them.
    void boxesshow();
    /// 簡易分析: a user run, or the analysis-day record's automatic run.
    void AbbreviatedanAlysisCommand_Click();
    /// The analysis-day record with this frame's quick analysis (the scheduler's tick).
    void analysisdayrecordrun();
    /// 株価分析: the run over the recorded ticks.
    void rss_update_Command_Click();
    /// The stock-file dialog.
    void rss_update_Text_DblClick();

    QPushButton* AbbreviatedanAlysisCommand() const { return AbbreviatedanAlysisCommand_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The run's own button held off while it runs, with Timer1, the label and the bar.
    void runningshow(QPushButton* button, bool running);
    simulatedrunview runview(QPushButton* button);
    void progressshow(const std::string& label, int percent);
    void captionsshow();

    windowhooks hooks_;
    QLabel* rss_update_Label_ = nullptr;
    QLineEdit* rss_update_Text_ = nullptr;
    QPushButton* rss_update_Command_ = nullptr;
    QPushButton* AbbreviatedanAlysisCommand_ = nullptr;
    QLabel* Effective_analysis_time_Label_ = nullptr;
    std::array<QRadioButton*, 5> Effective_analysis_time_Option_{};
    QLabel* Effective_Last_Label_ = nullptr;
    QLabel* rss_update_meigara_Label_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
};

}  // namespace qarn::realtime
