#include "domain/xmltv_guide_cache.h"

#include <QCryptographicHash>
#include <algorithm>

namespace korvu {

namespace {

// UTF-16 units of well-formed UTF-8: one per lead byte, two for the four-byte
// sequences that become surrogate pairs.
qsizetype utf16Length(const QByteArray &utf8)
{
    return std::count_if(utf8.cbegin(), utf8.cend(), [](char c) { return (static_cast<uchar>(c) & 0xC0) != 0x80; })
        + std::count_if(utf8.cbegin(), utf8.cend(), [](char c) { return static_cast<uchar>(c) >= 0xF0; });
}

} // namespace

XmlTvDocument XmlTvDocument::fromUtf8(QByteArray utf8)
{
    const qsizetype length = utf16Length(utf8);
    const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex();
    return XmlTvDocument { std::move(utf8), length, QString::number(length) + u':' + QString::fromLatin1(digest) };
}

XmlTvGuideCache &XmlTvGuideCache::shared()
{
    static XmlTvGuideCache cache;
    return cache;
}

std::optional<XmlTvDocument> XmlTvGuideCache::document(const QString &loginKey) const
{
    const auto found = m_documents.constFind(loginKey);
    if (found == m_documents.cend() || found->utf8.isEmpty())
        return std::nullopt;
    return *found;
}

void XmlTvGuideCache::storeDocument(const QString &loginKey, const XmlTvDocument &document, quint64 generation)
{
    if (generation != m_generation)
        return;
    m_documents.insert(loginKey, document);
    m_guides.clear();
}

std::shared_ptr<const XmlTvGuide> XmlTvGuideCache::guideFor(const XmlTvDocument &document)
{
    if (const auto found = m_guides.constFind(document.guideKey); found != m_guides.cend())
        return *found;
    auto guide = std::make_shared<const XmlTvGuide>(XmlTvGuide::parse(document.utf8));
    m_guides.insert(document.guideKey, guide);
    return guide;
}

QSharedPointer<XmlTvDownload> XmlTvGuideCache::runningDownload(const QString &loginKey) const
{
    return m_downloads.value(loginKey);
}

QSharedPointer<XmlTvDownload> XmlTvGuideCache::beginDownload(const QString &loginKey)
{
    auto download = QSharedPointer<XmlTvDownload>::create();
    m_downloads.insert(loginKey, download);
    return download;
}

void XmlTvGuideCache::endDownload(const QString &loginKey, const QSharedPointer<XmlTvDownload> &download)
{
    if (m_downloads.value(loginKey) == download)
        m_downloads.remove(loginKey);
}

void XmlTvGuideCache::clear()
{
    m_documents.clear();
    m_guides.clear();
    m_downloads.clear();
    ++m_generation;
}

} // namespace korvu
