// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <sys/stat.h>

// Gives the file replacement everything the file original has but its bytes: owner, group,
// extended attributes (its access control list among them, which the system keeps as the
// attribute system.posix_acl_access), permissions and the inode flags chattr sets. True only when
// the replacement then has all of it; where the process may not give some of it (another user's
// file, a group it is not in, an attribute or flag it may not set) the replacement must not take
// the original's place.
//
// The replacement has other bytes, and takes what a write of them into the original would
// leave, by the system's own rule: a write drops the file's capabilities (security.capability);
// it drops the set-user-ID bit, and the set-group-ID bit where the group may run the file or the
// writer is not in its group, unless the writer has CAP_FSETID.
[[nodiscard]] bool TakeOverAttributes(int replacement, int original, const struct stat& originalInfo);
