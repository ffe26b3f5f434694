#pragma once

#include <QColor>
#include <QQuickItem>
#include <qqmlregistration.h>

namespace korvu {

// A soft light from the item's top-left corner: `color` there, fading evenly
// to clear at the item's width from it. The picture is computed, not loaded:
// no file or decoder stands between the window and its first frame, and a
// frame pays only for the corner it lights. A texture rather than coloured
// triangles, so that every scene-graph backend draws it.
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

private:
    QColor m_color = Qt::transparent;
    bool m_colorChanged = true;
};

} // namespace korvu
