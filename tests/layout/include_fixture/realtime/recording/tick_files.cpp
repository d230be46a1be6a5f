#include "realtime/recording/tick_files.h"
