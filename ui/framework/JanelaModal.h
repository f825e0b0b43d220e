#pragma once

class QEvent;
class QWidget;

// Behaviour shared by the program's modal windows.
namespace JanelaModal {
// Minimising a modal window minimises the whole program instead: a lone
// minimised modal window would leave the others unusable and out of reach.
void aoMudarEstado(QWidget* janela, QEvent* e);
}  // namespace JanelaModal
