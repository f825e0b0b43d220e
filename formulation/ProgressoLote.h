#pragma once

#include <QString>

// The progress of a batch run over formulations ("Atualizando Formulações").
// A dialog shows it; the command line prints it. cancelled() is asked after
// each formulation is stored, so a dialog lets the user interface process its
// pending events there.
class ProgressoLote {
public:
    virtual ~ProgressoLote() = default;

    virtual void start(int max) = 0;
    // text: "%d/%d: " (position, maximum) followed by the formulation's name.
    virtual void step(int position, const QString& text) = 0;
    virtual bool cancelled() = 0;
    // Also after an error.
    virtual void end() = 0;
};

// A batch run nobody watches.
class SemProgressoLote final : public ProgressoLote {
public:
    void start(int) override {}
    void step(int, const QString&) override {}
    bool cancelled() override { return false; }
    void end() override {}
};
