// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/manual_orders.h"
#include "realtime/screening/window/autodeal_dialogs.h"
#include "realtime/screening/window/hit_signals.h"

#include "realtime/screening/window/qt_autodeal_pages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "common/qt_window_helpers.h"
#include "realtime/screening/window/qt_caption_paint.h"
#include "realtime/screening/window/qt_tab_blink.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

// Settings texts are std::string holding UTF-8, which is what fromStdString expects; text in
// another encoding would show as garbage.
QString qtext(const std::string& text) { return QString::fromStdString(text); }

// The one shared record. The pages bind its fields by reference, so a choice is in the settings as
// soon as it is made, and the record must outlive the widgets.
settings::realtimesettingsrecord& options() { return settings::realtimesettings; }

using words = std::vector<const char*>;
// In these lists the position is the stored value: choosing "大証" writes 1 to the market setting,
// and 1 selects it again. Reordering or inserting a word changes what settings already stored
// mean.
const words markets = {"東証", "大証", "ＨＣ", "ＪＱ", "主市場"};
const words conditions = {"本日中", "今週中", "寄付", "引け", "不成"};
const words accounts = {"一般", "特定"};
const words pricekinds = {"指し値", "成行"};

// Group boxes, buttons and labels each take their text through a different setter, so the widget's
// real type decides. A widget of another kind keeps its text and gets just the colour.
void captionshow(QWidget& widget, const captionlook& look)
{
    if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        frame->setTitle(qtext(look.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(qtext(look.text));
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(qtext(look.text));
    }
    // The flag says whether to colour at all. Red takes qbcolour12; blue and normal both pass
    // qbcolour9, normal with the flag false.
    captionpaint(widget, look.colour != captioncolour::normal, look.colour == captioncolour::red ? qbcolour12 : qbcolour9);
}

}  // namespace

// Builds the order page and the option page and registers their controls, but puts no setting into
// them: values, captions and enabled states arrive with the first pagesshow. The window is the
// QObject parent, so it owns this object. The builders must have run before signalsshow, which
// uses the simulation box and the cancel button they store.
autodealpages::autodealpages(QTabWidget& tabs, QWidget& window) : QObject(&window), tabs_(tabs), window_(window)
{
    auto* orders = new QWidget(&tabs);
    orders->setObjectName("autodeal_Page");
    auto* row = new QHBoxLayout(orders);
    row->addWidget(buildneworder(orders), 1);
    row->addWidget(buildexit(orders), 1);
    // The index is kept for the blinking caption and for the double click that brings the page to
    // the front. Inserting or removing a tab in front of it later would make the index point at
    // another page.
    neworderpage_ = tabs.addTab(orders, qtext(hitsignals.autotabcaption));

    auto* page = new QWidget(&tabs);
    page->setObjectName("autodealoption_Page");
    optioncolumn_ = new QVBoxLayout(page);
    optioncolumn_->addWidget(buildoptions(page));
    optioncolumn_->addStretch(1);
    optionpage_ = tabs.addTab(page, "自動売買設定");

    // Label5 belongs to the window rather than to these pages, so its clicks are watched only if
    // it already exists when this constructor runs.
    if (auto* label5 = window.findChild<QLabel*>("Label5")) {
        label5->installEventFilter(this);
    }
}

// Registers a new control under its name and index, both as the Qt object name and as the key in
// controls_. That key is what enabling, captions and mouse handling look up, so a pair used twice
// would leave the earlier widget out of all three.
template <typename Widget>
Widget* autodealpages::made(Widget* widget, const char* name, int index)
{
    widget->setObjectName(common::controlname(name, index));
    controls_[{name, index}] = widget;
    return widget;
}

// Finds a control by name and index: first among those made here, then anywhere in the window by
// object name. The result is null when neither has it, so callers asking for controls of other
// pages must test it.
QWidget* autodealpages::control(const controlid& id) const
{
    const auto found = controls_.find(id);
    if (found != controls_.end()) {
        return found->second;
    }
    return window_.findChild<QWidget*>(common::controlname(id.first, id.second));
}

