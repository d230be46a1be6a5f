/*
 * Sends each message, question and dialog to the notifier that a NotifierScope installed, or to a
 * standard-error fallback when there is none. The choice hangs on one pointer behind installed():
 * a scope saves it, replaces it and puts it back, so scopes must end in the reverse order of their
 * making. Exception texts are sorted into the program's own and internal ones by their bytes
 * alone. The scripted notifier records a prompt before it takes the queued answer, so a prompt
 * that throws for want of one still stands in shown().
 */
#include "platform/notifier.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>

#include "platform/held_runs.h"

namespace qarn::platform {

void (*shownwatch)(std::string_view text) = nullptr;
void (*unheldyield)(const std::source_location& where) = nullptr;

namespace {

void watched(std::string_view text)
{
    if (shownwatch != nullptr) {
        shownwatch(text);
    }
}

// Used when no window has installed a notifier (command-line runs, early start-up).
class StandardErrorNotifier : public Notifier {
public:
    void message(std::string_view title, std::string_view text, MessageIcon) override
    {
        watched(text);
        std::cerr << title << ": " << text << '\n';
    }
    Answer ask(std::string_view title, std::string_view text, MessageIcon icon, QuestionButtons,
               Answer defaultAnswer) override
    {
        // Goes through message(), so the question reaches the watch once; the default is returned
        // without waiting for input.
        message(title, text, icon);
        return defaultAnswer;
    }
    std::optional<std::string> chooseFile(std::string_view, std::string_view, std::string_view) override
    {
        // Nothing reads as cancelled, which also ends the loop of chooseNewFile at its first pass.
        return std::nullopt;
    }
    std::optional<std::string> chooseSaveFile(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void setBusy(bool) override {}

protected:
    void passevents() override {}
};

// Returns a reference so that a scope can write the pointer as well as read it.
Notifier*& installed()
{
    static Notifier* current = nullptr;
    return current;
}

}  // namespace

namespace {

bool ownwords(std::string_view text)
{
    // Japanese text in UTF-8 has bytes from 0x80 up, plain English has none. Without the cast, a
    // signed char would hold 0xE3 as -29 and the test would fail.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

void Notifier::yieldToEvents(std::source_location where)
{
    // The hook runs before the events pass: one that throws keeps them from being handled.
    if (unheldyield != nullptr && !runheld()) {
        unheldyield(where);
    }
    passevents();
}

std::string usertext(const std::exception& error, std::string_view meaning)
{
    // The meaning given also stands in for a std::bad_alloc, which has no sentence of its own
    // here.
    return ownwords(error.what()) ? std::string(error.what()) : std::string(meaning);
}

std::string usertext(const std::exception& error)
{
    const std::string_view what = error.what();
    if (ownwords(what)) {
        return std::string(what);
    }
    // Told by its type, since the text of what() differs between libraries.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "メモリが足りないため中断しました。ほかのプログラムを終えてから、やり直してください。";
    }
    return "予期しないエラーのため中断しました。やり直しても同じときは、この文をお知らせください。（" + std::string(what) +
           "）";
}

Notifier& notifier()
{
    static StandardErrorNotifier fallback;
    Notifier* current = installed();
    // The reference is good only while the scope that installed it lasts; call again instead of
    // keeping it.
    return current != nullptr ? *current : fallback;
}

std::optional<std::string> chooseNewFile(Notifier& ask, std::string_view title, std::string_view filter,
                                         std::string_view folder)
{
    // Asked again, the dialog opens on the name the user turned down.
    std::string start(folder);
    while (true) {
        std::optional<std::string> chosen = ask.chooseSaveFile(title, filter, start);
        std::error_code error;
        // With the error code given, exists() does not throw; a path it fails to look at counts as
        // absent and is returned unasked.
        if (!chosen || chosen->empty() || !std::filesystem::exists(*chosen, error)) {
            return chosen;
        }
        // No is the default, so Enter alone never replaces a file.
        if (ask.ask(programtitle, "「" + *chosen + "」は既に存在します。\r\n置き換えますか？", MessageIcon::Question,
                    QuestionButtons::YesNo, Answer::No) == Answer::Yes) {
            return chosen;
        }
        start = *chosen;
    }
}

// previous_ is read before the body overwrites the pointer; null there brings the fallback back at
// the end.
NotifierScope::NotifierScope(Notifier& notifier) : previous_(installed()) { installed() = &notifier; }

NotifierScope::~NotifierScope() { installed() = previous_; }

void ScriptedNotifier::message(std::string_view title, std::string_view text, MessageIcon icon)
{
    watched(text);
    Shown shown;
    shown.title = title;
    shown.text = text;
    shown.icon = icon;
    shown_.push_back(std::move(shown));
}

Answer ScriptedNotifier::ask(std::string_view title, std::string_view text, MessageIcon icon,
                             QuestionButtons buttons, Answer defaultAnswer)
{
    watched(text);
    shown_.push_back({std::string(title), std::string(text), icon, true, buttons, defaultAnswer, Kind::Question, {}});
    if (answers_.empty()) {
        throw std::logic_error("unscripted question: " + std::string(text));
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

namespace {

std::optional<std::string> scripted(std::deque<std::optional<std::string>>& queue, std::string_view what,
                                    std::string_view title)
{
    // An empty queue throws, while a queued nullopt is an answer: the user cancelled.
    if (queue.empty()) {
        throw std::logic_error("unscripted " + std::string(what) + ": " + std::string(title));
    }
    std::optional<std::string> answer = queue.front();
    queue.pop_front();
    return answer;
}

}  // namespace

std::optional<std::string> ScriptedNotifier::chooseFile(std::string_view title, std::string_view filter,
                                                        std::string_view folder)
{
    shown_.push_back({std::string(title), std::string(filter), MessageIcon::None, false, QuestionButtons::YesNo,
                      Answer::Yes, Kind::FileChoice, std::string(folder)});
    return scripted(files_, "file dialog", title);
}

std::optional<std::string> ScriptedNotifier::chooseSaveFile(std::string_view title, std::string_view filter,
                                                            std::string_view folder)
{
    shown_.push_back({std::string(title), std::string(filter), MessageIcon::None, false, QuestionButtons::YesNo,
                      Answer::Yes, Kind::FileSave, std::string(folder)});
    // Shares files_ with chooseFile, so paths must be queued in the order in which open and save
    // dialogs come.
    return scripted(files_, "save dialog", title);
}

std::optional<std::string> ScriptedNotifier::inputBox(std::string_view title, std::string_view prompt,
                                                      std::string_view defaultText)
{
    shown_.push_back({std::string(title), std::string(prompt), MessageIcon::None, false, QuestionButtons::YesNo,
                      Answer::Yes, Kind::InputBox, std::string(defaultText)});
    return scripted(inputs_, "input box", title);
}

void ScriptedNotifier::setBusy(bool busy)
{
    // Showing twice and taking back once leaves 1; taking back at 0 gives -1 and throws.
    busyDepth_ += busy ? 1 : -1;
    if (busyDepth_ < 0) {
        throw std::logic_error("the hourglass was taken back more often than shown");
    }
}

}  // namespace qarn::platform
