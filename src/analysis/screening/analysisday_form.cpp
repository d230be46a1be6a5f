/*
 * Runs the modal dialog that asks for a start and an end date and leaves the trading days between
 * them in the mode's file. The mode travels in the shared analysisdaymode, which is read on
 * loading, on writing and on closing, so it has to stay the same while the dialog is open. Edits
 * pass through analysisdayvalidate, and ＯＫ repeats that check before writing. Every close ends in
 * done, which removes the file unless analysisdayok_ was set.
 */
#include "analysis/screening/analysisday_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/analysis_tables.h"
#include "common/qt_window_helpers.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"
#include "platform/clock.h"
#include "platform/notifier.h"

namespace qarn::analysis {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

}  // namespace

analysisday_Form::analysisday_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("analysisday_Form"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        labels_[static_cast<std::size_t>(i)] = new QLabel(this);
        texts_[static_cast<std::size_t>(i)] = new QLineEdit(this);
        labels_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        texts_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("analysisday_Text_%1").arg(i));
        common::doubleclickaction(*texts_[static_cast<std::size_t>(i)], [this, i] { analysisday_Text_DblClick(i); });
        grid->addWidget(labels_[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(texts_[static_cast<std::size_t>(i)], i, 1);
        // editingFinished comes on Return as well as on loss of focus, so both correct the box.
        connect(texts_[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
                [this, i] { analysisday_Text_LostFocus(i); });
    }
    // Made after the boxes: the dialog opens in 開始日, and Tab reaches the buttons last.
    Command2_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    Command1_ = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command1_->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2_);
    buttons->addWidget(Command1_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(Command2_, &QPushButton::clicked, this, &analysisday_Form::Command2_Click);
    connect(Command1_, &QPushButton::clicked, this, &analysisday_Form::Command1_Click);
    // Held in a member so that another picker can be put in; whatever runs here has to leave its
    // choice in picking::pickeddate.
    calendarpick = [this] { picking::calendarshow(this); };
    Form_Load();
}

void analysisday_Form::Form_Load()
{
    analysisdayok_ = false;
    // Without index data both limits are today, so the boxes and the clamping still have a range
    // to work with.
    days_ = marketdaysload().value_or(tradingdayrange{platform::today(), platform::today()});
    for (QLineEdit* text : texts_) {
        text->setText(q(platform::formatDate(days_.newest)));
    }
    const analysisdaytexts captions = analysisdaycaptions(analysisdaymode);
    setWindowTitle(q(captions.caption));
    labels_[0]->setText(q(captions.startlabel));
    labels_[1]->setText(q(captions.endlabel));
}

void analysisday_Form::analysisday_Text_DblClick(int i)
{
    // Emptied first, so that a calendar closed without a choice leaves the box alone instead of
    // bringing back an earlier pick.
    picking::pickeddate.clear();
    calendarpick();
    if (!picking::pickeddate.empty()) {
        analysisday_Text(i)->setText(q(picking::pickeddate));
    }
}

void analysisday_Form::analysisday_Text_LostFocus(int i)
{
    // Both texts go in and both come back, because a start after the end resets the two together.
    const analysisdayboxes boxes =
        analysisdayvalidate({s(texts_[0]->text()), s(texts_[1]->text())}, i, days_);
    texts_[0]->setText(q(boxes.start));
    texts_[1]->setText(q(boxes.end));
}

// Both boxes are checked first, however ＯＫ was pressed.
void analysisday_Form::Command2_Click()
{
    // These calls also make sure that both texts parse, which the dereferences below depend on.
    analysisday_Text_LostFocus(0);
    analysisday_Text_LostFocus(1);
    const platform::WriteResult written = analysisdaywrite(analysisdaymode, *platform::parseDate(s(texts_[0]->text())),
                                                           *platform::parseDate(s(texts_[1]->text())));
    // The dialog stays open with analysisdayok_ still false, so the user can press ＯＫ again, and
    // cancelling removes the mode's file.
    if (!written) {
        platform::notifier().message(platform::programtitle, "日付ファイルを作成できませんでした。\r\n" + written.reason(),
                                     platform::MessageIcon::Warning);
        return;
    }
    // Set before accept, which runs done at once; the other way round done would delete the file
    // just written.
    analysisdayok_ = true;
    accept();
}

void analysisday_Form::Command1_Click() { reject(); }

// Cancel, Escape and the window's close button all arrive here through reject. The flag decides,
// not result, and a file left by an earlier confirmation is removed too.
void analysisday_Form::done(int result)
{
    if (!analysisdayok_) {
        analysisdayremove(analysisdaymode);
    }
    QDialog::done(result);
}

bool analysisdayshow(int mode, QWidget* parent)
{
    // Set before the form is made, since its constructor loads the captions for this mode.
    analysisdaymode = static_cast<std::int16_t>(mode);
    analysisday_Form form(parent);
    form.exec();
    return form.confirmed();
}

}  // namespace qarn::analysis
