// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

// Root writes into any folder whatever its permission bits say. While this lives, the calling
// thread does without that override, so a folder without write permission refuses new files to
// root as it does to everyone else. For other users it changes nothing.
class PermissionOverrideDropped {
public:
    PermissionOverrideDropped()
    {
        if (::syscall(SYS_capget, &m_header, m_saved.data()) != 0)
            return;
        auto lowered = m_saved;
        lowered[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered.data()) == 0;
    }
    ~PermissionOverrideDropped()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved.data());
    }
    PermissionOverrideDropped(const PermissionOverrideDropped&) = delete;
    PermissionOverrideDropped& operator=(const PermissionOverrideDropped&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> m_saved{};
    bool m_lowered = false;
};
