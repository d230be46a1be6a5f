#pragma once
// Talking to the user during a run: message boxes, questions, a beep, the hourglass and
// letting pending window events through. The windows install a Qt implementation; tests
// install a ScriptedNotifier; code calls notifier().

#include <deque>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::platform {

/// The title of the program's message boxes.
inline constexpr std::string_view programtitle = "株ぽるてむ";

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class QuestionButtons { YesNo, YesNoCancel };
enum class Answer { Yes, No, Cancel };

class Notifier {
public:
    virtual ~Notifier() = default;

    /// A message box with an OK button; returns when the user has closed it.
    virtual void message(std::string_view title, std::string_view text, MessageIcon icon) = 0;
    /// A question; defaultAnswer is the button that Enter presses.
    virtual Answer ask(std::string_view title, std::string_view text, MessageIcon icon,
                       QuestionButtons buttons, Answer defaultAnswer) = 0;
    /// A file-open dialog. The filter holds pairs of a description and its patterns, each
    /// followed by "|", patterns apart by ";" ("株価分析ファイル|*.txt|"); the dialog opens in
    /// the folder (of a file path, its folder). The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> chooseFile(std::string_view title, std::string_view filter,
                                                  std::string_view folder) = 0;
    /// A save-file dialog for a file to write, with the filter and folder of chooseFile: a
    /// name that does not exist yet is taken as typed, and the caller asks before it
    /// replaces a file. The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> chooseSaveFile(std::string_view title, std::string_view filter,
                                                      std::string_view folder) = 0;
    /// An input box with a prompt and a default text: the text entered, or nothing when
    /// cancelled.
    virtual std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                                std::string_view defaultText) = 0;
    virtual void beep() = 0;
    /// Shows the hourglass (true) or takes one showing back (false); calls nest.
    virtual void setBusy(bool busy) = 0;
    /// Lets pending window events (paints, clicks on a stop button) be handled. Only a run
    /// that holds (run_hold.h) may: a yield outside every hold is told to unheldyield with
    /// its place first, and a test program stops there.
    void yieldToEvents(std::source_location where = std::source_location::current());

protected:
    /// The pass of the pending events itself.
    virtual void passevents() = 0;
};

/// The notifier in use: the one installed last, or one that writes messages to the
/// standard error stream and answers every question with its default.
Notifier& notifier();

/// The save dialog of a file to be made: a name that exists already is taken only once the
/// user agrees to replace that file, else the dialog shows again. The chosen path, or
/// nothing when cancelled.
std::optional<std::string> chooseNewFile(Notifier& ask, std::string_view title, std::string_view filter,
                                         std::string_view folder);

/// Installs a notifier for the lifetime of the object, then restores the one before.
class NotifierScope {
public:
    explicit NotifierScope(Notifier& installed);
    ~NotifierScope();
    NotifierScope(const NotifierScope&) = delete;
    NotifierScope& operator=(const NotifierScope&) = delete;

private:
    Notifier* previous_;
};

/// Shows the hourglass for the lifetime of the object, so every way out of a long run
/// takes it back.
class Hourglass {
public:
    explicit Hourglass(Notifier& target = notifier()) : target_(target) { target_.setBusy(true); }
    ~Hourglass() { target_.setBusy(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    Notifier& target_;
};

/// What a box, status line or report says of a caught exception: its text when it is in the
/// program's own words (every expected failure is); for an internal fault, which speaks
/// English, a sentence of the program's with that text after it in brackets.
std::string usertext(const std::exception& error);
/// The same where the caller knows what an internal fault there means (a file's rows that
/// break its rules): that meaning in place of the internal text.
std::string usertext(const std::exception& error, std::string_view meaning);

/// For tests: sees the text of every message and question that a ScriptedNotifier or the
/// standard-error fallback shows, so that a test program can check every text a box shows.
/// (A plain pointer, set before any test runs: it is in place before the constructors of
/// other files run.)
extern void (*shownwatch)(std::string_view text);

/// For tests: told of every yield made while no run holds, with the place of the call, so
/// that a test program stops at a loop that lets events through without its hold. (A plain
/// pointer, set before any test runs, as shownwatch.)
extern void (*unheldyield)(const std::source_location& where);

/// A notifier for tests: answers questions, file dialogs and input boxes from queues and
/// records what was shown.
class ScriptedNotifier : public Notifier {
public:
    enum class Kind { Message, Question, FileChoice, FileSave, InputBox };
    struct Shown {
        std::string title;
        std::string text;  // the message, question or prompt; a file dialog's filter
        MessageIcon icon = MessageIcon::None;
        bool question = false;
        QuestionButtons buttons = QuestionButtons::YesNo;
        Answer defaultAnswer = Answer::Yes;
        Kind kind = Kind::Message;
        std::string initial;  // a file dialog's folder, an input box's default text
    };

    /// Queues the answer to the next question. A question without a queued answer
    /// throws std::logic_error, so an unexpected question fails the test.
    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    /// Queues what the next file dialog (open or save) returns (nothing: cancelled);
    /// unscripted, it throws.
    void queueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    /// Queues what the next input box returns (nothing: cancelled); unscripted, it throws.
    void queueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

    void message(std::string_view title, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view title, std::string_view text, MessageIcon icon,
               QuestionButtons buttons, Answer defaultAnswer) override;
    std::optional<std::string> chooseFile(std::string_view title, std::string_view filter,
                                          std::string_view folder) override;
    std::optional<std::string> chooseSaveFile(std::string_view title, std::string_view filter,
                                              std::string_view folder) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view defaultText) override;
    void beep() override { ++beeps_; }
    void setBusy(bool busy) override;
    const std::vector<Shown>& shown() const { return shown_; }
    std::size_t unusedAnswers() const { return answers_.size() + files_.size() + inputs_.size(); }
    int beeps() const { return beeps_; }
    int yields() const { return yields_; }
    /// Hourglasses shown and not yet taken back.
    int busyDepth() const { return busyDepth_; }

protected:
    void passevents() override { ++yields_; }

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
    int yields_ = 0;
    int busyDepth_ = 0;
};

}  // namespace qarn::platform
