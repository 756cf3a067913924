#include "midi/ControlChangeSend.h"

#include <algorithm>
#include <cmath>

#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/ExclusiveText.h"
#include "midi/MidiOutDevice.h"
#include "midi/SendBuffer.h"
#include "platform/midi/Midi.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

using SData = CControlChangeMacro::SData;

// Channels in the order of the Roland part numbers: channel 10 (index 9) is part 0.
constexpr int kPartOfChannel[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15};

constexpr int kRpnMsb = 101;
constexpr int kRpnLsb = 100;
constexpr int kNrpnMsb = 99;
constexpr int kNrpnLsb = 98;
constexpr int kDataEntryMsb = 6;
constexpr int kDataEntryLsb = 38;

// A clamped number truncated toward zero, held to the int range.
int ToInt(float value) {
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

long long Clamp(long long value, long long low, long long high) {
    return value < low ? low : (value > high ? high : value);
}

void SendController(CMidiOutDevice& device, int channel, int controller, long long value, std::uint64_t due) {
    device.SendShortAt(MakeMidiShortMessage(static_cast<BYTE>(0xB0 | channel), controller, value), due);
}

// Assembles and sends the block that starts after the "@SYSEX" at data[first - 1]; *next
// becomes the index after its F7H. False when the block breaks a rule.
bool SendExclusiveBlock(const CArray<SData>& data, int first, const SMacroRenderValues& values,
                        CMidiOutDevice& device, std::uint64_t due, int* next) {
    const int count = data.GetSize();
    CSendBuffer buffer;
    // Every word gives at most one byte, the closing F7H included.
    BYTE* block = buffer.Reserve(static_cast<size_t>(count - first + 1));
    int length = 0;
    int checksumStart = -1;
    bool checksumDone = false;
    for (int index = first; index < count; ++index) {
        const SData& word = data[index];
        if (word.m_kind == kMacroWordNumber && word.m_value == 0xF7) {
            block[length++] = 0xF7;
            device.SendLongAt(block, static_cast<DWORD>(length), due);
            *next = index + 1;
            return true;
        }
        if (word.m_kind == kMacroWordChecksumBegin) {
            if (checksumStart >= 0)
                return false;
            checksumStart = length;
        } else if (word.m_kind == kMacroWordChecksumEnd) {
            if (checksumStart < 0 || checksumDone)
                return false;
            int sum = 0;
            for (int byte = checksumStart; byte < length; ++byte)
                sum += block[byte];
            block[length++] = ComputeSysExChecksum(sum);
            checksumDone = true;
        } else {
            block[length++] = static_cast<BYTE>(RenderMacroDataWord(word, values) & 0xFF);
        }
    }
    return false;
}

} // namespace

int RenderMacroDataWord(const SData& word, const SMacroRenderValues& values) {
    const long long v = values.m_value;
    const long long g = values.m_gate;
    const int ch = values.m_channel & 0x0F;
    switch (word.m_kind) {
    case kMacroWordNumber:
        return word.m_value;
    case kMacroWordVL:
        return static_cast<int>(v & 0x7F);
    case kMacroWordVH:
        return static_cast<int>((v >> 7) & 0x7F);
    case kMacroWordGL:
        return static_cast<int>(g & 0x7F);
    case kMacroWordGH:
        return static_cast<int>((g >> 7) & 0x7F);
    case kMacroWordCH:
        return ch;
    case kMacroWord1CH:
        return ch + 0x10;
    case kMacroWord2CH:
        return ch + 0x20;
    case kMacroWord3CH:
        return ch + 0x30;
    case kMacroWordPCH:
        return values.m_port >= 0 && values.m_port <= 3 ? ch + 16 * values.m_port : 0;
    case kMacroWord1RCH:
        return kPartOfChannel[ch] + 0x10;
    case kMacroWord2RCH:
        return kPartOfChannel[ch] + 0x20;
    case kMacroWord4RCH:
        return kPartOfChannel[ch] + 0x40;
    case kMacroWordVF1:
        return static_cast<int>(v & 0x0F);
    case kMacroWordVF2:
        return static_cast<int>((v >> 4) & 0x0F);
    case kMacroWordVF3:
        return static_cast<int>((v >> 8) & 0x0F);
    case kMacroWordVF4:
        return static_cast<int>((v >> 12) & 0x0F);
    case kMacroWordRSCTRT1:
        return static_cast<int>((2 * Clamp(g, 21, 108) - 26) & 0x7F);
    case kMacroWordRSCTRT1P:
        return static_cast<int>((2 * Clamp(g, 21, 108) - 25) & 0x7F);
    case kMacroWordRSCTRT2:
        return (ch & 3) * 32 + 0x10 + (g >= 77 ? 1 : 0);
    case kMacroWordRSCTRT3:
    case kMacroWordRSCTPT3:
        return (ch >> 2) + 0x11;
    case kMacroWordRSCTPT1:
        return static_cast<int>(2 * Clamp(g, 1, 4) + 30);
    case kMacroWordRSCTPT1P:
        return static_cast<int>(2 * Clamp(g, 1, 4) + 31);
    case kMacroWordRSCTPT2:
        return (ch & 3) * 32;
    case kMacroWordVPGL:
        return static_cast<int>((v + g) & 0x7F);
    case kMacroWordVPGH:
        return static_cast<int>(((v + g) >> 7) & 0x7F);
    default:
        return 0;
    }
}

