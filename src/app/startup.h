#pragma once

// The tray application, from start-up to the end of the message loop; returns the exit code.
int runTrayApplication();
// Asks the running first instance to show its picker.
void signalFirstInstance();
