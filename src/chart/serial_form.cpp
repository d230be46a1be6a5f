/*
 * Lays out the dialog, turns its signals into calls of the serial display rules and carries the
 * timer that drives autodisplaytick. Each showing refills the controls from the settings and the
 * mode, through showEvent and Form_Activate. showmodal then waits until the dialog is confirmed or
 * closed and answers by chartstate.grouplists.groupfilechosen, which the confirming rule sets, not
 * by the dialog's own result.
 */
#include "chart/serial_form.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/serial_display.h"
#include "common/number_helpers.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/qt_kept_window.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

/// Double-clicking the file box opens the file dialog for text files.
class filebox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> doubleclicked;

protected:
    // The base handler is not called, so a double-click does not select a word as it does in a
    // plain QLineEdit. An unset callback is tested for because calling an empty std::function
    // throws.
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (doubleclicked) {
            doubleclicked();
        }
    }
};

// One holder for the whole program, made at the first call; serialdisplayload and
// serialdisplayloaded both go through it.
platform::KeptWindow<serial_Form>& loadedwindow()
{
    static platform::KeptWindow<serial_Form> window;
    return window;
}

}  // namespace

void serialdisplayload(QWidget* owner)
{
    loadedwindow().made([owner] { return new serial_Form(owner); });
}

serial_Form* serialdisplayloaded() { return loadedwindow().get(); }

// Every control has the form as its parent, so Qt deletes them with it. The text "5" and the
// interval of 5000 ms are starting values that Form_Activate replaces from the settings at a
// showing.
serial_Form::serial_Form(QWidget* parent)
    : QDialog(parent),
      Label1_(new QLabel(this)),
      Text1_(new filebox(this)),
      Command3_(new QPushButton("検索...", this)),
      Label2_(new QLabel("タイマ値", this)),
      Text2_(new QLineEdit("5", this)),
      Label3_(new QLabel("秒", this)),
      Command1_(new QPushButton("手動表示", this)),
      Command4_(new QPushButton("自動表示", this)),
      Command6_(new QPushButton("選択", this)),
      Command2_(new QPushButton("終了", this)),
      Command5_(new QPushButton("ヘルプ", this)),
      Timer1_(new QTimer(this))
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1_, 0, 0);
    grid->addWidget(Text1_, 0, 1, 1, 4);
    grid->addWidget(Command3_, 0, 5);
    grid->addWidget(Label2_, 1, 0);
    grid->addWidget(Text2_, 1, 1);
    grid->addWidget(Label3_, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1_, Command4_, Command6_, Command2_, Command5_}) {
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 2, 0, 1, 6);
    Timer1_->setInterval(5000);

    // The numbers 0, 1 and 2 follow the order of the enumerators of serialconfirm, to which
    // confirm casts them; reordering the enum would swap what the buttons do.
    connect(Command1_, &QPushButton::clicked, this, [this] { confirm(0); });
    connect(Command4_, &QPushButton::clicked, this, [this] { confirm(1); });
    connect(Command6_, &QPushButton::clicked, this, [this] { confirm(2); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::close);
    connect(Command3_, &QPushButton::clicked, this, [this] { browse(true); });
    connect(Command5_, &QPushButton::clicked, this, [] { commands().help(800050); });
    // The cast holds because the initializer list makes Text1_ a filebox; the header knows it only
    // as a QLineEdit, since filebox is local to this source.
    static_cast<filebox*>(Text1_)->doubleclicked = [this] { browse(false); };
    // Qt sends editingFinished on Return as well as on losing the focus, so the check runs for
    // both.
    connect(Text2_, &QLineEdit::editingFinished, this, &serial_Form::Text2_LostFocus);
    connect(Timer1_, &QTimer::timeout, this, [] { autodisplaytick(); });
    // The window keeps the size of its whole form, every control shown and the file named:
    // the controls a mode hides leave their room to the others, so that the file box is as
    // wide in every mode and at every opening. Sized by its layout at each showing, it would
    // take the size of the controls the last opening left shown.
    Label1_->setText(qt(serialdisplaylabel(false)));
    resize(sizeHint());
}

bool serial_Form::showmodal()
{
    // Cleared before the dialog opens: a mark left by an earlier opening would otherwise make a
    // plain close count as confirmed.
    chartstate.grouplists.groupfilechosen = false;
    exec();
    return chartstate.grouplists.groupfilechosen;
}

bool serial_Form::autodisplayrunning() const { return Timer1_->isActive(); }

void serial_Form::setautodisplay(bool on, int intervalms)
{
    // Set before the start, so that the first tick already comes after the new interval; it is
    // stored when switching off too.
    Timer1_->setInterval(intervalms);
    if (on) {
        Timer1_->start();
    } else {
        Timer1_->stop();
    }
}

void serial_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// The confirming buttons leave through done(), which does not pass here, so a timer running at
// that moment goes on after the window is hidden.
void serial_Form::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the automatic display with it.
    Timer1_->stop();
    QDialog::closeEvent(event);
}

void serial_Form::Form_Activate()
{
    Text2_->setText(QString::number(settings::adminimovetimer));
    // Qt restarts an active timer when its interval is set, so showing the window during the
    // automatic display begins the wait anew.
    Timer1_->setInterval(autodisplayinterval());
    const bool compare = chartstate.comparemode;
    Text1_->setText(qt(compare ? settings::comp_file : settings::serial_file));
    Label1_->setText(qt(serialdisplaylabel(compare)));
    setWindowTitle(qt(serialdisplaycaption(compare)));
    // With 1 the window only picks the file to revise: the seconds box, its labels and both
    // display buttons go, and 選択 takes their place.
    const bool choose = chartstate.grouplists.stocklistedit == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2_, Label3_, Text2_, Command1_, Command4_}) {
        w->setVisible(!choose);
    }
    Command6_->setVisible(choose);
}

void serial_Form::confirm(int how)
{
    // Comes before the dialog ends, so that the confirmed mark is set when exec returns to
    // showmodal. The text of the box is what gets stored, typed or browsed.
    serialdisplayconfirm(static_cast<serialconfirm>(how), Text1_->text().toStdString());
    hide();
    done(QDialog::Accepted);
}

void serial_Form::browse(bool withcsv)
{
    const bool compare = chartstate.comparemode;
    const auto picked = platform::notifier().chooseFile(
        "", serialdisplayfilter(compare, withcsv), QFileInfo(Text1_->text()).absolutePath().toStdString());
    if (!picked || picked->empty()) {
        return;
    }
    // The box has to take the path as well as the setting, because confirm reads the box and would
    // otherwise store the old name over the picked one.
    Text1_->setText(qt(*picked));
    serialdisplaybrowsed(*picked);
    raise();
    activateWindow();
}

// A timer value refused (no number, or beyond 100 seconds either way) is said; the box
// shows the value kept.
void serial_Form::Text2_LostFocus()
{
    // Taken before the box is overwritten, as the warning below judges what was typed, not what
    // was kept: -30 turns into 30 without a word, while 150 gives back the current setting and the
    // warning.
    const std::string typed = Text2_->text().toStdString();
    Text2_->setText(qt(secondscheck(typed)));
    const std::optional<double> number = platform::parseNumber(typed);
    if (!number || std::fabs(*number) > 100) {
        platform::notifier().message(platform::programtitle, common::numberrefused(Label2_->text().toStdString(), 0, 100),
                                     platform::MessageIcon::Warning);
    }
}

}  // namespace qarn::chart
