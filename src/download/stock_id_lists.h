#pragma once
// The two lists of every stock in data-slot (stock ID) order in the patrol folder.

#include "platform/files.h"

namespace qarn::download {

/// Writes appfolder + "patrol/銘柄ＩＤ順全銘柄（削除銘柄を含む）.txt" with every stock of the
/// master and "patrol/銘柄ＩＤ順全銘柄（削除銘柄を除く）.txt" with those not deleted: a heading
/// line, then "code,data slot,"short name"" per stock by data slot, ascending (the one heap
/// sort). Each file is replaced whole; a missing patrol folder or a file that cannot be
/// written is the failure returned.
platform::WriteResult stockidlistsave();

}  // namespace qarn::download