namespace {

/// A frame of option buttons bound to a setting; a click chooses and runs the handler.
QGroupBox* optionframe(controlshows& shows, QGroupBox* frame, const std::vector<QRadioButton*>& buttons,
                       std::int16_t& setting, const std::function<void()>& clicked, const std::function<void()>& changed,
                       int columns)
{
    // Buttons fill the grid row by row. With 4 columns, button 6 lands in row 6 / 4 = 1, column 6
    // % 4 = 2.
    auto* grid = new QGridLayout(frame);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QRadioButton* button = buttons[i];
        grid->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        // The clicked signal comes from the user and not from setChecked, so showing a setting
        // never runs the handler. The setting is captured by reference, the two functions by copy,
        // since they may be temporaries of the caller.
        QObject::connect(button, &QRadioButton::clicked, frame, [&setting, i, clicked, changed] {
            // Stored before the handler runs, so that the handler already reads the new choice;
            // the redraw comes last and shows what the handler derived from it.
            setting = static_cast<std::int16_t>(i);
            if (clicked) {
                clicked();
            }
            changed();
        });
        // Qt does not let setChecked(false) clear the checked button of an exclusive group; the
        // old choice goes off when the matching button is checked. A setting that matches no
        // button therefore leaves the previous choice on display.
        shows[button] = [button, &setting, i] { button->setChecked(setting == static_cast<std::int16_t>(i)); };
    }
    return frame;
}

// Refills a combo only when its items differ in number, text or order. pagesshow runs after every
// change, and clearing an unchanged list each time would drop its selection for nothing.
void comboitems(QComboBox& combo, const std::vector<std::string>& items)
{
    if (combo.count() == static_cast<int>(items.size())) {
        bool same = true;
        for (int i = 0; i < combo.count() && same; ++i) {
            same = combo.itemText(i).toStdString() == items[static_cast<std::size_t>(i)];
        }
        if (same) {
            return;
        }
    }
    // A refill loses the chosen index, so the caller has to set it again afterwards.
    combo.clear();
    for (const std::string& item : items) {
        combo.addItem(qtext(item));
    }
}

// Passed as a function and called at each redraw, so changed title entries reach the combos
// without binding them again.
std::vector<std::string> titleitems()
{
    return {autodealview.titleentries.begin(), autodealview.titleentries.end()};
}

// Binds a list number, not its contents: the entries are read from autodealview at each redraw.
// Lists 0 and 1 serve the new order, 2 and 3 the exit order.
std::function<std::vector<std::string>()> priceitems(int list)
{
    return [list] {
        std::vector<std::string> items;
        for (const pricelevelentry& entry : autodealview.pricelists[static_cast<std::size_t>(list)]) {
            items.push_back(entry.text);
        }
        return items;
    };
}

std::function<std::vector<std::string>()> fixeditems(const words& list)
{
    // The list is captured by copy because callers pass temporaries. Only the pointers are copied,
    // so the texts they point to must live as long as the combo.
    return [list] { return std::vector<std::string>(list.begin(), list.end()); };
}

QComboBox* bindcombo(controlshows& shows, QComboBox* combo, std::function<std::vector<std::string>()> items, std::int16_t& setting,
                     const std::function<void()>& clicked, const std::function<void()>& changed)
{
    // The activated signal is sent for a user's choice, also when the same item is picked again,
    // but not for setCurrentIndex; a redraw therefore cannot write the setting back or start the
    // handler.
    QObject::connect(combo, &QComboBox::activated, combo, [&setting, clicked, changed](int index) {
        setting = static_cast<std::int16_t>(index);
        // Many combos are bound with nullptr, which makes an empty function; calling that would
        // throw.
        if (clicked) {
            clicked();
        }
        changed();
    });
    shows[combo] = [combo, items, &setting] {
        // Items first, then the index: an index set on a list not yet filled would not hold. An
        // index outside the list leaves nothing selected.
        comboitems(*combo, items());
        combo->setCurrentIndex(setting);
    };
    return combo;
}

// A click stores 1 or 0, while any nonzero setting shows as checked; a stored 2 looks checked and
// becomes 0 at the next click.
QCheckBox* bindcheck(controlshows& shows, QCheckBox* check, std::int16_t& setting, const std::function<void()>& changed)
{
    QObject::connect(check, &QCheckBox::clicked, check, [&setting, changed](bool on) {
        setting = on ? 1 : 0;
        changed();
    });
    shows[check] = [check, &setting] { check->setChecked(setting != 0); };
    return check;
}

