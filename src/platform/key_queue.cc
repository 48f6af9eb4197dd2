#include "platform/key_queue.h"

#include <unistd.h>

bool TakeQueuedKey(KeyPress&) { return false; }

void WaitForKeyActivity() { ::usleep(10000); }
