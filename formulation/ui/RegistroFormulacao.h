#pragma once

// Tells the formulation record which windows show it, list it and ask for
// a new formulation's type. Safe to call more than once.
void RegistrarFormulacao();
