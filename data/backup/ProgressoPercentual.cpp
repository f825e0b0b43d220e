#include "data/backup/ProgressoPercentual.h"

#include <cmath>

void ProgressoPercentual::informar(int percentual)
{
    if (!m_funcao || percentual == m_ultimo)
        return;
    m_ultimo = percentual;
    m_funcao(percentual);
}

ProgressoBytes ProgressoPercentual::etapa(int de, int ate)
{
    return [this, de, ate](qint64 feito, qint64 total) {
        const double parte = total > 0 ? static_cast<double>(feito) / static_cast<double>(total) : 1.0;
        // Halves go to the even neighbour, as the progress window always did.
        informar(static_cast<int>(std::nearbyint(de + parte * (ate - de))));
    };
}
