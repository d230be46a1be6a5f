#include "realtime/feed/feed.h"
