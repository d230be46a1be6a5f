// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/screening/window/hit_signals.h"

#include "realtime/screening/window/qt_screening_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "common/qt_box_width.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "realtime/screening/engine/invalid_result.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/engine/second_stock_boxes.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }
std::string stdtext(const QString& text) { return text.toStdString(); }

}  // namespace

// Each box passes its text through an engine function when editing ends and shows what comes back,
// so the box holds the accepted form and not the raw entry. Double clicks take another way in,
// through eventFilter, which is why both boxes install this widget as their filter.
secondstockboxes::secondstockboxes(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Label7_ = new QLabel(this);
    Label7_->setObjectName("Label7");
    analysismeigara_Text_ = new QLineEdit(this);
    analysismeigara_Text_->setObjectName("analysismeigara_Text");
    // Two codes, each of which may carry a minus sign.
    common::holdswhole(*analysismeigara_Text_, QStringLiteral("-9999,-9999"));
    analysismeigara_Text_->installEventFilter(this);
    // editingFinished comes from Return or from losing the focus, not from setText, so writing the
    // result back does not start this handler again. The label is renewed last, once
    // secondstockboxleft has dealt with the entry.
    connect(analysismeigara_Text_, &QLineEdit::editingFinished, this, [this] {
        analysismeigara_Text_->setText(qtext(secondstockboxleft(stdtext(analysismeigara_Text_->text()))));
        label7show();
    });
    auto* AnalysisLimitPriceLabel = new QLabel("指し値価格：", this);
    AnalysisLimitPriceLabel->setObjectName("AnalysisLimitPriceLabel");
    AnalysisLimitPriceText_ = new QLineEdit(this);
    AnalysisLimitPriceText_->setObjectName("AnalysisLimitPriceText");
    // The buy default, as wide as the prices it stands for.
    common::holdswhole(*AnalysisLimitPriceText_, QStringLiteral("9999999"));
    AnalysisLimitPriceText_->installEventFilter(this);
    connect(AnalysisLimitPriceText_, &QLineEdit::editingFinished, this, [this] {
        AnalysisLimitPriceText_->setText(qtext(limitpriceleft(stdtext(AnalysisLimitPriceText_->text()))));
    });
    row->addWidget(Label7_);
    row->addWidget(analysismeigara_Text_);
    row->addWidget(AnalysisLimitPriceLabel);
    row->addWidget(AnalysisLimitPriceText_);
}

// Both texts are replaced, so an entry still being typed is lost. The default price goes through
// limitpriceleft as a typed one does, which keeps the two in the same form.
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
    // A colour of 0 means the application's own text colour here, not black, so the label stays
    // readable under a dark palette. Any other value is converted and then adapted to the label by
    // statecolour.
    const auto colour = static_cast<std::int32_t>(look.colour);
    const QColor text = colour == 0 ? QApplication::palette().color(QPalette::WindowText)
                                    : common::statecolour(common::qtcolour(colour, QApplication::palette()), *Label7_);
    // Shown after every pass, mostly in the colour it has: the palette, whose making and
    // setting resolve it against the window's again, is set only for another colour.
    if (text == label7colour_) {
        return;
    }
    QPalette palette = Label7_->palette();
    palette.setColor(QPalette::WindowText, text);
    Label7_->setPalette(palette);
    label7colour_ = text;
}

