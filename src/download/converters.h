#pragma once
// Converters of the foreign input layouts into the system's own price file: each reads the
// file at importfilepath, writes the same day as appfolder + "qarndata.txt" and points
// importfilepath at it. A file in the wrong layout shows "株価フォーマットが違います。" and
// fails the run naming the line, with no qarndata.txt written.

#include <string>

namespace qarn::download {

void kc20convert();
void kyasconvert();
void daiwaconvert();
void kabukajouhouconvert();
void kabugettyconvert();
void mujinzouconvert();

/// The converter of a layout name of the input-layout list; none for the system's own
/// layout ("Zuvodezu形式", "Ｙａｈｏｏ形式") and unknown names.
void (*converterof(const std::string& layout))();

}  // namespace qarn::download
