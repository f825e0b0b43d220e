#pragma once

// Registers the controls' icons (":/icones/BTN_*.svg"); a static library's
// resources are not registered by themselves. Call once before using them.
void iniciarRecursosControles();
