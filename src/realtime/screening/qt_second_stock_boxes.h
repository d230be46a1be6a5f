#pragma once
// The screening window's second-stock box with its label Label7 and the limit-price box:
// a double click on the second-stock box opens the stock search, one on the limit price
// takes the newest close; leaving either box checks what was typed.

#include <QWidget>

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

}  // namespace qarn::realtime
