/*
 * Parses a filter expression into a tree once, binds it to a dataset's fields, then evaluates it
 * record by record. Lexico turns the text into tokens one at a time. Sintatico reads them by
 * recursive descent into No nodes: OR over AND over NOT, then parentheses and comparisons.
 * vincular turns each field name into its index and type, and reads each literal compared with a
 * field as that field's type. aceita then walks the tree over one record's values, given in field
 * order. Parsing happens in the constructor, so every FiltroExpressao holds a tree.
 */
#include "data/dataset/FiltroExpressao.h"

#include "data/EUserException.h"
#include "data/dataset/ComparacaoValores.h"
#include "data/dataset/DataSet.h"
#include "data/firebird/Decimal.h"

#include <stdexcept>

namespace ds {

namespace {

enum class Op { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual };

// One side of a comparison. The parser sets tipo, texto and literal. vincularNo later sets campo
// and tipoCampo for a field, and valor for a literal.
struct Operando {
    enum Tipo { Campo, Numero, Texto, Nulo, Logico } tipo = Nulo;
    QString texto;  // field name or literal as written
    QVariant literal;  // the literal as read (fb::Decimal, double, QString, bool)
    int campo = -1;  // bound field index
    FieldType tipoCampo = FieldType::String;
    QVariant valor;  // literal read as the type it is compared with
};

// Menos is kept apart from Operador because a minus is only accepted as the sign of a number
// literal.
enum class Tok { Fim, Nome, Numero, Texto, AbreP, FechaP, Operador, Menos };

struct Token {
    Tok tipo = Tok::Fim;
    QString texto;
    int posicao = 0;  // 1-based
};

// Every lexical and syntax fault ends here. The position is 1-based in the filter text, so in "A =
// 'x" the open text is reported at position 5.
[[noreturn]] void falhar(const QString& motivo, int posicao)
{
    throw EUserException(QStringLiteral("Expressão de filtro inválida: %1 na posição %2.").arg(motivo).arg(posicao));
}

class Lexico {
public:
    // The first token is read at once, so atual() is valid from the start. m_t refers to the
    // caller's string, which must outlive the lexer.
    explicit Lexico(const QString& t) : m_t(t) { avancar(); }