/// A box checked when it is left: the handler stores what it keeps and returns it.
QLineEdit* bindtext(controlshows& shows, QLineEdit* box, std::string& setting, std::function<std::string(const std::string&)> left,
                    bool& checking, const std::function<void()>& changed)
{
    // Qt sends editingFinished on Enter as well as on leaving the box. The setting is not written
    // here: the handler stores it, and the redraw in changed() then fills the box from the setting
    // again.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, left, &checking, changed] {
        if (checking) {
            return;  // a question of the check takes the focus away
        }
        // The flag is one for the text boxes of both pages and for the focus check of
        // autoDealOnly1Time_Check. While one check has a question open, losing focus elsewhere
        // starts no second check on top of it.
        checking = true;
        box->setText(qtext(left(box->text().toStdString())));
        checking = false;
        changed();
    });
    shows[box] = [box, &setting] { box->setText(qtext(setting)); };
    return box;
}

QLabel* caption(const char* text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

// Makes the frame and its buttons and registers both, the buttons as name with index 0, 1, 2 and
// so on. The same index is the value stored in the setting, so the order of the texts matters.
QGroupBox* autodealpages::optionbox(QWidget* parent, const controlid& frameid, const char* title, const char* name,
                                    const std::vector<const char*>& texts, std::int16_t& setting,
                                    const std::function<void()>& clicked, int columns)
{
    auto* box = made(new QGroupBox(title, parent), frameid.first.c_str(), frameid.second);
    std::vector<QRadioButton*> buttons;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The shared parent box is what makes the buttons exclude each other; a button with
        // another parent would form a group of its own.
        buttons.push_back(made(new QRadioButton(texts[i], box), name, static_cast<int>(i)));
    }
    return optionframe(shows_, box, buttons, setting, clicked, [this] { changed(); }, columns);
}

