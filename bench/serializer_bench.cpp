// Cost of a save record: encode and decode in memory, and the full trip
// through an atomic file write and a read.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/storage/serializer.h"

namespace {

using namespace engine;

// 20 lists of 100 entries, cycling through the four list kinds, the shape of a
// large progress record (fleet entries, colour lists, names).
SerialRecord makeRecord() {
    // The contents are fixed, so each benchmark works on the same record: five lists of each kind.
    SerialRecord r;
    r.className = "DadosGerais";
    for (int list = 0; list < 20; ++list) {
        SerialField f;
        f.name = "Lista" + std::to_string(list);
        switch (list % 4) {
            case 0: {
                std::vector<std::int32_t> v;
                // The list number stays below 1000, so no value repeats across lists: entry 3 of
                // list 4 is 3004.
                for (int i = 0; i < 100; ++i) v.push_back(i * 1000 + list);
                f.value = v;
                break;
            }
            case 1: {
                std::vector<float> v;
                for (int i = 0; i < 100; ++i) v.push_back(static_cast<float>(i) * 0.37f);
                f.value = v;
                break;
            }
            case 2: {
                std::vector<bool> v;
                for (int i = 0; i < 100; ++i) v.push_back(i % 3 == 0);
                f.value = v;
                break;
            }
            default: {
                // Every tenth entry is null, which is distinct from an empty string; the other 90
                // hold text ending in their index.
                std::vector<std::optional<std::string>> v;
                for (int i = 0; i < 100; ++i)
                    v.push_back(i % 10 == 0 ? std::nullopt
                                            : std::optional<std::string>("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," +
                                                                         std::to_string(i)));
                f.value = v;
            }
        }
        r.fields.push_back(std::move(f));
    }
    return r;
}

void BM_EncodeDecode(benchmark::State& state) {
    const SerialRecord record = makeRecord();
    for (auto _ : state) {
        auto bytes = encodeRecord(record);
        auto result = decodeRecord(bytes);
        benchmark::DoNotOptimize(result.record.fields.size());
    }
    // The size comes from one more encoding after the loop. Bytes count once per iteration, though
    // each is both written and read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(encodeRecord(record).size()));
}
BENCHMARK(BM_EncodeDecode);

// The two halves apart, to see which one a slow save comes from.
void BM_Encode(benchmark::State& state) {
    const SerialRecord record = makeRecord();
    for (auto _ : state) benchmark::DoNotOptimize(encodeRecord(record).size());
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    // Encoded once ahead of the loop, so only decoding is timed.
    const auto bytes = encodeRecord(makeRecord());
    for (auto _ : state) benchmark::DoNotOptimize(decodeRecord(bytes).record.fields.size());
}
BENCHMARK(BM_Decode);

void BM_WriteReadFile(benchmark::State& state) {
    const SerialRecord record = makeRecord();
    // A writable array, because mkdtemp replaces the X's in place; path must be built after that
    // call.
    char dir[] = "/tmp/tucunavi-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string path = std::string(dir) + "/Progresso.save";
    for (auto _ : state) {
        if (!writeRecordFile(path, record)) {
            // Leaves the loop rather than the function, so the file and folder are still removed
            // below.
            state.SkipWithError("write failed");
            break;
        }
        // The name matches the className set in makeRecord. The read is timed together with the
        // write before it.
        auto result = readRecordFile(path, "DadosGerais");
        benchmark::DoNotOptimize(result.record.fields.size());
    }
    ::unlink(path.c_str());
    ::rmdir(dir);
}
BENCHMARK(BM_WriteReadFile);

}  // namespace
