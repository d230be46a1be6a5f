#pragma once
// The one-day price correction of both maintenance windows: the code box, the date box, the
// stored values before and the values after, the write and the copy of the values before.
// The system window also keeps the last correction written and brings it back.

#include <QObject>

#include <array>
#include <string>

#include "maintenance/form_state.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace qarn::maintenance {

struct correctioncontrols {
    QLineEdit* code = nullptr;  // Text1
    QLineEdit* date = nullptr;  // Text2
    std::array<QLabel*, 2> name{};
    std::array<QLabel*, 5> before{};
    std::array<QLineEdit*, 5> after{};
};

class pricecorrection : public QObject {
    Q_OBJECT
public:
    /// recall: the system window's kind, which keeps the last correction for "直前データ"
    /// and lets a day picked after the recall keep the recalled values.
    pricecorrection(QWidget& window, formstate& state, correctioncontrols controls, bool recall);

    /// The date box left: the stored values of the stock's day shown.
    void dateleave();
    /// The date box double-clicked: the calendar.
    void datepick();
    /// A value box left: a text that is not a number is emptied.
    void valueleave(int i);
    /// "修正前データコピー".
    void copybefore();
    /// "修正" / "ＯＫ".
    void apply();
    /// "直前データ".
    void recall();
    /// Empties the date and the value cells.
    void cellsclear();
    /// Empties the code, the name labels and the cells.
    void clearall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct saved {
        std::string code, date, name, reading;
        std::array<std::string, 5> values;
    };

    QWidget& window_;
    formstate& state_;
    correctioncontrols c_;
    bool recallkind_;
    bool recalled_ = false;  // bdataset
    bool haslast_ = false;
    saved last_;
};

}  // namespace qarn::maintenance
