#include "realtime/recording/tick_writer.h"
#include "realtime/recording/minute_store.h"
#include "tick_files.h"
