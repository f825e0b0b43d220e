#pragma once

// Tells the record types of the registers which windows show and list
// them. Safe to call more than once.
void RegistrarCadastros();
