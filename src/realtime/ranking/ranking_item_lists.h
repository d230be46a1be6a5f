#pragma once
// The ranking's named item lists: qarn.rsl in the settings folder, 66-byte records without
// the ranking fields (see realtime/item_lists.h).

#include <filesystem>
#include <string>

#include "realtime/ranking/ranking_rows.h"
#include "realtime/screening/engine/item_lists.h"

namespace qarn::realtime {

static_assert(rankingitemcount == itemlistitemcount);

constexpr std::size_t rankitemlistrecordlength = rankingitemlists.recordlength;
constexpr std::size_t rankitemlistnamebytes = itemlistnamebytes;

using rankitemlist = itemlist;
using rankitemlistheader = itemlistheader;

class rankitemlistfile : public itemlistfile {
public:
    explicit rankitemlistfile(std::filesystem::path path) : itemlistfile(std::move(path), rankingitemlists) {}
};

inline std::string rankitemlistshownname(const rankitemlist& list) { return itemlistshownname(list); }

}  // namespace qarn::realtime
