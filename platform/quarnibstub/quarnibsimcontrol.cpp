// Test controls of the simulated hardware tool library (see quarnibsimcontrol.h).

#include "quarnibsimcontrol.h"

#include "quarnibsim.h"

QUARNIBSIM_EXPORT int quarnibsim_reset()
{
    QuarnibSim &sim = QuarnibSim::instance();
    // The call counters, the last dword index and the initialized flag are cleared before the
    // reload, so a failed load still leaves them cleared.
    sim.calls.reset();
    sim.lastDwordIndex = 0;
    sim.initialized = false;
    return sim.load() ? 0 : -1;
}

QUARNIBSIM_EXPORT const char *vyrsim_machine_error()
{
    return QuarnibSim::instance().machine.refusalText();
}

QUARNIBSIM_EXPORT int quarnibsim_call_count(const char *entry)
{
    // A null entry counts as never called.
    return entry ? QuarnibSim::instance().calls.count(entry) : 0;
}

QUARNIBSIM_EXPORT void quarnibsim_fail(const char *entry, int nth)
{
    // A null entry arms no failure.
    if (entry)
        QuarnibSim::instance().calls.fail(entry, nth);
}

QUARNIBSIM_EXPORT unsigned int quarnibsim_last_dword_index()
{
    return QuarnibSim::instance().lastDwordIndex;
}
