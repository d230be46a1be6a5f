#include "realtime/board/board.h"
