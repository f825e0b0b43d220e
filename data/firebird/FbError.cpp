#include "data/firebird/FbError.h"

#include "data/firebird/FbApi.h"

#include <algorithm>

namespace fb {

Error::Error(const QString& message, long gdsCode, int sqlCode, std::vector<long> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_gdsCode(gdsCode), m_sqlCode(sqlCode),
      m_codes(std::move(codes))
{
}

Error Error::fromStatus(Firebird::IStatus* status)
{
    char buffer[4096];
    api().util()->formatStatus(buffer, sizeof buffer, status);
    const QString texto = QString::fromUtf8(buffer).trimmed();

    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        if (tipo == isc_arg_cstring)
            ++p;  // length, then pointer
        ++p;
    }
    const int sqlcode = static_cast<int>(isc_sqlcode(v));
    return Error(texto, codes.empty() ? 0 : codes.front(), sqlcode, std::move(codes));
}

bool Error::hasCode(long gds) const
{
    return std::find(m_codes.begin(), m_codes.end(), gds) != m_codes.end();
}

}  // namespace fb
