/*
 * Turns mouse events on the chart window's caption labels into calls of the numbered caption
 * handlers, and serves as the host through which those handlers act on the window. An event filter
 * on the labels finds the label's index, converts the position to twips and passes the event on
 * through the form's run. In the other direction, the host methods show the legend, pop up menus,
 * pick dates, change menu captions and open modal windows through hooks. The previous host is kept
 * and put back on destruction.
 */
#include "chart/window/qt_caption_mouse.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <array>
#include <cmath>

#include "chart/captions/caption_press.h"
#include "chart/captions/legend_popup.h"
#include "chart/captions/tooltip_form.h"
#include "chart/minute_prompts.h"
#include "chart/window/chart_form.h"
#include "common/qt_window_helpers.h"
#include "picking/calendar_form.h"
#include "picking/picking_state.h"

namespace qarn::chart {

namespace {

/// The title of each pop-up menu in the window's menu bar.
const char* menutitle(captionmenu menu)
{
    // The texts must equal the titles given when the menus are built, mnemonic included, because
    // menupopup compares them as whole strings.
    switch (menu) {
    case captionmenu::chartselect:
        return "チャート２(&C)";
    case captionmenu::modefileselect:
        return "管理ファイル(&A)";
    case captionmenu::secondchartselect:
        break;
    }
    return "第二銘柄チャート選択(&S)";
}

class captionmouse : public QObject, public captionhost {
public:
    explicit captionmouse(chart_Form& form) : QObject(&form), form_(form)
    {
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            // The names run from Label0 to Label12, so the array index is the label number; a
            // label the form lacks stays null and gets no filter.
            labels_[i] = form.findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
            if (labels_[i] != nullptr) {
                labels_[i]->installEventFilter(this);
            }
        }
        previous_ = setcaptionhost(this);
    }
    ~captionmouse() override
    {
        // The legend is closed first, while this host is still the installed one.
        legendunload();
        setcaptionhost(previous_);
    }

