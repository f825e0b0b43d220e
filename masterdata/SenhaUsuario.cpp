/*
 * Turns passwords into stored text of the form method$iterations$salt$hash, with the salt and hash
 * in Base64, and checks typed passwords against that text. Gerar draws a fresh random salt and
 * uses the current iteration count. Ler parses stored text for both EhHash and Confere. Confere
 * derives again with the stored salt and count, so text made with another count still checks.
 */
#include "masterdata/SenhaUsuario.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

const QString Metodo = QStringLiteral("pbkdf2_sha256");
constexpr int Iteracoes = 600000;
constexpr int BytesSal = 16;
constexpr int BytesHash = 32;

// Always returns BytesHash bytes; if the OpenSSL call fails, it throws rather than return an
// unfilled buffer.
QByteArray Derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray s = senha.toUtf8();
    QByteArray saida(BytesHash, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), BytesHash,
                          reinterpret_cast<unsigned char*>(saida.data()))
        != 1)
        throw std::runtime_error("PKCS5_PBKDF2_HMAC falhou");
    return saida;
}

struct Partes {
    int iteracoes = 0;
    QByteArray sal;
    QByteArray hash;
};

// Accepts exactly four '$'-separated fields: the expected method name, a positive count, and
// Base64 that decodes to exactly 16 and 32 bytes. A plain password without '$' fails here.
bool Ler(const QString& guardada, Partes& p)
{
    const QStringList c = guardada.split(QLatin1Char('$'));
    if (c.size() != 4 || c[0] != Metodo)
        return false;
    bool ok = false;
    p.iteracoes = c[1].toInt(&ok);
    const auto sal = QByteArray::fromBase64Encoding(c[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(c[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ok || p.iteracoes <= 0 || !sal || !hash || sal.decoded.size() != BytesSal || hash.decoded.size() != BytesHash)
        return false;
    p.sal = sal.decoded;
    p.hash = hash.decoded;
    return true;
}

}  // namespace

QString SenhaUsuario::Gerar(const QString& senha)
{
    if (senha.isEmpty())
        return QString();
    QByteArray sal(BytesSal, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), BytesSal) != 1)
        throw std::runtime_error("RAND_bytes falhou");
    // Standard Base64 contains no '$', so splitting on '$' in Ler recovers the four fields.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Metodo)
        .arg(Iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(Derivar(senha, sal, Iteracoes).toBase64()));
}

bool SenhaUsuario::EhHash(const QString& guardada)
{
    Partes p;
    return Ler(guardada, p);
}

bool SenhaUsuario::Confere(const QString& senha, const QString& guardada)
{
    Partes p;
    if (!Ler(guardada, p))
        return false;
    const QByteArray calculado = Derivar(senha, p.sal, p.iteracoes);
    // CRYPTO_memcmp takes the same time however many leading bytes match. Ler has already ensured
    // that p.hash holds BytesHash bytes.
    return CRYPTO_memcmp(calculado.constData(), p.hash.constData(), BytesHash) == 0;
}
