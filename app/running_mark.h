#pragma once

// Marks the running program for its installer and uninstaller, which neither replace nor remove a
// running calendar: a named object of the user's session that stands until the process ends. It
// never keeps a second calendar from starting.
void markRunning();
