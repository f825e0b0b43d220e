#pragma once

#include <QColor>
#include <QSplitter>

// A splitter whose handle is filled with its colour and shows either a
// bevelled frame or a grip of diagonal dots.
class TNSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit TNSplitter(QWidget* parent = nullptr);
    explicit TNSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setColor(const QColor& c);
    QColor color() const;  // the palette's button colour when none was set
    void setBeveled(bool on);
    bool beveled() const { return m_bisel; }

    // A colour with `delta` added to each component, kept within 0..255.
    static QColor tom(const QColor& c, int delta);
    // Paints a handle of the given size: fill, then frame or dots.
    static void pintarAlca(QPainter& p, const QRect& r, const QColor& cor, bool bisel);

protected:
    QSplitterHandle* createHandle() override;

private:
    QColor m_cor;
    bool m_bisel = false;
};
