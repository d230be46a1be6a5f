/*
 * Lays out the second-stock box and the limit-price box in one row and exchanges their text with
 * the plain second-stock functions. Typed text is sent for checking when a box is left, a double
 * click fetches a value, and in both cases the returned text replaces what the box held. The
 * constructor fills in no values, so boxesshow has to follow once the settings are loaded.
 */
#include "realtime/screening/qt_second_stock_boxes.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/qt_window_helpers.h"
#include "picking/stock_search_form.h"
#include "realtime/screening/second_stock_boxes.h"

namespace qarn::realtime {

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }
std::string stdtext(const QString& text) { return text.toStdString(); }

}  // namespace

secondstockboxes::secondstockboxes(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Label7_ = new QLabel(this);
    Label7_->setObjectName("Label7");
    analysismeigara_Text_ = new QLineEdit(this);
    analysismeigara_Text_->setObjectName("analysismeigara_Text");
    // The filter sends the box's events through eventFilter first, so double clicks can be caught
    // without a subclass of QLineEdit.
    analysismeigara_Text_->installEventFilter(this);
    connect(analysismeigara_Text_, &QLineEdit::editingFinished, this, [this] {
        // setText does not emit editingFinished, so writing the checked text back cannot start
        // this handler again.
        analysismeigara_Text_->setText(qtext(secondstockboxleft(stdtext(analysismeigara_Text_->text()))));
        label7show();
    });
    auto* AnalysisLimitPriceLabel = new QLabel("指し値価格：", this);
    AnalysisLimitPriceLabel->setObjectName("AnalysisLimitPriceLabel");
    AnalysisLimitPriceText_ = new QLineEdit(this);
    AnalysisLimitPriceText_->setObjectName("AnalysisLimitPriceText");
    AnalysisLimitPriceText_->installEventFilter(this);
    connect(AnalysisLimitPriceText_, &QLineEdit::editingFinished, this, [this] {
        AnalysisLimitPriceText_->setText(qtext(limitpriceleft(stdtext(AnalysisLimitPriceText_->text()))));
    });
    row->addWidget(Label7_);
    row->addWidget(analysismeigara_Text_);
    row->addWidget(AnalysisLimitPriceLabel);
    row->addWidget(AnalysisLimitPriceText_);
}

void secondstockboxes::boxesshow()
{
    analysismeigara_Text_->setText(qtext(secondstockboxtext()));
    AnalysisLimitPriceText_->setText(qtext(limitpriceleft(limitpricedefault())));
    label7show();
}

void secondstockboxes::label7show()
{
    const label7look look = label7();
    Label7_->setText(qtext(look.caption));
    QPalette palette = Label7_->palette();
    const auto colour = static_cast<std::int32_t>(look.colour);
    // Colour 0 stands for the system's text colour, not black, so the label follows the desktop's
    // palette.
    palette.setColor(QPalette::WindowText, colour == 0 ? QApplication::palette().color(QPalette::WindowText)
                                                       : common::qtcolour(colour, QApplication::palette()));
    Label7_->setPalette(palette);
}

bool secondstockboxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick) {
        return QWidget::eventFilter(watched, event);
    }
    if (watched == analysismeigara_Text_) {
        analysismeigara_Text_->setText(qtext(secondstockpicked(picking::meigaraselect2show(window()))));
        // Returning true ends the event here, which keeps QLineEdit from selecting a word in the
        // new text.
        return true;
    }
    if (watched == AnalysisLimitPriceText_) {
        AnalysisLimitPriceText_->setText(qtext(limitpricedoubleclick()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qarn::realtime
