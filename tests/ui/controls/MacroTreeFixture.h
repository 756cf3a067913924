#pragma once

// A definition with folders, macros and links, made the current track's definition through a
// host, for the macro-tree and tree-combo tests.

#include <memory>

#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "tests/instruments/DefinitionTestSupport.h"

class CMacroTreeHost : public ICindelHost {
public:
    CMacroTreeHost() {
        m_module = definition_test::ReadModule(definition_test::Definition(R"(<ControlChangeMacroList>
<folder name="Sound" id="3">
<ccm id="7" name="Volume" color="#FF0000"><value default="100"/><data>@CC 7 #VL</data></ccm>
<ccm id="11" name="Expression"><data>@CC 11 #VL</data></ccm>
<folder name="Deep" id="4"><ccm id="10" name="Pan"><value default="64"/><data>@CC 10 #VL</data></ccm>
<folderlink id="3" name="Inner link"/></folder>
</folder>
<ccmlink id="10"/>
<ccmlink id="99"/>
<folderlink id="4" name="Pan link" value="20"/>
<folder name="Empty"/>
</ControlChangeMacroList>)"));
        m_song.InsertTrack(0);
        m_song.SetCurrentTrackIndex(0);
        CCindelAccessor::SetHost(this);
    }
    ~CMacroTreeHost() override { CCindelAccessor::SetHost(nullptr); }
    CCindelData* GetData() override { return &m_song; }
    CModule* GetPortModule(int) override { return m_module.get(); }

    std::unique_ptr<CModule> m_module;
    CCindelData m_song;
};
