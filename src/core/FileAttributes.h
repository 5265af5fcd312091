// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <sys/stat.h>

// Gives the file replacement everything the file original has but its bytes: owner, group,
// extended attributes (its access control list among them, which the system keeps as the
// attribute system.posix_acl_access) and permissions, set-ID bits included. True only when the
// replacement then has all of it; where the process may not give some of it (another user's
// file, a group it is not in, an attribute it may not set) the replacement must not take the
// original's place.
[[nodiscard]] bool TakeOverAttributes(int replacement, int original, const struct stat& originalInfo);
