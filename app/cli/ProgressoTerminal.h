#pragma once

#include "formulation/ProgressoLote.h"

// The progress of a batch run on the terminal: one line per formulation.
// The command line cannot be cancelled halfway except by ending the program,
// which leaves the formulation in progress as it was.
class ProgressoTerminal : public ProgressoLote {
public:
    void start(int) override {}
    void step(int position, const QString& text) override;
    bool cancelled() override { return false; }
    void end() override {}
};
