#include "driver/acknowledge_prompt.h"

void AcknowledgePrompt() {}
