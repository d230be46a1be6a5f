#include "platform/qt_print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qarn::platform {

namespace {

/// Qt's print dialog without its page choices. Turning the page-range option off is not
/// enough on Unix: where CUPS can pick pages on the server the dialog shows its range
/// group all the same (from–to and a Pages field), and its Pages field then refuses every
/// entry with an English message, since the printer is given no range to check it by. The
/// dialog sets its groups up each time it is shown, so they are hidden after that.
class OnePagePrintDialog final : public QPrintDialog {
public:
    OnePagePrintDialog(QPrinter& printer, QWidget* parent) : QPrintDialog(&printer, parent)
    {
        setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (visible) {
            // The range group (all, from–to, Pages) and the odd/even page set.
            for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"}) {
                if (QWidget* choice = findChild<QWidget*>(name)) {
                    choice->hide();
                }
            }
        }
    }
};

}  // namespace

bool onepageprintaccepted(QPrinter& printer, QWidget* parent)
{
    OnePagePrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qarn::platform
