/*
 * Keeps the single shared MenuSource, created empty on first use.
 */
#include "picking/menu_source.h"

namespace qarn::picking {

MenuSource& menusource()
{
    static MenuSource source;
    return source;
}

}  // namespace qarn::picking
