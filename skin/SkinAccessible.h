// SPDX-License-Identifier: Apache-2.0
#pragma once

// Makes screen readers see the skin's controls for what they are: a picture button as a button
// (its role, its disabled flag, a press action), a picture text as a label, a radio button as a
// radio button, a drop-down list by its name rather than its entry, and a page as a pane named
// by its title. Installed once, by the first such control or page.
void InstallSkinAccessible();
