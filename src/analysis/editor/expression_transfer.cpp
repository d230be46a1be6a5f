/*
 * Defines the one process-wide copy of the values that an opener and the expression editor pass
 * each other, and a function that puts them back to zero and empty. Nothing here ties a group of
 * values to its use: exprmode just records the current use, so both sides must pick the group that
 * belongs to it.
 */
#include "analysis/editor/expression_transfer.h"

namespace qarn::analysis {

std::int16_t exprmode = 0;

std::string conditionfilepath;
std::string conditiontitle;
std::string conditionfileresult;

std::int16_t dataitemslot = 0;
std::string dataitemname;
std::string dataitemformula;

std::int16_t rankitemslot = 0;
std::string rankitemname;
std::string rankitemformula;
std::string rankitemtitle;

std::int16_t originalitemslot = 0;
std::string originalitemname;
std::string originalitemformula;
std::string originalcharttitle;

std::string simconditiontitle;
std::string simconditionformula;

std::int16_t compositeitemslot = 0;
std::string compositeitemname;
std::string compositeitemformula;
std::string compositecharttitle;

std::int16_t realanalysisslot = 0;
std::string realanalysisname;
std::string realanalysisformula;
std::string realanalysistitle;

void resetexpressiontransfer()
{
    exprmode = 0;
    conditionfilepath.clear();
    conditiontitle.clear();
    conditionfileresult.clear();
    dataitemslot = rankitemslot = originalitemslot = compositeitemslot = realanalysisslot = 0;
    // The list holds pointers so that clear() reaches the globals themselves; a list of strings
    // would hold copies. A string global added above needs an entry here too.
    for (std::string* text : {&dataitemname, &dataitemformula, &rankitemname, &rankitemformula, &rankitemtitle,
                              &originalitemname, &originalitemformula, &originalcharttitle, &simconditiontitle,
                              &simconditionformula, &compositeitemname, &compositeitemformula,
                              &compositecharttitle, &realanalysisname, &realanalysisformula, &realanalysistitle}) {
        text->clear();
    }
}

}  // namespace qarn::analysis
