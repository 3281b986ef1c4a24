// A service of the engine that nobody registered is a wiring mistake: it stops debug and
// sanitizer builds with one line naming the type; release writes the line once per type and
// abandons the caller (the frame loop catches it and goes on).

#include "support/EngineFixture.h"

#include <stdexcept>

namespace {

struct UnregisteredService {};

class AsksForIt : public engine::Behaviour {
public:
    int Frames = 0;
    void OnFrame() override
    {
        GetEngine().Service<UnregisteredService>();
        ++Frames; // never reached
    }
};

#ifndef NDEBUG
TEST(EngineWiringFaults, AMissingServiceStopsTheProgramWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            testsupport::HeadlessEngine host;
            host.Engine.Service<UnregisteredService>();
        },
        "engine service .*UnregisteredService is not registered");
}
#else
TEST(EngineWiringFaults, AMissingServiceIsOneLineAndTheFrameGoesOn)
{
    testsupport::HeadlessEngine host;
    AsksForIt& asker = host.CreateWith<AsksForIt>("Asker");
    host.Step(3);
    EXPECT_EQ(asker.Frames, 0);
    size_t lines = 0;
    for (const auto& line : host.Log.Lines())
        lines += line.Text.find("engine service") != std::string::npos && line.Text.find("UnregisteredService") != std::string::npos &&
                 line.Text.find("is not registered") != std::string::npos && line.Text.find("threw") == std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_THROW(host.Engine.Service<UnregisteredService>(), std::logic_error);
}
#endif

} // namespace