bool SendControlChangeMacro(const CControlChangeMacro& macro, const SMacroRenderValues& values,
                            CMidiOutDevice& device, std::uint64_t due) {
    const CArray<SData>& data = macro.m_data;
    const int count = data.GetSize();
    const int channel = values.m_channel & 0x0F;
    auto argument = [&](int index) { return RenderMacroDataWord(data[index], values); };
    int index = 0;
    while (index < count) {
        const int arguments = count - index - 1;
        switch (data[index].m_kind) {
        case kMacroWordPB:
            if (arguments < 2)
                return false;
            device.SendShortAt(MakeMidiShortMessage(static_cast<BYTE>(0xE0 | channel), argument(index + 2),
                                                    argument(index + 1)),
                               due);
            index += 3;
            break;
        case kMacroWordCP:
            if (arguments < 1)
                return false;
            device.SendShortAt(
                MakeMidiShortMessage(static_cast<BYTE>(0xD0 | channel), argument(index + 1), 0), due);
            index += 2;
            break;
        case kMacroWordPKP:
            if (arguments < 2)
                return false;
            device.SendShortAt(MakeMidiShortMessage(static_cast<BYTE>(0xA0 | channel), argument(index + 1),
                                                    argument(index + 2)),
                               due);
            index += 3;
            break;
        case kMacroWordCC:
            if (arguments < 2)
                return false;
            device.SendShortAt(MakeMidiShortMessage(static_cast<BYTE>(0xB0 | channel), argument(index + 1),
                                                    argument(index + 2)),
                               due);
            index += 3;
            break;
        case kMacroWordRPN:
        case kMacroWordNRPN: {
            if (arguments < 4)
                return false;
            const bool registered = data[index].m_kind == kMacroWordRPN;
            SendController(device, channel, registered ? kRpnMsb : kNrpnMsb, argument(index + 1), due);
            SendController(device, channel, registered ? kRpnLsb : kNrpnLsb, argument(index + 2), due);
            if (data[index + 3].m_kind != kMacroWordNone)
                SendController(device, channel, kDataEntryMsb, argument(index + 3), due);
            if (data[index + 4].m_kind != kMacroWordNone)
                SendController(device, channel, kDataEntryLsb, argument(index + 4), due);
            index += 5;
            break;
        }
        case kMacroWordSysEx:
            if (!SendExclusiveBlock(data, index + 1, values, device, due, &index))
                return false;
            break;
        default:
            // The syntax check of the definition puts a command at every command position.
            ++index;
            break;
        }
    }
    return true;
}

int CEventControlChange::SendNumber(const CValueOrFormula& field, std::atomic<float>& evaluated,
                                    const CControlChangeMacro::SParam& param) {
    if (!param.m_defined)
        return CurrentNumber(field, evaluated);
    const float low = static_cast<float>(param.m_min);
    const float high = static_cast<float>(std::max(param.m_min, param.m_max));
    if (const CCindelParamFormula* formula = field.GetFormula()) {
        float result = 0.0f;
        if (!formula->Evaluate(&result))
            result = 0.0f;
        ClampFloat(&result, low, high);
        evaluated.store(result, std::memory_order_relaxed);
        return ToInt(result);
    }
    // A plain stored number is sent as it stands: its template words cut it to their bits.
    return ToInt(field.GetValue());
}

int CEventControlChange::RenderDataWord(const CControlChangeMacro& macro,
                                        const CControlChangeMacro::SData& word, BYTE channel,
                                        const SPerformContext& context) const {
    SMacroRenderValues values;
    values.m_value = static_cast<long long>(GetValue()) + macro.m_value.m_offset;
    values.m_gate = static_cast<long long>(GetGate()) + macro.m_gate.m_offset;
    values.m_channel = channel & 0x0F;
    const CCindelData* song = context.song ? context.song : CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(context.trackIndex) : nullptr;
    values.m_port = track ? std::clamp(track->GetPort(), 0, 15) : 0;
    return RenderMacroDataWord(word, values);
}

void CEventControlChange::Perform(const SPerformContext& context) {
    CMidiOutDevice* device = context.device;
    if (!device)
        return;
    const CCindelData* song = context.song ? context.song : CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(context.trackIndex) : nullptr;
    const int port = track ? std::clamp(track->GetPort(), 0, 15) : 0;
    ICindelHost* host = CCindelAccessor::GetHost();
    const CModule* module = host ? host->GetPortModule(port) : nullptr;
    const CControlChangeMacro* macro = module ? module->GetMacro(m_id) : nullptr;
    const int channel = context.channel & 0x0F;
    if (!macro) {
        // A plain controller sends the low 7 bits of its value.
        if (m_id <= kMaxPlainId)
            device->SendShortAt(MakeMidiShortMessage(static_cast<BYTE>(0xB0 | channel), m_id, GetValue()),
                                context.due);
        return;
    }
    SMacroRenderValues values;
    values.m_value = static_cast<long long>(SendNumber(*m_value, m_evaluatedValue, macro->m_value)) +
                     macro->m_value.m_offset;
    values.m_gate =
        static_cast<long long>(SendNumber(*m_gate, m_evaluatedGate, macro->m_gate)) + macro->m_gate.m_offset;
    values.m_channel = channel;
    values.m_port = port;
    SendControlChangeMacro(*macro, values, *device, context.due);
}
