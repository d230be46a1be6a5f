#pragma once
// The notifier of the windows: Qt message boxes, file dialogs and input boxes over the
// active window, the wait cursor. Their width for their title is the application's title rule
// (platform/qt_title_room.h).

#include "platform/notifier.h"

namespace qarn::platform {

class QtNotifier : public Notifier {
public:
    void message(std::string_view title, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view title, std::string_view text, MessageIcon icon,
               QuestionButtons buttons, Answer defaultAnswer) override;
    std::optional<std::string> chooseFile(std::string_view title, std::string_view filter,
                                          std::string_view folder) override;
    std::optional<std::string> chooseSaveFile(std::string_view title, std::string_view filter,
                                              std::string_view folder) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view defaultText) override;
    void beep() override;
    void setBusy(bool busy) override;

protected:
    void passevents() override;
};

/// A filter of description and pattern pairs ("株価分析ファイル|*.txt|") in the form of Qt's
/// file dialogs ("株価分析ファイル (*.txt)").
std::string qtFileFilter(std::string_view filter);

}  // namespace qarn::platform
