#pragma once

#include <QColor>
#include <QQuickItem>
#include <qqmlregistration.h>

namespace korvu {

// A soft light from the item's top-left corner: `color` there, fading evenly
// to clear at the item's width from it. Drawn as a fan of triangles whose
// colours the renderer blends, so it needs no picture to load and costs a
// frame only the quarter disc it lights.
class CornerGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CornerGlow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::transparent;
};

} // namespace korvu
