/*
 * Keeps the single shared set of hooks, all unset at first.
 */
#include "picking/picking_hooks.h"

namespace qarn::picking {

PickingHooks& pickinghooks()
{
    static PickingHooks hooks;
    return hooks;
}

}  // namespace qarn::picking
