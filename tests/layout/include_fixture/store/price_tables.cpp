#include "store/daily_loader.h"