// The common head of both order frames: the title in row 0, the market in row 1. The callers add
// their own rows from 2 on and cast the layout to QGridLayout, so its type and these two rows must
// stay as they are.
QGroupBox* autodealpages::dealframe(QWidget* page, int index, const char* title, const char* titlelist,
                                    std::int16_t& analysistitle, const char* marketoptions, std::int16_t& market)
{
    auto* frame = made(new QGroupBox(title, page), "deal_Frame", index);
    frame->installEventFilter(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(caption("分析タイトル名：", frame), 0, 0);
    grid->addWidget(bindcombo(shows_, made(new QComboBox(frame), titlelist), titleitems, analysistitle, nullptr,
                              [this] { changed(); }),
                    0, 1, 1, 2);
    grid->addWidget(optionbox(frame, {"Frame6", index}, "市場", marketoptions, markets, market, nullptr, 5), 1, 0, 1, 3);
    return frame;
}

QWidget* autodealpages::buildneworder(QWidget* page)
{
    auto& o = options();
    const auto changednow = [this] { changed(); };
    QGroupBox* frame = dealframe(page, 0, "新規注文", "autodealanalysistitle_Combo", o.AutoDealAnalysisTitle_Combo,
                                 "autodealmarketCd_Option", o.AutoDealMarketCd_Option);
    // Valid because dealframe gives its frame a QGridLayout; the cast itself checks nothing.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->addWidget(optionbox(frame, {"Frame7", 0}, "売買", "autodealtradeType_Option", {"現物買い", "信用買い", "信用売り", "先物買い", "先物売り"},
                            o.AutoDealTradeType_Option, autodealtradeType_Option_Click, 5),
                    2, 0, 1, 3);
    grid->addWidget(optionbox(frame, {"Frame8", 0}, "信用区分（弁済期限）", "autodealmgnMaturityCd_Option", {"制度（６ヶ月）", "一般（３年）"},
                            o.AutoDealMgnMaturityCd_Option, nullptr, 2),
                    3, 0, 1, 2);
    auto* condition = made(new QGroupBox("執行条件", frame), "Frame9", 0);
    (new QHBoxLayout(condition))
        ->addWidget(bindcombo(shows_, made(new QComboBox(condition), "autodealexecCondCd_Combo"), fixeditems(conditions),
                              o.AutoDealExecCondCd_Combo, nullptr, changednow));
    grid->addWidget(condition, 3, 2);
    grid->addWidget(optionbox(frame, {"Frame10", 0}, "口座", "autodealaccountCd_Option", accounts, o.AutoDealAccountCd_Option, nullptr, 2),
                    4, 0);
    auto* quantity = made(new QGroupBox("新規数量", frame), "Frame4", 0);
    quantity->installEventFilter(this);
    auto* units = new QHBoxLayout(quantity);
    units->addWidget(bindtext(shows_, made(new QLineEdit(quantity), "autodealorderValue_Text"), o.AutoDealOrderValue_Text,
                              [](const std::string& text) { return autodealorderValue_Text_LostFocus(text, platform::notifier()); },
                              checking_, changednow));
    units->addWidget(caption("口", quantity));
    units->addWidget(caption("売買数量は口数＊単位株", quantity));
    grid->addWidget(quantity, 4, 1, 1, 2);
    auto* price = optionbox(frame, {"Frame5", 0}, "価格", "autodealmarketOrderKbn_Option", pricekinds, o.AutoDealMarketOrderKbn_Option,
                          autodealmarketOrderKbn_Option_Click, 2);
    price->installEventFilter(this);
    auto* pricegrid = static_cast<QGridLayout*>(price->layout());
    // The two price kinds fill row 0 of the two-column grid, so the price lists go into row 1. The
    // second list is hidden or shown by pagesshow.
    pricegrid->addWidget(bindcombo(shows_, made(new QComboBox(price), "autodealmarketOrderPrice_Combo"), priceitems(0),
                                   o.AutoDeallMarketOrderPrice_Combo, autodealmarketOrderPrice_Combo_Click, changednow),
                         1, 0);
    pricegrid->addWidget(bindcombo(shows_, made(new QComboBox(price), "autodealmarketOrderPricew_Combo"), priceitems(1),
                                   o.AutoDeallMarketOrderPricew_Combo, nullptr, changednow),
                         1, 1);
    // Both buttons can be looked up already, because optionbox registered them through made. They
    // need a filter of their own, as a press on a button is not a press on the frame.
    for (int i = 0; i < 2; ++i) {
        control({"autodealmarketOrderKbn_Option", i})->installEventFilter(this);
    }
    grid->addWidget(price, 5, 0, 1, 3);
    auto* analysis = bindcheck(shows_, made(new QCheckBox("自動売買用の株価分析後、「株ぽるおーと」に注文情報を通知", frame),
                                    "autoDealAnalysis_Check"),
                               o.AutoDealAnalysis_Check, changednow);
    grid->addWidget(analysis, 6, 0, 1, 3);
    auto* once = bindcheck(shows_, made(new QCheckBox(frame), "autoDealOnly1Time_Check"), o.AutoDealOnly1Time_Check, changednow);
    // The filter serves two purposes for this box: its mouse presses and the check that runs when
    // it loses the focus.
    once->installEventFilter(this);
    grid->addWidget(once, 7, 0, 1, 3);
    auto* entry = made(new QPushButton("手動取引", frame), "ManualDealEntryCommand");
    entry->installEventFilter(this);
    connect(entry, &QPushButton::clicked, this, [this] {
        ManualDealEntryCommand_Click(platform::notifier());
        changed();
    });
    auto* cancel = made(new QPushButton("手動取消", frame), "ManualDealCancelCommand");
    // Kept as a member because its enabled state follows hitsignals and is refreshed by
    // signalsshow, apart from the full redraw.
    manualcancel_ = cancel;
    connect(cancel, &QPushButton::clicked, this, [this] {
        ManualDealCancelCommand_Click(platform::notifier());
        changed();
    });
    grid->addWidget(entry, 8, 0);
    grid->addWidget(cancel, 8, 1);
    return frame;
}

