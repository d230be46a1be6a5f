#pragma once
// How a window opens the expression editor: it sets exprmode and the globals of that use,
// calls checktextmakeshow, and copies the globals back into its own fields whatever button
// closed the editor. Only ＯＫ writes them; キャンセル leaves what the opener set (use 0:
// what the load of the condition file set).
//
//   use 0        condition file: conditionfilepath in, conditiontitle and conditionfileresult out
//   uses 1, 4    dataitemslot, dataitemname, dataitemformula
//   use 2        rankitemslot, rankitemname, rankitemformula, rankitemtitle
//   use 3        originalitemslot, originalitemname, originalitemformula, originalcharttitle
//   use 5        simconditiontitle, simconditionformula
//   uses 6 to 9  compositeitemslot, compositeitemname, compositeitemformula, compositecharttitle
//   use 10       realanalysisslot, realanalysisname, realanalysisformula, realanalysistitle
//
// A formula handed over is one line (no CR, no LF); the editor lays it out for editing and
// flattens it again on ＯＫ.

#include <cstdint>
#include <string>

namespace qarn::analysis {

/// The editor's use, 0 to 10; it stays set after the editor has closed.
extern std::int16_t exprmode;

extern std::string conditionfilepath;
extern std::string conditiontitle;
extern std::string conditionfileresult;

extern std::int16_t dataitemslot;
extern std::string dataitemname;
extern std::string dataitemformula;

extern std::int16_t rankitemslot;
extern std::string rankitemname;
extern std::string rankitemformula;
extern std::string rankitemtitle;

extern std::int16_t originalitemslot;
extern std::string originalitemname;
extern std::string originalitemformula;
extern std::string originalcharttitle;

extern std::string simconditiontitle;
extern std::string simconditionformula;

extern std::int16_t compositeitemslot;
extern std::string compositeitemname;
extern std::string compositeitemformula;
extern std::string compositecharttitle;

extern std::int16_t realanalysisslot;
extern std::string realanalysisname;
extern std::string realanalysisformula;
extern std::string realanalysistitle;

/// Every value above as at process start (tests).
void resetexpressiontransfer();

}  // namespace qarn::analysis
