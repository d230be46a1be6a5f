#include <vector>
#include "high/thing_form.h"
#include "not/ours.h"