QWidget* autodealpages::buildexit(QWidget* page)
{
    auto& o = options();
    const auto changednow = [this] { changed(); };
    QGroupBox* frame = dealframe(page, 1, "返済注文", "autodealanalysistitle2_Combo", o.AutoDealAnalysisTitle2_Combo,
                                 "autodealmarketCd2_Option", o.AutoDealMarketCd2_Option);
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    auto* kinds = optionbox(frame, {"Frame7", 1}, "売買", "autodealtradeType2_Option",
                          {"現物売り", "信用買い", "信用売り", "現渡し", "現引き", "先物買い", "先物売り"},
                          o.AutoDealTradeType2_Option, autodealtradeType2_Option_Click, 4);
    auto* doten = bindcheck(shows_, made(new QCheckBox(kinds), "autoDealDoten_Check"), o.AutoDealDoten_Check, changednow);
    doten->installEventFilter(this);
    // Seven kinds in four columns take rows 0 and 1, so this box gets row 2 across all four
    // columns. An eighth kind would still fit; a ninth would run into it.
    static_cast<QGridLayout*>(kinds->layout())->addWidget(doten, 2, 0, 1, 4);
    grid->addWidget(kinds, 2, 0, 1, 3);
    auto* condition = made(new QGroupBox("執行条件", frame), "Frame9", 1);
    (new QHBoxLayout(condition))
        ->addWidget(bindcombo(shows_, made(new QComboBox(condition), "autodealexecCondCd2_Combo"), fixeditems(conditions),
                              o.AutoDealExecCondCd2_Combo, nullptr, changednow));
    grid->addWidget(condition, 3, 0);
    grid->addWidget(optionbox(frame, {"Frame10", 1}, "口座", "autodealaccountCd2_Option", accounts, o.AutoDealAccountCd2_Option, nullptr, 2),
                    3, 1);
    auto* quantity = made(new QGroupBox("返済数量", frame), "Frame4", 1);
    (new QHBoxLayout(quantity))
        ->addWidget(bindtext(shows_, made(new QLineEdit(quantity), "autodealorderValue2_Text"), o.AutoDealOrderValue2_Text,
                             [](const std::string& text) { return autodealorderValue2_Text_LostFocus(text, platform::notifier()); },
                             checking_, changednow));
    grid->addWidget(quantity, 4, 0);
    auto* days = new QWidget(frame);
    auto* dayrow = new QHBoxLayout(days);
    dayrow->setContentsMargins(0, 0, 0, 0);
    dayrow->addWidget(caption("建日：", days));
    dayrow->addWidget(bindcombo(shows_, made(new QComboBox(days), "autodealOderDay2_Combo"), fixeditems({"最古建日の株数", "全建日の株数"}),
                                o.AutoDeallOderDay2_Combo, nullptr, changednow));
    grid->addWidget(days, 4, 1, 1, 2);
    auto* price = optionbox(frame, {"Frame5", 1}, "価格", "autodealmarketOrderKbn2_Option", pricekinds, o.AutoDealMarketOrderKbn2_Option,
                          autodealmarketOrderKbn2_Option_Click, 2);
    auto* pricegrid = static_cast<QGridLayout*>(price->layout());
    pricegrid->addWidget(bindcombo(shows_, made(new QComboBox(price), "autodealmarketOrderPrice2_Combo"), priceitems(2),
                                   o.AutoDeallMarketOrderPrice2_Combo, nullptr, changednow),
                         1, 0);
    pricegrid->addWidget(bindcombo(shows_, made(new QComboBox(price), "autodealmarketOrderPrice2w_Combo"), priceitems(3),
                                   o.AutoDeallMarketOrderPrice2w_Combo, nullptr, changednow),
                         1, 1);
    // Here just the first price kind is watched, matching mousehandled, which asks for index 0 of
    // this name alone.
    control({"autodealmarketOrderKbn2_Option", 0})->installEventFilter(this);
    grid->addWidget(price, 5, 0, 1, 3);
    grid->addWidget(caption("返済銘柄ファイル：", frame), 6, 0);
    grid->addWidget(bindcombo(shows_, made(new QComboBox(frame), "autodealPositionList2_Combo"),
                              fixeditems(words(holdingsfilenames.begin(), holdingsfilenames.end())),
                              o.AutoDeallPositionList2_Combo, autodealPositionList2_Combo_Click, changednow),
                    6, 1, 1, 2);
    grid->addWidget(bindcheck(shows_, made(new QCheckBox("ロスカットになった場合、分割返済で残っている株数を一括返済", frame),
                                   "autoDealLosscut_Check"),
                              o.AutoDealLosscut_Check, changednow),
                    7, 0, 1, 3);
    auto* exit = made(new QPushButton("手動返済", frame), "ManualDealExitCommand");
    connect(exit, &QPushButton::clicked, this, [this] {
        ManualDealExitCommand_Click(platform::notifier());
        changed();
    });
    grid->addWidget(exit, 8, 0);
    return frame;
}

