#pragma once
// The ten analysis titles of the real-time screening window: their title, item name,
// condition, sound and run check as the window holds them, loaded from and collected into
// the settings, edited in the expression editor, and the hold and common-analysis flags
// switched by the right button with Shift and Ctrl on a title's run check.
//
// screeningwindow.titles[k - 1] holds title k as its controls show it: the item-name box,
// the condition box (the condition without its quoted parts, what the passes evaluate),
// the title frame's caption and the run check. The whole condition stays in the settings.

#include <functional>
#include <string>

#include "platform/notifier.h"
#include "store/screening_files.h"

namespace qarn::realtime {

/// The ten item names and title captions as the result file's headers take them.
struct titleheadertexts {
    store::screeninganalyses items;
    store::screeninganalyses titles;
};
titleheadertexts titleheaders();

/// The condition as its box shows it: the parts outside double quotes, joined.
std::string conditiondisplay(const std::string& condition);

/// The settings into the title controls, the tabs and the window caption.
void analysistitlesload();
/// The title controls back into the settings (titles without blanks, item names, sounds,
/// run checks, the LAN and registered-stock checks); the registry is not written.
void analysistitlescollect();

/// The item name of title i + 1 typed into its box: its tab and, for title 1, the caption.
void rssanalysisdata1_txt_LostFocus(int i, const std::string& text);

/// 選択...: title i + 1 edited in the expression editor, which `editor` shows modally; the
/// title is applied again whatever button closed it, collected and saved.
void rssanalysisdata_cmd_Click(int i, const std::function<void()>& editor);

/// The right button released with Shift and Ctrl on title i + 1's run check: the hold
/// question for titles 1 to 9, the common-analysis question for title 10.
void rssanalysis_Check_MouseUp(int i, int button, int shift, platform::Notifier& ask);

/// The run check of title i + 1 clicked.
void rssanalysis_Check_Click(int i, bool checked);

}  // namespace qarn::realtime
