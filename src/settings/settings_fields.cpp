/*
 * Carries values between the settings and the dialog's controls, guided by tables of pages, frames
 * and fields, and checks what was typed. A lookup passed by the caller turns a field's key into
 * its setting, and a field without one is skipped. settingstoform fills the controls,
 * settingschanged compares them with the settings and formtosettings writes them back. For a typed
 * text, leaverefusal supplies the message and leavechecked the text to keep; their tests run in
 * parallel, so a change to one belongs in the other as well.
 */
#include "settings/settings_fields.h"

#include <cmath>
#include <vector>

#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "settings/formula_line_fields.h"
#include "settings/ini_tables.h"

namespace qarn::settings {

namespace {

// Decides which groups inisetting searches. A group not named here stays out of reach of that
// lookup, as MinuteComposite does, which has minutecompositesetting instead.
bool mainsection(IniGroup group)
{
    switch (group) {
    case IniGroup::Bus:
    case IniGroup::MenuColor:
    case IniGroup::ChartCommonColor:
    case IniGroup::ChartAction:
    case IniGroup::ChartDisplay:
    case IniGroup::StockRanking: return true;
    default: return false;
    }
}

/// The setting's value as a number; a text that is no number reads as nothing.
std::optional<double> settingnumber(const Setting& setting)
{
    return platform::parseNumber(settingtotext(setting));
}

/// The index the passes find in an option group: the first selected member in the
/// field's order, or nothing when none is selected.
std::optional<int> optionfound(const Field& field, const FieldControls& controls)
{
    for (const OptionMember& member : field.members) {
        if (controls.optionselected(field.control, member.index)) {
            return member.index;
        }
    }
    return std::nullopt;
}

/// A combo box's setting, or nothing when no entry is chosen.
std::optional<int> combofound(const Field& field, const FieldControls& controls)
{
    const int index = controls.listindex(field.control);
    if (index < 0) {
        return std::nullopt;
    }
    // The offset is added here and subtracted in fieldtoform, so the two must stay opposite: with
    // offset 1, entry 0 stands for the setting 1.
    return index + field.offset;
}

// Visits the fields in table order. A visitor that returns false ends the whole walk, not just the
// current frame, which lets searches stop at their first hit.
template <typename Visit>
void eachfield(std::span<const Page> pages, Visit&& visit)
{
    for (const Page& page : pages) {
        for (const Frame& frame : page.frames) {
            for (const Field& field : frame.fields) {
                if (!visit(field)) {
                    return;
                }
            }
        }
    }
}

/// A caption as a part of a box's name: without its closing "：" and its range in brackets.
std::string_view namepart(std::string_view caption)
{
    // Each mark cuts off itself and all that follows, so "幅（1～5）：" first loses the colon and then
    // the bracket, leaving "幅". The result is a view into the caller's text.
    for (std::string_view end : {std::string_view("："), std::string_view("（")}) {
        if (const std::size_t at = caption.find(end); at != std::string_view::npos) {
            caption = caption.substr(0, at);
        }
    }
    return caption;
}

/// A box's name as the user reads it on the page: its frame, the check box whose row it
/// stands on (or the editor row of a scale-mode box) and its own caption and label.
std::string fieldtitle(std::span<const Page> pages, const Field& wanted)
{
    std::vector<std::string_view> parts;
    for (const Page& page : pages) {
        for (const Frame& frame : page.frames) {
            std::string_view row;
            for (const Field& field : frame.fields) {
                // Remembers the latest check box of this frame, so that a field marked sameline
                // can be named after the box before it. The row is reset for each frame.
                if (field.kind == FieldKind::check) {
                    row = field.caption;
                }
                // The field is recognised by its address, so wanted must be a reference into these
                // very pages; a copy would match nothing and give an empty name.
                if (&field != &wanted) {
                    continue;
                }
                parts = {frame.caption};
                if (field.sameline) {
                    parts.push_back(row);
                }
                for (const EditorRow& editor : frame.rows) {
                    if (editor.scale == field.control) {
                        // Cuts the label at its last "名：", so "線１名：" contributes "線１", followed by
                        // "ＩＤ". A label without that mark is used whole, because substr then takes
                        // everything.
                        parts.push_back(namepart(editor.label.substr(0, editor.label.rfind("名："))));
                        parts.push_back("ＩＤ");
                    }
                }
                parts.push_back(namepart(field.caption));
                parts.push_back(namepart(field.label));
            }
        }
    }
    std::string name;
    for (std::string_view part : parts) {
        if (!part.empty()) {
            // Empty parts are left out before joining, so "枠", "" and "幅" become "枠の幅" without a
            // doubled "の".
            name += (name.empty() ? "" : "の") + std::string(part);
        }
    }
    return name;
}

void fieldtoform(const Field& field, const Setting& setting, FieldControls& controls)
{
    const std::string value = settingtotext(setting);
    const std::optional<double> number = platform::parseNumber(value);
    switch (field.kind) {
    case FieldKind::text:
    case FieldKind::number:
    case FieldKind::caption: controls.settext(field.control, value); break;
    case FieldKind::colour: controls.setcolour(field.control, static_cast<std::int32_t>(number.value_or(0))); break;
    // A check is ticked by exactly 1, whereas a flag below is ticked by any number but 0,
    // including the -1 that fieldtosetting writes.
    case FieldKind::check: controls.setchecked(field.control, number == 1.0); break;
    case FieldKind::flag: controls.setchecked(field.control, number.value_or(0) != 0); break;
    case FieldKind::option: controls.setoption(field.control, static_cast<int>(number.value_or(-1))); break;
    case FieldKind::combo: {
        const double index = number.value_or(-1) - field.offset;
        // An entry outside the list selects nothing: with offset 1 and count 4, setting 3 picks
        // entry 2, but setting 5 gives index 4 and so -1. combofound then finds no choice, and
        // saving leaves the setting alone.
        controls.setlistindex(field.control, index >= 0 && index < field.count ? static_cast<int>(index) : -1);
        break;
    }
    }
}

void fieldtosetting(const Field& field, const Setting& setting, const FieldControls& controls)
{
    switch (field.kind) {
    case FieldKind::text:
    case FieldKind::caption: settingfromtext(setting, controls.text(field.control)); break;
    case FieldKind::number:
        // A text that is no number, or too large for the setting, leaves the setting as it
        // is (the leave checks keep such texts out of the boxes).
        settingfromtext(setting, controls.text(field.control));
        break;
    case FieldKind::colour: settingfromtext(setting, std::to_string(controls.colour(field.control))); break;
    case FieldKind::check: settingfromtext(setting, controls.checked(field.control) ? "1" : "0"); break;
    case FieldKind::flag: settingfromtext(setting, controls.checked(field.control) ? "-1" : "0"); break;
    case FieldKind::option:
        // With no member selected there is nothing to write, and the setting keeps its value.
        if (std::optional<int> index = optionfound(field, controls)) {
            settingfromtext(setting, std::to_string(*index));
        }
        break;
    case FieldKind::combo:
        if (std::optional<int> value = combofound(field, controls)) {
            settingfromtext(setting, std::to_string(*value));
        }
        break;
    }
}

bool fielddiffers(const Field& field, const Setting& setting, const FieldControls& controls)
{
    const std::optional<double> stored = settingnumber(setting);
    switch (field.kind) {
    case FieldKind::text: return controls.text(field.control) != settingtotext(setting);
    // Compared as numbers, so "5" and "5.0" are no change, and neither are two texts that are both
    // no number.
    case FieldKind::number: return platform::parseNumber(controls.text(field.control)) != stored;
    case FieldKind::colour: return stored != static_cast<double>(controls.colour(field.control));
    // A stored value other than 0 or 1, or one that is no number, differs from both states of the
    // box and so counts as changed even if nobody touched it.
    case FieldKind::check: return stored != (controls.checked(field.control) ? 1.0 : 0.0);
    // Both sides are reduced to yes or no first, so a stored 1 and a stored -1 both match a ticked
    // box.
    case FieldKind::flag: return (stored.value_or(0) != 0) != controls.checked(field.control);
    case FieldKind::option: {
        const std::optional<int> index = optionfound(field, controls);
        // No selection counts as no change, in step with fieldtosetting, which would write
        // nothing.
        return index && stored != static_cast<double>(*index);
    }
    case FieldKind::combo: {
        const std::optional<int> value = combofound(field, controls);
        return value && stored != static_cast<double>(*value);
    }
    // A caption alone does not make the form count as changed, although fieldtosetting writes it
    // along with the others.
    case FieldKind::caption: return false;
    }
    return false;
}

}  // namespace

namespace {

template <typename Wanted>
std::optional<Setting> groupsetting(std::string_view key, Wanted wanted)
{
    // The group is tested along with the key, so an equal key in an unwanted group is passed over.
    // Among the wanted rows the first in table order wins.
    for (const IniSetting& row : inisettingrows()) {
        if (wanted(row.group) && row.setting.key == key) {
            return row.setting;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Setting> inisetting(std::string_view key) { return groupsetting(key, mainsection); }

std::optional<Setting> minutecompositesetting(std::string_view key)
{
    return groupsetting(key, [](IniGroup group) { return group == IniGroup::MinuteComposite; });
}

void settingstoform(std::span<const Page> pages, FieldControls& controls, const SettingLookup& lookup)
{
    eachfield(pages, [&](const Field& field) {
        if (std::optional<Setting> setting = lookup(field.key)) {
            fieldtoform(field, *setting, controls);
        }
        return true;
    });
}

void formtosettings(std::span<const Page> pages, const FieldControls& controls, const SettingLookup& lookup)
{
    // Goes page by page because derive has to run after the fields of its own page are stored. It
    // therefore sees the new values of this page and earlier ones, but still the old values of
    // later pages.
    for (const Page& page : pages) {
        eachfield(std::span(&page, 1), [&](const Field& field) {
            if (std::optional<Setting> setting = lookup(field.key)) {
                fieldtosetting(field, *setting, controls);
            }
            return true;
        });
        if (page.derive != nullptr) {
            page.derive();
        }
    }
}

bool settingschanged(std::span<const Page> pages, const FieldControls& controls, const SettingLookup& lookup)
{
    bool changed = false;
    eachfield(pages, [&](const Field& field) {
        if (std::optional<Setting> setting = lookup(field.key)) {
            // Plain assignment is enough, since the walk stops at the first difference and a later
            // field cannot set the result back to false.
            changed = fielddiffers(field, *setting, controls);
        }
        return !changed;
    });
    return changed;
}

// Returns the text the box should hold after it is left: the typed text, a tidied form of it, or a
// fallback. The fallback is the current setting for ranges and stock codes, but "0" for scale
// modes and byte values.
std::string leavechecked(const Field& field, std::string_view text, const std::string& current,
                         const StockHeld& stockheld)
{
    switch (field.check) {
    case LeaveCheck::none:
    case LeaveCheck::address: return std::string(text);
    case LeaveCheck::bounds: {
        std::string kept = common::numericordefault(text, current);
        // A kept text that still does not parse counts as the lower limit, so it passes the test
        // and is returned as it stands. The current value is not tested against the limits when it
        // serves as the fallback.
        const double value = platform::parseNumber(kept).value_or(field.low);
        return value < field.low || value > field.high ? current : kept;
    }
    case LeaveCheck::positive: {
        const std::string kept = common::numericordefault(text, current);
        // The sign is dropped before the range test, and the number is written out anew: with
        // limits 1 to 200, a kept "-5" comes back as 5.
        const double value = std::fabs(platform::parseNumber(kept).value_or(0));
        return value < field.low || value > field.high ? current : platform::formatNumber(value);
    }
    case LeaveCheck::stockcode: {
        const std::optional<double> number = platform::parseNumber(text);
        const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
        // An empty stockheld function accepts no code, so the current setting stays.
        return code && stockheld && stockheld(*code) ? std::string(text) : current;
    }
    case LeaveCheck::scalemode: return scalemodeaccepted(text, field.high) ? std::string(text) : "0";
    case LeaveCheck::wholebyte: {
        const std::optional<double> number = platform::parseNumber(text);
        return number && platform::toUint8(*number) ? std::string(text) : "0";
    }
    }
    return std::string(text);
}

// Returns the message for a text that fails its field's check, or nothing when it passes. It
// changes no control; the field must lie within pages, because its title is searched for there.
std::optional<std::string> leaverefusal(std::span<const Page> pages, const Field& field, std::string_view text,
                                        const StockHeld& stockheld)
{
    const std::optional<double> number = platform::parseNumber(text);
    const auto within = [&field](double value) { return value >= field.low && value <= field.high; };
    const std::string name = fieldtitle(pages, field);
    const auto range = [&] {
        // The limits are cut to whole numbers for the message only; the test itself uses them
        // unrounded.
        return common::numberrefused(name, static_cast<int>(field.low), static_cast<int>(field.high));
    };
    switch (field.check) {
    case LeaveCheck::none:
    case LeaveCheck::address: return std::nullopt;
    case LeaveCheck::bounds:
        return number && within(*number) ? std::nullopt : std::optional(range());
    case LeaveCheck::positive:
        // Tests the size without the sign, as leavechecked does, so "-5" raises no message where 5
        // is allowed.
        return number && within(std::fabs(*number)) ? std::nullopt : std::optional(range());
    case LeaveCheck::stockcode: {
        const std::optional<std::int32_t> code = number ? platform::toInt32(*number) : std::nullopt;
        // A text that gives no 32-bit whole number gets the number message; only a real code can
        // be reported as not found, since that message prints it.
        if (!code) {
            return common::numberrefused(name);
        }
        return stockheld && stockheld(*code) ? std::nullopt
                                             : std::optional("銘柄コード：" + std::to_string(*code) + "が見つかりません。");
    }
    case LeaveCheck::scalemode:
        return scalemodeaccepted(text, field.high) ? std::nullopt : std::optional(common::numberrefused(name));
    case LeaveCheck::wholebyte:
        return number && platform::toUint8(*number) ? std::nullopt : std::optional(common::numberrefused(name, 0, 255));
    }
    return std::nullopt;
}

void leavecheckall(std::span<const Page> pages, FieldControls& controls, const SettingLookup& lookup,
                   const StockHeld& stockheld, const std::function<void(const std::string&)>& refused)
{
    eachfield(pages, [&](const Field& field) {
        if (field.check == LeaveCheck::none || field.check == LeaveCheck::address) {
            return true;
        }
        if (std::optional<Setting> setting = lookup(field.key)) {
            const std::string text = controls.text(field.control);
            // The message is worked out from the text as typed, before the box is overwritten
            // below. The refused callback must be set, as calling an empty std::function throws.
            if (const std::optional<std::string> refusal = leaverefusal(pages, field, text, stockheld)) {
                refused(*refusal);
            }
            // Runs for accepted texts too, because the positive check may rewrite them.
            controls.settext(field.control, leavechecked(field, text, settingtotext(*setting), stockheld));
        }
        return true;
    });
}

const Field* findfield(std::span<const Page> pages, std::string_view control, FieldKind kind)
{
    const Field* found = nullptr;
    eachfield(pages, [&](const Field& field) {
        // The kind is compared as well, so a field of another kind with the same control name is
        // not returned by mistake. The pointer leads into the page table and is valid only as long
        // as that is.
        if (field.control == control && field.kind == kind) {
            found = &field;
        }
        return found == nullptr;
    });
    return found;
}

int pagehelpcontext(std::span<const Page> pages, int tab, int none)
{
    // The range is tested before the cast, so a negative tab gives none instead of becoming a huge
    // index.
    return tab >= 0 && tab < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(tab)].helpcontext : none;
}

// Finds the editor row that a button belongs to, taking the first match in table order, or null
// when no row has that button. The row is still owned by the table.
const EditorRow* findeditorrow(std::span<const Page> pages, std::string_view button)
{
    for (const Page& page : pages) {
        for (const Frame& frame : page.frames) {
            for (const EditorRow& row : frame.rows) {
                if (row.button == button) {
                    return &row;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace qarn::settings
