#include "common/qt_box_width.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace qarn::common {

int wholewidth(const QLineEdit& box, const QString& widest)
{
    // As the box lays out its text: two pixels either side of it within the text margins and
    // the box's own contents margins, and a pixel for the cursor after it.
    constexpr int textmargin = 2;
    constexpr int cursor = 1;
    const QMargins text = box.textMargins();
    const QMargins own = box.contentsMargins();
    const int inner = static_cast<int>(std::ceil(QFontMetricsF(box.font()).horizontalAdvance(widest))) + cursor +
                      2 * textmargin + text.left() + text.right() + own.left() + own.right();
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QSize content(inner, box.sizeHint().height());
    return box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &box).width();
}

void holdswhole(QLineEdit& box, const QString& widest) { box.setMinimumWidth(wholewidth(box, widest)); }

void widthwhole(QLineEdit& box, const QString& widest) { box.setFixedWidth(wholewidth(box, widest)); }

}  // namespace qarn::common
