// Loads any bytes as a song file, and reads them once more as a bare chunk stream, so that the
// readers behind the compressed container are reached by mutations too. Neither may crash, hang
// or grow without bound; a song that loads must answer its time questions and save again.

#include <cstddef>
#include <cstdint>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

namespace {

void Exercise(CCindelData& song) {
    const int end = song.GetEndTick();
    int measure = 0, beat = 0, tick = 0;
    song.TickToMeasureBeatTick(end, &measure, &beat, &tick);
    song.MeasureToTick(measure + 1);
    const double seconds = song.TickToSeconds(0, end);
    song.SecondsToTick(seconds);
    song.GetTempoAt(end, true);
    song.SetPendingUpdates(kUpdateAll);
    song.RebuildDerivedLists();
    CMemFile memory;
    CString error;
    song.Save(memory, &error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CMessageRecorder* messages = new CMessageRecorder;
    {
        CMemFile file(data, static_cast<UINT>(size));
        CCindelData song;
        CString error;
        if (song.Load(file, &error))
            Exercise(song);
    }
    {
        CMemFile file(data, static_cast<UINT>(size));
        CChunkFile chunks;
        chunks.Attach(&file, false);
        CCindelData song;
        bool read = false;
        try {
            song.ReadChunks(chunks, static_cast<DWORD>(size));
            read = true;
        } catch (const CException&) {
        }
        if (read) {
            song.OnEndRead();
            Exercise(song);
        }
    }
    messages->Clear();
    return 0;
}
