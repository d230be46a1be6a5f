#pragma once
// Small input rows of the screening window: the second-stock box with its label Label7
// and the limit-price box (a double click on the second-stock box opens the stock search,
// one on the limit price takes the newest close; leaving either box checks what was
// typed), and the sound stop.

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

}  // namespace qarn::realtime
