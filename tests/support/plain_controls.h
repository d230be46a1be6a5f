/*
 * Keeps the state of each kind of control in a map keyed by control name. Setters overwrite the
 * entry, and readers fall back to a fixed default for a name not yet set, without adding it. Only
 * setoption looks at the pages.
 */
#pragma once
// The controls of a settings dialog as plain values, for the passes without a window. An
// option group selects only a member its field lists, as the dialog's buttons do.

#include <map>
#include <span>
#include <string>

#include "settings/settings_fields.h"

namespace qarn::testing {

class PlainControls : public settings::FieldControls {
public:
    explicit PlainControls(std::span<const settings::Page> pages) : pages_(pages) {}

    // The transparent comparator lets the readers search by string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::int32_t, std::less<>> colours;
    std::map<std::string, bool, std::less<>> checks;
    std::map<std::string, int, std::less<>> options;  // -1: none selected
    std::map<std::string, int, std::less<>> lists;

    std::string text(std::string_view c) const override { return at(texts, c, std::string()); }
    void settext(std::string_view c, const std::string& t) override { texts[std::string(c)] = t; }
    std::int32_t colour(std::string_view c) const override { return at(colours, c, 0); }
    void setcolour(std::string_view c, std::int32_t v) override { colours[std::string(c)] = v; }
    bool checked(std::string_view c) const override { return at(checks, c, false); }
    void setchecked(std::string_view c, bool v) override { checks[std::string(c)] = v; }
    // An option group not yet set reads as -1, so no index from 0 up counts as selected.
    bool optionselected(std::string_view c, int i) const override { return at(options, c, -1) == i; }
    // The name must be that of an option field in the pages. With members 0 and 1, setting 2
    // stores -1 and so clears the earlier choice.
    void setoption(std::string_view c, int i) override
    {
        const settings::Field* field = settings::findfield(pages_, c, settings::FieldKind::option);
        bool member = false;
        for (const settings::OptionMember& m : field->members) {
            member = member || m.index == i;
        }
        options[std::string(c)] = member ? i : -1;
    }
    int listindex(std::string_view c) const override { return at(lists, c, -1); }
    void setlistindex(std::string_view c, int i) override { lists[std::string(c)] = i; }

private:
    template <typename Map, typename Value>
    static Value at(const Map& map, std::string_view c, Value none)
    {
        const auto found = map.find(c);
        return found == map.end() ? none : found->second;
    }

    // A view, not a copy: the pages must outlive this object.
    std::span<const settings::Page> pages_;
};

}  // namespace qarn::testing
