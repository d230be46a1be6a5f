#include "legend.h"
