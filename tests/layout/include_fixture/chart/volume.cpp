#include "chart/frame.h"
