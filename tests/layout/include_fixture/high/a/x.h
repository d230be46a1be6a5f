#include "high/b/y.h"
