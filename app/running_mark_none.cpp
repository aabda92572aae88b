/*
 * Fulfils main's call to mark the process by doing nothing.
 */
#include "running_mark.h"

void markRunning() {}
