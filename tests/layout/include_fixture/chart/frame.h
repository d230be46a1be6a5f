#include "chart/period.h"
