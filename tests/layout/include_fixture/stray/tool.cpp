#include "low/early.h"
