/*
 * Builds one template database per choice of demo data, on first use, in a temporary folder held
 * by a function-local static, so it lives until the program ends and is shared by every
 * BancoTeste. Each BancoTeste copies that template into its own temporary folder instead of
 * running the creation scripts again.
 */
#include "tests/support/BancoTeste.h"

#include "data/CriadorBanco.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

fb::ConnectionParams parametros(const QString& arquivo)
{
    fb::ConnectionParams p;
    p.database = arquivo;
    p.password = QStringLiteral("plumwater");
    return p;
}

const QString& modelo(bool comDemo)
{
    static std::map<bool, std::pair<std::unique_ptr<QTemporaryDir>, QString>> modelos;
    auto& m = modelos[comDemo];
    if (!m.first) {
        m.first = std::make_unique<QTemporaryDir>();
        m.second = m.first->filePath(QStringLiteral("modelo.fdb"));
        CriadorBanco::criar(parametros(m.second), comDemo);
    }
    return m.second;
}

}  // namespace

BancoTeste::BancoTeste(bool comDemo)
{
    if (!m_dir.isValid())
        throw std::runtime_error("sem pasta temporária");
    m_arquivo = m_dir.filePath(QStringLiteral("kavenor.fdb"));
    if (!QFile::copy(modelo(comDemo), m_arquivo))
        throw std::runtime_error("não foi possível copiar o banco modelo");
    // Whatever permissions the copy came out with, the file ends up readable and writable by its
    // owner.
    QFile::setPermissions(m_arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

fb::ConnectionParams BancoTeste::params() const
{
    return parametros(m_arquivo);
}
