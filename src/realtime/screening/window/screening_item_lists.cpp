/*
 * Keeps the named item lists, the current choice in the settings and the window's ranking fields
 * in step. One file object is held between calls; choosing a list copies it into the settings and
 * window, and registering gathers those values back into a list. The screening window must run the
 * load before the other list actions, since they work on the lists held. Changing what is
 * displayed refills the item texts, reloads the shown day's hits and then redraws.
 */
#include "realtime/screening/window/screening_item_lists.h"

#include <optional>

#include "platform/encoding.h"
#include "platform/numbers.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

std::optional<itemlistfile> held;

// Builds the object at first use and again when the path changes. Rebuilding destroys the former
// object, so references taken from it must not be kept across calls.
itemlistfile& heldfile()
{
    const std::filesystem::path path = itemlistpath(screeningitemlists);
    if (!held || held->path() != path) {
        held.emplace(path, screeningitemlists);
    }
    return *held;
}

// Reports a failure and passes the outcome on. Loading ignores the outcome and goes on with the
// lists held, while adding, changing and removing stop there.
bool told(const platform::WriteResult& result, platform::Notifier& notify)
{
    if (!result) {
        notify.message(platform::programtitle, itemlistfailure(screeningitemlists, result.reason()),
                       platform::MessageIcon::Warning);
    }
    return result.ok();
}

/// The settings' current items as a list of that name, with the window's ranking choices.
itemlist currentitems(const std::string& name)
{
    const auto& chosen = settings::realtimesettings.RealScreening;
    itemlist list;
    // Slot 0 of RealScreening is the ranking item; slots 1 to 7 are the display items, which a
    // list stores separately.
    list.key = chosen[0];
    std::copy(chosen.begin() + 1, chosen.end(), list.items.begin());
    list.name = name;
    list.order = screeningwindow.rankingorder == 0 ? 0 : 1;
    const auto ranks = platform::parseNumber(screeningwindow.ranklimittext);
    // A limit that is no number or exceeds 16 bits is stored as 0, the value a list without a rank
    // limit has.
    list.ranks = ranks ? platform::toInt16(*ranks).value_or(0) : 0;
    return list;
}

/// The one list of a new file: the settings' items, ascending, without a rank limit.
itemlist seedlist()
{
    itemlist list = currentitems(settings::realtimesettings.RealScreeningSelectList);
    list.order = 0;
    list.ranks = 0;
    return list;
}

/// The name as the file holds it, padded with blanks to its 50 bytes.
std::string paddedname(const std::string& name)
{
    // The width is counted in CP932 bytes, not UTF-8: a name of two kanji takes 4 bytes and gets
    // 46 blanks. A name of 50 bytes or more comes back uncut.
    const std::size_t bytes = platform::cp932FromUtf8Replacing(name).size();
    return bytes < itemlistnamebytes ? name + std::string(itemlistnamebytes - bytes, ' ') : name;
}

// Needs a valid index, as there is no check here; the callers settle that first. It changes state
// but redraws nothing.
void listapply(int p)
{
    const itemlist& list = heldfile().lists()[static_cast<std::size_t>(p)];
    auto& chosen = settings::realtimesettings;
    chosen.RealScreening[0] = list.key;
    std::copy(list.items.begin(), list.items.end(), chosen.RealScreening.begin() + 1);
    chosen.RealScreeningSelectList = paddedname(list.name);
    chosen.RealScreeningSelectListNo = static_cast<std::int16_t>(p);
    screeningwindow.rankingorder = list.order == 0 ? 0 : 1;
    screeningwindow.ranklimittext = std::to_string(list.ranks);
}

/// The list the file names when it holds a chosen one, else the first.
void currentapply()
{
    itemlistfile& file = heldfile();
    if (file.lists().empty()) {
        return;
    }
    file.show(settings::realtimesettings.RealScreeningSelectListNo);
    // The index is read back from the header after show, because the number in the settings may
    // name no list.
    listapply(file.header().lastshown);
}

}  // namespace

void displayitemsfill()
{
    for (int k = 1; k <= displayitemcount; ++k) {
        const int item = settings::realtimesettings.RealScreening[static_cast<std::size_t>(k)];
        // The range check keeps a stale or negative setting from indexing outside the item table.
        // Settings slot 1 fills text 0.
        screeningwindow.displayitemtexts[static_cast<std::size_t>(k - 1)] =
            item >= 0 && item < realitemcount ? std::string(realitems[static_cast<std::size_t>(item)].name) : "";
    }
}

void rssanalysis_Combo_Click(int j, int position)
{
    // A position of -1, a combo box without a selection, is ignored.
    if (j < 0 || j > displayitemcount || position < 0) {
        return;
    }
    settings::realtimesettings.RealScreening[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(position);
    if (j == 0) {
        return;
    }
    displayitemsfill();
    dayhitsload(shownresultpath());
    showselect();
}

void screeningitemlistsload(platform::Notifier& notify)
{
    told(heldfile().load(seedlist()), notify);
    currentapply();
    displayitemsfill();
}

const std::vector<itemlist>& screeningitemlistsheld()
{
    return heldfile().lists();
}

void screeningitemlistchoose(int p, platform::Notifier& notify)
{
    // The file is read again before p is checked, so the check runs against the lists it holds
    // now.
    told(heldfile().load(seedlist()), notify);
    if (p < 0 || p >= static_cast<int>(heldfile().lists().size())) {
        return;
    }
    heldfile().show(p);
    listapply(p);
    displayitemsfill();
    dayhitsload(shownresultpath());
    showselect();
}

void screeningitemlistentry(int p, const std::string& name, platform::Notifier& notify)
{
    const bool adding = p < 0;
    const std::string question =
        adding ? itemlistaddquestion(screeningitemlists, name) : itemlistchangequestion(screeningitemlists, name);
    if (notify.ask(platform::programtitle, question, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        return;
    }
    itemlistfile& file = heldfile();
    const itemlist list = currentitems(name);
    // A failed write returns before the settings change, so they go on naming the former list.
    if (!told(adding ? file.add(list) : file.change(p, list), notify)) {
        return;
    }
    settings::realtimesettings.RealScreeningSelectList = name;
    settings::realtimesettings.RealScreeningSelectListNo = file.header().lastshown;
    // An added list is read back and applied, which also pads the name just stored. A rewritten
    // list was made from the items in force, so nothing needs applying.
    if (adding) {
        screeningitemlistsload(notify);
    }
}

void screeningitemlistdelete(int p, platform::Notifier& notify)
{
    itemlistfile& file = heldfile();
    // The last-list refusal comes first: with one list and p -1 the message is about the last
    // list, not the unregistered name.
    if (file.lists().size() <= 1 || p < 0) {
        notify.message(platform::programtitle,
                       file.lists().size() <= 1 ? itemlistlastrefusal(screeningitemlists)
                                                : itemlistunregisteredrefusal(screeningitemlists),
                       platform::MessageIcon::Information);
        return;
    }
    if (!told(file.remove(p), notify)) {
        return;
    }
    // The new current number must be stored before the reload, which picks the list to apply by
    // this setting.
    settings::realtimesettings.RealScreeningSelectListNo = file.header().lastshown;
    screeningitemlistsload(notify);
}

void screeningitemlistsclose(platform::Notifier& notify)
{
    itemlistfile& file = heldfile();
    if (file.lists().empty()) {
        return;
    }
    // The current number goes into the header first, so that the save writes it.
    file.show(settings::realtimesettings.RealScreeningSelectListNo);
    told(file.save(), notify);
}

}  // namespace qarn::realtime
