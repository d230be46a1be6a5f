#include "high/a/x.h"
