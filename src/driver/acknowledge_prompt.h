// "Press any key to return to system": the wait after a fatal error.
#pragma once

void AcknowledgePrompt();