// Handles double clicks on the two boxes and passes every other event on. Returning true keeps the
// double click from the line edit, which would otherwise select the word under the mouse in the
// text just set.
bool secondstockboxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick) {
        return QWidget::eventFilter(watched, event);
    }
    if (watched == analysismeigara_Text_) {
        analysismeigara_Text_->setText(qtext(secondstockpicked(picking::meigaraselect2show(window()))));
        return true;
    }
    if (watched == AnalysisLimitPriceText_) {
        AnalysisLimitPriceText_->setText(qtext(limitpricedoubleclick()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

soundstopboxes::soundstopboxes(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    WaveAudioStop_Check_ = new QCheckBox("スクリーニング結果音抑止：", this);
    WaveAudioStop_Check_->setObjectName("WaveAudioStop_Check");
    // clicked is sent for the user's clicks but not for setChecked, so boxesshow can set the check
    // without running this. The setting is stored before wavestopclick is called, and the
    // caption's colour changes only when that returns true: it then follows
    // hitsignals.allsoundstop, not the check itself.
    connect(WaveAudioStop_Check_, &QCheckBox::clicked, this, [this](bool on) {
        settings::realtimesettings.WaveAudioStop_Check = on ? 1 : 0;
        if (wavestopclick()) {
            QPalette palette = WaveAudioStop_Check_->palette();
            palette.setColor(QPalette::WindowText, hitsignals.allsoundstop
                                                       ? common::statecolour(QColor(255, 0, 0), *WaveAudioStop_Check_)
                                                       : QApplication::palette().color(QPalette::ButtonText));
            WaveAudioStop_Check_->setPalette(palette);
        }
    });
    WaveAudioStop_Number_ = new QLineEdit(this);
    WaveAudioStop_Number_->setObjectName("WaveAudioStop_Number");
    // Every title's number fits whole, as the box holds them by default.
    common::holdswhole(*WaveAudioStop_Number_, QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
    // The list of numbers is stored just as typed; nothing here checks or reorders it.
    connect(WaveAudioStop_Number_, &QLineEdit::editingFinished, this,
            [this] { settings::realtimesettings.WaveAudioStop_Number = stdtext(WaveAudioStop_Number_->text()); });
    row->addWidget(WaveAudioStop_Check_);
    row->addWidget(WaveAudioStop_Number_);
}

void soundstopboxes::boxesshow()
{
    // Any nonzero setting shows as checked, while a click stores only 1 or 0.
    WaveAudioStop_Check_->setChecked(settings::realtimesettings.WaveAudioStop_Check != 0);
    WaveAudioStop_Number_->setText(qtext(settings::realtimesettings.WaveAudioStop_Number));
}

invalidresultbox::invalidresultbox(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* invalidresult_Label = new QLabel("結果を無効にする条件：", this);
    invalidresult_Label->setObjectName("invalidresult_Label");
    invalidresult_Text_ = new QLineEdit(this);
    invalidresult_Text_->setObjectName("invalidresult_Text");
    connect(invalidresult_Text_, &QLineEdit::editingFinished, this, [this] {
        // A reference to the setting itself, so the entry is already stored when invalidresultset
        // is called. The box is then filled from the setting again and shows what it holds after
        // that call.
        std::string& text = settings::realtimesettings.RssAnalysisinvalidresult_Text;
        text = stdtext(invalidresult_Text_->text());
        invalidresultset(text, &platform::notifier());
        invalidresult_Text_->setText(qtext(text));
    });
    row->addWidget(invalidresult_Label);
    row->addWidget(invalidresult_Text_);
}

void invalidresultbox::boxesshow()
{
    invalidresult_Text_->setText(qtext(settings::realtimesettings.RssAnalysisinvalidresult_Text));
}

// The title is used unchecked as the index into screeningview.soundtexts, so it must be valid
// there. The sound box is only pointed to, not owned, and must still exist whenever the button is
// clicked.
soundchoosebutton::soundchoosebutton(int title, QLineEdit* soundbox, QWidget* parent)
    : QPushButton("選択...", parent), title_(title), soundbox_(soundbox)
{
    setObjectName(common::controlname("rssanalysiswav_cmd", title));
    connect(this, &QPushButton::clicked, this, [this] {
        rssanalysiswav_choose(title_, platform::notifier());
        // Read back from soundtexts instead of from the call's result, so the box agrees with the
        // stored text whether or not a new sound was chosen.
        soundbox_->setText(qtext(screeningview.soundtexts[static_cast<std::size_t>(title_)]));
        common::windowtofront(window());
    });
}

// The right button's press and release end at the button: the panel below it has
// gestures of its own.
void soundchoosebutton::mousePressEvent(QMouseEvent* event)
{
    // Returning without calling the base class leaves the event accepted, which ends it here;
    // QPushButton would ignore a right press and Qt would then offer it to the parent.
    if (event->button() != Qt::RightButton) {
        QPushButton::mousePressEvent(event);
    }
}

void soundchoosebutton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // A right release plays the sound only when shiftstate gives exactly 3; with any other state
    // it is swallowed without effect. What plays is the text in soundtexts, not an unsaved edit in
    // the sound box.
    if (common::shiftstate(event->modifiers()) == 3) {
        soundtestplay(screeningview.soundtexts[static_cast<std::size_t>(title_)]);
        common::windowtofront(window());
    }
}

}  // namespace qarn::realtime
