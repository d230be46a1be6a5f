#pragma once
// Frame1 of the screening window, 値動き情報ファイルによる株価分析（シミュレーション）: the
// stock file of the runs over recorded data, the quick analysis's button 簡易分析 with its
// gestures, the session options, the forced-end label and the run's progress label and bar.

#include <QGroupBox>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qarn::realtime {

class simulationframe : public QGroupBox {
    Q_OBJECT

public:
    /// What a run needs of the window: Timer1 held off (false) and given back (true), and
    /// the shown day reloaded after the analysis-day record.
    struct windowhooks {
        std::function<void(bool)> timerenable;
        std::function<void()> showndayreload;
    };
    simulationframe(QWidget* parent, windowhooks hooks);

    /// The stored stock file and the options as the window's load left them.
    void boxesshow();
    /// 簡易分析: a user run, or the analysis-day record's automatic run.
    void AbbreviatedanAlysisCommand_Click();
    /// The analysis-day record with this frame's quick analysis (the scheduler's tick).
    void analysisdayrecordrun();

    QPushButton* AbbreviatedanAlysisCommand() const { return AbbreviatedanAlysisCommand_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runningshow(bool running);
    void progressshow(const std::string& label, int percent);
    void captionsshow();

    windowhooks hooks_;
    QLineEdit* rss_update_Text_ = nullptr;
    QPushButton* AbbreviatedanAlysisCommand_ = nullptr;
    QLabel* Effective_analysis_time_Label_ = nullptr;
    std::array<QRadioButton*, 5> Effective_analysis_time_Option_{};
    QLabel* Effective_Last_Label_ = nullptr;
    QLabel* rss_update_meigara_Label_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
};

}  // namespace qarn::realtime
