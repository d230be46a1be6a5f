#include "chart/readouts/scale.h"
