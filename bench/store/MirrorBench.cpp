// How fast a mirrored store takes in another machine's edits: a store on disk holding N lenses reads the journal
// another machine's mirror wrote of one edit to each of them, as a user's data arrives through the synced folder.

#include "bench/BenchHome.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The synced folder of the run's home, which every machine of the crew shares.
std::filesystem::path syncedFolder(const BenchHome& home)
{
    auto synced = home.path() / "Synced";
    std::filesystem::create_directories(synced);
    return synced;
}

store::Model lensModel()
{
    using store::AttributeType;
    store::Model model("BenchLenses");
    model.addEntity("Lens")
        .addAttribute("series", AttributeType::text, store::Optionality::required, "")
        .addAttribute("mm", AttributeType::double64, store::Optionality::required, 0.0)
        .addAttribute("squeeze", AttributeType::double64, store::Optionality::required, 1.0)
        .addAttribute("checked", AttributeType::boolean, store::Optionality::required, false)
        .addAttribute("order", AttributeType::integer64, store::Optionality::required, 0);
    return model;
}

// One machine of the crew: its own store file, mirrored through the synced folder under its own name.
std::shared_ptr<store::Container> openMachine(const BenchHome& home, const std::string& name)
{
    store::ScopedCloudEnvironment environment(
        std::make_shared<store::FolderCloudEnvironment>(syncedFolder(home), name));
    store::ContainerOptions options;
    options.mirroring = store::CloudMirroring { "bench.Lenses", store::CloudDatabaseScope::privateScope, {}, {} };
    auto opened = store::Container::open(lensModel(), home.path() / (name + ".sqlite"), options);
    return opened.isError() ? nullptr : opened.value();
}

// Copies a store's file (and what the database keeps beside it) under another name.
void copyStore(const std::filesystem::path& from, const std::filesystem::path& to)
{
    for (const char* ending : { "", "-wal", "-shm" }) {
        std::filesystem::path source = from.string() + ending, target = to.string() + ending;
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        if (std::filesystem::exists(source))
            std::filesystem::copy_file(source, target);
    }
}

/// N lenses, of twelve series, each a millimetre longer than the one before.
void insertLenses(store::Context& context, int count)
{
    for (int i = 0; i < count; ++i) {
        auto lens = context.insertObject("Lens").value();
        lens->setValue("series", "Series " + std::to_string(i % 12));
        lens->setValue("mm", 18.0 + i);
        lens->setValue("order", i);
    }
}

void importEditsOfAnotherMachine(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    BenchHome home;
    const auto records = syncedFolder(home) / "bench.Lenses" / "Records";
    const auto kept = home.path() / "kept";
    std::filesystem::create_directories(kept);
    {
        // The editor makes the lenses and edits each once; the reader takes all that in. Then the editor edits each
        // again: its journal, so grown (not yet written anew), is what the reader reads at each turn, from its store
        // and the folder as they were before, once it has looked at the folder as it was then.
        auto editor = openMachine(home, "editor");
        auto reader = openMachine(home, "reader");
        if (!editor || !reader) {
            state.SkipWithError("the stores cannot be opened");
            return;
        }
        auto& context = *editor->viewContext();
        insertLenses(context, count);
        bool shared = !context.save().isError();
        auto lenses = context.fetch(store::FetchRequest("Lens")).value();
        for (auto& lens : lenses)
            lens->setValue("checked", true);
        shared = shared && !context.save().isError() && reader->importMirroredChanges();
        reader.reset();
        std::filesystem::copy(records, kept / "Records", std::filesystem::copy_options::recursive);
        copyStore(home.path() / "reader.sqlite", kept / "reader.sqlite");
        for (auto& lens : lenses)
            lens->setValue("mm", lens->real("mm") + 0.5);
        shared = shared && !context.save().isError();
        if (!shared) {
            state.SkipWithError("the lenses do not reach the other machine");
            return;
        }
        editor.reset();
        std::filesystem::copy_file(records / "editor.journal", kept / "editor.journal");
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(records);
        std::filesystem::copy(kept / "Records", records, std::filesystem::copy_options::recursive);
        copyStore(kept / "reader.sqlite", home.path() / "reader.sqlite");
        auto reader = openMachine(home, "reader");
        if (reader)
            reader->importMirroredChanges();
        std::filesystem::copy_file(
            kept / "editor.journal", records / "editor.journal", std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!reader || !reader->importMirroredChanges()) {
            state.SkipWithError("the edits do not reach the other machine");
            return;
        }
        state.PauseTiming();
        reader.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(importEditsOfAnotherMachine)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// How fast a mirrored store saves edits: each turn edits one field of each of N lenses and saves, which records each
// change and appends the line that journals them.
void saveEditsJournaled(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    BenchHome home;
    auto editor = openMachine(home, "editor");
    if (!editor) {
        state.SkipWithError("the store cannot be opened");
        return;
    }
    auto& context = *editor->viewContext();
    insertLenses(context, count);
    if (context.save().isError()) {
        state.SkipWithError("the lenses cannot be saved");
        return;
    }
    auto lenses = context.fetch(store::FetchRequest("Lens")).value();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& lens : lenses)
            lens->setValue("mm", lens->real("mm") + 0.5);
        state.ResumeTiming();
        if (context.save().isError()) {
            state.SkipWithError("the edits cannot be saved");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(saveEditsJournaled)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
