/*
 * Ties the second settings dialog to the settings in memory and to the settings file. Values pass
 * through two stages: formtosettings2 takes the controls into memory, and save writes the group
 * from memory to the file. A failed write is remembered in unsaved_, so closing can offer it again
 * even when the form and memory agree.
 */
#include "app/ini2_form.h"

#include <QGroupBox>
#include <QTabWidget>

#include "app/help.h"
#include "platform/notifier.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "settings/settings2_pages.h"

namespace qarn::app {

ini2_Form::ini2_Form(std::function<void()> mainwindowfocus, QWidget* parent)
    : SettingsForm(settings::ini2dialogpages(), parent), mainwindowfocus_(std::move(mainwindowfocus))
{
    setObjectName(QStringLiteral("ini2_Form"));
    setWindowTitle(QString::fromUtf8(settings::ini2dialogcaption));
    barbutton(QStringLiteral("ini_file_change"), QStringLiteral("更新"), [this] { ini_file_change_Click(); });
    barbutton(QStringLiteral("ini_file_nochange"), QStringLiteral("終了"), [this] { ini_file_nochange_Click(); });
    barbutton(QStringLiteral("ini_file_help"), QStringLiteral("ヘルプ"), [this] { ini_file_help_Click(); });
    // Fills the controls before the dialog is shown, so closing compares later edits with the
    // values in memory.
    settings2toform();
    SSTab1()->setCurrentIndex(0);
}

// Resolves keys within the minute composite group alone, the same group that save writes.
std::optional<settings::Setting> ini2_Form::lookup(std::string_view key)
{
    return settings::minutecompositesetting(key);
}

void ini2_Form::settings2toform()
{
    settings::settingstoform(pages(), *this, lookupfunction());
    // The frame's title reflects an option that is set by a double click, so it is refreshed apart
    // from the fields. The cast yields null for a control of another type, and the title is then
    // left alone.
    if (auto* frame = qobject_cast<QGroupBox*>(control("chart52Frame"))) {
        frame->setTitle(QString::fromUtf8(settings::chart52caption(settings::complexchart5_idou)));
    }
}

// A scale-mode box still holding what its check has not seen counts as its check leaves it.
void ini2_Form::formtosettings2()
{
    leavecheckall();
    settings::formtosettings(pages(), *this, lookupfunction());
}

bool ini2_Form::save()
{
    const settings::SettingsReport report = settings::minutecompositesettingssave(0);
    // A later write that succeeds clears the flag again.
    unsaved_ = !report.unwritten.empty();
    if (unsaved_) {
        platform::notifier().message(platform::programtitle, settings::settingsreportmessage(report),
                                     platform::MessageIcon::Warning);
    }
    return !unsaved_;
}

void ini2_Form::ini_file_change_Click()
{
    formtosettings2();
    // The result is not needed here: save has already told the user, and unsaved_ keeps the
    // failure for closing.
    save();
}

void ini2_Form::ini_file_nochange_Click() { close(); }

void ini2_Form::ini_file_help_Click()
{
    // A context of 0 means that the current tab has no help topic, so nothing is opened.
    if (const int context = settings::ini2dialoghelpcontext(SSTab1()->currentIndex()); context != 0) {
        helpopen(context);
    }
}

// The option goes to memory and to the file at once, with the group as memory holds it:
// the other edits of the dialog are not part of that write.
void ini2_Form::framedoubleclick(const std::string& frame)
{
    if (frame != "chart52Frame") {
        return;
    }
    const platform::Answer answer =
        platform::notifier().ask(platform::programtitle, settings::chart5averagequestion,
                                 platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                 platform::Answer::Yes);
    // The answer sets the option directly: Yes gives 1 and No gives 0, whatever it was before.
    settings::complexchart5_idou = answer == platform::Answer::Yes ? 1 : 0;
    if (auto* box = qobject_cast<QGroupBox*>(control(frame))) {
        box->setTitle(QString::fromUtf8(settings::chart52caption(settings::complexchart5_idou)));
    }
    // Called without formtosettings2, which would take the dialog's other pending edits into
    // memory and so into the file.
    save();
}

void ini2_Form::closing()
{
    // Settles the boxes first, so that the comparison below sees the values that would really be
    // stored.
    leavecheckall();
    // After a failed write the form can match memory while the file is still behind; unsaved_
    // makes the question appear in that case too.
    const bool changed = unsaved_ || settings::settingschanged(pages(), *this, lookupfunction());
    if (changed && platform::notifier().ask(platform::programtitle, settings::closingquestion2,
                                            platform::MessageIcon::Warning, platform::QuestionButtons::YesNo,
                                            platform::Answer::Yes) == platform::Answer::Yes) {
        // Runs only on Yes. On any other answer the edits stay in the controls and memory keeps
        // its earlier values.
        formtosettings2();
        save();
    }
    // Reached on every path: a refused or failed save does not keep the dialog open. It is hidden
    // before the focus goes back to the main window.
    hide();
    if (mainwindowfocus_) {
        mainwindowfocus_();
    }
}

void settings2dialogrun(std::function<void()> mainwindowfocus, QWidget* parent)
{
    // The dialog lives on the stack and is gone once exec returns, so parent need not delete it.
    ini2_Form dialog(std::move(mainwindowfocus), parent);
    dialog.exec();
}

}  // namespace qarn::app
