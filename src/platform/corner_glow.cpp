/*
 * Paints a radial fade as one small square texture that the scene graph stretches over the item. A
 * colour change marks the texture stale and requests an update; updatePaintNode then rebuilds it,
 * while a resize alone only moves the node's rectangle.
 */
#include "platform/corner_glow.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace korvu {

namespace {

// Scaled up to the item with smooth filtering; the light changes slowly
// enough that no more is needed.
constexpr int glowSide = 128;

QImage glowImage(const QColor &color)
{
    QImage image(glowSide, glowSide, QImage::Format_ARGB32_Premultiplied);
    const double red = color.redF();
    const double green = color.greenF();
    const double blue = color.blueF();
    for (int y = 0; y < glowSide; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < glowSide; ++x) {
            // Measured from the pixel's centre: pixel (0, 0) gives about 0.006, so nearly full
            // strength, and (127, 127) about 1.41, which the clamp below turns into clear.
            const double distance = std::hypot(x + 0.5, y + 0.5) / glowSide;
            const double alpha = color.alphaF() * std::max(0.0, 1.0 - distance);
            // The image format is premultiplied, so each colour channel must already carry the
            // alpha.
            const auto channel = [alpha](double value) { return static_cast<int>(std::lround(value * alpha * 255)); };
            line[x] = qRgba(channel(red), channel(green), channel(blue), channel(1.0));
        }
    }
    return image;
}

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
    m_colorChanged = true;
    Q_EMIT colorChanged();
    update();
}

QSGNode *CornerGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when a new one is set or the node goes.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // A fresh node has no texture and needs one even if the colour is unchanged.
    if (m_colorChanged || !node->texture()) {
        node->setTexture(window()->createTextureFromImage(glowImage(m_color), QQuickWindow::TextureHasAlphaChannel));
        m_colorChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace korvu
