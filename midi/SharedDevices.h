#pragma once

// The open devices of one direction, shared by name between the ports that use them and
// counted by their users, with the null device that ports without a device share. A device's
// first reference belongs to whoever opened it; devices still open when the table goes belong
// to users that outlive it and are left alone. User-interface thread only.

#include <map>

#include "platform/core/String.h"

template <class Device> class CSharedDevices {
public:
    CSharedDevices() : m_nullDevice(new Device) {}
    CSharedDevices(const CSharedDevices&) = delete;
    CSharedDevices& operator=(const CSharedDevices&) = delete;
    ~CSharedDevices() {
        if (m_nullDevice && --m_nullDevice->m_refCount <= 0)
            delete m_nullDevice;
    }

    // A new reference to the null device.
    Device* ShareNull() {
        if (!m_nullDevice)
            m_nullDevice = new Device;
        else
            m_nullDevice->AddRef();
        return m_nullDevice;
    }
    // A new reference to the open device of that name; null when none is open.
    Device* Share(const CString& name) {
        const auto found = m_devices.find(name);
        if (found == m_devices.end())
            return nullptr;
        found->second->AddRef();
        return found->second;
    }
    // Keeps a device that was just opened under its name.
    void Add(const CString& name, Device* device) { m_devices[name] = device; }
    // Deletes a device whose count has reached 0 and forgets it; false while the count is above
    // 0 or for a device the table does not know.
    bool Remove(Device* device) {
        if (!device || device->m_refCount > 0)
            return false;
        if (device == m_nullDevice) {
            delete m_nullDevice;
            m_nullDevice = nullptr;
            return true;
        }
        for (auto entry = m_devices.begin(); entry != m_devices.end(); ++entry) {
            if (entry->second == device) {
                m_devices.erase(entry);
                delete device;
                return true;
            }
        }
        return false;
    }
    // The open device of that name without a new reference, or null.
    Device* Find(const CString& name) const {
        const auto found = m_devices.find(name);
        return found == m_devices.end() ? nullptr : found->second;
    }

    Device* GetNull() const { return m_nullDevice; }
    int GetCount() const { return static_cast<int>(m_devices.size()); }
    auto begin() const { return m_devices.begin(); }
    auto end() const { return m_devices.end(); }

private:
    std::map<CString, Device*> m_devices;
    Device* m_nullDevice;
};
