// Stores a 20 MiB scanned image through clsDocumentImage and reads it back, on a private server
// started as the test fixture starts it.
#include "ServerTestDb.h"
#include "clsDocumentImage.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each iteration saves the same 20 MiB image under the key 777 and reads it back by that key, so
// one pass times a full write, a full read and the comparison of all bytes.
void BM_StoreAndReadImage(benchmark::State& state)
{
    twtest::ServerDb& db = twtest::ServerDb::get();
    TW_document_bus::clsDocumentImage img;
    img.ConnectionVariables(db.database(), db.source(), db.info().role, db.info().password, false);
    QByteArray image(20 << 20, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, and random bytes barely compress, so the
    // size moved stays close to 20 MiB.
    QRandomGenerator gen(3);
    for (char& c : image)
        c = char(gen.bounded(256));
    for (auto _ : state) {
        if (!img.GetData(-1))
            state.SkipWithError("no new row");
        img.setImage(image);
        img.setPageCount("40");
        if (!img.SaveData("777") || !img.GetData(777) || img.Image() != image)
            state.SkipWithError("the image did not come back");
    }
    // The factor 2 counts the image once stored and once read, 41,943,040 bytes per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * image.size() * 2);
}
BENCHMARK(BM_StoreAndReadImage)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    auto server = std::make_unique<twtest::PrivateServer>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    twtest::ServerDb::get().drop();
    return 0;
}
