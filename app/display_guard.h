#pragma once

// While it lives, Qt's messages are held back; should the platform fail to open the display (Qt
// then ends the process with abort), one line naming the display (and a missing platform plugin,
// if that was the cause) goes to stderr and the process exits with code 1 instead. Messages held
// back are passed on when it ends.
class DisplayGuard {
  public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};
