#include "store/minute_loader.h"