    const Token& atual() const { return m_atual; }
    Token consumir()
    {
        Token t = m_atual;
        avancar();
        return t;
    }
    bool palavra(const char* kw) const
    {
        // A bracketed name never counts as a keyword, so [AND] or [Null] can name a field. The
        // comparison ignores case.
        return m_atual.tipo == Tok::Nome && !m_atual.texto.startsWith(u'[')
               && m_atual.texto.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

private:
    // Fills m_atual with the next token and moves m_i past it. At the end of the text the token
    // stays Fim, with posicao one past the last character.
    void avancar()
    {
        while (m_i < m_t.size() && m_t.at(m_i).isSpace())
            ++m_i;
        m_atual = Token{};
        m_atual.posicao = int(m_i) + 1;
        if (m_i >= m_t.size())
            return;
        const QChar c = m_t.at(m_i);
        if (c.isLetter() || c == u'_') {
            const qsizetype ini = m_i;
            while (m_i < m_t.size() && (m_t.at(m_i).isLetterOrNumber() || m_t.at(m_i) == u'_' || m_t.at(m_i) == u'$'))
                ++m_i;
            m_atual.tipo = Tok::Nome;
            m_atual.texto = m_t.mid(ini, m_i - ini);
        } else if (c == u'[') {
            // A bracketed name runs to the first ']' and keeps its brackets in the token;
            // operando() strips them.
            const qsizetype fim = m_t.indexOf(u']', m_i + 1);
            if (fim < 0)
                falhar(QStringLiteral("nome de campo sem \"]\""), m_atual.posicao);
            m_atual.tipo = Tok::Nome;
            m_atual.texto = m_t.mid(m_i, fim - m_i + 1);
            m_i = fim + 1;
        } else if (c.isDigit() || (c == u'.' && m_i + 1 < m_t.size() && m_t.at(m_i + 1).isDigit())) {
            // A number is digits with an optional fraction and an optional exponent. Both ".5" and
            // "5." are accepted.
            const qsizetype ini = m_i;
            while (m_i < m_t.size() && m_t.at(m_i).isDigit())
                ++m_i;
            if (m_i < m_t.size() && m_t.at(m_i) == u'.') {
                ++m_i;
                while (m_i < m_t.size() && m_t.at(m_i).isDigit())
                    ++m_i;
            }
            if (m_i < m_t.size() && (m_t.at(m_i) == u'e' || m_t.at(m_i) == u'E')) {
                qsizetype j = m_i + 1;
                if (j < m_t.size() && (m_t.at(j) == u'+' || m_t.at(j) == u'-'))
                    ++j;
                // The exponent is taken only when a digit follows e, e+ or e-. In "1e" the token
                // is "1", and "e" becomes a name.
                if (j < m_t.size() && m_t.at(j).isDigit()) {
                    m_i = j;
                    while (m_i < m_t.size() && m_t.at(m_i).isDigit())
                        ++m_i;
                }
            }
            m_atual.tipo = Tok::Numero;
            m_atual.texto = m_t.mid(ini, m_i - ini);
        } else if (c == u'\'') {
            // Two apostrophes inside a text stand for one, so 'it''s' gives it's. The token text
            // is the unquoted content.
            QString s;
            qsizetype j = m_i + 1;
            for (;;) {
                if (j >= m_t.size())
                    falhar(QStringLiteral("texto sem o apóstrofo final"), m_atual.posicao);
                if (m_t.at(j) == u'\'') {
                    if (j + 1 < m_t.size() && m_t.at(j + 1) == u'\'') {
                        s += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += m_t.at(j++);
            }
            m_i = j + 1;
            m_atual.tipo = Tok::Texto;
            m_atual.texto = s;
        } else if (c == u'(' || c == u')') {
            m_atual.tipo = c == u'(' ? Tok::AbreP : Tok::FechaP;
            m_atual.texto = c;
            ++m_i;
        } else if (c == u'-') {
            m_atual.tipo = Tok::Menos;
            m_atual.texto = c;
            ++m_i;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            QString op = c;
            ++m_i;
            if (m_i < m_t.size()) {
                const QChar d = m_t.at(m_i);
                // The two-character operators "<>", "<=", ">=" and "!=" are read as one token.
                // "=<" is read as "=" and then "<", which fails as an operand.
                if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=')) {
                    op += d;
                    ++m_i;
                }
            }
            if (op == QStringLiteral("!"))
                falhar(QStringLiteral("caractere inesperado \"!\""), m_atual.posicao);
            m_atual.tipo = Tok::Operador;
            m_atual.texto = op;
        } else {
            falhar(QStringLiteral("caractere inesperado \"%1\"").arg(c), m_atual.posicao);
        }
    }

    const QString& m_t;
    qsizetype m_i = 0;
    Token m_atual;
};

}  // namespace

struct FiltroExpressao::No {
    // E and Ou use a and b, and Nao uses a only. Comparacao uses esq, op and dir. Nulidade uses
    // esq and negado.
    enum Tipo { E, Ou, Nao, Comparacao, Nulidade } tipo = Comparacao;
    std::unique_ptr<No> a, b;
    Operando esq, dir;
    Op op = Op::Igual;
    bool negado = false;  // IS NOT NULL
    int posicao = 0;
};

namespace {

using No = FiltroExpressao::No;

class Sintatico {
public:
    explicit Sintatico(const QString& t) : m_lex(t) {}

