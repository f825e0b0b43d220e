#pragma once

#include "data/dataset/DataSet.h"

#include <QStringList>

#include <functional>

// A level's raw-material list (a client's, a formulation's) stores its
// prices as the margin, increment, currency or rate is typed. Cancelling the
// edit brings the old values back; the prices are then made again from them.
class PrecosAoCancelar {
public:
    explicit PrecosAoCancelar(QStringList campos) : m_campos(std::move(campos)) {}

    const QStringList& campos() const { return m_campos; }
    // The edit under way changes what the prices depend on.
    bool mudou(const ds::DataSet& mestre) const;
    // The master's cancel calls `refazer` when it undid such a change. The
    // object must live as long as the master.
    void ligar(ds::DataSet& mestre, std::function<void()> refazer);

private:
    QStringList m_campos;
    bool m_pendente = false;
};
