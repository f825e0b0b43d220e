#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace ds {

class DataSet;

// A dataset filter expression, parsed once:
//   expr  := term {OR term}      term := factor {AND factor}
//   factor:= NOT factor | "(" expr ")" | operand (op operand | IS [NOT] NULL)
//   op    := = <> != < > <= >=
//   operand := FIELD | [FIELD NAME] | 123 | -1.5 | 'text' ('' inside) | NULL | TRUE | FALSE
// Keywords and field names ignore case. A comparison with a NULL value is
// false (so NOT (Sel = TRUE) keeps the rows whose Sel is NULL); "= NULL" and
// "<> NULL" mean IS NULL and IS NOT NULL. Literals are read as the type of
// the field they are compared with; texts compare case-sensitively.
class FiltroExpressao {
public:
    // Throws EUserException with the position of the fault.
    explicit FiltroExpressao(const QString& texto);
    ~FiltroExpressao();

    // Resolves field names and reads the literals as their fields' types;
    // throws EUserException for an unknown field or a literal that does not
    // fit its field.
    void vincular(const DataSet& dataSet);
    bool vinculado() const { return m_vinculado; }
    void desvincular() { m_vinculado = false; }  // the fields changed

    // Values of one record, in field order.
    bool aceita(const QVector<QVariant>& valores) const;

    struct No;

private:
    std::unique_ptr<No> m_raiz;
    bool m_vinculado = false;
};

}  // namespace ds
