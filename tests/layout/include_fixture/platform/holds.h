#include "platform/notices.h"
