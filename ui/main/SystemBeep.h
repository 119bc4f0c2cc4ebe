#pragma once
// The default system beep. Every beep of the program goes through here, so a test can
// count what the user would have heard.

void systemBeep();

// How many beeps have sounded since the program started.
int systemBeepCount();
