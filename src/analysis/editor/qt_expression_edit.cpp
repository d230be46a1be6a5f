/*
 * Hands the row over before the editor is shown and takes it back into the same row afterwards.
 */
#include "analysis/editor/expression_edit.h"

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/expression_uses.h"
#include "settings/settings_hooks.h"

namespace qarn::analysis {

void expressionedit(settings::ExpressionRow& row, QWidget* parent)
{
    expressionrowput(row);
    checktextmakeshow(parent);
    expressionrowtake(row);
}

}  // namespace qarn::analysis
