#pragma once

// Test controls of the simulated device-helper library: extra exported functions that
// tests resolve by name.

extern "C" {
// Reloads the machine (VYRSIM_BRELLIX_MACHINE, else the demo), ends the initialised
// state and clears the call counters and armed failures. 0, or -1 when the machine
// file cannot be loaded: there is no device then, and "Initialize" fails.
typedef int (*BrellixSimResetFn)();
// Why "Initialize" fails for want of a machine, as UTF-8; "" when it does not
// (vyrsim_machine_error, which the device library asks for, see common/vyrstandinrefusal.h).
typedef const char *(*BrellixSimMachineErrorFn)();
// Calls of an entry point since the last reset.
typedef int (*BrellixSimCallCountFn)(const char *entry);
// Makes the nth call from now (1 = the next) of an entry point fail; 0: every call.
typedef void (*BrellixSimFailFn)(const char *entry, int nth);
}
