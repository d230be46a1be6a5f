#include "realtime/recording/minute_store.h"
#include "realtime/recording/tick_writer.h"
