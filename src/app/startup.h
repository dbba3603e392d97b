#pragma once

// The tray application, from start-up to the end of the message loop; returns the exit code.
int runTrayApplication();
// Asks the running first instance to show its picker.
void signalFirstInstance();

constexpr const wchar_t* kInstanceMutex = L"Local\\Tindrel.SingleInstance";
// Creates the named single-instance mutex; false when another instance holds it,
// including one that runs elevated and whose mutex we may not open.
bool claimSingleInstance(const wchar_t* name);
