#pragma once

namespace VyrTest {

// One Qt Test of a batch executable: several tests compiled in one source file and linked into
// one program, which runs the test named like the link it was started through
// (tests/bin/tst_<unit> -> the batch). The generated source of the batch registers each test's
// main() here; the batch's own main() (vyrtestbatch.cpp) picks one by argv[0].
class BatchTest
{
public:
    using Main = int (*)(int argc, char *argv[]);

    BatchTest(const char *name, Main main);
};

} // namespace VyrTest
