#define MINIAUDIO_IMPLEMENTATION
#include "platform/miniaudio/library.h"