QWidget* autodealpages::buildoptions(QWidget* page)
{
    auto& o = options();
    const auto changednow = [this] { changed(); };
    auto* frame = made(new QGroupBox("自動売買のオプション（株ぽるおーとの動作）", page), "auto_option_Frame");
    frame->installEventFilter(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(caption("株ぽるおーとで自動売買する証券会社：", frame), 0, 0);
    // The broker's handler needs a notifier, so a small lambda fetches it at the moment of the
    // choice.
    grid->addWidget(bindcombo(shows_, made(new QComboBox(frame), "AutodealCompanyId_Combo"),
                              fixeditems(words(brokernames.begin(), brokernames.end())),
                              o.AutoDealCompanyId_Combo, [] { AutodealCompanyId_Combo_Click(platform::notifier()); },
                              changednow),
                    0, 1);
    grid->addWidget(caption("ドテンシステム番号：", frame), 1, 0);
    grid->addWidget(bindtext(shows_, made(new QLineEdit(frame), "autodealDotensystemId"), o.AutoDealDotenSystemId,
                             [](const std::string& text) { return autodealDotensystemId_LostFocus(text, platform::notifier()); },
                             checking_, changednow),
                    1, 1);
    grid->addWidget(caption("マルチシステム番号：", frame), 2, 0);
    grid->addWidget(bindtext(shows_, made(new QLineEdit(frame), "autodealMultisystemId"), o.AutoDealMultiSystemId,
                             [](const std::string& text) { return autodealMultisystemId_LostFocus(text, platform::notifier()); },
                             checking_, changednow),
                    2, 1);
    auto* simulation = bindcheck(shows_, made(new QCheckBox("「株ぽるおーと」で、売買をシミュレーション（証券会社への発注を中止）", frame),
                                      "autodealSimulation_Check"),
                                 o.AutoDealSimulation_Check, changednow);
    simulation->installEventFilter(this);
    simulationcheck_ = simulation;
    grid->addWidget(simulation, 3, 0, 1, 2);
    return frame;
}

// Called after every user action. A call arriving while the pages are being redrawn is dropped,
// not queued, which keeps a widget's reaction to the redraw from starting another one inside it.
void autodealpages::changed()
{
    if (!showing_) {
        pagesshow();
    }
}

// Brings the pages into line with the settings and autodealview: values and enabled states of the
// own controls, enabled states elsewhere in the window, then captions, visibility and the tick's
// signals. It reads state and changes no setting itself.
void autodealpages::pagesshow()
{
    // Set until the last line. A return added in between would have to clear it, or changed()
    // would do nothing from then on.
    showing_ = true;
    for (const auto& [id, widget] : controls_) {
        // Frames and push buttons have no entry in shows_; they hold no setting and get just their
        // enabled state.
        if (const auto show = shows_.find(widget); show != shows_.end()) {
            // Keeps the setters' own signals, such as a combo's currentIndexChanged, from reaching
            // listeners during the redraw.
            QSignalBlocker quiet(widget);
            show->second();
        }
        // The order of the map does not matter for nesting: Qt remembers a child's own state while
        // its frame is disabled and applies it once the frame is enabled.
        widget->setEnabled(autodealenabled(id));
    }
    // The list can also name controls outside these two pages. Those made here were handled above,
    // and a name the window does not have is skipped.
    for (const controlid& id : autodealcontrollist()) {
        if (controls_.count(id) == 0) {
            if (QWidget* other = control(id)) {
                other->setEnabled(autodealenabled(id));
            }
        }
    }
    for (const auto& [id, look] : autodealview.captions) {
        if (QWidget* widget = control(id)) {
            captionshow(*widget, look);
        }
    }
    // Used without a null test because the builders make both combos; renaming one there without
    // changing it here would dereference null.
    control({"autodealmarketOrderPricew_Combo", 0})->setVisible(autodealview.wpricelistshown);
    control({"autodealmarketOrderPrice2w_Combo", 0})->setVisible(autodealview.wpricelist2shown);
    if (auto* limit = window_.findChild<QLineEdit*>("AnalysisLimitPriceText")) {
        limit->setText(qtext(autodealview.limitpricetext));
    }
    if (auto* label5 = window_.findChild<QLabel*>("Label5")) {
        captionshow(*label5, {screeningview.label5caption,
                              screeningview.label5highlighted ? captioncolour::blue : captioncolour::normal});
    }
    // Must follow the loops above: they set the enabled state of the simulation box and the cancel
    // button too, and the state from hitsignals has to be the one that stays.
    signalsshow();
    showing_ = false;
}

// The light part of the redraw, which touches one tab caption and two enabled states and can run
// by itself at each tick.
void autodealpages::signalsshow()
{
    // Asked for at every tick, the caption mostly stays: the tab is looked at only for another.
    if (showncaption_ != hitsignals.autotabcaption) {
        tabcaptionshow(tabs_, neworderpage_, qtext(hitsignals.autotabcaption), qtext(autotabsteadycaption));
        // Remembers what the tab shows, so the next tick with the same caption leaves it alone.
        showncaption_ = hitsignals.autotabcaption;
    }
    simulationcheck_->setEnabled(hitsignals.simulationenabled);
    manualcancel_->setEnabled(hitsignals.manualcancelenabled);
}

// Sends a press or release to the handler of the watched control. True means the event stops here:
// the control does not see it, and Qt does not pass it on to the parent frame. That applies to
// button code 2 on a handled control; other buttons mostly go through, so normal clicks still
// work.
bool autodealpages::mousehandled(QObject* watched, int button, int shift, bool press)
{
    platform::Notifier& notify = platform::notifier();
    constexpr int right = 2;
    const bool consumed = button == right;
    // Compares by identity, looking the control up each time. A name that is not found gives null,
    // which equals no watched object.
    const auto is = [&](const char* name, int index = 0) { return watched == control({name, index}); };
    if (!press) {
        // The simulation box is the one control handled on release; its press falls through the
        // whole chain below and returns false.
        if (is("autodealSimulation_Check")) {
            autodealSimulation_Check_MouseUp(button, shift, notify);
            return consumed;
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (is("autodealmarketOrderKbn_Option", i)) {
            autodealmarketOrderKbn_Option_MouseDown(i, button, shift, notify);
            // Button 1 with shift code 1 on the first price kind is also held back, so the radio
            // button is not chosen by that press. On index 1 the same press goes through.
            return consumed || (i == 0 && button == 1 && shift == 1);
        }
        if (is("deal_Frame", i)) {
            deal_Frame_MouseDown(i, button, shift, notify);
            return consumed;
        }
    }
    if (is("autodealmarketOrderKbn2_Option")) {
        autodealmarketOrderKbn2_Option_MouseDown(0, button, shift, notify);
    } else if (is("Frame4")) {
        Frame4_MouseDown(button, shift, notify);
    } else if (is("Frame5")) {
        Frame5_MouseDown(button, shift, notify);
    } else if (is("autoDealDoten_Check")) {
        autoDealDoten_Check_MouseDown(button, shift, notify);
    } else if (is("autoDealOnly1Time_Check")) {
        autoDealOnly1Time_Check_MouseDown(button, shift, notify);
    } else if (is("ManualDealEntryCommand")) {
        ManualDealEntryCommand_MouseDown(button, shift, notify);
    } else if (watched == window_.findChild<QLabel*>("Label5")) {
        Label5_MouseDown(button, shift, notify);
    } else {
        return false;
    }
    return consumed;
}

// Receives the events of the controls that installed this object as their filter. Returning true
// withholds the event from the control.
bool autodealpages::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const common::MouseCodes codes = common::mousecodes(*static_cast<QMouseEvent*>(event));
        const bool consumed = mousehandled(watched, codes.button, codes.shift, event->type() == QEvent::MouseButtonPress);
        // Redraws after each press and release, handled or not, since a handler may have changed
        // settings or captions.
        changed();
        return consumed;
    }
    // Qt delivers the second press of a double click as this event instead of a press, so the
    // press handlers do not run for it. An order frame brings up the order page, the option frame
    // the option page.
    case QEvent::MouseButtonDblClick:
        if (watched == control({"deal_Frame", 0}) || watched == control({"deal_Frame", 1})) {
            tabs_.setCurrentIndex(neworderpage_);
            return true;
        }
        if (watched == control({"auto_option_Frame", 0})) {
            tabs_.setCurrentIndex(optionpage_);
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Follows the same rule as the text boxes: no new check while another is open, and the
        // redraw comes after the flag is cleared.
        if (watched == control({"autoDealOnly1Time_Check", 0}) && !checking_) {
            checking_ = true;
            autoDealOnly1Time_Check_LostFocus(platform::notifier());
            checking_ = false;
            changed();
        }
        // Not consumed, so the box itself still learns that it lost the focus.
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qarn::realtime
