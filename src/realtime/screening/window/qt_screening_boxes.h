#pragma once
// Small input rows of the screening window: the second-stock box with its label Label7
// and the limit-price box (a double click on the second-stock box opens the stock search,
// one on the limit price takes the newest close; leaving either box checks what was
// typed), the sound stop, the result-invalidation setting and each title's sound button.

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qarn::realtime {

class secondstockboxes : public QWidget {
    Q_OBJECT

public:
    explicit secondstockboxes(QWidget* parent);
    /// The stored codes and the default limit price, once the window has loaded its settings.
    void boxesshow();
    /// Label7 as the screening engine last wrote it.
    void label7show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label7_ = nullptr;
    QColor label7colour_;  // the text colour Label7's palette was last given
    QLineEdit* analysismeigara_Text_ = nullptr;
    QLineEdit* AnalysisLimitPriceText_ = nullptr;
};

/// The sound stop: WaveAudioStop_Check and the title numbers WaveAudioStop_Number it
/// silences; every sixth click on the check silences every title until six more.
class soundstopboxes : public QWidget {
    Q_OBJECT

public:
    explicit soundstopboxes(QWidget* parent);
    void boxesshow();

private:
    QCheckBox* WaveAudioStop_Check_ = nullptr;
    QLineEdit* WaveAudioStop_Number_ = nullptr;
};

/// The result-invalidation setting invalidresult_Text beside its label: leaving the box
/// asks whether to set what was typed and shows what was set.
class invalidresultbox : public QWidget {
    Q_OBJECT

public:
    explicit invalidresultbox(QWidget* parent);
    void boxesshow();

private:
    QLineEdit* invalidresult_Text_ = nullptr;
};

/// rssanalysiswav_cmd "選択..." of a title: a click chooses the title's sound file into its
/// sound box; a right click with Shift and Ctrl held plays every file the sound text names.
class soundchoosebutton : public QPushButton {
    Q_OBJECT

public:
    soundchoosebutton(int title, QLineEdit* soundbox, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int title_;
    QLineEdit* soundbox_;
};

}  // namespace qarn::realtime
