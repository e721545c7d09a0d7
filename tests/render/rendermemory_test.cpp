// The memory a render takes, measured on paver-render itself in a child
// process, against the estimate that the request's check makes of it.

#include "paver-render/arguments.h"
#include "render/rendermemory.h"
#include "tests/render/childprocess.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TMemoryCase {
    std::string Name;
    // The options, files named in the test's folder as {dir}/NAME.
    std::vector<std::string> Args;
};

std::ostream &operator<<(std::ostream &Stream, const TMemoryCase &Case)
{
    return Stream << Case.Name;
}

std::vector<std::string> InFolder(const std::vector<std::string> &Args, const TTempDir &Dir)
{
    std::vector<std::string> Placed;
    for (const std::string &Arg : Args)
        Placed.push_back(Arg.starts_with("{dir}/") ? Dir / Arg.substr(6) : Arg);
    return Placed;
}

// The estimate of the request that paver-render reads Args as, on a machine
// of ample memory.
std::uint64_t EstimateOf(const std::vector<std::string> &Args)
{
    const std::vector<std::string_view> Views(Args.begin(), Args.end());
    const TParsedArguments Parsed = ParseArguments(Views, {4, std::numeric_limits<std::uint64_t>::max()});
    if (!std::holds_alternative<TRenderRequest>(Parsed))
        throw std::runtime_error("the request is refused");
    return RenderMemoryNeed(std::get<TRenderRequest>(Parsed)).Total();
}

// The peak resident memory of a run of paver-render with Args.
std::optional<std::uint64_t> PeakOf(const std::vector<std::string> &Args)
{
    TRenderProcess Process(Args, {.PeakMemory = true});
    const TRunResult Run = Process.Wait();
    if (Run.ExitCode != 0)
        throw std::runtime_error("paver-render failed: " + Run.Err);
    return Process.PeakMemoryBytes();
}

// Each at a size where the estimate outweighs the program's own memory,
// yet renders in a fraction of a second: every map alone, the material and
// all together, wide and tall, on one thread and on four (the thread count
// last).
const std::vector<TMemoryCase> MemoryCases{
    {"AlbedoWide", {"--tiles", "512x1", "--tile-size", "64", "-o", "{dir}/a.png", "-j", "4"}},
    {"HeightWide", {"--tiles", "1024x1", "--tile-size", "32", "--height", "{dir}/h.png", "-j", "1"}},
    {"NormalWide", {"--tiles", "1024x1", "--tile-size", "32", "--normal", "{dir}/n.png", "-j", "4"}},
    {"RoughnessWide", {"--tiles", "1024x1", "--tile-size", "32", "--roughness", "{dir}/r.png", "-j", "1"}},
    {"OcclusionWide", {"--tiles", "1024x1", "--tile-size", "32", "--occlusion", "{dir}/o.png", "-j", "4"}},
    {"OrmWide", {"--tiles", "1024x1", "--tile-size", "32", "--orm", "{dir}/m.png", "-j", "1"}},
    {"OrmWideOnFourThreads", {"--tiles", "1024x1", "--tile-size", "32", "--orm", "{dir}/m.png", "-j", "4"}},
    {"MaterialWide", {"--tiles", "256x1", "--tile-size", "64", "--material", "{dir}/m.glb", "-j", "4"}},
    {"EveryMapTall", {"--tiles", "1x8", "--tile-size", "1024", "-o", "{dir}/a.png", "--height", "{dir}/h.png", "--normal",
        "{dir}/n.png", "--roughness", "{dir}/r.png", "--occlusion", "{dir}/o.png", "--orm", "{dir}/m.png", "-j", "1"}},
    {"MaterialTall", {"--tiles", "1x4", "--tile-size", "1024", "--material", "{dir}/m.gltf", "-j", "4"}},
};

class RenderMemory : public testing::TestWithParam<TMemoryCase> {};

// The memory a render takes beyond a tiny render's is never more than the
// estimate, nor far less: at least a third of it on one thread, a quarter
// on four, where the estimate counts every thread's compression buffers
// at their largest (deflate's bound for bytes that do not compress), which
// a pavement's rows never fill. So a term left out, or counted twice, shows.
TEST_P(RenderMemory, TakesNoMoreThanItsEstimateNorFarLess)
{
#if !defined(__linux__)
    GTEST_SKIP() << "the peak memory of a process is read from Linux's /proc";
#elif defined(PAVER_SANITIZED)
    GTEST_SKIP() << "the sanitizers' shadow memory is not the render's, and LeakSanitizer cannot run traced";
#else
    // What the program takes whatever it renders: its code, its libraries
    // and their tables.
    static const std::optional<std::uint64_t> Fixed = PeakOf({"--tiles", "1x1", "--tile-size", "1", "-o", "-", "-j", "1"});
    if (!Fixed)
        GTEST_SKIP() << "this system does not let a test trace its child";
    const TTempDir Dir;
    const std::vector<std::string> Args = InFolder(GetParam().Args, Dir);
    const std::uint64_t Estimate = EstimateOf(Args);
    const std::optional<std::uint64_t> Peak = PeakOf(Args);
    ASSERT_TRUE(Peak);
    const auto Taken = static_cast<std::int64_t>(*Peak) - static_cast<std::int64_t>(*Fixed);
    const bool OneThread = Args.back() == "1";
    const auto Least = static_cast<std::int64_t>(OneThread ? Estimate / 3 : Estimate / 4);
    EXPECT_LE(Taken, static_cast<std::int64_t>(Estimate)) << "fixed " << *Fixed << " B, estimate " << Estimate << " B";
    EXPECT_GE(Taken, Least) << "fixed " << *Fixed << " B, estimate " << Estimate << " B";
#endif
}

INSTANTIATE_TEST_SUITE_P(Renders, RenderMemory, testing::ValuesIn(MemoryCases),
    [](const testing::TestParamInfo<TMemoryCase> &Info) { return Info.param.Name; });

} // namespace