    // Reads the whole text. An empty text fails, and so does anything left after a complete
    // expression, as in "A = 1 B".
    std::unique_ptr<No> ler()
    {
        if (m_lex.atual().tipo == Tok::Fim)
            falhar(QStringLiteral("expressão vazia"), m_lex.atual().posicao);
        auto raiz = ou();
        if (m_lex.atual().tipo != Tok::Fim)
            falhar(QStringLiteral("\"%1\" inesperado").arg(m_lex.atual().texto), m_lex.atual().posicao);
        return raiz;
    }

private:
    std::unique_ptr<No> juntar(No::Tipo tipo, std::unique_ptr<No> a, std::unique_ptr<No> b)
    {
        auto n = std::make_unique<No>();
        n->tipo = tipo;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // OR binds loosest and groups to the left, so "A=1 OR B=2 AND C=3" becomes Ou(A=1, E(B=2,
    // C=3)).
    std::unique_ptr<No> ou()
    {
        auto n = e();
        while (m_lex.palavra("OR")) {
            m_lex.consumir();
            n = juntar(No::Ou, std::move(n), e());
        }
        return n;
    }

    std::unique_ptr<No> e()
    {
        auto n = fator();
        while (m_lex.palavra("AND")) {
            m_lex.consumir();
            n = juntar(No::E, std::move(n), fator());
        }
        return n;
    }

    std::unique_ptr<No> fator()
    {
        if (m_lex.palavra("NOT")) {
            m_lex.consumir();
            // NOT applies to the next factor only, so "NOT A=1 AND B=2" is E(Nao(A=1), B=2). NOT
            // can repeat.
            return juntar(No::Nao, fator(), nullptr);
        }
        if (m_lex.atual().tipo == Tok::AbreP) {
            m_lex.consumir();
            auto n = ou();
            if (m_lex.atual().tipo != Tok::FechaP)
                falhar(QStringLiteral("esperado \")\""), m_lex.atual().posicao);
            m_lex.consumir();
            return n;
        }
        return comparacao();
    }

    // Builds a Comparacao node, or a Nulidade node after IS [NOT] NULL. posicao is where the left
    // operand starts.
    std::unique_ptr<No> comparacao()
    {
        auto n = std::make_unique<No>();
        n->posicao = m_lex.atual().posicao;
        n->esq = operando();
        if (m_lex.palavra("IS")) {
            m_lex.consumir();
            n->tipo = No::Nulidade;
            if (m_lex.palavra("NOT")) {
                m_lex.consumir();
                n->negado = true;
            }
            if (!m_lex.palavra("NULL"))
                falhar(QStringLiteral("esperado NULL depois de IS"), m_lex.atual().posicao);
            m_lex.consumir();
            return n;
        }
        if (m_lex.atual().tipo != Tok::Operador)
            falhar(QStringLiteral("esperado um operador de comparação"), m_lex.atual().posicao);
        const QString op = m_lex.consumir().texto;
        if (op == QStringLiteral("="))
            n->op = Op::Igual;
        else if (op == QStringLiteral("<>") || op == QStringLiteral("!="))
            n->op = Op::Diferente;
        else if (op == QStringLiteral("<"))
            n->op = Op::Menor;
        else if (op == QStringLiteral(">"))
            n->op = Op::Maior;
        else if (op == QStringLiteral("<="))
            n->op = Op::MenorIgual;
        else
            n->op = Op::MaiorIgual;
        n->dir = operando();
        // "X = NULL" is the IS NULL test; other comparisons with NULL are never true.
        const bool nuloEsq = n->esq.tipo == Operando::Nulo;
        const bool nuloDir = n->dir.tipo == Operando::Nulo;
        // Only = or <> (or !=) between exactly one NULL literal and another operand is rewritten.
        // In "NULL = X", X moves to the left so that Nulidade always tests esq. "NULL = NULL" and
        // "A < NULL" stay comparisons, so they are never true.
        if ((nuloEsq != nuloDir) && (n->op == Op::Igual || n->op == Op::Diferente)) {
            n->tipo = No::Nulidade;
            n->negado = n->op == Op::Diferente;
            if (nuloEsq)
                n->esq = n->dir;
            n->dir = Operando{};
        }
        return n;
    }

    Operando operando()
    {
        const Token t = m_lex.atual();
        Operando o;
        o.texto = t.texto;
        switch (t.tipo) {
        case Tok::Menos: {
            m_lex.consumir();
            if (m_lex.atual().tipo != Tok::Numero)
                falhar(QStringLiteral("esperado um número depois de \"-\""), m_lex.atual().posicao);
            // The sign joins the number text, so "- 5" and "-5" both give the literal -5.
            o = numero(u'-' + m_lex.consumir().texto);
            return o;
        }
        case Tok::Numero:
            m_lex.consumir();
            return numero(t.texto);
        case Tok::Texto:
            m_lex.consumir();
            o.tipo = Operando::Texto;
            o.literal = t.texto;
            return o;
        case Tok::Nome:
            // NULL, TRUE and FALSE are checked before a name is taken as a field, so a field with
            // one of these names must be written in brackets.
            if (m_lex.palavra("NULL")) {
                m_lex.consumir();
                o.tipo = Operando::Nulo;
                return o;
            }
            if (m_lex.palavra("TRUE") || m_lex.palavra("FALSE")) {
                m_lex.consumir();
                o.tipo = Operando::Logico;
                o.literal = t.texto.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
                return o;
            }
            // A keyword where an operand is due is reported by name, as in "A = 1 AND OR B = 2".
            for (const char* kw : {"AND", "OR", "NOT", "IS"}) {
                if (m_lex.palavra(kw))
                    falhar(QStringLiteral("esperado um campo ou um valor antes de \"%1\"").arg(t.texto), t.posicao);
            }
            m_lex.consumir();
            o.tipo = Operando::Campo;
            // Brackets are stripped and the inner name is trimmed, so "[ Valor Total ]" looks up
            // "Valor Total".
            o.texto = t.texto.startsWith(u'[') ? t.texto.mid(1, t.texto.size() - 2).trimmed() : t.texto;
            return o;
        case Tok::Fim:
            // An operand missing at the end, as in "A =", fails here.
            falhar(QStringLiteral("expressão incompleta"), t.posicao);
        default:
            falhar(QStringLiteral("esperado um campo ou um valor"), t.posicao);
        }
    }

    static Operando numero(const QString& texto)
    {
        Operando o;
        o.tipo = Operando::Numero;
        o.texto = texto;
        try {
            o.literal = QVariant::fromValue(fb::Decimal::fromString(texto));
        } catch (const std::exception&) {
            o.literal = texto.toDouble();
        }
        return o;
    }

    Lexico m_lex;
};

bool ehTexto(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

// The literal as a value of the field it is compared with.
QVariant lerComoCampo(const Operando& lit, const Field& campo)
{
    if (lit.tipo == Operando::Nulo)
        return QVariant();
    // With a text field the literal becomes text. TRUE and FALSE give "T" and "F", and a number
    // keeps its written form, so 007 compared with a code field stays "007" rather than "7".
    if (ehTexto(campo.type())) {
        if (lit.tipo == Operando::Logico)
            return lit.literal.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        return lit.tipo == Operando::Numero ? lit.texto : lit.literal.toString();
    }
    if (campo.isNumeric() && lit.tipo == Operando::Numero)
        return lit.literal;  // exact: 1.005 must not round to the field's scale
    // Every other pairing goes through the field's own conversion. Its error message gets the
    // filter prefix, so it reads as a filter error.
    try {
        return campo.converter(lit.literal);
    } catch (const EUserException& e) {
        throw EUserException(QStringLiteral("Expressão de filtro inválida: %1").arg(e.mensagem()));
    }
}

// This is the compare type when no field is on either side; it is taken from the left literal. In
// "1 = 2" both sides compare as Decimal.
FieldType tipoLiteral(const Operando& o)
{
    switch (o.tipo) {
    case Operando::Numero:
        return FieldType::Decimal;
    case Operando::Logico:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

void vincularOperando(Operando& o, const DataSet& ds)
{
    if (o.tipo != Operando::Campo)
        return;
    const Field* f = ds.findField(o.texto);
    // An unknown name throws. Operands bound before it keep their indexes, but vincular leaves the
    // filter marked unbound.
    if (!f)
        throw EUserException(QStringLiteral("Expressão de filtro inválida: campo \"%1\" não encontrado.").arg(o.texto));
    o.campo = f->index();
    o.tipoCampo = f->type();
}

void vincularNo(No& n, const DataSet& ds)
{
    switch (n.tipo) {
    case No::E:
    case No::Ou:
        vincularNo(*n.a, ds);
        vincularNo(*n.b, ds);
        return;
    case No::Nao:
        vincularNo(*n.a, ds);
        return;
    // A Nulidade node has only its left operand; its dir stays empty.
    case No::Nulidade:
        vincularOperando(n.esq, ds);
        return;
    case No::Comparacao:
        vincularOperando(n.esq, ds);
        vincularOperando(n.dir, ds);
        // When one side is a field, the other side's literal is read as that field's type, so
        // avaliar compares like with like. Between two fields or two literals, each literal keeps
        // the value the parser read.
        if (n.esq.tipo == Operando::Campo && n.dir.tipo != Operando::Campo)
            n.dir.valor = lerComoCampo(n.dir, ds.field(n.esq.campo));
        else if (n.dir.tipo == Operando::Campo && n.esq.tipo != Operando::Campo)
            n.esq.valor = lerComoCampo(n.esq, ds.field(n.dir.campo));
        else {
            for (Operando* o : {&n.esq, &n.dir}) {
                if (o->tipo != Operando::Campo)
                    o->valor = o->tipo == Operando::Numero ? o->literal
                               : o->tipo == Operando::Nulo ? QVariant()
                                                           : o->literal;
            }
        }
        return;
    }
}

// Returns a reference into valores or into the operand, without a copy. A field's value is taken
// by its bound index, so valores must hold every field in dataset order.
const QVariant& valorDe(const Operando& o, const QVector<QVariant>& valores)
{
    return o.tipo == Operando::Campo ? valores.at(o.campo) : o.valor;
}

bool avaliar(const No& n, const QVector<QVariant>& valores)
{
    switch (n.tipo) {
    case No::E:
        // && and || stop early: the right subtree is not evaluated when the left one decides.
        return avaliar(*n.a, valores) && avaliar(*n.b, valores);
    case No::Ou:
        return avaliar(*n.a, valores) || avaliar(*n.b, valores);
    case No::Nao:
        return !avaliar(*n.a, valores);
    case No::Nulidade:
        // IS NULL is true for a null value, and IS NOT NULL (negado) is true for a non-null one.
        return valorDe(n.esq, valores).isNull() != n.negado;
    case No::Comparacao:
        break;
    }
    const QVariant& a = valorDe(n.esq, valores);
    const QVariant& b = valorDe(n.dir, valores);
    // Any comparison with a null side is false, whatever the operator. So NOT (A = 1) is true when
    // A is null.
    if (a.isNull() || b.isNull())
        return false;
    // The compare type comes from the left field, else the right field, else the left literal. For
    // example, "Valor > 10" with Valor a Decimal field compares as Decimal.
    const FieldType tipo = n.esq.tipo == Operando::Campo   ? n.esq.tipoCampo
                           : n.dir.tipo == Operando::Campo ? n.dir.tipoCampo
                                                           : tipoLiteral(n.esq);
    // The sign of compararValores's result is mapped to each operator below.
    const int c = compararValores(tipo, a, b);
    switch (n.op) {
    case Op::Igual:
        return c == 0;
    case Op::Diferente:
        return c != 0;
    case Op::Menor:
        return c < 0;
    case Op::Maior:
        return c > 0;
    case Op::MenorIgual:
        return c <= 0;
    case Op::MaiorIgual:
        return c >= 0;
    }
    return false;
}

}  // namespace

// Parsing happens here, so a malformed text throws before the object exists.
FiltroExpressao::FiltroExpressao(const QString& texto) : m_raiz(Sintatico(texto).ler()) {}

FiltroExpressao::~FiltroExpressao() = default;

void FiltroExpressao::vincular(const DataSet& dataSet)
{
    // The flag is cleared first, so a throw during binding leaves the filter marked unbound.
    m_vinculado = false;
    vincularNo(*m_raiz, dataSet);
    m_vinculado = true;
}

// Does not check vinculado(). The tree must already be bound to the dataset whose values are
// passed in, since an unbound field operand keeps index -1.
bool FiltroExpressao::aceita(const QVector<QVariant>& valores) const
{
    return avaliar(*m_raiz, valores);
}

}  // namespace ds
