// Read of every built-in description against a memcpy of the same bytes.
// The goal: reading takes at most twice as long as copying; the ratio is
// reported as the counter "x_memcpy". Without the generated window table
// (WORDHOARD_DESCRIPTIONS_BIN) the hand-built samples stand in, with
// worksheet-sized pictures.
#include "codec_samples.h"

#include "designs/description.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

struct Corpus {
    std::vector<desc::Bytes> descriptions;
    std::size_t bytes = 0;
    std::string source;
};

// Loaded once, from the generated table when its file opens, otherwise from the hand-built
// samples.
const Corpus& corpus()
{
    static const Corpus c = [] {
        Corpus c;
        std::ifstream in(WORDHOARD_DESCRIPTIONS_BIN, std::ios::binary);
        if (in) {
            const desc::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            c.descriptions = desc::readTable(file).descriptions;
            c.source = WORDHOARD_DESCRIPTIONS_BIN;
        } else {
            // Four kitchen-sink samples at these picture sizes, then a minimal one.
            for (auto [w, h] : {std::pair{712, 497}, {700, 500}, {560, 420}, {209, 35}})
                c.descriptions.push_back(desc::write(codec_samples::kitchenSink(w, h)));
            c.descriptions.push_back(desc::write(codec_samples::minimal()));
            c.source = "hand-built samples";
        }
        // The total size sets the bytes per iteration for both benchmarks.
        for (const desc::Bytes& d : c.descriptions)
            c.bytes += d.size();
        std::cerr << "bench_read: " << c.descriptions.size() << " descriptions, " << c.bytes << " bytes, from "
                  << c.source << "\n";
        return c;
    }();
    return c;
}

// The buffers must already have each description's size, as buffersFor gives them. DoNotOptimize
// and ClobberMemory keep the copies from being optimised away.
void copyAll(const Corpus& c, std::vector<desc::Bytes>& into)
{
    for (std::size_t i = 0; i < c.descriptions.size(); ++i) {
        std::memcpy(into[i].data(), c.descriptions[i].data(), c.descriptions[i].size());
        benchmark::DoNotOptimize(into[i].data());
        benchmark::ClobberMemory();
    }
}

std::vector<desc::Bytes> buffersFor(const Corpus& c)
{
    std::vector<desc::Bytes> buffers;
    for (const desc::Bytes& d : c.descriptions)
        buffers.emplace_back(d.size(), 0);
    return buffers;
}

void BM_ReadEveryDescription(benchmark::State& state)
{
    const Corpus& c = corpus();
    using Clock = std::chrono::steady_clock;
    // The read time covers the whole benchmark loop; it is timed by hand so it can be set against
    // the copy.
    const auto readStart = Clock::now();
    for (auto _ : state) {
        for (const desc::Bytes& d : c.descriptions) {
            desc::Description tree = desc::read(d);
            benchmark::DoNotOptimize(tree);
        }
    }
    const auto readTime = Clock::now() - readStart;

    // The same number of rounds of a plain copy, for the ratio.
    std::vector<desc::Bytes> buffers = buffersFor(c);
    // One untimed round first, so the timed copies do not pay for the first touch of the buffers.
    copyAll(c, buffers);
    const auto copyStart = Clock::now();
    // The copy runs as many rounds as the read did, so the two times compare directly.
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        copyAll(c, buffers);
    const auto copyTime = Clock::now() - copyStart;

    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    // Read time over copy time. For example, 3 ms of reading against 1.5 ms of copying gives 2.0,
    // the goal's limit. The floor of 1e-12 s keeps a zero copy time from dividing by zero.
    state.counters["x_memcpy"] = std::chrono::duration<double>(readTime).count()
        / std::max(std::chrono::duration<double>(copyTime).count(), 1e-12);
}
BENCHMARK(BM_ReadEveryDescription)->Unit(benchmark::kMillisecond);

void BM_MemcpyEveryDescription(benchmark::State& state)
{
    const Corpus& c = corpus();
    std::vector<desc::Bytes> buffers = buffersFor(c);
    for (auto _ : state)
        copyAll(c, buffers);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_MemcpyEveryDescription)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
