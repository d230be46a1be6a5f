#include "store/price_tables.h"
