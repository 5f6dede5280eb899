// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class MessagePresenter;
class RandomSource;
class WebPageOpener;

// The three seams between the program and luck, the player's eyes and the desktop.
struct Services
{
    RandomSource& random;
    MessagePresenter& presenter;
    WebPageOpener& opener;
};
