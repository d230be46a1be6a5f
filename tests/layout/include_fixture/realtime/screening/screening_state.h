#include "realtime/screening/engine/day.h"
