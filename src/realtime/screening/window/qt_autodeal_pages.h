#pragma once
// The screening window's two pages of automatic-order options: the new-order frame
// deal_Frame(0) and the exit frame deal_Frame(1), then the order program's options
// auto_option_Frame. The controls show the group-24 settings and autodealview and call
// the option handlers, the setting dialogs reached by right clicks, and the manual orders.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "realtime/screening/orders/autodeal_options.h"

class QGroupBox;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace qarn::realtime {

/// What each control shows of its setting, run by pagesshow.
using controlshows = std::map<const QObject*, std::function<void()>>;

class autodealpages : public QObject {
    Q_OBJECT

public:
    /// Adds the two pages to the window's tab strip.
    autodealpages(QTabWidget& tabs, QWidget& window);

    /// Every control as the settings and autodealview hold it now.
    void pagesshow();
    /// After the timer's hit signals: the first page's tab caption, the simulation check
    /// and the manual-cancel button.
    void signalsshow();

    int neworderpage() const { return neworderpage_; }
    int optionpage() const { return optionpage_; }
    /// The second page's column, where the frames of the runs over recorded data go.
    QVBoxLayout* optionpagecolumn() const { return optioncolumn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildneworder(QWidget* page);
    QWidget* buildexit(QWidget* page);
    QWidget* buildoptions(QWidget* page);
    /// An order frame with its title list and its markets; the rest follows in its grid.
    QGroupBox* dealframe(QWidget* page, int index, const char* title, const char* titlelist, std::int16_t& analysistitle,
                         const char* marketoptions, std::int16_t& market);
    /// A frame of option buttons bound to a setting.
    QGroupBox* optionbox(QWidget* parent, const controlid& frameid, const char* title, const char* name,
                         const std::vector<const char*>& texts, std::int16_t& setting,
                         const std::function<void()>& clicked, int columns);
    /// A control registered under its name and index, and found by both.
    template <typename Widget>
    Widget* made(Widget* widget, const char* name, int index = 0);
    QWidget* control(const controlid& id) const;
    void changed();
    bool mousehandled(QObject* watched, int button, int shift, bool press);

    QTabWidget& tabs_;
    QWidget& window_;
    std::map<controlid, QWidget*> controls_;
    controlshows shows_;
    QVBoxLayout* optioncolumn_ = nullptr;
    QWidget* simulationcheck_ = nullptr;  // enabled by the hit signals at every tick
    QWidget* manualcancel_ = nullptr;
    std::optional<std::string> showncaption_;  // the first page's caption as signalsshow last set it
    int neworderpage_ = 0;
    int optionpage_ = 0;
    bool showing_ = false;
    bool checking_ = false;
};

}  // namespace qarn::realtime
