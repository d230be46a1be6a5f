#pragma once
// The program's formula words, stage by stage. Each word family keeps its table in a file
// of its own and adds it to its stage in addprogramwords.

#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

class TermChain;

/// Fills a chain with every word the program knows.
void addprogramwords(TermChain& chain);

/// Stage 10's function-code words Ａｂｓ … Ｔａｎ and the bounds Ｍａｘ and Ｍｉｎ for "?":
/// one argument each; they leave the ok flag as it was.
std::span<const TermWord> functioncodewords();

}  // namespace qarn::formula
