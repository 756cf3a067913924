// The check of the software synthesizer's volume when the program becomes active: its threshold,
// its three modes and the cases in which it does nothing.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "foundation/HostServices.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "tests/platform/midi/FakeMidiBackend.h"

namespace {

// The frame with port A on a software synthesizer whose volume can be read and set, named as the
// built-in one (a test before may have found that one as the wavetable).
const char* const kSynth = kMidiSynthDeviceName;
class SoftSynthVolumeCheckTest : public CAppTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<CFakeMidiBackend>(std::vector<CString>{kSynth});
        m_backend = backend.get();
        m_backend->m_hasVolume = true;
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(backend));
        m_previousRegistry =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        m_deferFrame = true;
        CAppTest::SetUp();
        WriteTextFile(GetIniFolder() + "MidiOut.ini",
                      std::string("[PortA]\r\nDevName=\"") + kSynth + "\"\r\nModuleName=GM Level1\r\n");
        MakeFrame();
        ASSERT_TRUE(m_frame->IsWindowVisible());
        m_messages->Clear();
    }
    void TearDown() override {
        CAppTest::TearDown();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previousRegistry));
    }
    void Configure(bool on, int percent, int mode) {
        SViewSettings& settings = View().GetSettings();
        settings.msgsVolCtrl = on;
        settings.msgsVol = static_cast<BYTE>(percent);
        settings.msgsVolMode2 = static_cast<BYTE>(mode);
    }
    // The program becomes active, as when the user switches to it.
    void Activate(bool active) { m_frame->SendMessage(WM_ACTIVATEAPP, active ? TRUE : FALSE, 0); }

    CFakeMidiBackend* m_backend = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previousRegistry;
};

} // namespace

TEST_F(SoftSynthVolumeCheckTest, EachModeActsOnAVolumeBelowTheThresholdAndNoneAtIt) {
    const CString warning = "Built-in Synthesizerの音量が30％より小さいか、またはミュートになっています。"
                            "ボリュームコントロールで音量を調節してください。";
    const CString question = "Built-in Synthesizerの音量が30％より小さいか、またはミュートになっています。\n"
                             "音量を30％に調節してもよろしいですか？";
    constexpr DWORD kThreshold30 = 19660; // 30 x 65535 / 100, integer division
    constexpr DWORD kThreshold50 = 32767;
    struct SCase {
        const char* what;
        bool on;
        int percent;
        int mode;
        DWORD volume; // right in the high word
        int reply;    // to the question of mode 2
        bool warns;
        bool asks;
        DWORD after;
    };
    const SCase cases[] = {
        {"mode 0, the right half just below", true, 30, 0, (kThreshold30 - 1) << 16 | 0xFFFF, 0, true, false,
         (kThreshold30 - 1) << 16 | 0xFFFF},
        {"mode 0, both halves at the threshold", true, 30, 0, kThreshold30 << 16 | kThreshold30, 0, false,
         false, kThreshold30 << 16 | kThreshold30},
        {"mode 1, the left half low", true, 30, 1, 0xFFFFu << 16 | 1000, 0, false, false,
         kThreshold30 << 16 | kThreshold30},
        {"mode 1 at 50 percent", true, 50, 1, 32766u << 16 | 0xFFFF, 0, false, false,
         kThreshold50 << 16 | kThreshold50},
        {"mode 2 answered yes", true, 30, 2, 0, IDYES, false, true, kThreshold30 << 16 | kThreshold30},
        {"mode 2 answered no", true, 30, 2, 0, IDNO, false, true, 0},
        {"the check switched off", false, 30, 1, 0, 0, false, false, 0},
        {"an unknown mode", true, 30, 7, 0, 0, false, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.on, c.percent, c.mode);
        m_backend->m_volume = c.volume;
        m_messages->Clear();
        if (c.reply)
            m_messages->QueueReply(c.reply);
        Activate(true);
        EXPECT_EQ(m_backend->m_volume, c.after);
        int warnings = 0;
        for (const auto& line : m_messages->m_lines)
            if (line.text == warning && line.iconFlags == MB_ICONWARNING)
                ++warnings;
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
        ASSERT_EQ(m_messages->m_boxes.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(m_messages->m_boxes[0].text, question);
            EXPECT_EQ(m_messages->m_boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        }
    }
}

TEST_F(SoftSynthVolumeCheckTest, AnInactiveProgramChecksNothingUntilItBecomesActive) {
    Configure(true, 30, 1);
    m_backend->m_volume = 0;
    Activate(false);
    View().CheckSoftSynthVolume();
    EXPECT_EQ(m_backend->m_volume, 0u);
    Activate(true);
    EXPECT_EQ(m_backend->m_volume, 19660u << 16 | 19660u);
}

TEST_F(SoftSynthVolumeCheckTest, AVolumeThatCannotBeReadEndsTheCheckQuietly) {
    Configure(true, 30, 0);
    m_backend->m_hasVolume = false;
    m_backend->m_volume = 0;
    Activate(true);
    EXPECT_TRUE(m_messages->m_lines.empty());
    EXPECT_TRUE(m_messages->m_boxes.empty());
}
