// Test controls of the simulated device-helper library (see brellixsimcontrol.h).

#include "brellixsimcontrol.h"

#include "brellixsim.h"
#include "pcisimstate.h"

namespace {

// The GCC destructor attribute runs this when the library unloads or the process exits, releasing
// the shared simulation state.
__attribute__((destructor)) void releaseState()
{
    PciSimState<BrellixSim>::release();
}

} // namespace

BrellixSim &BrellixSim::instance()
{
    return PciSimState<BrellixSim>::instance();
}

BRELLIXSIM_EXPORT int brellixsim_reset()
{
    BrellixSim &sim = BrellixSim::instance();
    // Counters and tracing are reset before the machine reloads, so even a failed load leaves an
    // uninitialised library with loaded set, which keeps Initialize from loading again.
    sim.calls.reset();
    sim.calls.traceTo(qgetenv("VYRSIM_BRELLIX_TRACE"));
    sim.initialized = false;
    sim.enumPosition = 0;
    sim.loaded = true;
    return sim.machine.loadFromEnvironment("VYRSIM_BRELLIX_MACHINE") ? 0 : -1;
}

BRELLIXSIM_EXPORT const char *vyrsim_machine_error()
{
    return BrellixSim::instance().machine.refusalText();
}

BRELLIXSIM_EXPORT int brellixsim_call_count(const char *entry)
{
    // A null entry name counts as zero calls rather than being looked up.
    return entry ? BrellixSim::instance().calls.count(entry) : 0;
}

BRELLIXSIM_EXPORT void brellixsim_fail(const char *entry, int nth)
{
    if (entry)
        BrellixSim::instance().calls.fail(entry, nth);
}
