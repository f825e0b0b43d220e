#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// A small notice with a header and an information icon, shown next to a
// point for a while, with a button to close it early.
class TNBalloonHint : public QFrame {
    Q_OBJECT

public:
    explicit TNBalloonHint(QWidget* parent = nullptr);

    void setHeader(const QString& cabecalho);
    QString header() const;
    QString text() const;

    // Shows `texto` with its top-left corner at `global` for `ms` milliseconds.
    void mostrar(const QString& texto, const QPoint& global, int ms);

private:
    QLabel* m_cabecalho;
    QLabel* m_texto;
    QTimer* m_timer;
};
