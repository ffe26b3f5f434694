#include "platform/corner_glow.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <cmath>
#include <numbers>

namespace korvu {

namespace {

// Steps of the quarter circle; the light is clear at its edge, so the steps
// never show.
constexpr int arcSteps = 24;

} // namespace

CornerGlow::CornerGlow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CornerGlow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void CornerGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *CornerGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        // Triangles rather than a fan: the renderer's graphics layer has no fans.
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3 * arcSteps);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // The material takes premultiplied colours.
    const float alpha = m_color.alphaF();
    const auto premultiplied
        = [alpha](float channel) { return static_cast<uchar>(std::lround(channel * alpha * 255)); };
    const uchar red = premultiplied(m_color.redF());
    const uchar green = premultiplied(m_color.greenF());
    const uchar blue = premultiplied(m_color.blueF());
    const uchar opacity = static_cast<uchar>(std::lround(alpha * 255));
    const auto radius = static_cast<float>(width());
    const auto arcPoint = [radius](int step) {
        const double angle = std::numbers::pi / 2 * step / arcSteps;
        return QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };
    QSGGeometry::ColoredPoint2D *vertex = node->geometry()->vertexDataAsColoredPoint2D();
    for (int step = 0; step < arcSteps; ++step) {
        const QPointF from = arcPoint(step);
        const QPointF to = arcPoint(step + 1);
        (vertex++)->set(0, 0, red, green, blue, opacity);
        (vertex++)->set(float(from.x()), float(from.y()), 0, 0, 0, 0);
        (vertex++)->set(float(to.x()), float(to.y()), 0, 0, 0, 0);
    }
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}

} // namespace korvu
