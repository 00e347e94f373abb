// The mission and aircraft catalogues read from bytes the player's disk hands back: a file cut
// short by a crash, edited by hand, or plain garbage. Each input goes through both readers the
// game uses: the in-memory parse, and the start-up read of the file itself with its recovery.
// Whatever the bytes, the game must come back with a whole catalogue on disk, and a damaged
// file must be kept aside byte for byte rather than lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"

namespace fs = std::filesystem;
using contrail::AircraftContainer;
using contrail::MissionContainer;
using engine::AtomicFile;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "catalogue: %s\n", what);
    std::abort();
}

// One data folder for the whole run, on a memory file system where there is one: every input
// writes, syncs and renames files, and a disk would make that the whole cost of the run.
const std::string& DataDir() {
    static const std::string dir = [] {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string tmpl = base + "/contrail-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) Fail("no temporary folder");
        engine::Application::SetPersistentDataPath(tmpl);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(engine::Application::persistentDataPath(), ec);
        });
        return tmpl;
    }();
    return dir;
}

void ClearDataDir() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(DataDir(), ec)) fs::remove_all(e.path(), ec);
}

// The moved-aside copy of `name` (a sibling "<name>.corrupt-<date>"), if there is one.
std::string KeptCopy(const std::string& name) {
    for (const auto& e : fs::directory_iterator(DataDir())) {
        const std::string f = e.path().filename().string();
        if (f.rfind(name + ".corrupt-", 0) == 0) return AtomicFile::ReadFile(e.path().string()).value_or("");
    }
    return {};
}

template <class Container>
void InMemory(std::string_view text) {
    auto any = Container::Parse(text, 0);
    Container standalone;  // parsing needs no scene
    if (standalone.deserialiseMissionsDataFormString(std::string(text)) != any.has_value())
        Fail("the two parse entry points disagree");
    if (!any) return;
    // What we write from the records reads back as the same records.
    auto again = Container::Parse(Container::Serialise(*any), 0);
    if (!again || *again != *any) Fail("records do not survive a write and a read");
}

void MissionFile(std::string_view text) {
    ClearDataDir();
    const std::string name = "savedData.txt";
    const std::string path = DataDir() + "/" + name;
    if (!AtomicFile::WriteAtomic(path, text, false)) Fail("cannot write the input");
    // Every other input finds the last good backup beside it, as after any earlier save.
    const bool withBackup = text.size() % 2 == 1;
    const auto backup = MissionContainer::DefaultCatalogue();
    if (withBackup && !AtomicFile::WriteAtomic(path + ".bak", MissionContainer::Serialise(backup), false))
        Fail("cannot write the backup");
    const auto whole = MissionContainer::Parse(text);

    MissionContainer missions;
    const auto list = missions.getmissionObjectDatafromJSON();
    if (list.size() < MissionContainer::kRecordCount) Fail("missions: fewer records than missions");
    const auto onDisk = MissionContainer::Parse(AtomicFile::ReadFile(path).value_or(""));
    if (!onDisk || *onDisk != list) Fail("missions: the file does not hold what was read");
    if (whole) {
        if (*whole != list) Fail("missions: a whole file read as something else");
    } else {
        if (KeptCopy(name) != text) Fail("missions: a damaged file was not kept aside as it was");
        if (withBackup && list != backup) Fail("missions: the backup was not what came back");
    }
}

void AircraftFile(std::string_view text) {
    ClearDataDir();
    const std::string name = "AircraftsavedData.txt";
    const std::string path = DataDir() + "/" + name;
    if (!AtomicFile::WriteAtomic(path, text, false)) Fail("cannot write the input");
    AircraftContainer garage;
    const size_t needed = static_cast<size_t>(garage.m_NumberOfAircrafts);
    const auto whole = AircraftContainer::Parse(text, needed);

    const auto list = garage.getairplaneObjectDatafromJSON();
    if (list.size() < needed) Fail("aircraft: fewer records than aircraft");
    const auto onDisk = AircraftContainer::Parse(AtomicFile::ReadFile(path).value_or(""), needed);
    if (!onDisk || *onDisk != list) Fail("aircraft: the file does not hold what was read");
    if (whole) {
        if (*whole != list) Fail("aircraft: a whole file read as something else");
    } else if (KeptCopy(name) != text) {
        Fail("aircraft: a damaged file was not kept aside as it was");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)DataDir();
    InMemory<MissionContainer>(text);
    InMemory<AircraftContainer>(text);
    MissionFile(text);
    AircraftFile(text);
    return 0;
}
