#include "../../high/thing.h"
