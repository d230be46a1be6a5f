#include <high/thing.h>
