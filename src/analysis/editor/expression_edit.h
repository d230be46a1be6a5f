#pragma once
// The settings dialogs' way into the expression editor (settings::settingshooks): the
// row's texts go into the use's globals, the editor is shown, and the globals come back
// into the row, whatever button closed it.

class QWidget;

namespace qarn::settings {
struct ExpressionRow;
}

namespace qarn::analysis {

void expressionedit(settings::ExpressionRow& row, QWidget* parent = nullptr);

}  // namespace qarn::analysis
