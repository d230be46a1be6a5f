#include "chart/readouts/caption.h"