    void legendshow(int label, int x, int y, const legendlines& lines) override
    {
        // popup_ holds one legend, so the old one is closed before a new one replaces it.
        legendunload();
        const bool proportional = label == 0;
        const QFontMetricsF metrics(legendfont(proportional));
        const QPoint corner = labels_.at(static_cast<std::size_t>(label))->mapTo(&form_, QPoint(0, 0));
        const int tpp = common::twipsperpixel(form_);
        // Layout works in twips: the label corner and the text height are multiplied by tpp, while
        // the text widths come from metrics in the legend's own font. The height is rounded up
        // first, so a height of 12.3 pixels at 15 twips per pixel counts as 13 * 15 = 195.
        const legendpopupplace place = legendpopuplayout(
            lines, [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); },
            tpp, corner.x() * tpp, corner.y() * tpp, x, y, static_cast<int>(std::ceil(metrics.height())) * tpp);
        popup_ = new Tooltip_Form(form_, proportional);
        popup_->showlines(lines, place);
    }
    void legendunload() override
    {
        // The QPointer turns null by itself if the pop-up is destroyed elsewhere, so a repeated
        // unload does nothing.
        if (popup_ != nullptr) {
            popup_->close();
            popup_ = nullptr;
        }
    }
    void menupopup(captionmenu menu) override
    {
        const QString title = QString::fromUtf8(menutitle(menu));
        // The first menu with the title pops up at the mouse pointer; with no match nothing
        // happens.
        for (QMenu* candidate : form_.findChildren<QMenu*>()) {
            if (candidate->title() == title) {
                candidate->popup(QCursor::pos());
                return;
            }
        }
    }
    void notewindow() override { modal(captionwindows().notewindow); }
    void accountwindow() override { modal(captionwindows().accountwindow); }
    std::string calendarpick() override
    {
        // Clearing first keeps a date from an earlier pick from being returned as the answer to
        // this one.
        picking::pickeddate.clear();
        picking::calendarshow(&form_);
        return picking::pickeddate;
    }
    void displaydays(int unit) override
    {
        // The unit is stored before the click handler runs, so that the handler runs with the new
        // unit in place.
        chartstate.dayunit = unit;
        form_.view_day_Click(1);
    }
    std::string menucaption(chartmenu menu, int index) override
    {
        const QAction* action = form_.chartmenuaction(menu, index);
        // An index without an action gives an empty string here, and setmenucaption ignores it.
        return action != nullptr ? action->text().toStdString() : std::string();
    }
    void setmenucaption(chartmenu menu, int index, const std::string& caption) override
    {
        if (QAction* action = form_.chartmenuaction(menu, index)) {
            action->setText(QString::fromStdString(caption));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto found = std::find(labels_.begin(), labels_.end(), watched);
        const QEvent::Type type = event->type();
        if (found == labels_.end() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                                       type != QEvent::MouseButtonDblClick)) {
            return QObject::eventFilter(watched, event);
        }
        const int label = static_cast<int>(found - labels_.begin());
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const common::MouseCodes codes = common::mousecodes(mouse);
        const int tpp = common::twipsperpixel(form_);
        // The fraction of a pixel is dropped before scaling: 10.6 at 15 twips per pixel gives 10 *
        // 15 = 150.
        const int x = static_cast<int>(mouse.position().x()) * tpp;
        const int y = static_cast<int>(mouse.position().y()) * tpp;
        if (type == QEvent::MouseButtonPress) {
            // The values are copied into the lambda, so it does not depend on the event object.
            form_.run([this, label, button = codes.button, shift = codes.shift, x, y] { press(label, button, shift, x, y); });
        } else if (type == QEvent::MouseButtonRelease) {
            form_.run([label] { release(label); });
        } else {
            form_.run([label] { doubleclick(label); });
        }
        // Returning true keeps the event from the label itself, also for labels without a handler.
        return true;
    }

private:
    void press(int label, int button, int shift, int x, int y)
    {
        switch (label) {
        case 0: Label0_MouseDown(button, shift, x, y); break;
        case 1: Label1_MouseDown(button, shift, x, y); break;
        case 2: Label2_MouseDown(button, shift, x, y); break;
        case 3: Label3_MouseDown(button, shift); break;
        case 5: Label5_MouseDown(button, shift); break;
        case 6: Label6_MouseDown(button, shift, x, y); break;
        case 7: Label7_MouseDown(button, shift, x, y, prompts()); break;
        case 10: Label10_MouseDown(button, shift, prompts()); break;
        case 12: Label12_MouseDown(button, shift); break;
        // Labels 4, 8, 9 and 11 have no press handler.
        default: break;
        }
    }
    static void release(int label)
    {
        switch (label) {
        case 0:
        case 1:
        case 6: captionrelease(); break;
        case 2: Label2_MouseUp(); break;
        case 7: Label7_MouseUp(); break;
        default: break;
        }
    }
    static void doubleclick(int label)
    {
        // Qt sends the double click in place of the second press, so label 2 sees press, release,
        // double click, release.
        if (label == 2) {
            Label2_DblClick();
        } else if (label == 7) {
            Label7_DblClick();
        }
    }
    /// The minute prompts ask through the window's input box and calendar.
    minuteprompter prompts()
    {
        return {[this](const std::string& caption, const std::string& prompt, const std::string& dflt) {
                    return form_.inputbox(caption, prompt, dflt);
                },
                [this] { return calendarpick(); }};
    }
    /// A modal window over the chart window; the main window does not repaint while the
    /// chart window comes back to the front.
    void modal(const std::function<void(QWidget&)>& window)
    {
        // With the hook unset the method ends here, before the window order or the repainting is
        // touched.
        if (!window) {
            return;
        }
        window(form_);
        QWidget* main = form_.window();
        main->setUpdatesEnabled(false);
        form_.bringtofront();
        main->setUpdatesEnabled(true);
    }

    chart_Form& form_;
    std::array<QLabel*, 13> labels_{};
    QPointer<Tooltip_Form> popup_;
    captionhost* previous_ = nullptr;
};

}  // namespace

captionwindowhooks& captionwindows()
{
    static captionwindowhooks hooks;
    return hooks;
}

// The form is the QObject parent and deletes the object, so no pointer is kept.
void installcaptionmouse(chart_Form& form) { new captionmouse(form); }

void chartaccountwindow()
{
    // The hook is tested first so that pagingfocus keeps its value when no window can open.
    if (captionwindows().accountwindow) {
        chartstate.pagingfocus = 1;
        captionwindow().accountwindow();
    }
}

void chartnotewindow() { captionwindow().notewindow(); }

}  // namespace qarn::chart
