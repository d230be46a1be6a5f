#pragma once
// The expression editor under test: a handful of item rows in place of the catalogue, the
// transfer globals and the store reset, and a scripted notifier.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "analysis/editor/checktextmake_form.h"
#include "analysis/editor/expression_transfer.h"
#include "analysis/editor/item_parameters.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/test_application.h"

namespace qarn::analysis {

/// Five items: two with parameters, one minute-time item, one without parameters, and a
/// second-stock item that the filter of the minute uses (11) drops.
class TestItems : public ItemTable {
public:
    TestItems()
    {
        entries_ = {
            {"移動平均", {{"移動平均日数", between(5, 500)}, {"何日前(前日のとき－１を指定）", atmost(0)}}, {}},
            {"終値", {{"何日前(前日のとき－１を指定）", atmost(0)}}, {}},
            {"分足時刻出来高", {{"開始時刻", anyvalue()}, {"終了時刻", anyvalue()}, {"何日前", atmost(0)}}, {}},
            {"日付", {}, {}},
            {"第二銘柄終値", {{"何日前(前日のとき－１を指定）", atmost(0)}}, {}},
        };
    }
    std::vector<std::string> itemlist(std::optional<int> code) const override
    {
        std::vector<std::string> names;
        for (const ItemEntry& entry : entries_) {
            if (!(code == 11 && entry.name.starts_with("第二"))) {
                names.push_back(entry.name);
            }
        }
        return names;
    }
    const ItemEntry* item(std::string_view name) const override
    {
        for (const ItemEntry& entry : entries_) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }

private:
    std::vector<ItemEntry> entries_;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        resetall();
    }
    void TearDown() override { resetall(); }

    static void resetall()
    {
        resetexpressiontransfer();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        picking::resetpickingstate();
        picking::pickinghooks() = {};
    }

    /// Chooses an entry as the user does: the list's index, then its handler.
    static void choose(checktextmake_Form& form, QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list->setCurrentIndex(index);
        if (list == form.bunsekicombo) {
            form.bunsekicombo_Click();
        } else {
            form.operator_Click(kindof(form, list));
        }
    }
    static OperatorList kindof(const checktextmake_Form& form, const QComboBox* list)
    {
        if (list == form.sanjyutucombo) {
            return OperatorList::Arithmetic;
        }
        if (list == form.ronricombo) {
            return OperatorList::Logic;
        }
        if (list == form.kankeicombo) {
            return OperatorList::Relation;
        }
        return list == form.kakkocombo ? OperatorList::Bracket : OperatorList::Function;
    }
    /// Types into parameter field k and leaves it.
    static void typeparameter(checktextmake_Form& form, int k, const QString& text)
    {
        form.parmtext[static_cast<std::size_t>(k - 1)]->setText(text);
        form.parmtext_LostFocus(k);
    }
    static std::string box(const checktextmake_Form& form) { return form.CheckRichTextBox->toPlainText().toStdString(); }

    TestItems items;
    ItemTableScope itemscope{items};
    platform::ScriptedNotifier notes;
    platform::NotifierScope notescope{notes};
};

}  // namespace qarn::analysis
