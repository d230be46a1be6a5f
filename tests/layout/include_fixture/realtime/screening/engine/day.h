#include "realtime/screening/screening_state.h"
