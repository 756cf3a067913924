#pragma once

// The view as the panes and their tools use it: the view's services and its three sheets. The
// main view implements it and installs itself with SetPaneViewServices, which installs its view
// services too; GetPaneViewServices is null while none is installed. User-interface thread only.

#include "ui/frame/ViewServices.h"

class CCindelViewSheet;
class CTrackSheet;
class CTrackListSheet;

class IPaneViewServices : public IViewServices {
public:
    // The play monitor when its flag is set, else the track list when its flag is set, else the
    // track edit sheet.
    virtual CCindelViewSheet* GetActiveSheet() const = 0;
    virtual CTrackSheet* GetTrackSheet() const = 0;
    virtual CTrackListSheet* GetTrackListSheet() const = 0;
    // Leaves the track list and the play monitor, so that the track edit sheet is shown.
    virtual BOOL ShowTrackSheet() = 0;
};

IPaneViewServices* GetPaneViewServices();
// Installs view as the panes' view and as the view services of the windows below (null: none).
void SetPaneViewServices(IPaneViewServices* view);
