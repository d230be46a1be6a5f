#pragma once
// The print dialog of a print that makes one page.

class QPrinter;
class QWidget;

namespace qarn::platform {

/// Shows the toolkit's print dialog for a one-page print: the printer and its properties,
/// the copies, the colour and the sides, and no choice of pages. The dialog is the
/// printer's own, so that a choice made there (a queue, a PDF file, copies) is the
/// printer's. True when the user chose to print.
bool onepageprintaccepted(QPrinter& printer, QWidget* parent);

}  // namespace qarn::platform
