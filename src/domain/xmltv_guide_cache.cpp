#include "domain/xmltv_guide_cache.h"

#include <QCryptographicHash>

namespace korvu {

XmlTvDocument XmlTvDocument::fromText(QString text)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    const QString key = QString::number(text.size()) + u':' + QString::fromLatin1(digest);
    return XmlTvDocument { std::move(text), key };
}

XmlTvGuideCache &XmlTvGuideCache::shared()
{
    static XmlTvGuideCache cache;
    return cache;
}

std::optional<XmlTvDocument> XmlTvGuideCache::document(const QString &loginKey) const
{
    const auto found = m_documents.constFind(loginKey);
    if (found == m_documents.cend() || found->text.isEmpty())
        return std::nullopt;
    return *found;
}

void XmlTvGuideCache::storeDocument(const QString &loginKey, const XmlTvDocument &document)
{
    m_documents.insert(loginKey, document);
    m_guides.clear();
}

std::shared_ptr<const XmlTvGuide> XmlTvGuideCache::guideFor(const XmlTvDocument &document)
{
    if (const auto found = m_guides.constFind(document.guideKey); found != m_guides.cend())
        return *found;
    auto guide = std::make_shared<const XmlTvGuide>(XmlTvGuide::parse(document.text));
    m_guides.insert(document.guideKey, guide);
    return guide;
}

void XmlTvGuideCache::clear()
{
    m_documents.clear();
    m_guides.clear();
}

} // namespace korvu
