#include "platform/holds.h"
