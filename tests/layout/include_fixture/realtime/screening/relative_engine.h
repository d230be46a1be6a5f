#include "engine/day.h"
